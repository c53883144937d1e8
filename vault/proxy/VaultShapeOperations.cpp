/*
 * Sends the vault's add, assign, update, move, delete and read requests as SOAP calls. A public
 * method only names its operation and, where records travel, the record class and interface, then
 * hands over to WriteRecords, DeleteRecords or ReadRecords. These build the parameters and give
 * Call the objects to fill from the reply, with a callback that validates the method result.
 * Writes and deletes return a new result list, while reads replace the caller's MethodResult and
 * Records. The session handle is passed in on each call and not kept here.
 */
#include "vault/proxy/QuenorVaultServiceSoapIntf.h"
#include "webservices/soap/SoapOperation.h"

namespace vault::proxy {

using ws::TSoapReply;
using ws::WireFieldName;
using Proxy = TQuenorVaultServiceSoapIntf;

// Takes the objects out of Items and adopts each as an interface reference. Objects without the
// interface Iid are dropped without an error, so Records can grow by less than the reply held:
// three objects of which one lacks Iid add two. It appends and doesn't clear Records; ReadRecords
// does that beforehand.
void KeepRecords(ws::TSerializableList& Items, const rt::IID& Iid, TVaultInterfaceList& Records) {
  for (auto& object : Items.TakeAll())
    if (auto record = ws::AdoptInterface<IVQZ_AbstractObject>(std::move(object)); Supports(record, Iid))
      Records.push_back(std::move(record));
}

// Shared body of the Add, Assign, Update and Move methods: packs the records into a list of the
// row's class, sends it and returns the service's result list. An empty Records isn't treated
// specially, so the call is still made, with an empty list. The parameters of the call are ordered
// differently from this method's own: records come first, then session handle, then options.
rt::ComPtr<IVQZ_EditResultList> Proxy::WriteRecords(const TRecordRow& Row, std::string_view SessionHandle,
                                                    const TStringList& Options, const TVaultInterfaceList& Records) {
  ws::TSerializableList records(Row.RecordClass());
  for (const auto& record : Records) {
    // A single record of the wrong kind stops the whole batch. As Call comes after this loop,
    // nothing has been sent by then, not even the records that passed: with the wrong one second
    // of three, the first isn't written either.
    if (!Supports(record, Row.RecordIid)) throw rt::EIntfCastError();
    records.Add(*record->GetObject());
  }
  // Created before the call because the reply is read straight into it. The caller gets it only if
  // Call returns normally; an exception releases it.
  auto result = New<TVQZ_EditResultList>();
  // The record list, the raw result pointer and the Check lambda all refer to locals of this
  // method, so Call must be done with them by the time it returns.
  Call(Row.Operation, {.Parameters = {{"Records", ws::TSoapParameter::Records{&records}},
                                      {"SessionHandle", SessionHandle},
                                      {"Options", Options}},
                       .Replies = {{WireFieldName("MethodResult", "VQZ_EditResultList"), result.get()}},
                       .Check = [&] { ValidateWebResult(result); }});
  return result;
}

// Shared body of the Delete and SoftDelete methods. It takes a bare operation name instead of a
// row, since only GUID strings are sent and there are no record objects to build or check. Neither
// the form of the GUIDs nor an empty list is tested here; both are passed to Call as given.
rt::ComPtr<IVQZ_EditResultList> Proxy::DeleteRecords(std::string_view Operation, std::string_view SessionHandle,
                                                     const TStringList& Options, const TStringList& GUIDList) {
  auto result = New<TVQZ_EditResultList>();
  Call(Operation, {.Parameters = {{"SessionHandle", SessionHandle}, {"Options", Options}, {"GUIDList", GUIDList}},
                   .Replies = {{WireFieldName("MethodResult", "VQZ_EditResultList"), result.get()}},
                   .Check = [&] { ValidateWebResult(result); }});
  return result;
}

// Shared body of the Get methods. MethodResult and Records are pure outputs: whatever they held is
// gone before the request is made. SessionHandle and Options, unlike filter and cursor, aren't
// copied, so they must not refer to storage inside the old MethodResult or Records. A caller that
// reads page by page can pass the same two variables again with the cursor from the last result.
void Proxy::ReadRecords(const TRecordRow& Row, const std::string* RevisionGUID, std::string_view SessionHandle,
                        const TStringList& Options, std::string_view Filter, std::string_view InputCursor,
                        rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records) {
  // The cursor usually lives in the result about to be replaced.
  const std::string filter(Filter), cursor(InputCursor);
  // Two pointers to one object: the reply is read into the concrete class, while the caller holds
  // the interface. What the reply fills in is thereby visible through MethodResult without a
  // further assignment.
  auto result = New<TVQZ_GetResult>();
  MethodResult = result;
  // Each call starts from an empty list, so pages don't pile up; a caller that wants them all has
  // to move a page elsewhere before asking for the next.
  Records.clear();
  std::vector<ws::TSoapParameter> parameters;
  // The pointer tells absent from empty: null leaves the parameter out, while a pointer to an
  // empty string still adds it. It goes in front of the session handle, although
  // GetVQZ_DataFolders lists it after Options.
  if (RevisionGUID) parameters.emplace_back("RevisionGUID", *RevisionGUID);
  parameters.insert(parameters.end(), {{"SessionHandle", SessionHandle},
                                       {"Options", Options},
                                       {"Filter", filter},
                                       {"InputCursor", cursor}});
  // Three parts of the row shape the reply: its type name goes into the name of the Records
  // element, its class is given to the array, and its interface decides in KeepRecords which
  // objects reach the caller. The method result is a second reply element with its own target.
  Call(Row.Operation,
       {.Parameters = parameters,
        .Replies = {{WireFieldName("Records", Row.RecordType),
                     TSoapReply::Array{Row.RecordClass(),
                                       [&](ws::TSerializableList& items) { KeepRecords(items, Row.RecordIid, Records); }}},
                    {WireFieldName("MethodResult", "VQZ_GetResult"), result.get()}},
        .Check = [&] { ValidateWebResult(MethodResult); },
        .Clear =
            [&] {
              // When Call runs this, the caller is left with null and an empty list. The local
              // result still holds a reference, so the pointer given to Call stays valid
              // afterwards.
              MethodResult = nullptr;
              Records.clear();
            }});
}

// The RecordRow temporary lives until the end of the full expression, so the reference
// WriteRecords holds to it is valid for the whole call; the other methods that pass a row rely on
// the same.
rt::ComPtr<IVQZ_EditResultList> Proxy::AddVQZ_Folders(std::string_view SessionHandle, const TStringList& Options,
                                                     const TVaultInterfaceList& Records) {
  return WriteRecords(RecordRow<TVQZ_Folder, IVQZ_Folder>("AddVQZ_Folders"), SessionHandle, Options, Records);
}

// Item links and item revision links are different record types; the latter are only read here,
// through GetVQZ_ItemRevisionLinks.
rt::ComPtr<IVQZ_EditResultList> Proxy::AddVQZ_ItemLinks(std::string_view SessionHandle, const TStringList& Options,
                                                       const TVaultInterfaceList& Records) {
  return WriteRecords(RecordRow<TVQZ_ItemLink, IVQZ_ItemLink>("AddVQZ_ItemLinks"), SessionHandle, Options, Records);
}

// Add and Update take the same record class; just the operation name tells them apart, so this
// layer doesn't notice whether a revision already exists.
rt::ComPtr<IVQZ_EditResultList> Proxy::AddVQZ_ItemRevisions(std::string_view SessionHandle, const TStringList& Options,
                                                           const TVaultInterfaceList& Records) {
  return WriteRecords(RecordRow<TVQZ_ItemRevision, IVQZ_ItemRevision>("AddVQZ_ItemRevisions"), SessionHandle, Options, Records);
}

// Options are passed on unread, as in the other methods, so an unknown option isn't rejected here.
rt::ComPtr<IVQZ_EditResultList> Proxy::AddVQZ_Items(std::string_view SessionHandle, const TStringList& Options,
                                                   const TVaultInterfaceList& Records) {
  return WriteRecords(RecordRow<TVQZ_Item, IVQZ_Item>("AddVQZ_Items"), SessionHandle, Options, Records);
}

// Stages, states and transitions have their own Get methods here but no Add, so only the
// definition itself is sent as a record.
rt::ComPtr<IVQZ_EditResultList> Proxy::AddVQZ_LifeCycleDefinitions(std::string_view SessionHandle, const TStringList& Options,
                                                                  const TVaultInterfaceList& Records) {
  return WriteRecords(RecordRow<TVQZ_LifeCycleDefinition, IVQZ_LifeCycleDefinition>("AddVQZ_LifeCycleDefinitions"), SessionHandle, Options, Records);
}

// State changes can be added and read here, but no update or delete operation in this group takes
// them.
rt::ComPtr<IVQZ_EditResultList> Proxy::AddVQZ_LifeCycleStateChanges(std::string_view SessionHandle, const TStringList& Options,
                                                                   const TVaultInterfaceList& Records) {
  return WriteRecords(RecordRow<TVQZ_LifeCycleStateChange, IVQZ_LifeCycleStateChange>("AddVQZ_LifeCycleStateChanges"), SessionHandle, Options, Records);
}

rt::ComPtr<IVQZ_EditResultList> Proxy::AddVQZ_RevisionNamingSchemes(std::string_view SessionHandle, const TStringList& Options,
                                                                   const TVaultInterfaceList& Records) {
  return WriteRecords(RecordRow<TVQZ_RevisionNamingScheme, IVQZ_RevisionNamingScheme>("AddVQZ_RevisionNamingSchemes"), SessionHandle, Options, Records);
}

rt::ComPtr<IVQZ_EditResultList> Proxy::AddVQZ_TagFamilies(std::string_view SessionHandle, const TStringList& Options,
                                                         const TVaultInterfaceList& Records) {
  return WriteRecords(RecordRow<TVQZ_TagFamily, IVQZ_TagFamily>("AddVQZ_TagFamilies"), SessionHandle, Options, Records);
}

// A tag and its family are separate records with separate calls, and no order between the two is
// enforced here.
rt::ComPtr<IVQZ_EditResultList> Proxy::AddVQZ_Tags(std::string_view SessionHandle, const TStringList& Options,
                                                  const TVaultInterfaceList& Records) {
  return WriteRecords(RecordRow<TVQZ_Tag, IVQZ_Tag>("AddVQZ_Tags"), SessionHandle, Options, Records);
}

rt::ComPtr<IVQZ_EditResultList> Proxy::AddVQZ_ItemTags(std::string_view SessionHandle, const TStringList& Options,
                                                      const TVaultInterfaceList& Records) {
  return WriteRecords(RecordRow<TVQZ_ItemTag, IVQZ_ItemTag>("AddVQZ_ItemTags"), SessionHandle, Options, Records);
}

// Sends the same TVQZ_ItemTag records as AddVQZ_ItemTags under another operation name; what sets
// the two apart is decided by the service.
rt::ComPtr<IVQZ_EditResultList> Proxy::AssignVQZ_ItemTags(std::string_view SessionHandle, const TStringList& Options,
                                                         const TVaultInterfaceList& Records) {
  return WriteRecords(RecordRow<TVQZ_ItemTag, IVQZ_ItemTag>("AssignVQZ_ItemTags"), SessionHandle, Options, Records);
}

// Sends the given records as they are; no earlier copy is fetched or compared.
rt::ComPtr<IVQZ_EditResultList> Proxy::UpdateVQZ_Folders(std::string_view SessionHandle, const TStringList& Options,
                                                        const TVaultInterfaceList& Records) {
  return WriteRecords(RecordRow<TVQZ_Folder, IVQZ_Folder>("UpdateVQZ_Folders"), SessionHandle, Options, Records);
}

rt::ComPtr<IVQZ_EditResultList> Proxy::UpdateVQZ_ItemLinks(std::string_view SessionHandle, const TStringList& Options,
                                                          const TVaultInterfaceList& Records) {
  return WriteRecords(RecordRow<TVQZ_ItemLink, IVQZ_ItemLink>("UpdateVQZ_ItemLinks"), SessionHandle, Options, Records);
}

rt::ComPtr<IVQZ_EditResultList> Proxy::UpdateVQZ_ItemRevisions(std::string_view SessionHandle, const TStringList& Options,
                                                              const TVaultInterfaceList& Records) {
  return WriteRecords(RecordRow<TVQZ_ItemRevision, IVQZ_ItemRevision>("UpdateVQZ_ItemRevisions"), SessionHandle, Options, Records);
}

rt::ComPtr<IVQZ_EditResultList> Proxy::UpdateVQZ_Items(std::string_view SessionHandle, const TStringList& Options,
                                                      const TVaultInterfaceList& Records) {
  return WriteRecords(RecordRow<TVQZ_Item, IVQZ_Item>("UpdateVQZ_Items"), SessionHandle, Options, Records);
}

rt::ComPtr<IVQZ_EditResultList> Proxy::UpdateVQZ_LifeCycleDefinitions(std::string_view SessionHandle, const TStringList& Options,
                                                                     const TVaultInterfaceList& Records) {
  return WriteRecords(RecordRow<TVQZ_LifeCycleDefinition, IVQZ_LifeCycleDefinition>("UpdateVQZ_LifeCycleDefinitions"), SessionHandle, Options, Records);
}

rt::ComPtr<IVQZ_EditResultList> Proxy::UpdateVQZ_RevisionNamingSchemes(std::string_view SessionHandle, const TStringList& Options,
                                                                      const TVaultInterfaceList& Records) {
  return WriteRecords(RecordRow<TVQZ_RevisionNamingScheme, IVQZ_RevisionNamingScheme>("UpdateVQZ_RevisionNamingSchemes"), SessionHandle, Options, Records);
}

rt::ComPtr<IVQZ_EditResultList> Proxy::UpdateVQZ_TagFamilies(std::string_view SessionHandle, const TStringList& Options,
                                                            const TVaultInterfaceList& Records) {
  return WriteRecords(RecordRow<TVQZ_TagFamily, IVQZ_TagFamily>("UpdateVQZ_TagFamilies"), SessionHandle, Options, Records);
}

// Item tags have no counterpart among the update methods here: they are added, assigned or
// deleted.
rt::ComPtr<IVQZ_EditResultList> Proxy::UpdateVQZ_Tags(std::string_view SessionHandle, const TStringList& Options,
                                                     const TVaultInterfaceList& Records) {
  return WriteRecords(RecordRow<TVQZ_Tag, IVQZ_Tag>("UpdateVQZ_Tags"), SessionHandle, Options, Records);
}

// Takes Records before Options, the reverse of Add and Update, and swaps them back for
// WriteRecords. The records must support IVQZ_MoveFolder; plain folder records that lack it raise
// EIntfCastError.
rt::ComPtr<IVQZ_EditResultList> Proxy::MoveVQZ_Folders(std::string_view SessionHandle, const TVaultInterfaceList& Records,
                                                      const TStringList& Options) {
  return WriteRecords(RecordRow<TVQZ_MoveFolder, IVQZ_MoveFolder>("MoveVQZ_Folders"), SessionHandle, Options, Records);
}

// As with folders, a move has its own record type: the records must support IVQZ_MoveItem, while
// those from GetVQZ_Items are only known to support IVQZ_Item.
rt::ComPtr<IVQZ_EditResultList> Proxy::MoveVQZ_Items(std::string_view SessionHandle, const TVaultInterfaceList& Records,
                                                    const TStringList& Options) {
  return WriteRecords(RecordRow<TVQZ_MoveItem, IVQZ_MoveItem>("MoveVQZ_Items"), SessionHandle, Options, Records);
}

// The GUIDs stand for folders merely because of the operation name; a GUID of another record kind
// isn't caught before the request is made.
rt::ComPtr<IVQZ_EditResultList> Proxy::DeleteVQZ_Folders(std::string_view SessionHandle, const TStringList& Options,
                                                        const TStringList& GUIDList) {
  return DeleteRecords("DeleteVQZ_Folders", SessionHandle, Options, GUIDList);
}

rt::ComPtr<IVQZ_EditResultList> Proxy::DeleteVQZ_ItemLinks(std::string_view SessionHandle, const TStringList& Options,
                                                          const TStringList& GUIDList) {
  return DeleteRecords("DeleteVQZ_ItemLinks", SessionHandle, Options, GUIDList);
}

rt::ComPtr<IVQZ_EditResultList> Proxy::DeleteVQZ_ItemRevisions(std::string_view SessionHandle, const TStringList& Options,
                                                              const TStringList& GUIDList) {
  return DeleteRecords("DeleteVQZ_ItemRevisions", SessionHandle, Options, GUIDList);
}

rt::ComPtr<IVQZ_EditResultList> Proxy::DeleteVQZ_Items(std::string_view SessionHandle, const TStringList& Options,
                                                      const TStringList& GUIDList) {
  return DeleteRecords("DeleteVQZ_Items", SessionHandle, Options, GUIDList);
}

rt::ComPtr<IVQZ_EditResultList> Proxy::DeleteVQZ_LifeCycleDefinitions(std::string_view SessionHandle, const TStringList& Options,
                                                                     const TStringList& GUIDList) {
  return DeleteRecords("DeleteVQZ_LifeCycleDefinitions", SessionHandle, Options, GUIDList);
}

rt::ComPtr<IVQZ_EditResultList> Proxy::DeleteVQZ_RevisionNamingSchemes(std::string_view SessionHandle, const TStringList& Options,
                                                                      const TStringList& GUIDList) {
  return DeleteRecords("DeleteVQZ_RevisionNamingSchemes", SessionHandle, Options, GUIDList);
}

rt::ComPtr<IVQZ_EditResultList> Proxy::DeleteVQZ_TagFamilies(std::string_view SessionHandle, const TStringList& Options,
                                                            const TStringList& GUIDList) {
  return DeleteRecords("DeleteVQZ_TagFamilies", SessionHandle, Options, GUIDList);
}

rt::ComPtr<IVQZ_EditResultList> Proxy::DeleteVQZ_Tags(std::string_view SessionHandle, const TStringList& Options,
                                                     const TStringList& GUIDList) {
  return DeleteRecords("DeleteVQZ_Tags", SessionHandle, Options, GUIDList);
}

// Works by GUID only; the TVQZ_ItemTag objects used for adding and assigning aren't accepted here.
rt::ComPtr<IVQZ_EditResultList> Proxy::DeleteVQZ_ItemTags(std::string_view SessionHandle, const TStringList& Options,
                                                         const TStringList& GUIDList) {
  return DeleteRecords("DeleteVQZ_ItemTags", SessionHandle, Options, GUIDList);
}

// Same arguments and result type as DeleteVQZ_Folders, so swapping one for the other still
// compiles; the operation name is all that tells the service which deletion is meant.
rt::ComPtr<IVQZ_EditResultList> Proxy::SoftDeleteVQZ_Folders(std::string_view SessionHandle, const TStringList& Options,
                                                            const TStringList& GUIDList) {
  return DeleteRecords("SoftDeleteVQZ_Folders", SessionHandle, Options, GUIDList);
}

// Only folders and items have a soft form in this group; the other record kinds go through their
// DeleteVQZ_ methods.
rt::ComPtr<IVQZ_EditResultList> Proxy::SoftDeleteVQZ_Items(std::string_view SessionHandle, const TStringList& Options,
                                                          const TStringList& GUIDList) {
  return DeleteRecords("SoftDeleteVQZ_Items", SessionHandle, Options, GUIDList);
}

// The nullptr leaves RevisionGUID out of the request, as in every Get method here except
// GetVQZ_DataFolders.
void Proxy::GetVQZ_ContentTypes(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                               std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records) {
  ReadRecords(RecordRow<TVQZ_ContentType, IVQZ_ContentType>("GetVQZ_ContentTypes"), nullptr, SessionHandle, Options, Filter, InputCursor, MethodResult, Records);
}

// Data files are narrowed down by Filter and Options alone, while data folders also take a
// revision.
void Proxy::GetVQZ_DataFiles(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                            std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records) {
  ReadRecords(RecordRow<TVQZ_DataFile, IVQZ_DataFile>("GetVQZ_DataFiles"), nullptr, SessionHandle, Options, Filter, InputCursor, MethodResult, Records);
}

void Proxy::GetVQZ_DataFolders(std::string_view SessionHandle, const TStringList& Options, std::string_view RevisionGUID,
                              std::string_view Filter, std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult,
                              TVaultInterfaceList& Records) {
  // ReadRecords wants a pointer to a std::string, which a string_view can't give. The copy lives
  // until the call ends, and since its address is never null, an empty RevisionGUID is added as an
  // empty parameter instead of being left out.
  const std::string revision(RevisionGUID);
  ReadRecords(RecordRow<TVQZ_DataFolder, IVQZ_DataFolder>("GetVQZ_DataFolders"), &revision, SessionHandle, Options, Filter, InputCursor, MethodResult,
              Records);
}

void Proxy::GetVQZ_Operations(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                             std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records) {
  ReadRecords(RecordRow<TVQZ_Operation, IVQZ_Operation>("GetVQZ_Operations"), nullptr, SessionHandle, Options, Filter, InputCursor, MethodResult, Records);
}

// Folder parameters are their own record type, read apart from the folders; narrowing them to one
// folder is up to Filter.
void Proxy::GetVQZ_FolderParameters(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                                   std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records) {
  ReadRecords(RecordRow<TVQZ_FolderParameter, IVQZ_FolderParameter>("GetVQZ_FolderParameters"), nullptr, SessionHandle, Options, Filter, InputCursor, MethodResult, Records);
}

// Filter is handed over as given; its syntax is not checked here, and an empty one is still added
// as a parameter.
void Proxy::GetVQZ_Folders(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                          std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records) {
  ReadRecords(RecordRow<TVQZ_Folder, IVQZ_Folder>("GetVQZ_Folders"), nullptr, SessionHandle, Options, Filter, InputCursor, MethodResult, Records);
}

void Proxy::GetVQZ_FolderTypes(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                              std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records) {
  ReadRecords(RecordRow<TVQZ_FolderType, IVQZ_FolderType>("GetVQZ_FolderTypes"), nullptr, SessionHandle, Options, Filter, InputCursor, MethodResult, Records);
}

void Proxy::GetVQZ_ItemLinkParameters(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                                     std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records) {
  ReadRecords(RecordRow<TVQZ_ItemLinkParameter, IVQZ_ItemLinkParameter>("GetVQZ_ItemLinkParameters"), nullptr, SessionHandle, Options, Filter, InputCursor, MethodResult, Records);
}

// Filter and InputCursor are both string views and stand side by side, so swapping them compiles;
// keep their order when editing a call.
void Proxy::GetVQZ_ItemLinks(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                            std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records) {
  ReadRecords(RecordRow<TVQZ_ItemLink, IVQZ_ItemLink>("GetVQZ_ItemLinks"), nullptr, SessionHandle, Options, Filter, InputCursor, MethodResult, Records);
}

void Proxy::GetVQZ_ItemRevisionLinkParameters(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                                             std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records) {
  ReadRecords(RecordRow<TVQZ_ItemRevisionLinkParameter, IVQZ_ItemRevisionLinkParameter>("GetVQZ_ItemRevisionLinkParameters"), nullptr, SessionHandle, Options, Filter, InputCursor, MethodResult, Records);
}

void Proxy::GetVQZ_ItemRevisionLinkTypes(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                                        std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records) {
  ReadRecords(RecordRow<TVQZ_ItemRevisionLinkType, IVQZ_ItemRevisionLinkType>("GetVQZ_ItemRevisionLinkTypes"), nullptr, SessionHandle, Options, Filter, InputCursor, MethodResult, Records);
}

void Proxy::GetVQZ_ItemRevisionLinks(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                                    std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records) {
  ReadRecords(RecordRow<TVQZ_ItemRevisionLink, IVQZ_ItemRevisionLink>("GetVQZ_ItemRevisionLinks"), nullptr, SessionHandle, Options, Filter, InputCursor, MethodResult, Records);
}

void Proxy::GetVQZ_ItemRevisionParameters(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                                         std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records) {
  ReadRecords(RecordRow<TVQZ_ItemRevisionParameter, IVQZ_ItemRevisionParameter>("GetVQZ_ItemRevisionParameters"), nullptr, SessionHandle, Options, Filter, InputCursor, MethodResult, Records);
}

// The records read here support IVQZ_ItemRevision, so they pass the check in
// UpdateVQZ_ItemRevisions and can be changed and sent back.
void Proxy::GetVQZ_ItemRevisions(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                                std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records) {
  ReadRecords(RecordRow<TVQZ_ItemRevision, IVQZ_ItemRevision>("GetVQZ_ItemRevisions"), nullptr, SessionHandle, Options, Filter, InputCursor, MethodResult, Records);
}

void Proxy::GetVQZ_ItemParameters(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                                 std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records) {
  ReadRecords(RecordRow<TVQZ_ItemParameter, IVQZ_ItemParameter>("GetVQZ_ItemParameters"), nullptr, SessionHandle, Options, Filter, InputCursor, MethodResult, Records);
}

// Records is a list of a common vault interface, so a caller has to query each entry for
// IVQZ_Item; KeepRecords has already tested that the entry supports it.
void Proxy::GetVQZ_Items(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                        std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records) {
  ReadRecords(RecordRow<TVQZ_Item, IVQZ_Item>("GetVQZ_Items"), nullptr, SessionHandle, Options, Filter, InputCursor, MethodResult, Records);
}

void Proxy::GetVQZ_Languages(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                            std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records) {
  ReadRecords(RecordRow<TVQZ_Language, IVQZ_Language>("GetVQZ_Languages"), nullptr, SessionHandle, Options, Filter, InputCursor, MethodResult, Records);
}

void Proxy::GetVQZ_LifeCycleDefinitions(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                                       std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records) {
  ReadRecords(RecordRow<TVQZ_LifeCycleDefinition, IVQZ_LifeCycleDefinition>("GetVQZ_LifeCycleDefinitions"), nullptr, SessionHandle, Options, Filter, InputCursor, MethodResult, Records);
}

void Proxy::GetVQZ_LifeCycleStages(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                                  std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records) {
  ReadRecords(RecordRow<TVQZ_LifeCycleStage, IVQZ_LifeCycleStage>("GetVQZ_LifeCycleStages"), nullptr, SessionHandle, Options, Filter, InputCursor, MethodResult, Records);
}

void Proxy::GetVQZ_LifeCycleStateChanges(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                                        std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records) {
  ReadRecords(RecordRow<TVQZ_LifeCycleStateChange, IVQZ_LifeCycleStateChange>("GetVQZ_LifeCycleStateChanges"), nullptr, SessionHandle, Options, Filter, InputCursor, MethodResult, Records);
}

// States, state changes and state transitions have similar names, but each has its own record
// class and interface, so the template pair must match the operation name.
void Proxy::GetVQZ_LifeCycleStates(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                                  std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records) {
  ReadRecords(RecordRow<TVQZ_LifeCycleState, IVQZ_LifeCycleState>("GetVQZ_LifeCycleStates"), nullptr, SessionHandle, Options, Filter, InputCursor, MethodResult, Records);
}

void Proxy::GetVQZ_LifeCycleStateTransitions(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                                            std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records) {
  ReadRecords(RecordRow<TVQZ_LifeCycleStateTransition, IVQZ_LifeCycleStateTransition>("GetVQZ_LifeCycleStateTransitions"), nullptr, SessionHandle, Options, Filter, InputCursor, MethodResult, Records);
}

void Proxy::GetVQZ_RevisionNameLevels(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                                     std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records) {
  ReadRecords(RecordRow<TVQZ_RevisionNameLevel, IVQZ_RevisionNameLevel>("GetVQZ_RevisionNameLevels"), nullptr, SessionHandle, Options, Filter, InputCursor, MethodResult, Records);
}

void Proxy::GetVQZ_RevisionNamingSchemes(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                                        std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records) {
  ReadRecords(RecordRow<TVQZ_RevisionNamingScheme, IVQZ_RevisionNamingScheme>("GetVQZ_RevisionNamingSchemes"), nullptr, SessionHandle, Options, Filter, InputCursor, MethodResult, Records);
}

void Proxy::GetVQZ_TagFamilies(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                              std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records) {
  ReadRecords(RecordRow<TVQZ_TagFamily, IVQZ_TagFamily>("GetVQZ_TagFamilies"), nullptr, SessionHandle, Options, Filter, InputCursor, MethodResult, Records);
}

void Proxy::GetVQZ_Tags(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                       std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records) {
  ReadRecords(RecordRow<TVQZ_Tag, IVQZ_Tag>("GetVQZ_Tags"), nullptr, SessionHandle, Options, Filter, InputCursor, MethodResult, Records);
}

// Reads the record type that both AddVQZ_ItemTags and AssignVQZ_ItemTags send.
void Proxy::GetVQZ_ItemTags(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                           std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records) {
  ReadRecords(RecordRow<TVQZ_ItemTag, IVQZ_ItemTag>("GetVQZ_ItemTags"), nullptr, SessionHandle, Options, Filter, InputCursor, MethodResult, Records);
}

// Another record kind needs just such a one-line method: its class, its interface and the
// operation name in RecordRow, with nullptr unless the operation takes a revision.
void Proxy::GetVQZ_Components(std::string_view SessionHandle, const TStringList& Options, std::string_view Filter,
                             std::string_view InputCursor, rt::ComPtr<IVQZ_GetResult>& MethodResult, TVaultInterfaceList& Records) {
  ReadRecords(RecordRow<TVQZ_Component, IVQZ_Component>("GetVQZ_Components"), nullptr, SessionHandle, Options, Filter, InputCursor, MethodResult, Records);
}

}  // namespace vault::proxy
