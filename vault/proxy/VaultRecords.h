/*
 * Declares the records as public-field holders on one chain: TVQZ_Object brings in the stamps, and
 * TVQZ_ShareableObject adds the sharing fields that folders, operations and the vault build on.
 * Starting values come from the initialisers here and wire names from the table Fields() returns,
 * so a new wire field needs both. Parents and owners are named by GUID, while children are held in
 * interface arrays. An interface request climbs the same chain, from a class's own interface to
 * those of its base.
 */
#pragma once
// The vault's records: the identity and stamps every record has, shareable records, access-control
// entries, content and folder types, data folders with their files, folders and operations with their
// parameters, and the vault's own record.
#include <string>
#include <string_view>

#include "vault/proxy/VaultObject.h"

namespace vault::proxy {

// The identity and stamps every record has (also the first fields of several database rows).
struct TRecordStamps {
  std::string fGUID;
  std::string fHRID;
  // Both times start at zero, and nothing in these classes fills in a stamp when a record is made
  // or changed.
  TDateTime fCreatedAt = 0;
  TDateTime fLastModifiedAt = 0;
  std::string fCreatedByGUID;
  std::string fLastModifiedByGUID;
  std::string fCreatedByName;
  std::string fLastModifiedByName;
};

// The rows of the stamps of C, a class holding TRecordStamps.
template <class C>
TWireFields<C> RecordStampFields() {
  // The explicit argument C is needed: the type of &C::fGUID is a pointer to a member of
  // TRecordStamps, where the field is declared, so deduction would give rows for that struct. With
  // C given as TVQZ_Object, the pointer converts to a member pointer of TVQZ_Object.
  return {
      ws::WireString<C>(&C::fGUID, "GUID"),
      ws::WireString<C>(&C::fHRID, "HRID"),
      ws::WireDateTime<C>(&C::fCreatedAt, "CreatedAt"),
      ws::WireDateTime<C>(&C::fLastModifiedAt, "LastModifiedAt"),
      ws::WireString<C>(&C::fCreatedByGUID, "CreatedByGUID"),
      ws::WireString<C>(&C::fLastModifiedByGUID, "LastModifiedByGUID"),
      ws::WireString<C>(&C::fCreatedByName, "CreatedByName"),
      ws::WireString<C>(&C::fLastModifiedByName, "LastModifiedByName"),
  };
}

class TVQZ_Object : public TVaultClass<TVQZ_Object, TVQZ_AbstractSerializable, IVQZ_Object>, public TRecordStamps {
 public:
  static constexpr std::string_view ClassName = "TVQZ_Object";
  TVQZ_Object();
  ~TVQZ_Object() override;
  static const TWireFields<TVQZ_Object>& Fields();
};

class TVQZ_ShareableObject : public TVaultClass<TVQZ_ShareableObject, TVQZ_Object, IVQZ_ShareableObject> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_ShareableObject";
  TVQZ_ShareableObject();
  ~TVQZ_ShareableObject() override;
  static const TWireFields<TVQZ_ShareableObject>& Fields();
  std::int32_t fSharingControl = 0;
  // As the server reports it; never sent.
  std::int32_t fAccessRights = 2147483647;
};

class TVQZ_ACLEntry : public TVaultClass<TVQZ_ACLEntry, TVQZ_Object, IVQZ_ACLEntry> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_ACLEntry";
  TVQZ_ACLEntry();
  ~TVQZ_ACLEntry() override;
  static const TWireFields<TVQZ_ACLEntry>& Fields();
  std::string fObjectID;
  std::int32_t fUserScopeMode = 0;
  std::string fUserScope;
  // Allowed and denied permissions are two separate values; this class does not check one against
  // the other.
  std::int32_t fAllowPermissions = 0;
  std::int32_t fDenyPermissions = 0;
};

class TVQZ_ContentType : public TVaultClass<TVQZ_ContentType, TVQZ_Object, IVQZ_ContentType> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_ContentType";
  TVQZ_ContentType();
  ~TVQZ_ContentType() override;
  static const TWireFields<TVQZ_ContentType>& Fields();
  std::string fDescription;
};

class TVQZ_FolderType : public TVaultClass<TVQZ_FolderType, TVQZ_Object, IVQZ_FolderType> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_FolderType";
  TVQZ_FolderType();
  ~TVQZ_FolderType() override;
  static const TWireFields<TVQZ_FolderType>& Fields();
  std::string fDescription;
};

class TVQZ_DataFile : public TVaultClass<TVQZ_DataFile, TVQZ_Object, IVQZ_DataFile> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_DataFile";
  TVQZ_DataFile();
  ~TVQZ_DataFile() override;
  static const TWireFields<TVQZ_DataFile>& Fields();
  std::string fOwnerGUID;
  std::string fHash;
  std::string fDataFolderGUID;
  // Its row is ReadOnly, so a value set locally is not sent.
  std::string fLocation;
};

class TVQZ_DataFolder : public TVaultClass<TVQZ_DataFolder, TVQZ_Object, IVQZ_DataFolder> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_DataFolder";
  TVQZ_DataFolder();
  ~TVQZ_DataFolder() override;
  static const TWireFields<TVQZ_DataFolder>& Fields();
  std::string fOwnerGUID;
  // A text link only: placing a data folder in another's fDataFolders does not update it.
  std::string fParentDataFolderGUID;
  TInterfaceArray<IVQZ_DataFile> fDataFiles;
  TInterfaceArray<IVQZ_DataFolder> fDataFolders;
};

class TVQZ_FolderParameter : public TVaultClass<TVQZ_FolderParameter, TVQZ_Object, IVQZ_FolderParameter> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_FolderParameter";
  TVQZ_FolderParameter();
  ~TVQZ_FolderParameter() override;
  static const TWireFields<TVQZ_FolderParameter>& Fields();
  std::string fFolderGUID;
  std::string fDefaultValue;
};

// Asked for IVQZ_Object, a folder first tries IVQZ_Folder and its parents, then
// TVQZ_ShareableObject's interface, then TVQZ_Object's, and stops at the first match. A GUID that
// none of them answers ends in TVQZ_AbstractSerializable, which returns E_NOINTERFACE unless it is
// one of the root interfaces.
class TVQZ_Folder : public TVaultClass<TVQZ_Folder, TVQZ_ShareableObject, IVQZ_Folder> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_Folder";
  TVQZ_Folder();
  ~TVQZ_Folder() override;
  static const TWireFields<TVQZ_Folder>& Fields();
  std::string fDescription;
  std::string fSharedName;
  BooleanByte fIsShared = 0;
  std::int32_t fAttributes = 0;
  std::int32_t fWeight = 0;
  std::string fFolderTypeGUID;
  std::string fParentFolderGUID;
  TInterfaceArray<IVQZ_FolderParameter> fFolderParameters;
  // Each entry is again a folder with arrays of its own, so code that walks them must cope with
  // any depth; an empty array ends a branch.
  TInterfaceArray<IVQZ_Folder> fSubFolders;
  TInterfaceArray<IVQZ_ACLEntry> fACLList;
  // A new folder starts active, while fIsShared starts at 0.
  BooleanByte fIsActive = 1;
};

class TVQZ_OperationParameter
    : public TVaultClass<TVQZ_OperationParameter, TVQZ_Object, IVQZ_OperationParameter> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_OperationParameter";
  TVQZ_OperationParameter();
  ~TVQZ_OperationParameter() override;
  static const TWireFields<TVQZ_OperationParameter>& Fields();
  std::string fParameterValue;
  std::string fOperationGUID;
};

class TVQZ_Operation : public TVaultClass<TVQZ_Operation, TVQZ_ShareableObject, IVQZ_Operation> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_Operation";
  TVQZ_Operation();
  ~TVQZ_Operation() override;
  static const TWireFields<TVQZ_Operation>& Fields();
  std::string fDescription;
  std::string fSharedName;
  BooleanByte fIsShared = 0;
  std::int32_t fAttributes = 0;
  std::string fParentOperationGUID;
  TInterfaceArray<IVQZ_OperationParameter> fOperationParameters;
  TInterfaceArray<IVQZ_Operation> fSubOperations;
  TInterfaceArray<IVQZ_ACLEntry> fACLList;
};

class TVQZ_Vault : public TVaultClass<TVQZ_Vault, TVQZ_ShareableObject, IVQZ_Vault> {
 public:
  static constexpr std::string_view ClassName = "TVQZ_Vault";
  TVQZ_Vault();
  ~TVQZ_Vault() override;
  static const TWireFields<TVQZ_Vault>& Fields();
  std::string fDescription;
  std::string fVersionId;
  std::string fParameters;
  std::string fDisplayVersion;
  // Both ReadOnly and NotCopied in the table; fDisplayVersion and fEventChannel have just the
  // second mark.
  std::string fAcquisitionServiceURL;
  std::string fEventChannel;
};

}  // namespace vault::proxy
