// Every operation of the proxy against hand-written replies: its request (all gathered in one golden
// file, checked by hand against the operation tables) and the classes its reply is read into.
#include <functional>

#include "runtime/host/NetworkActivityMonitor.h"
#include "tests/vault/proxy/VaultServer.h"

namespace vault::proxy::test {
namespace {

using Proxy = TQuenorVaultServiceSoapIntf;

template <class T>
rt::ComPtr<IVQZ_AbstractObject> Record(std::string_view GUID) {
  auto record = ws::AdoptInterface<IVQZ_AbstractObject>(ws::ClassOf<T>()->Create());
  if (auto* object = dynamic_cast<TVQZ_Object*>(record->GetObject())) object->fGUID = GUID;
  return record;
}

const char* const EditResults =
    "<MethodResult><Success>true</Success><Results>"
    "<item><Success>true</Success><GUID>G-1</GUID></item>"
    "<item><Success>false</Success><Message>Locked</Message><FaultCode>F1</FaultCode><GUID>G-2</GUID></item>"
    "</Results></MethodResult>";

void ExpectEditResults(const rt::ComPtr<IVQZ_EditResultList>& result) {
  const auto& list = WireOf<TVQZ_EditResultList>(result);
  EXPECT_EQ(list.fSuccess, 1);
  ASSERT_EQ(list.fResults.size(), 2u);
  const auto& second = WireOf<TVQZ_EditResult>(list.fResults[1]);
  EXPECT_EQ(second.fGUID, "G-2");
  EXPECT_EQ(second.fFaultCode, "F1");
}

struct WriteCase {
  const char* Operation;
  rt::ComPtr<IVQZ_EditResultList> (Proxy::*Method)(std::string_view, const TStringList&, const TVaultInterfaceList&);
  rt::ComPtr<IVQZ_AbstractObject> (*Make)(std::string_view);
};

struct MoveCase {
  const char* Operation;
  rt::ComPtr<IVQZ_EditResultList> (Proxy::*Method)(std::string_view, const TVaultInterfaceList&, const TStringList&);
  rt::ComPtr<IVQZ_AbstractObject> (*Make)(std::string_view);
};

struct DeleteCase {
  const char* Operation;
  rt::ComPtr<IVQZ_EditResultList> (Proxy::*Method)(std::string_view, const TStringList&, const TStringList&);
};

struct PageCase {
  const char* Operation;
  void (Proxy::*Method)(std::string_view, const TStringList&, std::string_view, std::string_view,
                        rt::ComPtr<IVQZ_GetResult>&, TVaultInterfaceList&);
  std::string_view ClassName;
};

const WriteCase WriteCases[] = {
    {"AddVQZ_Folders", &Proxy::AddVQZ_Folders, Record<TVQZ_Folder>},
    {"AddVQZ_ItemLinks", &Proxy::AddVQZ_ItemLinks, Record<TVQZ_ItemLink>},
    {"AddVQZ_ItemRevisions", &Proxy::AddVQZ_ItemRevisions, Record<TVQZ_ItemRevision>},
    {"AddVQZ_Items", &Proxy::AddVQZ_Items, Record<TVQZ_Item>},
    {"AddVQZ_LifeCycleDefinitions", &Proxy::AddVQZ_LifeCycleDefinitions, Record<TVQZ_LifeCycleDefinition>},
    {"AddVQZ_LifeCycleStateChanges", &Proxy::AddVQZ_LifeCycleStateChanges, Record<TVQZ_LifeCycleStateChange>},
    {"AddVQZ_RevisionNamingSchemes", &Proxy::AddVQZ_RevisionNamingSchemes, Record<TVQZ_RevisionNamingScheme>},
    {"AddVQZ_TagFamilies", &Proxy::AddVQZ_TagFamilies, Record<TVQZ_TagFamily>},
    {"AddVQZ_Tags", &Proxy::AddVQZ_Tags, Record<TVQZ_Tag>},
    {"AddVQZ_ItemTags", &Proxy::AddVQZ_ItemTags, Record<TVQZ_ItemTag>},
    {"AssignVQZ_ItemTags", &Proxy::AssignVQZ_ItemTags, Record<TVQZ_ItemTag>},
    {"UpdateVQZ_Folders", &Proxy::UpdateVQZ_Folders, Record<TVQZ_Folder>},
    {"UpdateVQZ_ItemLinks", &Proxy::UpdateVQZ_ItemLinks, Record<TVQZ_ItemLink>},
    {"UpdateVQZ_ItemRevisions", &Proxy::UpdateVQZ_ItemRevisions, Record<TVQZ_ItemRevision>},
    {"UpdateVQZ_Items", &Proxy::UpdateVQZ_Items, Record<TVQZ_Item>},
    {"UpdateVQZ_LifeCycleDefinitions", &Proxy::UpdateVQZ_LifeCycleDefinitions, Record<TVQZ_LifeCycleDefinition>},
    {"UpdateVQZ_RevisionNamingSchemes", &Proxy::UpdateVQZ_RevisionNamingSchemes, Record<TVQZ_RevisionNamingScheme>},
    {"UpdateVQZ_TagFamilies", &Proxy::UpdateVQZ_TagFamilies, Record<TVQZ_TagFamily>},
    {"UpdateVQZ_Tags", &Proxy::UpdateVQZ_Tags, Record<TVQZ_Tag>},
};

const MoveCase MoveCases[] = {
    {"MoveVQZ_Folders", &Proxy::MoveVQZ_Folders, Record<TVQZ_MoveFolder>},
    {"MoveVQZ_Items", &Proxy::MoveVQZ_Items, Record<TVQZ_MoveItem>},
};

const DeleteCase DeleteCases[] = {
    {"DeleteVQZ_Folders", &Proxy::DeleteVQZ_Folders},
    {"DeleteVQZ_ItemLinks", &Proxy::DeleteVQZ_ItemLinks},
    {"DeleteVQZ_ItemRevisions", &Proxy::DeleteVQZ_ItemRevisions},
    {"DeleteVQZ_Items", &Proxy::DeleteVQZ_Items},
    {"DeleteVQZ_LifeCycleDefinitions", &Proxy::DeleteVQZ_LifeCycleDefinitions},
    {"DeleteVQZ_RevisionNamingSchemes", &Proxy::DeleteVQZ_RevisionNamingSchemes},
    {"DeleteVQZ_TagFamilies", &Proxy::DeleteVQZ_TagFamilies},
    {"DeleteVQZ_Tags", &Proxy::DeleteVQZ_Tags},
    {"DeleteVQZ_ItemTags", &Proxy::DeleteVQZ_ItemTags},
    {"SoftDeleteVQZ_Folders", &Proxy::SoftDeleteVQZ_Folders},
    {"SoftDeleteVQZ_Items", &Proxy::SoftDeleteVQZ_Items},
};

const PageCase PageCases[] = {
    {"GetVQZ_ContentTypes", &Proxy::GetVQZ_ContentTypes, "TVQZ_ContentType"},
    {"GetVQZ_DataFiles", &Proxy::GetVQZ_DataFiles, "TVQZ_DataFile"},
    {"GetVQZ_Operations", &Proxy::GetVQZ_Operations, "TVQZ_Operation"},
    {"GetVQZ_FolderParameters", &Proxy::GetVQZ_FolderParameters, "TVQZ_FolderParameter"},
    {"GetVQZ_Folders", &Proxy::GetVQZ_Folders, "TVQZ_Folder"},
    {"GetVQZ_FolderTypes", &Proxy::GetVQZ_FolderTypes, "TVQZ_FolderType"},
    {"GetVQZ_ItemLinkParameters", &Proxy::GetVQZ_ItemLinkParameters, "TVQZ_ItemLinkParameter"},
    {"GetVQZ_ItemLinks", &Proxy::GetVQZ_ItemLinks, "TVQZ_ItemLink"},
    {"GetVQZ_ItemRevisionLinkParameters", &Proxy::GetVQZ_ItemRevisionLinkParameters,
     "TVQZ_ItemRevisionLinkParameter"},
    {"GetVQZ_ItemRevisionLinkTypes", &Proxy::GetVQZ_ItemRevisionLinkTypes, "TVQZ_ItemRevisionLinkType"},
    {"GetVQZ_ItemRevisionLinks", &Proxy::GetVQZ_ItemRevisionLinks, "TVQZ_ItemRevisionLink"},
    {"GetVQZ_ItemRevisionParameters", &Proxy::GetVQZ_ItemRevisionParameters, "TVQZ_ItemRevisionParameter"},
    {"GetVQZ_ItemRevisions", &Proxy::GetVQZ_ItemRevisions, "TVQZ_ItemRevision"},
    {"GetVQZ_ItemParameters", &Proxy::GetVQZ_ItemParameters, "TVQZ_ItemParameter"},
    {"GetVQZ_Items", &Proxy::GetVQZ_Items, "TVQZ_Item"},
    {"GetVQZ_Languages", &Proxy::GetVQZ_Languages, "TVQZ_Language"},
    {"GetVQZ_LifeCycleDefinitions", &Proxy::GetVQZ_LifeCycleDefinitions, "TVQZ_LifeCycleDefinition"},
    {"GetVQZ_LifeCycleStages", &Proxy::GetVQZ_LifeCycleStages, "TVQZ_LifeCycleStage"},
    {"GetVQZ_LifeCycleStateChanges", &Proxy::GetVQZ_LifeCycleStateChanges, "TVQZ_LifeCycleStateChange"},
    {"GetVQZ_LifeCycleStates", &Proxy::GetVQZ_LifeCycleStates, "TVQZ_LifeCycleState"},
    {"GetVQZ_LifeCycleStateTransitions", &Proxy::GetVQZ_LifeCycleStateTransitions, "TVQZ_LifeCycleStateTransition"},
    {"GetVQZ_RevisionNameLevels", &Proxy::GetVQZ_RevisionNameLevels, "TVQZ_RevisionNameLevel"},
    {"GetVQZ_RevisionNamingSchemes", &Proxy::GetVQZ_RevisionNamingSchemes, "TVQZ_RevisionNamingScheme"},
    {"GetVQZ_TagFamilies", &Proxy::GetVQZ_TagFamilies, "TVQZ_TagFamily"},
    {"GetVQZ_Tags", &Proxy::GetVQZ_Tags, "TVQZ_Tag"},
    {"GetVQZ_ItemTags", &Proxy::GetVQZ_ItemTags, "TVQZ_ItemTag"},
};

// One page: a record whose GUID the class reads, and a paging state.
const char* const OnePage =
    "<Records><item><GUID>R-1</GUID></item></Records>"
    "<MethodResult><Success>true</Success><MoreDataAvailable>true</MoreDataAvailable>"
    "<OutputCursor>C-9</OutputCursor></MethodResult>";

void ExpectOnePage(const rt::ComPtr<IVQZ_GetResult>& result, const TVaultInterfaceList& records,
                   std::string_view className) {
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]->GetClassName(), className);
  EXPECT_EQ(WireOf<TVQZ_Object>(records[0]).fGUID, "R-1");
  EXPECT_EQ(WireOf<TVQZ_GetResult>(result).fOutputCursor, "C-9");
}

class VaultOperationsTest : public VaultServerTest {
 protected:
  // Runs one operation against its reply and keeps its request for the golden file.
  void Run(const std::string& operation, const std::string& reply, const std::function<void()>& call) {
    SCOPED_TRACE(operation);
    Reply(operation, reply);
    const std::size_t before = RequestCount();
    call();
    ASSERT_EQ(RequestCount(), before + 1);
    EXPECT_EQ(server.Requests().back().Header("SOAPAction"), operation);
    requests += "=== " + operation + "\n" + LastRequest();
    ++operations;
  }

  std::string requests;
  int operations = 0;
};

TEST_F(VaultOperationsTest, EveryOperationSendsItsRequestAndReadsItsReply) {
  const TStringList options{"O=1"};
  TStringList rawOptions{"O=1"};
  for (const auto& c : WriteCases)
    Run(c.Operation, EditResults, [&] {
      ExpectEditResults((proxy.*c.Method)("S", options, {c.Make("G-1"), c.Make("G-2")}));
    });
  for (const auto& c : MoveCases)
    Run(c.Operation, EditResults, [&] { ExpectEditResults((proxy.*c.Method)("S", {c.Make("G-1")}, options)); });
  for (const auto& c : DeleteCases)
    Run(c.Operation, EditResults, [&] { ExpectEditResults((proxy.*c.Method)("S", options, {"G-1", "G-2"})); });
  rt::ComPtr<IVQZ_GetResult> page;
  TVaultInterfaceList records;
  for (const auto& c : PageCases)
    Run(c.Operation, OnePage, [&] {
      (proxy.*c.Method)("S", options, "HRID = 'A'", "C-8", page, records);
      ExpectOnePage(page, records, c.ClassName);
    });
  Run("GetVQZ_DataFolders", OnePage, [&] {
    proxy.GetVQZ_DataFolders("S", options, "REV-1", "", "", page, records);
    ExpectOnePage(page, records, "TVQZ_DataFolder");
  });

  Run("VQZ_GetSearchSuggestions",
      "<MethodResult><Success>true</Success><Suggestions><item>res</item><item>resistor</item></Suggestions>"
      "</MethodResult>",
      [&] {
        EXPECT_EQ(Keep<TVQZ_SuggestResult>(proxy.VQZ_GetSearchSuggestions("S", options, "res")).fSuggestions,
                  (TStringList{"res", "resistor"}));
      });
  Run("VQZ_SearchVault",
      "<MethodResult><Success>true</Success><SearchItems><item><GUID>H-1</GUID><ObjectClass>Item</ObjectClass>"
      "</item></SearchItems><TotalHits>41</TotalHits></MethodResult>",
      [&] {
        auto scope = New<TVQZ_SearchScope>();
        scope->fItems = 1;
        WireOf<TVQZ_SearchOptions>(scope->fOptions).fPageSize = 20;
        const auto& result = Keep<TVQZ_SearchResult>(proxy.VQZ_SearchVault("S", options, "res", *scope));
        ASSERT_EQ(result.fSearchItems.size(), 1u);
        EXPECT_EQ(WireOf<TVQZ_SearchItem>(result.fSearchItems[0]).fObjectClass, "Item");
        EXPECT_EQ(result.fTotalHits, 41);
      });
  Run("VQZ_RawSearchVault",
      "<MethodResult><Success>true</Success>"
      "<SearchItems xsi:type=\"ns1:VQZ_SearchItemOptimized\"><GUID>H-1</GUID><TypedParameters>"
      "<item>Value\tT\t10k\t\t0</item></TypedParameters></SearchItems>"
      "<SearchItems xsi:type=\"ns1:VQZ_SearchItem\"><GUID>H-2</GUID></SearchItems>"
      "<Filters><item><Name>Kind</Name><Values><item>R</item><item>C</item></Values></item></Filters>"
      "<TotalHits>2</TotalHits></MethodResult>",
      [&] {
        auto params = New<TVQZ_RawSearchParams>();
        auto query = New<TVQZ_SearchConditionStrictQuery>();
        WireOf<TVQZ_SearchConditionTerm>(query->FTerm).FField = "HRID";
        WireOf<TVQZ_SearchConditionTerm>(query->FTerm).FValue = "R1";
        params->FCondition = query;
        params->FPageSize = 10;
        const auto& result = Keep<TVQZ_RawSearchResult>(proxy.VQZ_RawSearchVault("S", rawOptions, *params, true));
        EXPECT_TRUE(result.fOptimized);
        ASSERT_EQ(result.fSearchItems.size(), 2u);
        EXPECT_EQ(result.fSearchItems[0]->GetClassName(), "TVQZ_SearchItemOptimized");
        EXPECT_EQ(WireOf<TVQZ_SearchItem>(result.fSearchItems[0]).fParameters,
                  (TStringList{"RP_0=Value:10k", "RP_COUNT=1"}));
        EXPECT_EQ(result.fSearchItems[1]->GetClassName(), "TVQZ_SearchItem");
        ASSERT_EQ(result.fSearchFilters.size(), 1u);
        EXPECT_EQ(WireOf<TVQZ_SearchFilterField>(result.fSearchFilters[0]).FFilterValues, (TStringList{"R", "C"}));
        EXPECT_EQ(result.fTotalHits, 2);
      });
  EXPECT_EQ(rawOptions, (TStringList{"O=1", "OptimizedResults=True"}));
  Run("VQZ_RawSearchVaultParameters",
      "<MethodResult><Success>true</Success><Items><item>HRID</item></Items>"
      "<DynamicItems><item>Value</item></DynamicItems></MethodResult>",
      [&] {
        // Named by the registered class of the object, whatever the operation's own type text.
        auto params = New<TVQZ_RawSearchParams>();
        const auto& result =
            Keep<TVQZ_RawSearchParametersResult>(proxy.VQZ_RawSearchVaultParameters("S", options, *params));
        EXPECT_EQ(result.FItems, TStringList{"HRID"});
        EXPECT_EQ(result.FDynamicItems, TStringList{"Value"});
      });
  Run("GetVQZ_ImageDownloadURLs",
      "<MethodResult><Success>true</Success><Results><item><URL>http://img/1.png</URL></item></Results>"
      "</MethodResult>",
      [&] {
        const auto& list = Keep<TVQZ_URLResultList>(proxy.GetVQZ_ImageDownloadURLs("S", options, {"K-1"}));
        ASSERT_EQ(list.fResults.size(), 1u);
        EXPECT_EQ(WireOf<TVQZ_URLResult>(list.fResults[0]).GetURL(), "http://img/1.png");
      });
  Run("GetVQZ_ItemRevisionDownloadURLs",
      "<MethodResult><Success>true</Success><Results><item><URL>http://f/a.zip</URL></item></Results>"
      "</MethodResult>",
      [&] {
        EXPECT_EQ(Keep<TVQZ_URLResultList>(proxy.GetVQZ_ItemRevisionDownloadURLs("S", options, {"REV-1"}))
                      .fResults.size(),
                  1u);
      });
  Run("GetVQZ_VaultRecord",
      "<Vault><HRID>Main</HRID></Vault><MethodResult xsi:type=\"ns1:VQZ_GetResult\"><Success>true</Success>"
      "<OutputCursor>X</OutputCursor></MethodResult>",
      [&] {
        rt::ComPtr<IVQZ_Vault> vaultRecord;
        rt::ComPtr<IVQZ_Result> result;
        proxy.GetVQZ_VaultRecord("S", vaultRecord, result);
        EXPECT_EQ(WireOf<TVQZ_Vault>(vaultRecord).fHRID, "Main");
        EXPECT_EQ(WireOf<TVQZ_GetResult>(result).fOutputCursor, "X");
      });
  Run("GetIdentityServiceURL",
      "<MethodResult><IdentityServiceURL>https://ids</IdentityServiceURL></MethodResult>", [&] {
        EXPECT_EQ(Keep<TVQZ_IdentityServiceResult>(proxy.GetIdentityServiceURL()).fIdentityServiceURL,
                  "https://ids");
      });
  Run("GetCatalogServiceURL",
      "<MethodResult><Catalog2ServiceURL>https://cat2</Catalog2ServiceURL>"
      "<CatalogServiceURL>https://ignored</CatalogServiceURL></MethodResult>",
      [&] {
        EXPECT_EQ(Keep<TVQZ_CatalogServiceResult>(proxy.GetCatalogServiceURL()).fCatalogServiceURL,
                  "https://cat2");
      });
  Run("UpdateVQZ_VaultRecord", "<MethodResult><Success>true</Success></MethodResult>", [&] {
    auto vaultRecord = New<TVQZ_Vault>();
    vaultRecord->fGUID = "V-1";
    vaultRecord->fDescription = "Main vault";
    auto result = proxy.UpdateVQZ_VaultRecord("S", *vaultRecord);
    EXPECT_EQ(result->GetClassName(), "TVQZ_Result");
  });
  Run("ISGetACLEntries",
      "<QueryResult><Success>true</Success><ACLEntries><Entries><item><UserName>ann</UserName>"
      "<UserScopeMode>aclGroup</UserScopeMode></item></Entries></ACLEntries></QueryResult>",
      [&] {
        const auto& result = Keep<TTISACLEntriesResult>(proxy.ISGetACLEntries("SID", "OBJ-1"));
        const auto& entries = WireOf<TTACLEntries>(result.fACLEntries);
        ASSERT_EQ(entries.fEntries.size(), 1u);
        EXPECT_EQ(WireOf<TTACLEntry>(entries.fEntries[0]).fUserScopeMode, TTACLUserScopeMode::aclGroup);
      });
  Run("ISSetACLEntries",
      "<UpdateResult xsi:type=\"ns1:TISACLEntriesResult\"><Success>true</Success></UpdateResult>", [&] {
        auto entries = New<TTACLEntries>();
        auto entry = New<TTACLEntry>();
        entry->fUserName = "ann";
        entries->fEntries.push_back(entry);
        auto result = proxy.ISSetACLEntries("SID", "OBJ-1", "Folder", true, *entries, false, 3, true, false);
        EXPECT_EQ(result->GetClassName(), "TTISACLEntriesResult");
      });
  Run("ISVaultLogin", "<UserAccount><SessionID>S-9</SessionID></UserAccount>", [&] {
    EXPECT_EQ(Keep<TTISUserAccount>(proxy.ISVaultLogin("SID", "ann", "pw")).fSessionID, "S-9");
  });
  Run("ISVaultLogout", "", [&] { proxy.ISVaultLogout("SID"); });
  Run("GetVQZ_ParametersMetadata",
      "<ParametersResult><ParametersMetadataItems><item><ParameterHRID>Value</ParameterHRID>"
      "<ParameterRank>4</ParameterRank></item></ParametersMetadataItems></ParametersResult>"
      "<MethodResult><Success>true</Success></MethodResult>",
      [&] {
        rt::ComPtr<IVQZ_ParametersMetadataResult> metadata;
        proxy.GetVQZ_ParametersMetadata("S", options, "", page, metadata);
        const auto& items = WireOf<TVQZ_ParametersMetadataResult>(metadata).FParametersMetadata;
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(WireOf<TVQZ_ParameterMetadata>(items[0]).FParameterRank, 4);
        EXPECT_EQ(WireOf<TVQZ_GetResult>(page).fSuccess, 1);
      });
  Run("UpdateVQZ_ParametersMetadata", "<MethodResult><Success>true</Success></MethodResult>", [&] {
    auto metadata = New<TVQZ_ParametersMetadataResult>();
    auto item = New<TVQZ_ParameterMetadata>();
    item->FParameterHRID = "Value";
    metadata->FParametersMetadata.push_back(item);
    EXPECT_EQ(Keep<TVQZ_Result>(proxy.UpdateVQZ_ParametersMetadata("S", options, *metadata)).fSuccess, 1);
  });
  Run("GetVQZ_ItemCount", "<MethodResult><Success>true</Success></MethodResult><RecordsCount>12</RecordsCount>",
      [&] { EXPECT_EQ(proxy.GetVQZ_ItemCount("S", options, "F", page), 12); });
  Run("GetVQZ_Components",
      "<Records><item><GUID>R-1</GUID><Revision><GUID>REV</GUID></Revision>"
      "<Symbols><item><GUID>SYM</GUID></item></Symbols></item></Records><MethodResult/>",
      [&] {
        proxy.GetVQZ_Components("S", options, "", "", page, records);
        ASSERT_EQ(records.size(), 1u);
        const auto& component = WireOf<TVQZ_Component>(records[0]);
        EXPECT_EQ(WireOf<TVQZ_ItemRevision>(component.FRevision).fGUID, "REV");
        EXPECT_EQ(component.FSymbols.size(), 1u);
      });
  Run("GetVQZ_AsyncScriptTask",
      "<MethodResult><GUID>T-1</GUID><Status>atsFinished</Status><ScriptResult>done</ScriptResult></MethodResult>",
      [&] {
        const auto& task = Keep<TVQZ_AsyncScriptTask>(proxy.GetVQZ_AsyncScriptTask("S", "T-1"));
        EXPECT_EQ(task.fStatus, TVQZ_AsyncTaskStatus::atsFinished);
        EXPECT_EQ(task.fScriptResult, "done");
      });
  Run("ReserveItemHRIDs",
      "<Results><item><Result>rsReserved</Result><HRID>R-1</HRID></item>"
      "<item><Result>rsAlreadyTaken</Result><HRID>R-2</HRID></item></Results>",
      [&] {
        TReservationResults reserved;
        proxy.ReserveItemHRIDs("S", {"R-1", "R-2"}, reserved);
        ASSERT_EQ(reserved.size(), 2u);
        EXPECT_EQ(reserved[1]->GetResult(), TReservationStatus::rsAlreadyTaken);
      });
  Run("GetWhereUsedByItem",
      "<MethodResult><Success>true</Success></MethodResult>"
      "<XqvItems><item><GUID>I-1</GUID></item><item><GUID>I-2</GUID></item></XqvItems>"
      "<Relations><item><ChildRevisionGuid>C</ChildRevisionGuid><ParentRevisionGuid>P</ParentRevisionGuid></item>"
      "</Relations><TotalCount>2</TotalCount><IsAllParentItemsAccessible>1</IsAllParentItemsAccessible>",
      [&] {
        rt::ComPtr<IVQZ_Result> result;
        TVaultInterfaceList items, relations;
        std::int32_t total = -1;
        bool accessible = false;
        proxy.GetWhereUsedByItem("S", options, "ITEM-1", 0, 50, result, items, relations, total, accessible);
        EXPECT_EQ(WireOf<TVQZ_Result>(result).fSuccess, 1);
        EXPECT_EQ(items.size(), 2u);
        ASSERT_EQ(relations.size(), 1u);
        EXPECT_EQ(WireOf<TVQZ_WhereUsedRelation>(relations[0]).FParentRevisionGuid, "P");
        EXPECT_EQ(total, 2);
        EXPECT_TRUE(accessible);
      });
  Run("GetWhereUsedByRevision", "<XqvItems><item><GUID>I-1</GUID></item></XqvItems>", [&] {
    rt::ComPtr<IVQZ_Result> result;
    TVaultInterfaceList items;
    std::int32_t total = 7;
    proxy.GetWhereUsedByRevision("S", options, "REV-1", 5, 10, result, items, total);
    EXPECT_EQ(WireOf<TVQZ_Result>(result).fSuccess, 0);
    EXPECT_EQ(items.size(), 1u);
    EXPECT_EQ(total, 7);
  });

  EXPECT_EQ(operations, 81);
  ExpectGoldenRequest(requests, "VaultRequests.xml");
}

}  // namespace
}  // namespace vault::proxy::test
