/*
 * Builds the package that releases one item revision and sends it to the vault. Initialize comes
 * first because it discards whatever was gathered before; files, links and revision updates follow
 * in any order. PerformRelease then writes the XML, packs the folder and uploads the archive,
 * while PrepareXMLInfoAndDataFiles stops short of the upload. The releaser records what it writes,
 * since in a caller's folder its clean-up is limited to those files, whereas a folder of its own
 * is emptied or deleted whole.
 */
#include "vault/client/Releaser.h"

#include <filesystem>
#include <fstream>

#include "engine/installation/RunCmd64.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/WinPath.h"
#include "platform/core/text/TStringList.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileUtil.h"
#include "runtime/files/ListedRemoval.h"
#include "runtime/files/PathText.h"
#include "runtime/files/ProductFolders.h"
#include "vault/client/UploadDownload.h"
#include "vault/model/EDMResult.h"
#include "vault/model/ItemConverters.h"
#include "vault/model/VaultConverters.h"
#include "vault/model/VaultHelpers.h"
#include "webservices/serialization/Serializer.h"
#include "webservices/xml/XMLDocument.h"
#include "webservices/xml/XMLStringSerializer.h"

namespace quenor::vault {

namespace {

constexpr int ReleaseTimeOut = 1200000;

}  // namespace

// Base is the parent folder here: "Work" with length 8 gives "Work\" followed by eight random
// characters.
std::string MakePrivateWorkFolder(std::string_view Base, int Length) {
  rt::ForceFolders(Base);
  const std::string prefix = rt::IncludeTrailingBackslash(Base);
  for (;;) {
    std::string folder = prefix + RandomCodeText(Length);
    // Creating the folder is itself the test for a free name. Looking first and creating
    // afterwards would leave a gap in which another process could take the name.
    if (win::CreatePrivateDirectory(folder)) return folder;
    // Taken by anything, a link included: another name. Any other failure would repeat forever.
    if (!win::FileExists(folder) && !win::DirectoryExists(folder) && !std::filesystem::is_symlink(win::ToHostPath(folder)))
      throw rt::Exception("Cannot create work folder " + folder);
  }
}

TItemRevisionReleaser::TItemRevisionReleaser(std::string_view ABasePath) {
  if (ABasePath.empty()) {
    FBasePath = MakePrivateWorkFolder(rt::IncludeTrailingBackslash(rt::GetLongTempPath()) + "QuenorVault_Release", 8);
    // Set once the folder exists. Clear and the destructor read it to choose between the whole
    // folder and the recorded files.
    FOwnsBasePath = true;
  } else {
    FBasePath = std::string(ABasePath);
    rt::ForceFolders(FBasePath);
  }
}

TItemRevisionReleaser::~TItemRevisionReleaser() {
  try {
    if (FOwnsBasePath)
      DeleteFolderIfExists(FBasePath);
    else
      RemoveWrittenFiles();
  } catch (...) {
    // A folder that cannot go stays; destruction never fails.
  }
}

std::string TItemRevisionReleaser::ReleaseXMLFile() const {
  return rt::IncludeTrailingBackslash(FBasePath) + "Release.xml";
}

// The name follows the current GUID and so changes with Initialize. PrepareXMLInfoAndDataFiles
// turns away an empty GUID before a file named just ".zip" could be made.
std::string TItemRevisionReleaser::ArchiveFile() const {
  return rt::IncludeTrailingBackslash(FBasePath) + FItemRevisionGUID + ".zip";
}

bool TItemRevisionReleaser::RemoveWrittenFiles() {
  bool removed = true;
  const std::string base = rt::IncludeTrailingBackslash(FBasePath);
  // The deletion stands before "&& removed", so it is tried even after an earlier one failed; the
  // other order would skip it. A file that is already gone counts as removed.
  for (const std::string& file : {ReleaseXMLFile(), FWrittenArchive})
    if (!file.empty() && win::FileExists(file)) removed = win::DeleteFile(file) && removed;
  FWrittenArchive.clear();
  if (win::DirectoryExists(base + "Files")) removed = rt::RemoveListedFiles(base + "Files", FWrittenFiles, "") && removed;
  FWrittenFiles.clear();
  return removed;
}

// Folder and ownership are kept, so the same object can serve another release. A missing folder
// counts as cleared.
bool TItemRevisionReleaser::Clear() {
  FItemRevisionGUID.clear();
  FSessionHandle.clear();
  FItemRevisionId.clear();
  FItemRevisionLinks.clear();
  FUpdateItemRevision.clear();
  if (!win::DirectoryExists(FBasePath)) return true;
  return FOwnsBasePath ? rt::ClearFolderContents(FBasePath) : RemoveWrittenFiles();
}

void TItemRevisionReleaser::Initialize(IULB_ItemRevision* AItemRevision, std::string_view ASessionHandle) {
  // Has to precede the assignments, which it would otherwise wipe out. With a null revision the
  // GUID then stays empty, and preparing the release reports "Invalid item revision."
  Clear();
  FSessionHandle = std::string(ASessionHandle);
  if (AItemRevision) {
    FItemRevisionGUID = AItemRevision->GetGUID();
    FItemRevisionId = AItemRevision->GetHRID();
  }
}

bool TItemRevisionReleaser::AddFiles(std::string_view ASourceDirectory, TULB_ReleasedFileType AFileType) {
  const std::string target =
      rt::IncludeTrailingBackslash(FBasePath) + "Files\\" + ReleasedFileTypeToText(AFileType);
  // Created before the source is checked, so a missing source returns false but still leaves the
  // folder for this kind.
  rt::ForceFolders(target);
  if (!win::DirectoryExists(ASourceDirectory)) return false;
  const std::string source = rt::IncludeTrailingBackslash(ASourceDirectory);
  const std::string kind = ReleasedFileTypeToText(AFileType);
  return rt::CopyFolderTree(ASourceDirectory, target, false, [&](std::string_view path) {
    // The source ends in a backslash, so cutting its length leaves a relative path. With "C:\out\"
    // (7 characters), "C:\out\sub\a.txt" becomes "sub\a.txt" and is recorded behind the kind's
    // folder name. RemoveWrittenFiles needs this form, relative to "Files".
    FWrittenFiles.push_back(rt::Path::Combine(kind, path.substr(source.size())));
    return true;
  });
}

// A null list returns false, while an empty one succeeds and adds nothing. Null entries and
// objects of another type are skipped, and repeated calls add to the links already gathered.
bool TItemRevisionReleaser::AddItemRevisionLinks(const TEDMObjectList* AItemRevisionLinks) {
  if (!AItemRevisionLinks) return false;
  for (const auto& entry : *AItemRevisionLinks)
    if (auto link = entry ? entry.As<IULB_ItemRevisionLink>() : nullptr)
      FItemRevisionLinks.push_back(rt::ComPtr<::vault::proxy::IVQZ_AbstractObject>(ConvertToVQZ_ItemRevisionLink(*link).get()));
  return true;
}

// A null revision adds nothing but still returns true, unlike a null list in AddItemRevisionLinks.
bool TItemRevisionReleaser::UpdateItemRevision(IULB_ItemRevision* AItemRevision) {
  if (AItemRevision)
    FUpdateItemRevision.push_back(
        rt::ComPtr<::vault::proxy::IVQZ_AbstractObject>(ConvertToVQZ_ItemRevision(*AItemRevision).get()));
  return true;
}

// WriteReleaseXML reaches this by handing the releaser to WriteObject. Both lists already hold
// wire objects, converted when they were added, so nothing is converted here.
void TItemRevisionReleaser::Serialize(ws::TSerializer& Serializer) const {
  Serializable::Serialize(Serializer);
  Serializer.WriteString("ItemRevisionGUID xsi:type=\"xsd:string\"", FItemRevisionGUID);
  Serializer.WriteString("SessionHandle xsi:type=\"xsd:string\"", FSessionHandle);
  WriteWireArray(Serializer, "ItemRevisionLinks xsi:type=\"VQZ_ItemRevisionLink\"", FItemRevisionLinks);
  WriteWireArray(Serializer, "UpdateItemRevision xsi:type=\"VQZ_ItemRevision\"", FUpdateItemRevision);
}

bool TItemRevisionReleaser::WriteReleaseXML() {
  ws::TXMLDocument document("ReleaseItemRevision");
  document.WriteObject("ReleaseInfo", this);
  return SaveXMLDocumentUTF8(document, ReleaseXMLFile());
}

bool TItemRevisionReleaser::PackRelease() {
  // The archive lies inside the folder it packs: an old one would be packed into the new one.
  const std::string archive = ArchiveFile();
  if (win::FileExists(archive) && !win::DeleteFile(archive)) return false;
  // Noted before packing starts, so an archive left behind by a failed run can still be found and
  // removed after the GUID has changed.
  FWrittenArchive = archive;
  // Keeps the archive out of its own contents while it is being written. The folder packed is the
  // base folder, not just "Files", so that "Release.xml" goes in too.
  win::TStringList exclude{FItemRevisionGUID + ".zip"};
  return engine::Run7zaZipDirectory(rt::IncludeTrailingBackslash(FBasePath), archive, &exclude);
}

rt::ComPtr<IEDM_RecordResult> TItemRevisionReleaser::PrepareXMLInfoAndDataFiles(bool PackDataFiles) {
  auto result = rt::CreateInterfaced<TEDM_RecordResult>();
  result->SetSuccess(false);
  result->SetGUID(FItemRevisionGUID);
  // The conditions do the work in order: the XML must be on disk before the folder is packed, and
  // the first failure stops the later steps. Without PackDataFiles the XML alone is written. The
  // result carries the GUID in either case.
  if (FItemRevisionGUID.empty())
    result->SetMessage("Invalid item revision.");
  else if (!WriteReleaseXML())
    result->SetMessage("Failed to write release information.");
  else if (PackDataFiles && !PackRelease())
    result->SetMessage("Failed to package release information.");
  else
    result->SetSuccess(true);
  return result;
}

rt::ComPtr<IEDM_RecordResult> TItemRevisionReleaser::PerformRelease(std::string_view AServerAddress,
                                                                    bool AShowDialog) {
  // Checked before anything is written, so an empty address leaves the work folder as it was.
  if (AServerAddress.empty()) {
    auto result = rt::CreateInterfaced<TEDM_RecordResult>();
    result->SetSuccess(false);
    result->SetGUID(FItemRevisionGUID);
    result->SetMessage("Invalid server address.");
    return result;
  }
  auto result = PrepareXMLInfoAndDataFiles(true);
  if (!result->GetSuccess()) return result;
  std::string url = GetVaultHttpBaseURL(AServerAddress);
  // Ensures a slash before the command: a base ending in "vault" and one ending in "vault/" both
  // end up as "vault/ReleaseItemRevision". The empty test comes first because back() is undefined
  // on an empty string.
  if (url.empty() || url.back() != '/') url += '/';
  url += "ReleaseItemRevision";
  std::string error;
  const bool uploaded = UploadVaultFile(AShowDialog, ArchiveFile(), url, "Releasing to Server",
                                        "Releasing item revision " + FItemRevisionId + "...", {}, ReleaseTimeOut, error);
  // The result still says success from the preparation, so the upload's outcome must replace it.
  // The archive stays in the folder either way, until Clear or the destructor removes it.
  result->SetSuccess(uploaded);
  if (!uploaded) result->SetMessage(error);
  return result;
}

}  // namespace quenor::vault
