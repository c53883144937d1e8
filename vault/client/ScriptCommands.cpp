/*
 * Builds script commands and writes them out through the serializer. MakeScriptCommand picks a
 * class from the operation text, the add methods fill the object, and Serialize writes the
 * inherited fields before the payload. Releasing a revision does more than collect data:
 * AddFolders copies files to disk while the script is still being built, and serialization later
 * writes only the resulting path. AddFolders therefore has to run before Serialize.
 */
#include "vault/client/ScriptCommands.h"

#include <array>

#include "platform/core/files/Files.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/FileUtil.h"
#include "runtime/files/PathText.h"
#include "vault/model/ItemConverters.h"
#include "vault/model/VaultConverters.h"
#include "vault/model/VaultHelpers.h"

namespace quenor::vault {

namespace wire = ::vault::proxy;

void TScriptCommandBase::Serialize(ws::TSerializer& Serializer) const {
  Serializable::Serialize(Serializer);
  Serializer.WriteString("Operation xsi:type=\"xsd:string\"", fCommandOpCode);
}

void TScriptCommandCommon::AddObject_VQZ(rt::ComPtr<wire::IVQZ_AbstractObject> AnVQZObject) {
  if (AnVQZObject) fCommandObjects_VQZ.push_back(std::move(AnVQZObject));
}

void TScriptCommandCommon::Serialize(ws::TSerializer& Serializer) const {
  TScriptCommandBase::Serialize(Serializer);
  // Without records the element is left out here, whereas the assign and release commands hand
  // their lists to the writer unconditionally.
  if (!fCommandObjects_VQZ.empty()) WriteWireArray(Serializer, "Records", fCommandObjects_VQZ);
}

void TScriptCommandDeleteByGUID::AddGUID(std::string_view AGUID) {
  if (!AGUID.empty()) FGuidsToDelete.emplace_back(AGUID);
}

void TScriptCommandDeleteByGUID::Serialize(ws::TSerializer& Serializer) const {
  TScriptCommandBase::Serialize(Serializer);
  Serializer.WriteEncodedStrings("GUIDList xsi:type=\"_StringList\"", FGuidsToDelete);
}

void TScriptCommandAssignLinks::AddObject_VQZ(rt::ComPtr<wire::IVQZ_AbstractObject> AnVQZObject) {
  if (AnVQZObject) FLinks.push_back(std::move(AnVQZObject));
}

void TScriptCommandAssignLinks::Serialize(ws::TSerializer& Serializer) const {
  TScriptCommandBase::Serialize(Serializer);
  WriteWireArray(Serializer, "Records", FLinks);
}

TReleaseItemRevisionInfo_Serializable::TReleaseItemRevisionInfo_Serializable(IULB_ItemRevision& AItemRevision,
                                                                             const TEDMObjectList* AItemRevisionLinks,
                                                                             std::string_view AReleaseNote)
    : fReleaseNote(AReleaseNote) {
  // This also stores the revision GUID, which AddFolders later uses as the folder name.
  SetItemRevision(AItemRevision);
  AddItemRevisionLinks(AItemRevisionLinks);
}

void TReleaseItemRevisionInfo_Serializable::SetItemRevision(IULB_ItemRevision& AItemRevision) {
  // Assigning replaces an earlier revision, so the list holds one entry; it is a list because the
  // wire format writes it as an array.
  fItemRevision.assign(1, rt::ComPtr<wire::IVQZ_AbstractObject>(ConvertToVQZ_ItemRevision(AItemRevision).get()));
  fItemRevisionGUID = AItemRevision.GetGUID();
}

void TReleaseItemRevisionInfo_Serializable::AddItemRevisionLinks(const TEDMObjectList* AItemRevisionLinks) {
  if (!AItemRevisionLinks) return;
  // Null entries and objects that are not revision links are skipped. A further call appends to
  // the links already collected.
  for (const auto& entry : *AItemRevisionLinks)
    if (auto link = entry ? entry.As<IULB_ItemRevisionLink>() : nullptr)
      fItemRevisionLinks.push_back(rt::ComPtr<wire::IVQZ_AbstractObject>(ConvertToVQZ_ItemRevisionLink(*link).get()));
}

// Copies the sources below a fresh folder and records where they went. With base "C:\S", GUID "G1"
// and the single file "D:\out\a.pdf" of kind "K", the file lands in "C:\S\G1\K" and the stored
// path becomes "G1\K\a.pdf". With several sources, or one directory, the stored path is just "G1".
// Without an existing base folder the copy step is left out and the result is true.
bool TReleaseItemRevisionInfo_Serializable::AddFolders(std::string_view AScriptBaseDataPath,
                                                       IULB_DataFoldersList* AFolderList) {
  const std::string base = rt::IncludeTrailingBackslash(AScriptBaseDataPath);
  bool copied = true;
  std::string releasedFile;
  if (win::DirectoryExists(AScriptBaseDataPath)) {
    std::string folder = base + fItemRevisionGUID;
    // The GUID serves as folder name only while it is free. A file of that name counts as taken
    // too, since it would block the folder; random names are then tried until one is unused.
    if (fItemRevisionGUID.empty() || win::DirectoryExists(folder) || win::FileExists(folder)) {
      do folder = base + "RelItemRev_" + RandomCodeText(8);
      while (win::DirectoryExists(folder) || win::FileExists(folder));
    }
    rt::ForceFolders(folder);
    fBaseDataPath = folder;
    const int count = AFolderList ? AFolderList->GetSourceCount() : 0;
    // The loop ends at the first failed copy, so fFailedSource names that source and later ones
    // are not touched.
    for (int i = 0; i < count && copied; ++i) {
      const std::string kind = ReleasedFileTypeToText(AFolderList->GetSourceFileType(i));
      const std::string source = AFolderList->GetSourceDirectory(i);
      const std::string kindFolder = rt::IncludeTrailingBackslash(folder) + kind;
      // The prefix lets Windows accept paths beyond its usual length limit, which nested source
      // trees can reach.
      rt::ForceFolders(rt::AddLongPathPrefixIfNeeded(kindFolder));
      if (win::FileExists(source)) {
        const std::string name = rt::ExtractFileName(source);
        copied = win::CopyFile(rt::AddLongPathPrefixIfNeeded(source),
                               rt::AddLongPathPrefixIfNeeded(kindFolder + "\\" + name), true);
        // Only a lone file makes the stored path point at the file itself; otherwise it names the
        // folder that holds the kinds.
        if (count == 1) releasedFile = "\\" + kind + "\\" + name;
      } else {
        // A source that is not an existing file is treated as a directory, and its tree goes into
        // the folder of its kind.
        copied = rt::CopyFolderTree(rt::AddLongPathPrefixIfNeeded(source), rt::AddLongPathPrefixIfNeeded(kindFolder),
                                    false);
      }
      if (!copied) fFailedSource = source;
    }
  }
  // The base ends in a backslash, so cutting it off leaves a relative path without a leading one.
  if (fBaseDataPath.starts_with(base)) fBaseDataPath.erase(0, base.size());
  fBaseDataPath += releasedFile;
  return copied;
}

void TReleaseItemRevisionInfo_Serializable::Serialize(ws::TSerializer& Serializer) const {
  Serializable::Serialize(Serializer);
  Serializer.WriteString("ItemRevisionGUID xsi:type=\"xsd:string\"", fItemRevisionGUID);
  // Relative to the script's data path, and empty unless AddFolders has set it.
  Serializer.WriteString("DataFolder xsi:type=\"xsd:string\"", fBaseDataPath);
  WriteWireArray(Serializer, "ItemRevisionLinks", fItemRevisionLinks);
  Serializer.WriteString("ReleaseNote xsi:type=\"xsd:string\"", fReleaseNote);
  WriteWireArray(Serializer, "UpdateItemRevision", fItemRevision);
}

void TScriptCommandReleaseItemRevision::AddItem(std::unique_ptr<TReleaseItemRevisionInfo_Serializable> Info) {
  // Ownership moves into the command; a null pointer is dropped so that the list holds real items
  // only.
  if (Info) FReleaseItemRevisionInfos.push_back(std::move(Info));
}

void TScriptCommandReleaseItemRevision::Serialize(ws::TSerializer& Serializer) const {
  TScriptCommandBase::Serialize(Serializer);
  WriteObjectArray(Serializer, "Records", FReleaseItemRevisionInfos);
}

void TScriptCommandUpdateModelToLatestEx::Serialize(ws::TSerializer& Serializer) const {
  TScriptCommandBase::Serialize(Serializer);
  Serializer.WriteString("ModelRevisionGuid xsi:type=\"string\"", FModelRevisionGUID);
  Serializer.WriteBoolean("SkipRestrictedFromUse xsi:type=\"boolean\"", FSkipRestrictedFromUse ? 1 : 0);
}

// Matching is exact and case-sensitive, and an unknown text is no error: it gets the general
// record command. "DeleteVQZ_Items" gives a TScriptCommandDeleteByGUID, while "deletevqz_items"
// falls through to TScriptCommandCommon. A new operation with a payload of its own needs a branch
// before that last return.
std::unique_ptr<TScriptCommandBase> MakeScriptCommand(std::string_view AOperationCode) {
  // These operations send GUIDs instead of whole records, so a deletion missing from this list
  // would be written with the wrong payload.
  static constexpr std::array<std::string_view, 6> Deletions{
      "DeleteVQZ_Folders",       "DeleteVQZ_Items",
      "DeleteVQZ_ItemRevisions", "DeleteVQZ_ItemLinks",
      "DeleteVQZ_RevisionNamingSchemes", "DeleteVQZ_LifeCycleDefinitions"};
  if (AOperationCode == "ReleaseVQZ_ItemRevisions")
    return std::make_unique<TScriptCommandReleaseItemRevision>(AOperationCode);
  for (std::string_view deletion : Deletions)
    if (AOperationCode == deletion) return std::make_unique<TScriptCommandDeleteByGUID>(AOperationCode);
  if (AOperationCode == "AssignVQZ_ItemTags") return std::make_unique<TScriptCommandAssignLinks>(AOperationCode);
  if (AOperationCode == "UpdateModelToLatest")
    return std::make_unique<TScriptCommandUpdateModelToLatestEx>(AOperationCode);
  return std::make_unique<TScriptCommandCommon>(AOperationCode);
}

void TAtomicCommandGroup::AddCommand(std::unique_ptr<TScriptCommandBase> ACommand) {
  if (ACommand) FCommandList.push_back(std::move(ACommand));
}

TScriptCommandBase* TAtomicCommandGroup::LastCommand() const {
  // The group keeps ownership. The pointer stays valid while more commands are added, because only
  // the owning pointers move when the vector grows.
  return FCommandList.empty() ? nullptr : FCommandList.back().get();
}

void TAtomicCommandGroup::Serialize(ws::TSerializer& Serializer) const {
  Serializable::Serialize(Serializer);
  Serializer.WriteString("HRID xsi:type=\"xsd:string\"", FIdentifier);
  // Commands are written in the order in which they were added.
  WriteObjectArray(Serializer, "Commands", FCommandList);
}

}  // namespace quenor::vault
