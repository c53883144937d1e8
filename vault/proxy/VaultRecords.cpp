/*
 * Builds the tables that tie each record's members to wire element names, together with the
 * ReadOnly and NotCopied marks of single rows. TVQZ_Object supplies the stamp rows once, and the
 * records derived from it list only what they add. Folders, operations and data folders nest their
 * own kind, so one array row that names the class again is enough to describe a whole tree.
 */
#include "vault/proxy/VaultRecords.h"

namespace vault::proxy {

using namespace ws;

const TWireFields<TVQZ_Object>& TVQZ_Object::Fields() {
  // Made by a template because other holders of TRecordStamps need the same eight rows typed for
  // their own class. The result is stored once here, so later calls do not build it again.
  static const auto fields = RecordStampFields<TVQZ_Object>();
  return fields;
}

const TWireFields<TVQZ_ShareableObject>& TVQZ_ShareableObject::Fields() {
  using C = TVQZ_ShareableObject;
  // AccessRights is ReadOnly because its value comes from the server: a change made to it locally
  // is not sent. SharingControl has no such mark.
  static const TWireFields<C> fields{
      WireInteger(&C::fSharingControl, "SharingControl"),
      WireInteger(&C::fAccessRights, "AccessRights").ReadOnly(),
  };
  return fields;
}

const TWireFields<TVQZ_ACLEntry>& TVQZ_ACLEntry::Fields() {
  using C = TVQZ_ACLEntry;
  static const TWireFields<C> fields{
      WireString(&C::fObjectID, "ObjectID"),
      WireInteger(&C::fUserScopeMode, "UserScopeMode"),
      WireString(&C::fUserScope, "UserScope"),
      WireInteger(&C::fAllowPermissions, "AllowPermissions"),
      WireInteger(&C::fDenyPermissions, "DenyPermissions"),
  };
  return fields;
}

const TWireFields<TVQZ_ContentType>& TVQZ_ContentType::Fields() {
  using C = TVQZ_ContentType;
  static const TWireFields<C> fields{WireString(&C::fDescription, "Description")};
  return fields;
}

const TWireFields<TVQZ_FolderType>& TVQZ_FolderType::Fields() {
  using C = TVQZ_FolderType;
  static const TWireFields<C> fields{WireString(&C::fDescription, "Description")};
  return fields;
}

const TWireFields<TVQZ_DataFile>& TVQZ_DataFile::Fields() {
  using C = TVQZ_DataFile;
  // Location is received and not sent, and it is also marked NotCopied, so do not rely on a clone
  // to carry it. The hash and the GUID rows have neither mark.
  static const TWireFields<C> fields{
      WireString(&C::fOwnerGUID, "OwnerGUID"),
      WireString(&C::fHash, "Hash"),
      WireString(&C::fDataFolderGUID, "DataFolderGUID"),
      WireString(&C::fLocation, "Location").ReadOnly().NotCopied(),
  };
  return fields;
}

const TWireFields<TVQZ_DataFolder>& TVQZ_DataFolder::Fields() {
  using C = TVQZ_DataFolder;
  // The last row names TVQZ_DataFolder while this table is still being built, so making a row must
  // not call Fields() of the same class: re-entering the initialisation of a local static is
  // undefined behaviour. Folders and operations nest themselves the same way.
  static const TWireFields<C> fields{
      WireString(&C::fOwnerGUID, "OwnerGUID"),
      WireString(&C::fParentDataFolderGUID, "ParentDataFolderGUID"),
      WireArray<TVQZ_DataFile>(&C::fDataFiles, "DataFiles", "VQZ_DataFile"),
      WireArray<TVQZ_DataFolder>(&C::fDataFolders, "DataFolders", "VQZ_DataFolder"),
  };
  return fields;
}

const TWireFields<TVQZ_FolderParameter>& TVQZ_FolderParameter::Fields() {
  using C = TVQZ_FolderParameter;
  static const TWireFields<C> fields{
      WireString(&C::fFolderGUID, "FolderGUID"),
      WireString(&C::fDefaultValue, "DefaultValue"),
  };
  return fields;
}

const TWireFields<TVQZ_Folder>& TVQZ_Folder::Fields() {
  using C = TVQZ_Folder;
  // Attributes and Weight carry NotCopied, though IsShared and IsActive do not. A member added to
  // TVQZ_Folder needs its own row here, or the table knows nothing of it.
  static const TWireFields<C> fields{
      WireString(&C::fDescription, "Description"),
      WireString(&C::fSharedName, "SharedName"),
      WireBoolean(&C::fIsShared, "IsShared"),
      WireInteger(&C::fAttributes, "Attributes").NotCopied(),
      WireInteger(&C::fWeight, "Weight").NotCopied(),
      WireString(&C::fFolderTypeGUID, "FolderTypeGUID"),
      WireString(&C::fParentFolderGUID, "ParentFolderGUID"),
      WireArray<TVQZ_FolderParameter>(&C::fFolderParameters, "FolderParameters", "VQZ_FolderParameter"),
      WireArray<TVQZ_Folder>(&C::fSubFolders, "SubFolders", "VQZ_Folder"),
      WireArray<TVQZ_ACLEntry>(&C::fACLList, "ACLList", "VQZ_ACLEntry"),
      WireBoolean(&C::fIsActive, "IsActive"),
  };
  return fields;
}

const TWireFields<TVQZ_OperationParameter>& TVQZ_OperationParameter::Fields() {
  using C = TVQZ_OperationParameter;
  static const TWireFields<C> fields{
      WireString(&C::fParameterValue, "ParameterValue"),
      WireString(&C::fOperationGUID, "OperationGUID"),
  };
  return fields;
}

const TWireFields<TVQZ_Operation>& TVQZ_Operation::Fields() {
  using C = TVQZ_Operation;
  // Close to the folder table, but without a weight, a type or an active flag; Attributes is
  // NotCopied here too.
  static const TWireFields<C> fields{
      WireString(&C::fDescription, "Description"),
      WireString(&C::fSharedName, "SharedName"),
      WireBoolean(&C::fIsShared, "IsShared"),
      WireInteger(&C::fAttributes, "Attributes").NotCopied(),
      WireString(&C::fParentOperationGUID, "ParentOperationGUID"),
      WireArray<TVQZ_OperationParameter>(&C::fOperationParameters, "OperationParameters", "VQZ_OperationParameter"),
      WireArray<TVQZ_Operation>(&C::fSubOperations, "SubOperations", "VQZ_Operation"),
      WireArray<TVQZ_ACLEntry>(&C::fACLList, "ACLList", "VQZ_ACLEntry"),
  };
  return fields;
}

const TWireFields<TVQZ_Vault>& TVQZ_Vault::Fields() {
  using C = TVQZ_Vault;
  // DisplayVersion is NotCopied while VersionId is not, so the two version rows differ when a
  // vault record is copied. Of the three NotCopied rows, just the URL is ReadOnly as well.
  static const TWireFields<C> fields{
      WireString(&C::fDescription, "Description"),
      WireString(&C::fVersionId, "VersionId"),
      WireString(&C::fParameters, "Parameters"),
      WireString(&C::fDisplayVersion, "DisplayVersion").NotCopied(),
      WireString(&C::fAcquisitionServiceURL, "AcquisitionServiceURL").ReadOnly().NotCopied(),
      WireString(&C::fEventChannel, "EventChannel").NotCopied(),
  };
  return fields;
}

// The header only declares these pairs, so a class added there without its definitions here fails
// to link once it is used.
TVQZ_Object::TVQZ_Object() = default;
TVQZ_Object::~TVQZ_Object() = default;
TVQZ_ShareableObject::TVQZ_ShareableObject() = default;
TVQZ_ShareableObject::~TVQZ_ShareableObject() = default;
TVQZ_ACLEntry::TVQZ_ACLEntry() = default;
TVQZ_ACLEntry::~TVQZ_ACLEntry() = default;
TVQZ_ContentType::TVQZ_ContentType() = default;
TVQZ_ContentType::~TVQZ_ContentType() = default;
TVQZ_FolderType::TVQZ_FolderType() = default;
TVQZ_FolderType::~TVQZ_FolderType() = default;
TVQZ_DataFile::TVQZ_DataFile() = default;
TVQZ_DataFile::~TVQZ_DataFile() = default;
TVQZ_DataFolder::TVQZ_DataFolder() = default;
TVQZ_DataFolder::~TVQZ_DataFolder() = default;
TVQZ_FolderParameter::TVQZ_FolderParameter() = default;
TVQZ_FolderParameter::~TVQZ_FolderParameter() = default;
TVQZ_Folder::TVQZ_Folder() = default;
TVQZ_Folder::~TVQZ_Folder() = default;
TVQZ_OperationParameter::TVQZ_OperationParameter() = default;
TVQZ_OperationParameter::~TVQZ_OperationParameter() = default;
TVQZ_Operation::TVQZ_Operation() = default;
TVQZ_Operation::~TVQZ_Operation() = default;
TVQZ_Vault::TVQZ_Vault() = default;
TVQZ_Vault::~TVQZ_Vault() = default;

}  // namespace vault::proxy
