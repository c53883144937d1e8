/*
 * Gathers vault edits on the client into a script, packs it and sends it to the server as one
 * request. The edit methods note the kind of a record's GUID, turn the record into its wire form
 * and append it to a command in the last atomic group; releases also copy their files into the
 * script's work folder. Sending goes through the uploader object: PrepareForUpload makes the
 * script write its XML beside those files and pack the folder, and Upload then posts the packed
 * file. Upload needs that earlier call, which supplies both the session handle and the file. The
 * uploader's multipart setting is read in both steps and must stay the same between them.
 */
#include "vault/client/QuenorVaultServerSideScript.h"

#include "engine/installation/RunCmd64.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/ReplaceFile.h"
#include "platform/core/files/WinPath.h"
#include "platform/core/text/TStringList.h"
#include "platform/core/text/Text.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileHelpers.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/PathText.h"
#include "runtime/files/ProductFolders.h"
#include "runtime/text/UrlHelpers.h"
#include "vault/client/Releaser.h"
#include "vault/client/UploadDownload.h"
#include "vault/model/FolderConverters.h"
#include "vault/model/ItemConverters.h"
#include "vault/model/LifeCycleConverters.h"
#include "vault/model/VaultConverters.h"
#include "vault/model/VaultHelpers.h"
#include "webservices/xml/XMLDocument.h"

namespace quenor::vault {

namespace wire = ::vault::proxy;

namespace {

constexpr std::string_view ScriptFile = "ExecuteScript.xml";
constexpr std::string_view ZipName = "Data.zip";
constexpr std::string_view MultipartName = "Data.txt";

// Widens a typed wire record to the common base that AddRecord and AddObject_VQZ take.
template <class I>
rt::ComPtr<wire::IVQZ_AbstractObject> Wire(const rt::ComPtr<I>& Record) {
  return rt::ComPtr<wire::IVQZ_AbstractObject>(Record.get());
}

// Replaces the first %s only, so "--%s--" with the value B gives "--B--". The template must hold a
// %s: without one, find answers npos and replace throws std::out_of_range.
std::string Format(std::string_view Template, std::string_view Value) {
  std::string text(Template);
  text.replace(text.find("%s"), 2, Value);
  return text;
}

}  // namespace

// Texts that differ only in the case of ASCII letters count as equal, since neither sorts before
// the other: "1a" and "1A" are one key in a map ordered this way.
bool TLessIgnoreCase::operator()(const std::string& A, const std::string& B) const {
  return win::AsciiUpperCase(A) < win::AsciiUpperCase(B);
}

// The boundary is made once per uploader, because the request header in Upload and the body from
// MakeMultipartBody must name the same one. A fresh GUID is used since the boundary must not occur
// within the files' bytes.
TScriptUploader::TScriptUploader(TQuenorVaultServerSideScript* AScriptObject) : FScriptObject(AScriptObject) {
  const auto guid = win::CreateGUID();
  if (!guid) throw rt::Exception("Cannot create guid");
  FMultipartBoundary = win::GUIDToStringWithoutBraces(*guid);
}

// The handle is kept for Upload, which puts it into the address of an asynchronous run. The answer
// is false when the script object is gone or could not be written and packed.
bool TScriptUploader::PrepareForUpload(std::string_view ASessionHandle) {
  FSessionHandle = std::string(ASessionHandle);
  return FScriptObject && FScriptObject->Prepare(ASessionHandle);
}

rt::ComPtr<IEDM_ScriptResult> TScriptUploader::Upload(std::string_view ACaption, bool AShowDialog,
                                                      std::string_view AVaultServiceURL, bool AAsync) {
  const std::string caption = ACaption.empty() ? std::string("Running Server Script") : std::string(ACaption);
  // A script that is gone gives an empty path and ends in the same error as a missing file. A
  // successful PackFiles leaves just one of the two packed files, so switching the multipart
  // setting after preparation also ends here.
  const std::string file =
      !FScriptObject ? std::string() : FMultipart ? FScriptObject->MultipartFile() : FScriptObject->ZipFile();
  if (file.empty() || !win::FileExists(file)) {
    auto result = rt::CreateInterfaced<TEDM_ScriptResult>();
    result->SetError("ZIP script file not found.");
    return result;
  }
  std::string url = GetVaultHttpBaseURL(AVaultServiceURL);
  if (!url.ends_with('/')) url += '/';
  // Only the asynchronous address carries the session, escaped because it becomes part of a query;
  // a synchronous run relies on the SessionHandle element that Serialize writes into the script.
  url += AAsync ? "ExecuteScriptAsync?SessionID=" + rt::EscapeURL(FSessionHandle) : std::string("ExecuteScript");
  // The multipart way takes neither the caption nor the dialog setting, so AShowDialog has no
  // effect on it.
  if (FMultipart)
    return UploadVaultScriptMultipart(file, url, FTimeOut, {},
                                      Format("multipart/form-data; boundary=\"%s\"", FMultipartBoundary));
  return UploadVaultScript(AShowDialog, file, url, caption, "Executing Server Actions Remotely...", FTimeOut, {});
}

// The uploader's constructor just stores the script pointer; it must not call back into the
// script, which is still being built at that point.
TQuenorVaultServerSideScript::TQuenorVaultServerSideScript()
    : fScriptUploader(rt::CreateInterfaced<TScriptUploader>(this)),
      fBaseDataPath(MakePrivateWorkFolder(rt::IncludeTrailingBackslash(rt::GetLongTempPath()) + "QuenorVault_Script", 5)) {}

TQuenorVaultServerSideScript::~TQuenorVaultServerSideScript() {
  // A caller may still hold the uploader through QueryInterface, so it is told that the script is
  // going before the work folder disappears.
  fScriptUploader->ScriptGone();
  DeleteFolderIfExists(fBaseDataPath);
}

// The uploader is a separate object with its own reference count: the reference handed out here is
// counted on the uploader, not on the script.
rt::HRESULT TQuenorVaultServerSideScript::QueryInterface(const rt::IID& iid, void** object) {
  if (object && iid == IScriptUploader::Iid) {
    *object = static_cast<IScriptUploader*>(fScriptUploader.get());
    fScriptUploader->AddRef();
    return rt::S_OK;
  }
  return TInterfacedObject::QueryInterface(iid, object);
}

std::string TQuenorVaultServerSideScript::ZipFile() const {
  return rt::IncludeTrailingBackslash(fBaseDataPath) + std::string(ZipName);
}

std::string TQuenorVaultServerSideScript::MultipartFile() const {
  return rt::IncludeTrailingBackslash(fBaseDataPath) + std::string(MultipartName);
}

// Only the last command of the last group is reused, which batches neighbouring edits of one kind
// yet keeps the order of the calls. Two AddFolder calls, one AddItem and another AddFolder make
// three commands: two folders, one item, one folder. AlwaysNew turns the reuse off.
TScriptCommandBase& TQuenorVaultServerSideScript::GetCommand(std::string_view Operation, bool AlwaysNew) {
  if (!AlwaysNew && FLastCommandGroup)
    if (TScriptCommandBase* last = FLastCommandGroup->LastCommand(); last && last->OpCode() == Operation) return *last;
  auto command = MakeScriptCommand(Operation);
  // Taken before the move: the command stays at its place on the heap while its ownership passes
  // to the group.
  TScriptCommandBase& made = *command;
  // A first edit without an explicit group opens one itself; with no groups yet the size is 0 and
  // the name ends in 1.
  if (!FLastCommandGroup) BeginAtomicGroup("Vault Atomic Group Operation " + std::to_string(FCommandGroups.size() + 1));
  FLastCommandGroup->AddCommand(std::move(command));
  return made;
}

template <class Command>
Command& TQuenorVaultServerSideScript::CommandOf(std::string_view Operation) {
  // The operation name decides which class MakeScriptCommand creates, so the name and the template
  // argument must agree; a mismatch raises instead of writing into the wrong kind of command.
  auto* command = dynamic_cast<Command*>(&GetCommand(Operation));
  if (!command) throw rt::EIntfCastError();
  return *command;
}

void TQuenorVaultServerSideScript::AddRecord(std::string_view Operation, rt::ComPtr<wire::IVQZ_AbstractObject> Record) {
  CommandOf<TScriptCommandCommon>(Operation).AddObject_VQZ(std::move(Record));
}

void TQuenorVaultServerSideScript::DeleteByGUID(std::string_view Operation, std::string_view GUID, const rt::IID& Kind) {
  RegisterGUID(GUID, Kind);
  CommandOf<TScriptCommandDeleteByGUID>(Operation).AddGUID(GUID);
}

// Later edits go to this group, and an edit of the same operation as the previous one starts a new
// command here. The plain pointer stays valid when the vector grows, because the groups are held
// through unique_ptr.
void TQuenorVaultServerSideScript::BeginAtomicGroup(std::string_view HRID) {
  FCommandGroups.push_back(std::make_unique<TAtomicCommandGroup>(HRID));
  FLastCommandGroup = FCommandGroups.back().get();
}

// The pattern of the single-record edits: the GUID is registered under its model interface, and
// the wire form, not the model object, goes into the command.
void TQuenorVaultServerSideScript::AddFolder(IULB_Folder& Folder) {
  RegisterGUID(Folder.GetGUID(), IULB_Folder::Iid);
  AddRecord("AddVQZ_Folders", Wire(ConvertToVQZ_Folder(Folder)));
}

void TQuenorVaultServerSideScript::AddItem(IULB_Item& Item, IULB_ItemRevision& ItemRevision) {
  RegisterGUID(Item.GetGUID(), IULB_Item::Iid);
  RegisterGUID(ItemRevision.GetGUID(), IULB_ItemRevision::Iid);
  auto item = ConvertToVQZ_Item(Item);
  auto revision = ConvertToVQZ_ItemRevision(ItemRevision);
  // The first revision travels inside its item's wire record, so that one AddVQZ_Items entry
  // creates both and no AddVQZ_ItemRevisions command is made for it.
  wire::WireOf<wire::TVQZ_Item>(item).fRevisions.push_back(revision);
  AddRecord("AddVQZ_Items", Wire(item));
}

void TQuenorVaultServerSideScript::AddItemLink(IULB_ItemLink& ItemLink) {
  RegisterGUID(ItemLink.GetGUID(), IULB_ItemLink::Iid);
  AddRecord("AddVQZ_ItemLinks", Wire(ConvertToVQZ_ItemLink(ItemLink)));
}

void TQuenorVaultServerSideScript::AddRevisionNamingScheme(IULB_RevisionNamingScheme& Scheme) {
  RegisterGUID(Scheme.GetGUID(), IULB_RevisionNamingScheme::Iid);
  AddRecord("AddVQZ_RevisionNamingSchemes", Wire(ConvertToVQZ_RevisionNamingScheme(Scheme)));
}

void TQuenorVaultServerSideScript::AddLifeCycleDefinition(IULB_LifeCycleDefinition& Definition) {
  RegisterGUID(Definition.GetGUID(), IULB_LifeCycleDefinition::Iid);
  AddRecord("AddVQZ_LifeCycleDefinitions", Wire(ConvertToVQZ_LifeCycleDefinition(Definition)));
}

void TQuenorVaultServerSideScript::AddItemRevision(IULB_ItemRevision& ItemRevision) {
  RegisterGUID(ItemRevision.GetGUID(), IULB_ItemRevision::Iid);
  AddRecord("AddVQZ_ItemRevisions", Wire(ConvertToVQZ_ItemRevision(ItemRevision)));
}

void TQuenorVaultServerSideScript::AssignItemTags(const TEDMObjectList& ItemTags) {
  // The command is fetched before the loop, so an empty list still leaves one in the group. Null
  // entries and entries of another kind are skipped.
  auto& command = CommandOf<TScriptCommandAssignLinks>("AssignVQZ_ItemTags");
  for (const auto& entry : ItemTags)
    if (auto tag = entry ? entry.As<IULB_ItemTag>() : nullptr) command.AddObject_VQZ(Wire(ConvertToVQZ_ItemTag(*tag)));
}

void TQuenorVaultServerSideScript::ReleaseItemRevision(IULB_ItemRevision* ItemRevision,
                                                       const TEDMObjectList* ItemRevisionLinks,
                                                       IULB_DataFoldersList* DataFolders, std::string_view ReleaseNote) {
  if (!ItemRevision) return;
  RegisterGUID(ItemRevision->GetGUID(), IULB_ItemRevision::Iid);
  if (ItemRevisionLinks)
    for (const auto& entry : *ItemRevisionLinks)
      if (auto link = entry ? entry.As<IULB_ItemRevisionLink>() : nullptr)
        RegisterGUID(link->GetGUID(), IULB_ItemRevisionLink::Iid);
  // The info object is filled completely before it joins a command, so a failed copy leaves no
  // release entry in the script; the GUIDs registered above stay.
  auto info = std::make_unique<TReleaseItemRevisionInfo_Serializable>(*ItemRevision, ItemRevisionLinks, ReleaseNote);
  // A release without its files would reach the server as complete: it is not added.
  if (!info->AddFolders(fBaseDataPath, DataFolders)) {
    // Takes the top folder of the release's relative path: "R1\Files" gives "R1", and a path
    // without a backslash is taken whole.
    const std::string dataFolder = info->DataFolder().substr(0, info->DataFolder().find('\\'));
    // With an empty name the path would be the work folder itself, and deleting it would take the
    // files of the other releases along.
    if (!dataFolder.empty()) DeleteFolderIfExists(rt::IncludeTrailingBackslash(fBaseDataPath) + dataFolder);
    throw rt::Exception("Cannot copy the release files of \"" + info->FailedSource() + "\".");
  }
  CommandOf<TScriptCommandReleaseItemRevision>("ReleaseVQZ_ItemRevisions").AddItem(std::move(info));
}

void TQuenorVaultServerSideScript::UpdateFolder(IULB_Folder& Folder) {
  RegisterGUID(Folder.GetGUID(), IULB_Folder::Iid);
  AddRecord("UpdateVQZ_Folders", Wire(ConvertToVQZ_Folder(Folder)));
}

void TQuenorVaultServerSideScript::UpdateItemRevision(IULB_ItemRevision& ItemRevision) {
  RegisterGUID(ItemRevision.GetGUID(), IULB_ItemRevision::Iid);
  AddRecord("UpdateVQZ_ItemRevisions", Wire(ConvertToVQZ_ItemRevision(ItemRevision)));
}

void TQuenorVaultServerSideScript::UpdateRevisionNamingScheme(IULB_RevisionNamingScheme& Scheme) {
  RegisterGUID(Scheme.GetGUID(), IULB_RevisionNamingScheme::Iid);
  AddRecord("UpdateVQZ_RevisionNamingSchemes", Wire(ConvertToVQZ_RevisionNamingScheme(Scheme)));
}

void TQuenorVaultServerSideScript::UpdateLifeCycleDefinition(IULB_LifeCycleDefinition& Definition) {
  RegisterGUID(Definition.GetGUID(), IULB_LifeCycleDefinition::Iid);
  AddRecord("UpdateVQZ_LifeCycleDefinitions", Wire(ConvertToVQZ_LifeCycleDefinition(Definition)));
}

void TQuenorVaultServerSideScript::DeleteFolder(std::string_view GUID) {
  DeleteByGUID("DeleteVQZ_Folders", GUID, IULB_Folder::Iid);
}
void TQuenorVaultServerSideScript::DeleteItem(std::string_view GUID) {
  DeleteByGUID("DeleteVQZ_Items", GUID, IULB_Item::Iid);
}
void TQuenorVaultServerSideScript::DeleteItemRevision(std::string_view GUID) {
  DeleteByGUID("DeleteVQZ_ItemRevisions", GUID, IULB_ItemRevision::Iid);
}
void TQuenorVaultServerSideScript::DeleteRevisionNamingScheme(std::string_view GUID) {
  DeleteByGUID("DeleteVQZ_RevisionNamingSchemes", GUID, IULB_RevisionNamingScheme::Iid);
}
void TQuenorVaultServerSideScript::DeleteLifeCycleDefinition(std::string_view GUID) {
  DeleteByGUID("DeleteVQZ_LifeCycleDefinitions", GUID, IULB_LifeCycleDefinition::Iid);
}
void TQuenorVaultServerSideScript::DeleteItemLink(std::string_view GUID) {
  DeleteByGUID("DeleteVQZ_ItemLinks", GUID, IULB_ItemLink::Iid);
}

std::string TQuenorVaultServerSideScript::GetAtomicGroupHRID(int Index) {
  if (Index < 0 || Index >= GetAtomicGroupCount()) return {};
  return FCommandGroups[static_cast<std::size_t>(Index)]->HRID();
}

void TQuenorVaultServerSideScript::UpdateModelToLatest(std::string_view ModelRevisionGUID) {
  UpdateModelToLatestEx(ModelRevisionGUID, false);
}

void TQuenorVaultServerSideScript::UpdateModelToLatestEx(std::string_view ModelRevisionGUID,
                                                         bool SkipRestrictedFromUse) {
  // Each call needs its own command, as a command holds one model GUID and one flag: reusing the
  // last would overwrite the previous request.
  auto* command = dynamic_cast<TScriptCommandUpdateModelToLatestEx*>(&GetCommand("UpdateModelToLatest", true));
  command->SetModelRevisionGUID(ModelRevisionGUID);
  command->SetSkipRestrictedFromUse(SkipRestrictedFromUse);
}

// The first kind registered for a GUID wins: a text registered as an item and later as a revision
// stays an item. Empty texts are ignored.
void TQuenorVaultServerSideScript::RegisterGUID(std::string_view GUIDText, const rt::IID& Kind) {
  if (!GUIDText.empty()) fStringGuidToTGUID.try_emplace(std::string(GUIDText), Kind);
}

// Kind is left untouched when the GUID is unknown.
bool TQuenorVaultServerSideScript::FindGUIDKind(std::string_view GUIDText, rt::IID& Kind) {
  const auto found = fStringGuidToTGUID.find(std::string(GUIDText));
  if (found == fStringGuidToTGUID.end()) return false;
  Kind = found->second;
  return true;
}

void TQuenorVaultServerSideScript::Serialize(ws::TSerializer& Serializer) const {
  ws::Serializable<TQuenorVaultServerSideScript>::Serialize(Serializer);
  // The name argument carries the xsi:type attribute along with the element name. The handle is
  // filled only while Prepare runs.
  Serializer.WriteString("SessionHandle xsi:type=\"xsd:string\"", fSessionHandle);
  WriteObjectArray(Serializer, "AtomicGroups", FCommandGroups);
}

bool TQuenorVaultServerSideScript::Prepare(std::string_view ASessionHandle) {
  // Clears the handle on every way out of Prepare, including the early return and an exception
  // such as the one for a file name that cannot be sent.
  struct SessionScope {
    std::string& handle;
    ~SessionScope() { handle.clear(); }
  } scope{fSessionHandle};
  fSessionHandle = std::string(ASessionHandle);
  ws::TXMLDocument document("ExecuteScript");
  Serialize(document);
  // The XML must be on disk before PackFiles runs, which packs whatever it finds in the folder.
  if (!SaveXMLDocumentUTF8(document, rt::IncludeTrailingBackslash(fBaseDataPath) + std::string(ScriptFile)))
    return false;
  return PackFiles(fScriptUploader->GetMultipart(), fScriptUploader->GetMultipartBoundary());
}

bool TQuenorVaultServerSideScript::PackFiles(bool Multipart, std::string_view Boundary) {
  // Both packed files lie in the folder they pack: an earlier one would be packed into the new one.
  for (const std::string& packed : {ZipFile(), MultipartFile()})
    if (win::FileExists(packed) && !win::DeleteFile(packed)) return false;
  std::vector<std::string> files;
  // Listed after the old packed files are gone and before the new one is written, so the result
  // never contains itself.
  rt::ListFiles(fBaseDataPath, true, files);
  if (files.empty()) return false;
  if (Multipart) {
    return win::ReplaceFileContents(win::ToHostPath(MultipartFile()),
                                    MakeMultipartBody(fBaseDataPath, files, Boundary));
  }
  const std::string base = rt::IncludeTrailingBackslash(fBaseDataPath);
  win::TStringList relative;
  // Cuts the work folder off each path so that the archive list is relative to it: with the base
  // "C:\W\" of 5 characters, "C:\W\R1\a.txt" becomes "R1\a.txt".
  for (const std::string& file : files) relative.Add(file.substr(base.size()));
  return engine::Run7zaAddFileList(fBaseDataPath, ZipFile(), relative);
}

// Builds one part per file and a closing boundary line. With the boundary B, a 3-byte file
// "R1\a.txt" gives the line "--B", a header with the name "a.txt", the filename "R1\a.txt" and the
// filesize 3, the content type, an empty line, the 3 bytes and a line break; "--B--" ends the
// body.
std::string MakeMultipartBody(std::string_view Folder, const std::vector<std::string>& Files,
                              std::string_view Boundary) {
  const std::string base = rt::IncludeTrailingBackslash(Folder);
  std::string body;
  for (const std::string& file : Files) {
    // A file outside the folder keeps its path as given.
    const std::string relative = file.starts_with(base) ? file.substr(base.size()) : file;
    // A quote or a line break in a name would end the header and start one of the name's making.
    if (relative.find_first_of("\"\r\n") != std::string::npos)
      throw rt::Exception("The file name \"" + relative + "\" cannot be sent.");
    // The file is read before its header is written, so that filesize states the number of bytes
    // that really follow.
    const auto bytes = rt::ReadFileBytes(file);
    body += win::Utf8ToAnsi(Format("--%s\r\n", Boundary));
    body += win::Utf8ToAnsi("Content-Disposition: form-data; name=\"" + rt::ExtractFileName(file) + "\"; filename=\"" +
                            relative + "\"; filesize=" + std::to_string(bytes.size()) + "\r\n");
    body += "Content-Type: application/octet-stream\r\n\r\n";
    // The contents go in unconverted; only the header texts pass through the ANSI conversion.
    body.append(bytes.begin(), bytes.end());
    // This line break belongs to the boundary that follows, not to the file's contents, and must
    // be there even when the file itself ends in one.
    body += "\r\n";
  }
  body += win::Utf8ToAnsi(Format("--%s--\r\n", Boundary));
  return body;
}

}  // namespace quenor::vault
