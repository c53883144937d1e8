// Record reads: the operation's shape (outcome first, connection, options, one proxy per call, the
// wire result checked, the records converted) and the paging over the server's cursor. Every read is a
// row: the wire operation, its fixed options and the converter that fills the caller's list.
#include <functional>

#include "runtime/diagnostics/Exception.h"
#include "runtime/text/Format.h"
#include "vault/client/FolderTreeBuilder.h"
#include "vault/client/QuenorVault.h"
#include "vault/client/VaultProxies.h"
#include "vault/model/EDMResult.h"
#include "vault/model/EDMScript.h"
#include "vault/model/FolderConverters.h"
#include "vault/model/ItemConverters.h"
#include "vault/model/LifeCycleConverters.h"
#include "vault/model/VaultConverters.h"
#include "vault/model/VaultHelpers.h"

namespace quenor::vault {
namespace {

namespace wire = ::vault::proxy;
using TProxy = wire::TQuenorVaultServiceSoapIntf;

// The options of a read, as the wire takes them: one "name=true" entry per option, in order.
class TReadOptions {
 public:
  TReadOptions() = default;
  TReadOptions(std::initializer_list<std::string_view> Names) {
    for (auto name : Names) Add(name);
  }
  TReadOptions& Add(std::string_view Name) {
    FList.push_back(MakeTrueOption(Name));
    return *this;
  }
  TReadOptions& AddIf(bool Condition, std::string_view Name) { return Condition ? Add(Name) : *this; }
  // At most one of the deletion options, in their order of precedence.
  TReadOptions& AddDeletion(std::uint16_t Flags) {
    // The first match returns, so flags that contradict each other still send one option: 0x0600
    // holds both IncludeDeletedOnly and ExcludeDeleted and gives "IncludeDeletedOnly" alone. With
    // no deletion flag the list stays as it was and the choice is left to the server.
    if (Flags & ReadFlag_IncludeDeleted) return Add("IncludeDeleted");
    if (Flags & ReadFlag_IncludeDeletedOnly) return Add("IncludeDeletedOnly");
    if (Flags & ReadFlag_ExcludeDeleted) return Add("ExcludeDeleted");
    return *this;
  }
  // The reference points into this object. TReadOptions{...}.List() may be passed straight to
  // ReadRecords because the temporary lives until that call is done; a reference kept any longer
  // would dangle.
  const wire::TStringList& List() const { return FList; }

 private:
  wire::TStringList FList;
};

// One page of a wire read: the filter and cursor given, the page's outcome and records taken.
using TGetPage = std::function<void(TProxy& Proxy, std::string_view Session, const wire::TStringList& Options,
                                    std::string_view Filter, std::string_view Cursor,
                                    rt::ComPtr<wire::IVQZ_GetResult>& Result, wire::TVaultInterfaceList& Records)>;
using TWireGet = void (TProxy::*)(std::string_view, const wire::TStringList&, std::string_view, std::string_view,
                                  rt::ComPtr<wire::IVQZ_GetResult>&, wire::TVaultInterfaceList&);
using TListConverter = void (*)(TEDMObjectList& Dest, const wire::TVaultInterfaceList* Source);

TGetPage Page(TWireGet Get) {
  return [Get](TProxy& proxy, std::string_view session, const wire::TStringList& options, std::string_view filter,
               std::string_view cursor, rt::ComPtr<wire::IVQZ_GetResult>& result, wire::TVaultInterfaceList& page) {
    (proxy.*Get)(session, options, filter, cursor, result, page);
  };
}

// A read of one record kind that takes a filter and nothing else.
struct TRecordRead {
  TWireGet Get;
  // Views, not copies: the names must outlive the row, which the string literals below do.
  std::vector<std::string_view> Options;
  TListConverter Convert;
};

// A row's wire call and converter must belong to the same record kind. Both sides share
// TVaultInterfaceList, so the compiler accepts a mismatched pair.
const TRecordRead ContentTypesRead{&TProxy::GetVQZ_ContentTypes, {"IncludeAllChildObjects"},
                                   ConvertToULB_ContentTypeList};
const TRecordRead DataFilesRead{&TProxy::GetVQZ_DataFiles, {"IncludeAllChildObjects"}, ConvertToULB_DataFileList};
const TRecordRead ComponentsRead{&TProxy::GetVQZ_Components, {"IncludeAllChildObjects"}, ConvertToULB_ComponentList};
// Uses the same wire operation as GetFoldersExt but asks for parents instead of children, and the
// caller gets the list as converted, with no BuildRecordTree even for an empty filter.
const TRecordRead FolderParentsRead{&TProxy::GetVQZ_Folders, {"IncludeAllParentObjects", "IncludeFolderParameters"},
                                    ConvertToULB_FolderList};
const TRecordRead FolderTypesRead{&TProxy::GetVQZ_FolderTypes, {"IncludeAllChildObjects"}, ConvertToULB_FolderTypeList};
const TRecordRead ItemLinksRead{&TProxy::GetVQZ_ItemLinks, {"IncludeAllChildObjects"}, ConvertToULB_ItemLinkList};
const TRecordRead ItemRevisionLinksRead{&TProxy::GetVQZ_ItemRevisionLinks, {"IncludeAllChildObjects"},
                                        ConvertToULB_ItemRevisionLinkList};
const TRecordRead ItemRevisionLinkTypesRead{&TProxy::GetVQZ_ItemRevisionLinkTypes, {"IncludeAllChildObjects"},
                                            ConvertToULB_ItemRevisionLinkTypeList};
const TRecordRead ItemRevisionParametersRead{&TProxy::GetVQZ_ItemRevisionParameters, {"IncludeAllItemRevisions"},
                                             ConvertToULB_ItemRevisionParameterList};
const TRecordRead ItemParametersRead{&TProxy::GetVQZ_ItemParameters, {}, ConvertToULB_ItemParameterList};
const TRecordRead LanguagesRead{&TProxy::GetVQZ_Languages, {"IncludeAllChildObjects"}, ConvertToULB_LanguageList};
const TRecordRead LifeCycleDefinitionsRead{&TProxy::GetVQZ_LifeCycleDefinitions, {"IncludeAllChildObjects"},
                                           ConvertToULB_LifeCycleDefinitionList};
const TRecordRead LifeCycleStatesRead{&TProxy::GetVQZ_LifeCycleStates, {"IncludeAllChildObjects"},
                                      ConvertToULB_LifeCycleStateList};
const TRecordRead LifeCycleStateChangesRead{&TProxy::GetVQZ_LifeCycleStateChanges, {"IncludeAllChildObjects"},
                                            ConvertToULB_LifeCycleStateChangeList};
const TRecordRead RevisionNamingSchemesRead{&TProxy::GetVQZ_RevisionNamingSchemes, {"IncludeAllChildObjects"},
                                            ConvertToULB_RevisionNamingSchemeList};
const TRecordRead TagFamiliesRead{&TProxy::GetVQZ_TagFamilies, {"IncludeAllChildObjects"}, ConvertToULB_TagFamilyList};
const TRecordRead TagsRead{&TProxy::GetVQZ_Tags, {"IncludeAllChildObjects", "Recursive"}, ConvertToULB_TagList};
const TRecordRead ItemTagsRead{&TProxy::GetVQZ_ItemTags, {}, ConvertToULB_ItemTagList};

TReadOptions OptionsOf(const TRecordRead& Read) {
  TReadOptions options;
  for (auto name : Read.Options) options.Add(name);
  return options;
}

// A page request: PageSize × (PageIndex + 1) records asked, the first PageSize × PageIndex skipped.
struct TPageRequest {
  std::string Filter;
  std::string StartCursor;
};

TPageRequest MakePageRequest(std::string_view Filter, std::int32_t PageIndex, std::int32_t PageSize) {
  // A PageSize below 1 means no paging: the filter goes out unchanged and the empty cursor starts
  // at the first record, whatever PageIndex says.
  if (PageSize < 1) return {std::string(Filter), {}};
  // Widened to 64 bits before multiplying, since the product of two 32-bit values can overflow:
  // 100000 records × page 30000 is 3000000000, above 2147483647.
  const std::int64_t size = PageSize;
  // The limit counts from the first record, so it has to include the skipped ones. With PageIndex
  // 2 and PageSize 50 the filter ends in "limit 150" and the cursor is "100", which leaves records
  // 100 to 149, counted from zero.
  return {rt::Format("%s limit %d", {std::string(Filter), size * (std::int64_t{PageIndex} + 1)}),
          std::to_string(size * PageIndex)};
}

// Wire item revisions' state changes, in order, appended to StateChanges.
void CollectStateChanges(const wire::TVQZ_ItemRevision& Revision, TEDMObjectList& StateChanges) {
  // Appends without clearing, so the changes of several revisions add up in one list; ReadItems
  // and GetItemRevisions empty it before they read.
  for (const auto& change : Revision.fStateChanges)
    StateChanges.push_back(rt::ComPtr<IEDM_Object>(
        ConvertToULB_LifeCycleStateChange(wire::WireOf<wire::TVQZ_LifeCycleStateChange>(change)).get()));
}

}  // namespace

// ProcessResultError gets a copy of the message, so CopyWebResult still works from the wire result
// itself. A null WireResult skips the first step and leaves the verdict to CopyWebResult, whose
// answer tells ReadPages whether to keep the page.
bool TQuenorVault::CheckResult(const wire::TVQZ_Result* WireResult, IEDM_Result& Outcome) {
  if (WireResult) {
    std::string message = WireResult->fMessage;
    ProcessResultError(WireResult->fSuccess == 1, message);
  }
  return CopyWebResult(WireResult, Outcome);
}

void TQuenorVault::CheckInterrupted(IEDM_ReadInterruptor* Interruptor) {
  // A null Interruptor stands for a read nobody can stop. Otherwise it is asked once per call, and
  // true ends the read by raising from here.
  if (Interruptor && Interruptor->GetIsTerminated()) throw EEDM_AsyncInterruptor("Terminated by user");
}

// Every page of a wire read into Records, asked from StartCursor on; the records of a failed page are
// dropped. A failure raised on the way lands in Outcome; false then.
static bool ReadPages(TQuenorVault& Vault, const TGetPage& Get, const wire::TStringList& Options,
                      std::string_view Filter, std::string_view StartCursor, IEDM_Result& Outcome,
                      wire::TVaultInterfaceList& Records, IEDM_ReadInterruptor* Interruptor = nullptr) {
  Records.clear();
  try {
    auto proxy = CreateVaultProxy(Vault.GetServiceURL(), TProxyMode::Ordinary);
    std::string cursor(StartCursor);
    do {
      // Asked before the first page too, so a read already cancelled requests no page. A page
      // under way is not broken off; the next check comes before the following page.
      TQuenorVault::CheckInterrupted(Interruptor);
      rt::ComPtr<wire::IVQZ_GetResult> result;
      wire::TVaultInterfaceList page;
      Get(*proxy, Vault.GetSessionHandle(), Options, Filter, cursor, result, page);
      // fields points into the object that result holds, so it is valid until the end of this
      // round. It is null when the call gave no result, and the loop then ends because the cursor
      // stays empty.
      const auto* fields = result ? &wire::WireOf<wire::TVQZ_GetResult>(result) : nullptr;
      // Cleared only after Get has used it. The loop goes on just when the server both reports
      // more data and names a cursor; if either is missing the read ends, where an old cursor
      // would fetch the same page again.
      cursor.clear();
      if (Vault.CheckResult(fields, Outcome))
        for (auto& record : page) Records.push_back(std::move(record));
      if (fields && fields->fMoreDataAvailable == 1) cursor = fields->fOutputCursor;
    } while (!cursor.empty());
    // True means that nothing was raised, not that the server agreed: a refusal is in Outcome,
    // which is why ReadRecords also asks GetSuccess.
    return true;
  } catch (const rt::Exception& error) {
    // All or nothing: if the third page raises, the records of the first two go as well, so a
    // partial list is not taken for a complete one.
    Records.clear();
    Vault.HandleOperationFailure(Outcome, error.what());
    return false;
  }
}

// The shape of a read: a new outcome handed out, the caller's list required and emptied, a connection,
// then every page; true when the records are there to convert.
static bool ReadRecords(TQuenorVault& Vault, const TGetPage& Get, const wire::TStringList& Options,
                        std::string_view Filter, std::string_view StartCursor, TEDMObjectList* Dest,
                        rt::ComPtr<IEDM_Result>& Result, wire::TVaultInterfaceList& Records,
                        IEDM_ReadInterruptor* Interruptor = nullptr) {
  // Comes before every return, so the caller has an outcome even when Dest is null;
  // GetItemRevisionByGUID reads it without a check on that ground.
  Result = rt::CreateInterfaced<TEDM_Result>();
  if (!Dest) return false;
  // Emptied before the connection is tried, so a session that can't connect leaves no records of
  // an earlier read behind.
  Dest->clear();
  if (!Vault.EnsureConnected(*Result)) return false;
  return ReadPages(Vault, Get, Options, Filter, StartCursor, *Result, Records, Interruptor) && Result->GetSuccess();
}

static void Read(TQuenorVault& Vault, const TRecordRead& Row, std::string_view Filter, TEDMObjectList* Dest,
                 rt::ComPtr<IEDM_Result>& Result) {
  wire::TVaultInterfaceList records;
  if (ReadRecords(Vault, Page(Row.Get), OptionsOf(Row).List(), Filter, "", Dest, Result, records))
    Row.Convert(*Dest, &records);
}

#define QUENOR_VAULT_READ(Operation, Row)                                                                   \
  void TQuenorVault::Operation(std::string_view Filter, TEDMObjectList* Records, rt::ComPtr<IEDM_Result>& Result) { \
    Read(*this, Row, Filter, Records, Result);                                                                     \
  }

QUENOR_VAULT_READ(GetContentTypes, ContentTypesRead)
QUENOR_VAULT_READ(GetDataFiles, DataFilesRead)
QUENOR_VAULT_READ(GetComponents, ComponentsRead)
QUENOR_VAULT_READ(GetFolderParentsHierarchy, FolderParentsRead)
QUENOR_VAULT_READ(GetFolderTypes, FolderTypesRead)
QUENOR_VAULT_READ(GetItemLinks, ItemLinksRead)
QUENOR_VAULT_READ(GetItemRevisionLinks, ItemRevisionLinksRead)
QUENOR_VAULT_READ(GetItemRevisionLinkTypes, ItemRevisionLinkTypesRead)
QUENOR_VAULT_READ(GetItemRevisionParameters, ItemRevisionParametersRead)
QUENOR_VAULT_READ(GetItemParameters, ItemParametersRead)
QUENOR_VAULT_READ(GetLanguages, LanguagesRead)
QUENOR_VAULT_READ(GetLifeCycleDefinitions, LifeCycleDefinitionsRead)
QUENOR_VAULT_READ(GetLifeCycleStates, LifeCycleStatesRead)
QUENOR_VAULT_READ(GetLifeCycleStateChanges, LifeCycleStateChangesRead)
QUENOR_VAULT_READ(GetRevisionNamingSchemes, RevisionNamingSchemesRead)
QUENOR_VAULT_READ(GetTagFamilies, TagFamiliesRead)
QUENOR_VAULT_READ(GetTags, TagsRead)
QUENOR_VAULT_READ(GetItemTags, ItemTagsRead)
#undef QUENOR_VAULT_READ

void TQuenorVault::GetDataFolders(std::string_view Filter, TEDMObjectList* DataFolders,
                                  rt::ComPtr<IEDM_Result>& Result) {
  GetDataFolders("", Filter, DataFolders, Result);
}

void TQuenorVault::GetDataFolders(std::string_view RevisionGUID, std::string_view Filter, TEDMObjectList* DataFolders,
                                  rt::ComPtr<IEDM_Result>& Result) {
  const std::string revision(RevisionGUID);
  // Written by hand because GetVQZ_DataFolders takes a revision that TWireGet has no place for;
  // capturing it gives ReadPages the usual page shape. The captured string is a copy, so each page
  // sends the same value.
  const TGetPage get = [revision](TProxy& proxy, std::string_view session, const wire::TStringList& options,
                                  std::string_view filter, std::string_view cursor,
                                  rt::ComPtr<wire::IVQZ_GetResult>& result, wire::TVaultInterfaceList& page) {
    proxy.GetVQZ_DataFolders(session, options, revision, filter, cursor, result, page);
  };
  wire::TVaultInterfaceList records;
  if (ReadRecords(*this, get, TReadOptions{"IncludeAllChildObjects", "Recursive"}.List(), Filter, "", DataFolders, Result,
                  records))
    ConvertToULB_DataFolderList(*DataFolders, &records);
}

// Without the host's explorer option and the platform's server manager, system folders stay hidden.
bool TQuenorVault::ShowSystemFolders() { return false; }

void TQuenorVault::GetFolders(std::string_view Filter, bool Recursive, TEDMObjectList* Folders,
                              rt::ComPtr<IEDM_Result>& Result) {
  std::uint16_t flags = 0;
  // Recursive counts only with a filter, since an empty filter reads the folders as a whole tree
  // anyway. An empty filter with Recursive adds nothing to flags; any other filter with Recursive
  // adds 0x0020.
  if (Recursive && !Filter.empty()) flags |= ReadFlag_Recursive;
  if (ShowSystemFolders()) flags |= ReadFlag_IncludeSystemFolders;
  GetFoldersExt(Filter, flags, Folders, Result);
}

void TQuenorVault::GetFoldersExt(std::string_view Filter, std::uint16_t Flags, TEDMObjectList* Folders,
                                 rt::ComPtr<IEDM_Result>& Result) {
  // Flags not tested here, such as ReadFlag_ExcludeParameters, have no effect on a folder read.
  // The rule GetFolders applies to Recursive is not repeated: a caller passing that flag with an
  // empty filter has it sent.
  TReadOptions options{"IncludeAllChildObjects", "ExcludeACLEntries"};
  options.AddDeletion(Flags)
      .AddIf(Flags & ReadFlag_Recursive, "Recursive")
      .AddIf(Flags & ReadFlag_IncludeSystemFolders, "IncludeSystemFolders")
      .AddIf(Flags & ReadFlag_IncludeAllParentObjects, "IncludeAllParentObjects");
  wire::TVaultInterfaceList records;
  if (!ReadRecords(*this, Page(&TProxy::GetVQZ_Folders), options.List(), Filter, "", Folders, Result, records)) return;
  ConvertToULB_FolderList(*Folders, &records);
  // Works on the caller's list in place, so it has to wait until the converter has filled it. A
  // filtered read keeps the converter's arrangement.
  if (Filter.empty()) BuildRecordTree(*Folders);
}

void TQuenorVault::GetOperations(std::string_view Filter, bool Recursive, TEDMObjectList* Operations,
                                 rt::ComPtr<IEDM_Result>& Result) {
  TReadOptions options{"IncludeAllChildObjects", "ExcludeACLEntries"};
  options.AddIf(Recursive && !Filter.empty(), "Recursive");
  wire::TVaultInterfaceList records;
  if (!ReadRecords(*this, Page(&TProxy::GetVQZ_Operations), options.List(), Filter, "", Operations, Result, records)) return;
  ConvertToULB_OperationList(*Operations, &records);
  if (Filter.empty()) BuildRecordTree(*Operations);
}

void TQuenorVault::GetItemLinksExt(std::string_view Filter, TEDMObjectList* ItemLinks, std::int32_t PageIndex,
                                   std::int32_t PageSize, rt::ComPtr<IEDM_Result>& Result) {
  const auto request = MakePageRequest(Filter, PageIndex, PageSize);
  wire::TVaultInterfaceList records;
  if (ReadRecords(*this, Page(ItemLinksRead.Get), OptionsOf(ItemLinksRead).List(), request.Filter, request.StartCursor,
                  ItemLinks, Result, records))
    ConvertToULB_ItemLinkList(*ItemLinks, &records);
}

void TQuenorVault::GetItemRevisionLinksExt(std::string_view Filter, TEDMObjectList* Links, std::int32_t PageIndex,
                                           std::int32_t PageSize, rt::ComPtr<IEDM_Result>& Result) {
  // With PageSize below 1 this reads the same as GetItemRevisionLinks. Otherwise the limit in the
  // filter is what bounds the read, as ReadPages keeps asking for as long as the server offers a
  // cursor.
  const auto request = MakePageRequest(Filter, PageIndex, PageSize);
  wire::TVaultInterfaceList records;
  if (ReadRecords(*this, Page(ItemRevisionLinksRead.Get), OptionsOf(ItemRevisionLinksRead).List(), request.Filter,
                  request.StartCursor, Links, Result, records))
    ConvertToULB_ItemRevisionLinkList(*Links, &records);
}

static void ReadItems(TQuenorVault& Vault, std::string_view Filter, std::uint16_t Flags, TEDMObjectList* Items,
                             TEDMObjectList* ItemRevisions, TEDMObjectList* StateChanges, std::int32_t PageIndex,
                             std::int32_t PageSize, IEDM_ReadInterruptor* Interruptor,
                             rt::ComPtr<IEDM_Result>& Result) {
  // ReadRecords empties Items only, so the side lists are emptied here. Without Items the call
  // ends before reaching the server, and the side lists then keep their content.
  if (Items && ItemRevisions) ItemRevisions->clear();
  if (Items && StateChanges) StateChanges->clear();
  // Either flag brings revisions along. ReadFlag_IncludeStateChanges alone, 0x0004, does not: no
  // child objects are asked for and StateChanges ends empty.
  const bool children = Flags & (ReadFlag_AllItemRevisions | ReadFlag_ChildObjects);
  TReadOptions options;
  // Parameters are included unless the caller opts out, so Flags 0 sends IncludeItemParameters and
  // ExcludeACLEntries. Flags 0x0001 sends IncludeItemParameters, IncludeAllChildObjects,
  // IncludeAllItemRevisions, ExcludeLifeCycleStateChanges and ExcludeACLEntries, in that order.
  options.AddIf(!(Flags & ReadFlag_ExcludeParameters), "IncludeItemParameters");
  if (children)
    options.Add("IncludeAllChildObjects")
        .AddIf(Flags & ReadFlag_AllItemRevisions, "IncludeAllItemRevisions")
        .AddIf(!(Flags & ReadFlag_IncludeStateChanges), "ExcludeLifeCycleStateChanges")
        .AddIf(Flags & ReadFlag_ExcludeParameters, "ExcludeItemRevisionParameters");
  options.Add("ExcludeACLEntries").AddDeletion(Flags);
  const auto request = MakePageRequest(Filter, PageIndex, PageSize);
  wire::TVaultInterfaceList records;
  if (!ReadRecords(Vault, Page(&TProxy::GetVQZ_Items), options.List(), request.Filter, request.StartCursor, Items, Result,
                   records, Interruptor))
    return;
  ConvertToULB_ItemList(*Items, &records);
  if (!children) return;
  for (const auto& record : records) {
    const auto* item = record ? dynamic_cast<const wire::TVQZ_Item*>(record->GetObject()) : nullptr;
    if (!item) continue;
    for (const auto& entry : item->fRevisions) {
      const auto& revision = wire::WireOf<wire::TVQZ_ItemRevision>(entry);
      if (ItemRevisions) {
        auto converted = ConvertToULB_ItemRevision(revision);
        // Revisions that come with their items report a data size of 0, whatever the wire record
        // gave; GetItemRevisions makes no such reset.
        converted->SetDataSize(0);
        ItemRevisions->push_back(rt::ComPtr<IEDM_Object>(converted.get()));
      }
      if (StateChanges) CollectStateChanges(revision, *StateChanges);
    }
  }
}

void TQuenorVault::GetItems(std::string_view Filter, std::uint16_t Flags, TEDMObjectList* Items,
                            TEDMObjectList* ItemRevisions, TEDMObjectList* StateChanges,
                            rt::ComPtr<IEDM_Result>& Result) {
  GetItemsExt(Filter, Flags, Items, ItemRevisions, StateChanges, 0, 0, Result);
}

void TQuenorVault::GetItemsWithInterruption(std::string_view Filter, std::uint16_t Flags, TEDMObjectList* Items,
                                            TEDMObjectList* ItemRevisions, TEDMObjectList* StateChanges,
                                            IEDM_ReadInterruptor* Interruptor, rt::ComPtr<IEDM_Result>& Result) {
  ReadItems(*this, Filter, Flags, Items, ItemRevisions, StateChanges, 0, 0, Interruptor, Result);
}

void TQuenorVault::GetItemsExt(std::string_view Filter, std::uint16_t Flags, TEDMObjectList* Items,
                               TEDMObjectList* ItemRevisions, TEDMObjectList* StateChanges, std::int32_t PageIndex,
                               std::int32_t PageSize, rt::ComPtr<IEDM_Result>& Result) {
  ReadItems(*this, Filter, Flags, Items, ItemRevisions, StateChanges, PageIndex, PageSize, nullptr, Result);
}

void TQuenorVault::GetItemCount(std::string_view Filter, std::uint16_t Flags, std::int32_t& Count,
                                rt::ComPtr<IEDM_Result>& Result) {
  // Set before anything can return, so a failed connection or a raised call leaves 0 and not the
  // caller's old value.
  Count = 0;
  Result = rt::CreateInterfaced<TEDM_Result>();
  if (!EnsureConnected(*Result)) return;
  TReadOptions options;
  options.AddDeletion(Flags);
  try {
    auto proxy = CreateVaultProxy(GetServiceURL(), TProxyMode::Ordinary);
    rt::ComPtr<wire::IVQZ_GetResult> result;
    // Assigned before CheckResult judges the outcome, so a refusal with a number still hands that
    // number over. There is no page loop, as the count comes in one reply.
    Count = proxy->GetVQZ_ItemCount(GetSessionHandle(), options.List(), Filter, result);
    CheckResult(result ? &wire::WireOf<wire::TVQZ_GetResult>(result) : nullptr, *Result);
  } catch (const rt::Exception& error) {
    HandleOperationFailure(*Result, error.what());
  }
}

void TQuenorVault::GetItemRevisions(std::string_view Filter, std::uint16_t Flags, TEDMObjectList* ItemRevisions,
                                    TEDMObjectList* StateChanges, rt::ComPtr<IEDM_Result>& Result) {
  // ItemRevisions is the required list here; when it is null nothing is read and StateChanges is
  // left alone.
  if (ItemRevisions && StateChanges) StateChanges->clear();
  TReadOptions options{"IncludeItemRevisionParameters", "ExcludeACLEntries"};
  // State changes are opt-in on this call, whereas ReadItems has to exclude them by name when they
  // aren't wanted.
  options.AddIf(Flags & ReadFlag_IncludeStateChanges, "IncludeLifeCycleStateChanges").AddDeletion(Flags);
  wire::TVaultInterfaceList records;
  if (!ReadRecords(*this, Page(&TProxy::GetVQZ_ItemRevisions), options.List(), Filter, "", ItemRevisions, Result, records))
    return;
  ConvertToULB_ItemRevisionList(*ItemRevisions, &records);
  // Both the flag and a list are needed: without the flag the server wasn't asked for the changes,
  // without the list there is nowhere to put them.
  if (!(Flags & ReadFlag_IncludeStateChanges) || !StateChanges) return;
  for (const auto& record : records)
    if (const auto* revision = record ? dynamic_cast<const wire::TVQZ_ItemRevision*>(record->GetObject()) : nullptr)
      CollectStateChanges(*revision, *StateChanges);
}

// Returns the revision, or null with the reason in Outcome. On success Outcome isn't written to,
// so callers should test the pointer and not the outcome.
rt::ComPtr<IULB_ItemRevision> TQuenorVault::GetItemRevisionByGUID(std::string_view GUID, IEDM_Result& Outcome) {
  TEDMObjectList revisions;
  rt::ComPtr<IEDM_Result> found;
  // Flags 0 asks for no state changes, so their list can be null. QuoteText turns the GUID into a
  // text value of the filter.
  GetItemRevisions("GUID = " + QuoteText(GUID), 0, &revisions, nullptr, found);
  if (!found->GetSuccess()) {
    Outcome.SetError(found->GetMessage());
    return nullptr;
  }
  // An empty list gives null and so the message below. If several records came back, the first one
  // counts.
  auto revision = revisions.empty() ? nullptr : revisions.front().As<IULB_ItemRevision>();
  if (!revision) Outcome.SetError("Invalid item revision.");
  return revision;
}

}  // namespace quenor::vault
