/*
 * Each command class adds one kind of payload to the operation text held by the base: wire
 * records, GUIDs, links, release infos or a model revision. A group owns its commands and a
 * release command owns its infos through unique_ptr, while wire objects are held by counted
 * references. Objects are filled first and serialized afterwards; Serialize is const and leaves
 * them unchanged. WriteObjectArray is the shared way to write the owned lists.
 */
#pragma once
// The commands of a server-side script and their atomic groups, each written into "ExecuteScript.xml"
// by its own serialisation. The operation text decides a command's class (MakeScriptCommand).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vault/model/EDMInterfaces.h"
#include "vault/model/ULBAccess.h"
#include "vault/proxy/VaultObject.h"
#include "webservices/serialization/Serializable.h"
#include "webservices/serialization/Serializer.h"

namespace quenor::vault {

// Root of the command classes. It holds nothing but the operation text, and each derived Serialize
// calls this one first so that the operation precedes the payload.
class TScriptCommandBase : public ws::Serializable<TScriptCommandBase> {
 public:
  static constexpr std::string_view ClassName = "TScriptCommandBase";
  // The text is copied, so the view need not outlive the call.
  explicit TScriptCommandBase(std::string_view AOperationCode) : fCommandOpCode(AOperationCode) {}
  const std::string& OpCode() const { return fCommandOpCode; }
  void Serialize(ws::TSerializer& Serializer) const override;

 private:
  // Set at construction and without a setter, so the text cannot drift from the class that was
  // chosen by it.
  std::string fCommandOpCode;
};

// Carries whole wire records, and also serves operations that MakeScriptCommand has no special
// class for. Like its siblings it inherits the base constructor and is made from the operation
// text alone.
class TScriptCommandCommon : public ws::Serializable<TScriptCommandCommon, TScriptCommandBase> {
 public:
  static constexpr std::string_view ClassName = "TScriptCommandCommon";
  using Serializable::Serializable;
  // A null object is ignored.
  void AddObject_VQZ(rt::ComPtr<::vault::proxy::IVQZ_AbstractObject> AnVQZObject);
  const ::vault::proxy::TVaultInterfaceList& Objects() const { return fCommandObjects_VQZ; }
  void Serialize(ws::TSerializer& Serializer) const override;

 private:
  ::vault::proxy::TVaultInterfaceList fCommandObjects_VQZ;
};

// Names the records to delete by GUID, so the records themselves need not be loaded or converted.
class TScriptCommandDeleteByGUID : public ws::Serializable<TScriptCommandDeleteByGUID, TScriptCommandBase> {
 public:
  static constexpr std::string_view ClassName = "TScriptCommandDeleteByGUID";
  using Serializable::Serializable;
  // An empty text is ignored; duplicates are kept.
  void AddGUID(std::string_view AGUID);
  const std::vector<std::string>& GUIDs() const { return FGuidsToDelete; }
  void Serialize(ws::TSerializer& Serializer) const override;

 private:
  std::vector<std::string> FGuidsToDelete;
};

// Holds the same kind of list as TScriptCommandCommon, but passes it to the writer even when it is
// empty.
class TScriptCommandAssignLinks : public ws::Serializable<TScriptCommandAssignLinks, TScriptCommandBase> {
 public:
  static constexpr std::string_view ClassName = "TScriptCommandAssignLinks";
  using Serializable::Serializable;
  // A null object is ignored.
  void AddObject_VQZ(rt::ComPtr<::vault::proxy::IVQZ_AbstractObject> AnVQZObject);
  const ::vault::proxy::TVaultInterfaceList& Links() const { return FLinks; }
  void Serialize(ws::TSerializer& Serializer) const override;

 private:
  ::vault::proxy::TVaultInterfaceList FLinks;
};

// One released revision: its wire form, its links and the data files copied into the script's folder.
class TReleaseItemRevisionInfo_Serializable : public ws::Serializable<TReleaseItemRevisionInfo_Serializable> {
 public:
  static constexpr std::string_view ClassName = "TReleaseItemRevisionInfo_Serializable";
  // The links may be null when the revision has none; the note is copied.
  TReleaseItemRevisionInfo_Serializable(IULB_ItemRevision& AItemRevision, const TEDMObjectList* AItemRevisionLinks,
                                        std::string_view AReleaseNote);

  // Replaces the revision and its GUID. Call it before AddFolders, which names the data folder
  // after that GUID.
  void SetItemRevision(IULB_ItemRevision& AItemRevision);
  // Appends to the links already held; a null list adds nothing.
  void AddItemRevisionLinks(const TEDMObjectList* AItemRevisionLinks);
  // Copies each source into "<data folder>\<kind>"; the data folder is then kept relative to
  // AScriptBaseDataPath. False when a copy failed; FailedSource names it.
  bool AddFolders(std::string_view AScriptBaseDataPath, IULB_DataFoldersList* AFolderList);

  // Empty until AddFolders has run. It names a file instead of a folder when the only source was a
  // file.
  const std::string& DataFolder() const { return fBaseDataPath; }
  // Empty as long as no copy has failed.
  const std::string& FailedSource() const { return fFailedSource; }
  void Serialize(ws::TSerializer& Serializer) const override;

 private:
  ::vault::proxy::TVaultInterfaceList fItemRevision;
  ::vault::proxy::TVaultInterfaceList fItemRevisionLinks;
  // Holds the absolute folder while AddFolders copies, and the path relative to the script's data
  // path once it returns.
  std::string fBaseDataPath;
  // Kept apart from the wire form because it is both written as an element and used as a folder
  // name.
  std::string fItemRevisionGUID;
  std::string fReleaseNote;
  std::string fFailedSource;
};

// One command can release several revisions; each info brings its own links, note and data path.
class TScriptCommandReleaseItemRevision
    : public ws::Serializable<TScriptCommandReleaseItemRevision, TScriptCommandBase> {
 public:
  static constexpr std::string_view ClassName = "TScriptCommandReleaseItemRevision";
  using Serializable::Serializable;
  // Takes ownership; a null info is ignored.
  void AddItem(std::unique_ptr<TReleaseItemRevisionInfo_Serializable> Info);
  const std::vector<std::unique_ptr<TReleaseItemRevisionInfo_Serializable>>& Items() const {
    return FReleaseItemRevisionInfos;
  }
  void Serialize(ws::TSerializer& Serializer) const override;

 private:
  std::vector<std::unique_ptr<TReleaseItemRevisionInfo_Serializable>> FReleaseItemRevisionInfos;
};

// Carries a GUID and a flag instead of records, so both setters must run before serialization if
// the defaults do not suit.
class TScriptCommandUpdateModelToLatestEx
    : public ws::Serializable<TScriptCommandUpdateModelToLatestEx, TScriptCommandBase> {
 public:
  static constexpr std::string_view ClassName = "TScriptCommandUpdateModelToLatestEx";
  using Serializable::Serializable;
  void SetModelRevisionGUID(std::string_view Value) { FModelRevisionGUID = Value; }
  void SetSkipRestrictedFromUse(bool Value) { FSkipRestrictedFromUse = Value; }
  void Serialize(ws::TSerializer& Serializer) const override;

 private:
  std::string FModelRevisionGUID;
  // Written even when false, as 0, so the element is present in either case.
  bool FSkipRestrictedFromUse = false;
};

// The command class the operation text names.
std::unique_ptr<TScriptCommandBase> MakeScriptCommand(std::string_view AOperationCode);

// Owns its commands and keeps them in the order added, which is also the order they are written
// in. The identifier is fixed at construction.
class TAtomicCommandGroup : public ws::Serializable<TAtomicCommandGroup> {
 public:
  static constexpr std::string_view ClassName = "TAtomicCommandGroup";
  explicit TAtomicCommandGroup(std::string_view AGroupIdentifier) : FIdentifier(AGroupIdentifier) {}
  // A null command is ignored.
  void AddCommand(std::unique_ptr<TScriptCommandBase> ACommand);
  // Null when there is none.
  TScriptCommandBase* LastCommand() const;
  const std::string& HRID() const { return FIdentifier; }
  const std::vector<std::unique_ptr<TScriptCommandBase>>& Commands() const { return FCommandList; }
  void Serialize(ws::TSerializer& Serializer) const override;

 private:
  std::vector<std::unique_ptr<TScriptCommandBase>> FCommandList;
  std::string FIdentifier;
};

// The objects as an encoded array of "item" elements.
template <class Owned>
void WriteObjectArray(ws::TSerializer& Serializer, std::string_view Name, const std::vector<Owned>& Items) {
  // Owned may be any pointer type that tests as a bool and dereferences to a serializable object,
  // as unique_ptr does. Null entries are left out, so the array can be shorter than Items.
  ws::TSerializableList list;
  for (const auto& item : Items)
    if (item) list.Add(*item);
  Serializer.WriteEncodedArray(Name, list);
}

}  // namespace quenor::vault
