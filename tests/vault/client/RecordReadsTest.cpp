/*
 * Covers the read calls of a releaser session: the operation and options each one sends, the
 * paging, the conversion of the records, interruption and the item count. The vault's replies are
 * short hand-written pages, and the recorded request bodies are searched as plain text by
 * OptionsSent and Element, which expect tags without attributes. A read fills the caller's list
 * and reports through a result object, so the tests check both, also for reads that fail or never
 * start.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/vault/client/FakeVault.h"
#include "vault/client/ReleaseClient.h"
#include "vault/model/EDMScript.h"
#include "vault/model/ULBFolder.h"
#include "vault/model/ULBItem.h"
#include "vault/model/ULBLifeCycle.h"

namespace quenor::vault {
namespace {

// One page with the given records, nothing more to come.
std::string Page(const std::string& records) {
  return "<Records>" + records + "</Records><MethodResult><Success>true</Success></MethodResult>";
}

// The option entries a request sent, in order.
std::vector<std::string> OptionsSent(const std::string& body) {
  std::vector<std::string> options;
  const auto start = body.find("<Options>");
  const auto end = body.find("</Options>");
  // A request without an option block gives the same empty list as one with an empty block.
  if (start == std::string::npos || end == std::string::npos) return options;
  // The search stops at the end of the block, so item elements of other lists in the request are
  // not taken for options.
  for (auto at = body.find("<item>", start); at != std::string::npos && at < end; at = body.find("<item>", at + 1)) {
    const auto close = body.find("</item>", at);
    // "<item>" has 6 characters, so the text starts at at + 6 and its length is close - at - 6.
    options.push_back(body.substr(at + 6, close - at - 6));
  }
  return options;
}

// Returns the text of the first element with this name, or an empty text when there is none. The
// two added characters are the brackets: for "Filter" the content starts 8 characters after the
// tag does.
std::string Element(const std::string& body, const std::string& name) {
  const auto start = body.find("<" + name + ">");
  if (start == std::string::npos) return {};
  const auto from = start + name.size() + 2;
  return body.substr(from, body.find("</" + name + ">", from) - from);
}

class RecordReadsTest : public test::VaultSessionTest {
 protected:
  // The options of the operation's last request.
  std::vector<std::string> LastOptions(const std::string& operation) {
    auto requests = vault.Requests(operation);
    // The marker keeps a request that was never sent apart from one sent without options. The last
    // request counts because some operations, such as GetVQZ_Folders, occur more than once in a
    // table whose cases share one vault.
    return requests.empty() ? std::vector<std::string>{"(no request)"} : OptionsSent(requests.back().Body);
  }
};

using TRead = std::function<void(IEDMS_VaultInstance&, TEDMObjectList*, rt::ComPtr<IEDM_Result>&)>;

TEST_F(RecordReadsTest, EveryReadSendsItsOperationAndOptions) {
  struct Case {
    std::string Operation;
    TRead Read;
    std::vector<std::string> Options;
  };
  // Turns a member that takes filter, list and result into the common TRead form, with "X" as the
  // filter. Reads with further arguments get a lambda of their own in the table.
  const auto filter = [](auto member) {
    return [member](IEDMS_VaultInstance& v, TEDMObjectList* l, rt::ComPtr<IEDM_Result>& r) { (v.*member)("X", l, r); };
  };
  // The options are compared as lists, so their order is part of what is expected, and an option
  // too many fails the case just as a missing one does.
  const std::vector<Case> cases = {
      {"GetVQZ_ContentTypes", filter(&IEDMS_VaultInstance::GetContentTypes), {"IncludeAllChildObjects=true"}},
      {"GetVQZ_DataFiles", filter(&IEDMS_VaultInstance::GetDataFiles), {"IncludeAllChildObjects=true"}},
      {"GetVQZ_Components", filter(&IEDMS_VaultInstance::GetComponents), {"IncludeAllChildObjects=true"}},
      {"GetVQZ_DataFolders",
       [](IEDMS_VaultInstance& v, TEDMObjectList* l, rt::ComPtr<IEDM_Result>& r) { v.GetDataFolders("REV", "X", l, r); },
       {"IncludeAllChildObjects=true", "Recursive=true"}},
      {"GetVQZ_Folders",
       [](IEDMS_VaultInstance& v, TEDMObjectList* l, rt::ComPtr<IEDM_Result>& r) {
         // 0x01E0 has four bits set, but six options are expected, so they do not come one for one
         // from the bits.
         v.GetFoldersExt("X", 0x01E0, l, r);
       },
       {"IncludeAllChildObjects=true", "ExcludeACLEntries=true", "IncludeDeleted=true", "Recursive=true",
        "IncludeSystemFolders=true", "IncludeAllParentObjects=true"}},
      {"GetVQZ_Folders", filter(&IEDMS_VaultInstance::GetFolderParentsHierarchy),
       {"IncludeAllParentObjects=true", "IncludeFolderParameters=true"}},
      {"GetVQZ_FolderTypes", filter(&IEDMS_VaultInstance::GetFolderTypes), {"IncludeAllChildObjects=true"}},
      {"GetVQZ_ItemLinks", filter(&IEDMS_VaultInstance::GetItemLinks), {"IncludeAllChildObjects=true"}},
      {"GetVQZ_ItemRevisionLinks", filter(&IEDMS_VaultInstance::GetItemRevisionLinks), {"IncludeAllChildObjects=true"}},
      {"GetVQZ_ItemRevisionLinkTypes", filter(&IEDMS_VaultInstance::GetItemRevisionLinkTypes),
       {"IncludeAllChildObjects=true"}},
      {"GetVQZ_ItemRevisionParameters", filter(&IEDMS_VaultInstance::GetItemRevisionParameters),
       {"IncludeAllItemRevisions=true"}},
      {"GetVQZ_ItemParameters", filter(&IEDMS_VaultInstance::GetItemParameters), {}},
      {"GetVQZ_Languages", filter(&IEDMS_VaultInstance::GetLanguages), {"IncludeAllChildObjects=true"}},
      {"GetVQZ_LifeCycleDefinitions", filter(&IEDMS_VaultInstance::GetLifeCycleDefinitions),
       {"IncludeAllChildObjects=true"}},
      {"GetVQZ_LifeCycleStates", filter(&IEDMS_VaultInstance::GetLifeCycleStates), {"IncludeAllChildObjects=true"}},
      {"GetVQZ_LifeCycleStateChanges", filter(&IEDMS_VaultInstance::GetLifeCycleStateChanges),
       {"IncludeAllChildObjects=true"}},
      {"GetVQZ_Operations",
       [](IEDMS_VaultInstance& v, TEDMObjectList* l, rt::ComPtr<IEDM_Result>& r) { v.GetOperations("X", true, l, r); },
       {"IncludeAllChildObjects=true", "ExcludeACLEntries=true", "Recursive=true"}},
      {"GetVQZ_RevisionNamingSchemes", filter(&IEDMS_VaultInstance::GetRevisionNamingSchemes),
       {"IncludeAllChildObjects=true"}},
      {"GetVQZ_TagFamilies", filter(&IEDMS_VaultInstance::GetTagFamilies), {"IncludeAllChildObjects=true"}},
      {"GetVQZ_Tags", filter(&IEDMS_VaultInstance::GetTags), {"IncludeAllChildObjects=true", "Recursive=true"}},
      {"GetVQZ_ItemTags", filter(&IEDMS_VaultInstance::GetItemTags), {}},
      {"GetVQZ_Items",
       [](IEDMS_VaultInstance& v, TEDMObjectList* l, rt::ComPtr<IEDM_Result>& r) {
         v.GetItems("X", 0x0008, l, nullptr, nullptr, r);
       },
       {"ExcludeACLEntries=true"}},
      {"GetVQZ_Items",
       [](IEDMS_VaultInstance& v, TEDMObjectList* l, rt::ComPtr<IEDM_Result>& r) {
         // The mask is 0x0301 and lacks the 0x0008 of the case before, yet ExcludeACLEntries is
         // expected in both.
         v.GetItems("X", 0x0001 | 0x0300, l, nullptr, nullptr, r);
       },
       {"IncludeItemParameters=true", "IncludeAllChildObjects=true", "IncludeAllItemRevisions=true",
        "ExcludeLifeCycleStateChanges=true", "ExcludeACLEntries=true", "IncludeDeleted=true"}},
      {"GetVQZ_ItemRevisions",
       [](IEDMS_VaultInstance& v, TEDMObjectList* l, rt::ComPtr<IEDM_Result>& r) {
         v.GetItemRevisions("X", 0x0004 | 0x0600, l, nullptr, r);
       },
       {"IncludeItemRevisionParameters=true", "ExcludeACLEntries=true", "IncludeLifeCycleStateChanges=true",
        "IncludeDeletedOnly=true"}},
  };
  for (const auto& c : cases) {
    // An empty page is enough, since only the request matters here; its success flag lets the read
    // end well.
    vault.Reply(c.Operation, Page(""));
    TEDMObjectList records;
    rt::ComPtr<IEDM_Result> result;
    c.Read(*session, &records, result);
    EXPECT_TRUE(result->GetSuccess()) << c.Operation << ": " << result->GetMessage();
    EXPECT_EQ(LastOptions(c.Operation), c.Options) << c.Operation;
  }
  // The revision is an argument of its own and travels in its own element, not in the filter or
  // the options.
  EXPECT_EQ(Element(vault.Requests("GetVQZ_DataFolders")[0].Body, "RevisionGUID"), "REV");
}

TEST_F(RecordReadsTest, ANilListAsksNothingAndTheOutcomeStaysBlank) {
  rt::ComPtr<IEDM_Result> result;
  session->GetTags("X", nullptr, result);
  // The result object is made even though nothing was asked, so a caller can look at it without a
  // null check.
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->GetSuccess());
  EXPECT_EQ(result->GetMessage(), "");
  EXPECT_TRUE(vault.Requests("GetVQZ_Tags").empty());
  // The list is checked before the session connects, so there is no sign-in either.
  EXPECT_TRUE(vault.Requests("ISVaultLogin").empty());
}

TEST_F(RecordReadsTest, RecordsAreConvertedAndFoldersOfAnEmptyFilterArrangedAsATree) {
  // The child is sent before its parent, so the tree cannot be built by simply adding to folders
  // already seen.
  vault.Reply("GetVQZ_Folders", Page("<item><GUID>CHILD</GUID><ParentFolderGUID>ROOT</ParentFolderGUID></item>"
                                     "<item><GUID>ROOT</GUID></item>"));
  TEDMObjectList folders;
  rt::ComPtr<IEDM_Result> result;
  session->GetFolders("", true, &folders, result);
  ASSERT_TRUE(result->GetSuccess()) << result->GetMessage();
  // Two records arrived, but only the root stays in the list; the child is reached through it.
  ASSERT_EQ(folders.size(), 1u);
  auto root = folders[0].Cast<IULB_Folder>();
  EXPECT_EQ(root->GetGUID(), "ROOT");
  EXPECT_EQ(root->GetSubFolder(0)->GetGUID(), "CHILD");
  EXPECT_EQ(LastOptions("GetVQZ_Folders"), (std::vector<std::string>{"IncludeAllChildObjects=true",
                                                                    "ExcludeACLEntries=true"}));

  vault.Reply("GetVQZ_LifeCycleDefinitions",
              Page("<item><GUID>LC</GUID><LifeCycleManagement>Structured</LifeCycleManagement><Stages><item>"
                   "<StageIndex>2</StageIndex></item></Stages></item>"));
  TEDMObjectList definitions;
  session->GetLifeCycleDefinitions("", &definitions, result);
  ASSERT_EQ(definitions.size(), 1u);
  auto definition = definitions[0].Cast<IULB_LifeCycleDefinition>();
  EXPECT_EQ(definition->GetLifeCycleManagement(), TULB_LifeCycleManagement::eLifeCycleManagement_Structured);
  // StageIndex gives the level of the stage, not its place: the only stage has index 0 and level
  // 2.
  EXPECT_EQ(definition->GetStage(0)->GetLevel(), 2);
}

TEST_F(RecordReadsTest, PageRequestsLimitTheFilterAndStartAtTheirCursor) {
  vault.Reply("GetVQZ_Items", Page(""));
  TEDMObjectList items;
  rt::ComPtr<IEDM_Result> result;
  // Page 2 with 50 records per page counts from 0: it starts at 2 * 50 = 100, and the limit is (2
  // + 1) * 50 = 150, because it is counted from the first record and not from the cursor.
  session->GetItemsExt("HRID = 'A'", 0, &items, nullptr, nullptr, 2, 50, result);
  const std::string body = vault.Requests("GetVQZ_Items").back().Body;
  EXPECT_EQ(Element(body, "Filter"), "HRID = 'A' limit 150");
  EXPECT_EQ(Element(body, "InputCursor"), "100");
}

TEST_F(RecordReadsTest, ItemsBringTheirRevisionsAndStateChanges) {
  vault.Reply("GetVQZ_Items",
              Page("<item><GUID>I-1</GUID><Revisions><item><GUID>R-1</GUID><StateChanges><item><Note>n</Note>"
                   "</item></StateChanges></item></Revisions></item>"));
  TEDMObjectList items, revisions, changes;
  rt::ComPtr<IEDM_Result> result;
  // With both lists given, nested records are also handed out flat: R-1 is found inside its item
  // and again in revisions, and its state change in changes.
  session->GetItems("", 0x0002 | 0x0004, &items, &revisions, &changes, result);
  ASSERT_TRUE(result->GetSuccess()) << result->GetMessage();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].Cast<IULB_Item>()->GetItemRevisions().size(), 1u);
  ASSERT_EQ(revisions.size(), 1u);
  EXPECT_EQ(revisions[0].Cast<IULB_ItemRevision>()->GetGUID(), "R-1");
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].Cast<IULB_LifeCycleStateChange>()->GetNote(), "n");
}

TEST_F(RecordReadsTest, AFailedSecondPageLeavesTheListEmptyWithItsMessage) {
  // The first page succeeds and delivers T-1; only the request with its cursor fails.
  vault.ReplyWith("GetVQZ_Tags", [](const ws::test::RecordedRequest& request) -> std::string {
    if (request.Body.find("<InputCursor>C-1</InputCursor>") != std::string::npos)
      return "<MethodResult><Success>false</Success><Message>Page lost</Message></MethodResult>";
    return "<Records><item><GUID>T-1</GUID></item></Records><MethodResult><Success>true</Success>"
           "<MoreDataAvailable>true</MoreDataAvailable><OutputCursor>C-1</OutputCursor></MethodResult>";
  });
  TEDMObjectList tags;
  rt::ComPtr<IEDM_Result> result;
  session->GetTags("", &tags, result);
  EXPECT_FALSE(result->GetSuccess());
  EXPECT_EQ(result->GetMessage(), "Page lost");
  // T-1 had already arrived, but a failed read must not leave part of the records behind.
  EXPECT_TRUE(tags.empty());

  // More data announced without a cursor ends the read after that page.
  vault.Reply("GetVQZ_Tags", "<Records><item><GUID>T-1</GUID></item></Records><MethodResult><Success>true</Success>"
                             "<MoreDataAvailable>true</MoreDataAvailable></MethodResult>");
  session->GetTags("", &tags, result);
  EXPECT_TRUE(result->GetSuccess());
  // This reply is the same for each request, so asking again would add T-1 a second time; one
  // record shows that the read stopped after one page.
  EXPECT_EQ(tags.size(), 1u);
}

// Reports the stop from the first time it is asked, so the read is interrupted before its first
// page.
class StopAtOnce : public rt::TInterfacedObject<IEDM_ReadInterruptor> {
 public:
  bool GetIsTerminated() override { return true; }
};

TEST_F(RecordReadsTest, AnInterruptedReadEndsWithItsMessage) {
  vault.Reply("GetVQZ_Items", Page(""));
  TEDMObjectList items;
  rt::ComPtr<IEDM_Result> result;
  // The call gets a raw pointer, so this variable keeps the interruptor alive until the read has
  // returned.
  auto stop = rt::CreateInterfaced<StopAtOnce>();
  session->GetItemsWithInterruption("", 0, &items, nullptr, nullptr, stop.get(), result);
  EXPECT_FALSE(result->GetSuccess());
  EXPECT_EQ(result->GetMessage(), "Terminated by user");
  // A reply was prepared but never asked for: the interruptor is consulted before the first page
  // is requested.
  EXPECT_TRUE(vault.Requests("GetVQZ_Items").empty());
}

TEST_F(RecordReadsTest, TheItemCountIsTheServersNumberAndZeroUnconnected) {
  vault.Reply("GetVQZ_ItemCount", "<RecordsCount>12</RecordsCount>"
                                  "<MethodResult><Success>true</Success></MethodResult>");
  // Starts at a value no count can have, so the 12 must have been written by the call.
  std::int32_t count = -1;
  rt::ComPtr<IEDM_Result> result;
  session->GetItemCount("", 0x0200, count, result);
  EXPECT_EQ(count, 12);
  EXPECT_EQ(LastOptions("GetVQZ_ItemCount"), std::vector<std::string>{"ExcludeDeleted=true"});

  // Nothing is expected to listen on this port. Creating the session still works; the failure
  // shows only when the count is asked for.
  auto unreachable = CreateReleaserVault("http://127.0.0.1:1/vault", "SID-1");
  unreachable->GetItemCount("", 0, count, result);
  // The variable held 12 from the call before, so the 0 shows that a failed call writes it too and
  // leaves no old number behind.
  EXPECT_EQ(count, 0);
  EXPECT_FALSE(result->GetSuccess());
  EXPECT_FALSE(result->GetMessage().empty());
}

}  // namespace
}  // namespace quenor::vault
