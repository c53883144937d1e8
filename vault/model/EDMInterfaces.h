#pragma once
// The document-management object model as callers see it: reference-counted interfaces over results,
// records, parameters, item revisions, download addresses, users, folders and operations. Texts are
// UTF-8, GUIDs are written without braces, dates count days since 30 December 1899 in local time.
// A failing operation (a rejected index, a failed cast) raises.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/text/DateTime.h"
#include "runtime/host/Interfaces.h"
#include "runtime/text/StringsAdapters.h"

namespace quenor::vault {

using win::TDateTime;

// The type of a parameter that names none.
inline constexpr std::string_view DefaultParameterType = "4884412E-AAD1-4E69-922A-23C1C75250B1";
// A folder parameter whose HRID begins with this holds the folder's naming scheme.
inline constexpr std::string_view NamingSchemeMarker = "$$!NAMING_SCHEME!$$";

class IEDM_Object : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{30523C74-AFBD-4E52-8068-06C99F1BCF69}");
  // A new object of the same class with equal fields.
  virtual rt::ComPtr<IEDM_Object> Clone() = 0;
  // Copies this object's fields into Dest as far as Dest is of the same kind.
  virtual void CopyTo(IEDM_Object* Dest) = 0;
};

// A list of model objects, each held by one reference.
using TEDMObjectList = std::vector<rt::ComPtr<IEDM_Object>>;

class IEDM_Result : public IEDM_Object {
 public:
  using Parent = IEDM_Object;
  static constexpr rt::IID Iid = win::MakeGUID("{26B1DA33-90DB-462F-93FF-C61FD41CD1D2}");
  virtual void SetMessage(std::string_view Value) = 0;
  virtual void SetSuccess(bool Value) = 0;
  virtual std::string GetMessage() = 0;
  virtual bool GetSuccess() = 0;
  // The message, and Success false.
  virtual void SetError(std::string_view Value) = 0;
  virtual void SetFaultCode(std::string_view Value) = 0;
  virtual std::string GetFaultCode() = 0;
};

class IEDM_RecordResult : public IEDM_Result {
 public:
  using Parent = IEDM_Result;
  static constexpr rt::IID Iid = win::MakeGUID("{56C26728-D79F-4421-9EE6-4AC824E50929}");
  virtual void SetGUID(std::string_view Value) = 0;
  virtual std::string GetGUID() = 0;
};

class IEDM_RecordResultList : public IEDM_Result {
 public:
  using Parent = IEDM_Result;
  static constexpr rt::IID Iid = win::MakeGUID("{3C171746-2DB5-4170-8206-037669326F3C}");
  virtual int GetRecordCount() = 0;
  virtual rt::ComPtr<IEDM_RecordResult> GetRecord(int Index) = 0;
  virtual void ClearRecords() = 0;
  // A new record result, appended.
  virtual rt::ComPtr<IEDM_RecordResult> AddRecord() = 0;
  virtual void DeleteRecord(int Index) = 0;
  // The first record that failed; -1 when none did.
  virtual int GetFirstFailedIndex() = 0;
  // The first failed record's message when it has one, else the list's own.
  virtual std::string GetErrorMessage() = 0;
};

class IEDM_Record : public IEDM_Object {
 public:
  using Parent = IEDM_Object;
  static constexpr rt::IID Iid = win::MakeGUID("{2A0E9AAB-4943-46C1-9ACC-37A31D97D547}");
  virtual void SetLastModifiedDate(TDateTime Value) = 0;
  virtual void SetLastModifiedByName(std::string_view Value) = 0;
  virtual void SetLastModifiedByGUID(std::string_view Value) = 0;
  virtual void SetCreatedDate(TDateTime Value) = 0;
  virtual void SetCreatedByName(std::string_view Value) = 0;
  virtual void SetCreatedByGUID(std::string_view Value) = 0;
  virtual void SetGUID(std::string_view Value) = 0;
  virtual void SetHRID(std::string_view Value) = 0;
  virtual TDateTime GetLastModifiedDate() = 0;
  virtual std::string GetLastModifiedByName() = 0;
  virtual std::string GetLastModifiedByGUID() = 0;
  virtual TDateTime GetCreatedDate() = 0;
  virtual std::string GetCreatedByName() = 0;
  virtual std::string GetCreatedByGUID() = 0;
  virtual std::string GetGUID() = 0;
  virtual std::string GetHRID() = 0;
};

class IEDM_ShareableRecord : public IEDM_Record {
 public:
  using Parent = IEDM_Record;
  static constexpr rt::IID Iid = win::MakeGUID("{BDD48664-8B2B-4DB1-B1EE-3968FE7D3A17}");
  virtual bool GetCanRead() = 0;
  virtual bool GetCanUpdate() = 0;
  virtual bool GetCanCreate() = 0;
  virtual bool GetCanDelete() = 0;
  virtual void SetCanRead(bool Value) = 0;
  virtual void SetCanUpdate(bool Value) = 0;
  virtual void SetCanCreate(bool Value) = 0;
  virtual void SetCanDelete(bool Value) = 0;
};

class IEDM_Parameter : public IEDM_Record {
 public:
  using Parent = IEDM_Record;
  static constexpr rt::IID Iid = win::MakeGUID("{170111A4-96EA-40D4-9322-9DEDB95554E4}");
  virtual void SetParameterName(std::string_view Value) = 0;
  virtual void SetParameterValue(std::string_view Value) = 0;
  virtual void SetParameterType(std::string_view Value) = 0;
  virtual void SetParameterRealValue(double Value) = 0;
  virtual std::string GetParameterName() = 0;
  virtual std::string GetParameterValue() = 0;
  virtual std::string GetParameterType() = 0;
  virtual double GetParameterRealValue() = 0;
  virtual void SetIsSystemParameter(bool Value) = 0;
  virtual bool GetIsSystemParameter() = 0;
};

// The parameter operations of a record that holds parameters, declared by it and by the item.
// AddParameter keeps the parameter itself (null is ignored); CopyParametersTo makes Dest's parameters
// clones of these.
#define QUENOR_EDM_PARAMETER_OPERATIONS \
  virtual void SetParameter(std::string_view Name, std::string_view Value) = 0; \
  virtual void SetParameterEx(std::string_view Name, std::string_view Value, std::string_view ParameterType, \
                              double RealValue) = 0; \
  virtual void SetParameterNameAt(int Index, std::string_view Value) = 0; \
  virtual void SetParameterValueAt(int Index, std::string_view Value) = 0; \
  virtual void SetParameterTypeAt(int Index, std::string_view Value) = 0; \
  virtual void SetParameterRealValueAt(int Index, double Value) = 0; \
  virtual void AddParameter(rt::ComPtr<IEDM_Parameter> Parameter) = 0; \
  virtual void DeleteParameter(int Index) = 0; \
  virtual void ClearParameters() = 0; \
  virtual void CopyParametersTo(IEDM_ParameterizedRecord* Dest) = 0; \
  virtual std::string GetParameterValue(std::string_view Name) = 0; \
  virtual double GetParameterRealValue(std::string_view Name) = 0; \
  virtual std::string GetParameterType(std::string_view Name) = 0; \
  virtual int IndexOfParameter(std::string_view Name) = 0; \
  virtual rt::ComPtr<IEDM_Parameter> GetParameterByGUID(std::string_view GUID) = 0; \
  virtual rt::ComPtr<IEDM_Parameter> GetParameter(int Index) = 0; \
  virtual std::string GetParameterNameAt(int Index) = 0; \
  virtual std::string GetParameterValueAt(int Index) = 0; \
  virtual double GetParameterRealValueAt(int Index) = 0; \
  virtual std::string GetParameterTypeAt(int Index) = 0; \
  virtual int GetParameterCount() = 0; \
  virtual void SetIsSystemParameterAt(int Index, bool Value) = 0; \
  virtual bool GetIsSystemParameterAt(int Index) = 0;

// Lookups by name ignore surrounding blanks and ASCII case; an index outside the list does nothing and
// reads the not-found values (empty text, NaN, the default type, false, null).
class IEDM_ParameterizedRecord : public IEDM_Record {
 public:
  using Parent = IEDM_Record;
  static constexpr rt::IID Iid = win::MakeGUID("{EFB43798-078F-4908-A568-E847C4FF8863}");
  QUENOR_EDM_PARAMETER_OPERATIONS
};

class IULB_ItemRevision : public IEDM_ParameterizedRecord {
 public:
  using Parent = IEDM_ParameterizedRecord;
  static constexpr rt::IID Iid = win::MakeGUID("{46310D01-75C6-4B9F-BD68-1EDA06267E1E}");
  virtual void SetRevisionId(std::string_view Value) = 0;
  virtual void SetFolderGUID(std::string_view Value) = 0;
  virtual void SetAncestorRevisionGUID(std::string_view Value) = 0;
  virtual void SetDescription(std::string_view Value) = 0;
  virtual void SetItemRevisionName(std::string_view Value) = 0;
  virtual void SetName(std::string_view Value) = 0;
  virtual void SetLifeCycleStateGUID(std::string_view Value) = 0;
  virtual void SetItemGUID(std::string_view Value) = 0;
  virtual void SetItemHRID(std::string_view Value) = 0;
  virtual void SetItemDescription(std::string_view Value) = 0;
  virtual void SetReleaseDate(TDateTime Value) = 0;
  virtual void SetContentTypeGUID(std::string_view Value) = 0;
  virtual void SetSharingControl(std::int32_t Value) = 0;
  virtual std::string GetRevisionId() = 0;
  virtual std::string GetFolderGUID() = 0;
  virtual std::string GetAncestorRevisionGUID() = 0;
  virtual std::string GetDescription() = 0;
  virtual std::string GetItemRevisionName() = 0;
  virtual std::string GetName() = 0;
  virtual std::string GetLifeCycleStateGUID() = 0;
  virtual std::string GetItemGUID() = 0;
  virtual std::string GetItemHRID() = 0;
  virtual std::string GetItemDescription() = 0;
  virtual TDateTime GetReleaseDate() = 0;
  virtual std::string GetContentTypeGUID() = 0;
  virtual std::int32_t GetSharingControl() = 0;
  virtual void AddRevisionIdLevel(std::string_view Value) = 0;
  virtual void InsertRevisionIdLevel(int Index, std::string_view Value) = 0;
  virtual void ClearRevisionIdLevels() = 0;
  virtual void AddRevisionIdSeparator(std::string_view Value) = 0;
  virtual void InsertRevisionIdSeparator(int Index, std::string_view Value) = 0;
  virtual void ClearRevisionIdSeparators() = 0;
  virtual int GetRevisionIdLevelCount() = 0;
  virtual int GetRevisionIdSeparatorCount() = 0;
  // Empty outside the list.
  virtual std::string GetRevisionIdLevel(int Index) = 0;
  virtual std::string GetRevisionIdSeparator(int Index) = 0;
  virtual std::int64_t GetDataSize() = 0;
  virtual void SetDataSize(std::int64_t Value) = 0;
  virtual void SetSourceVaultGUID(std::string_view Value) = 0;
  virtual void SetSourceGUID(std::string_view Value) = 0;
  virtual std::string GetSourceVaultGUID() = 0;
  virtual std::string GetSourceGUID() = 0;
  virtual bool GetIsPayloadShared() = 0;
  virtual void SetIsPayloadShared(bool Value) = 0;
  virtual void SetIsVisible(bool Value) = 0;
  virtual void SetIsApplicable(bool Value) = 0;
  virtual bool GetIsVisible() = 0;
  virtual bool GetIsApplicable() = 0;
  virtual bool GetIsActive() = 0;
  virtual void SetIsActive(bool Value) = 0;
  // A new revision grants nothing until these are set.
  virtual bool GetCanRead() = 0;
  virtual bool GetCanUpdate() = 0;
  virtual bool GetCanCreate() = 0;
  virtual bool GetCanDelete() = 0;
  virtual void SetCanRead(bool Value) = 0;
  virtual void SetCanUpdate(bool Value) = 0;
  virtual void SetCanCreate(bool Value) = 0;
  virtual void SetCanDelete(bool Value) = 0;
  // The revision's state changes (IULB_LifeCycleStateChange), live.
  virtual TEDMObjectList& GetStateChanges() = 0;
};

class IULB_URLObject : public IEDM_Object {
 public:
  using Parent = IEDM_Object;
  static constexpr rt::IID Iid = win::MakeGUID("{EF96A5FB-A462-40E0-95B6-10865C0E163A}");
  virtual void SetSize(std::int32_t Value) = 0;
  virtual std::int32_t GetSize() = 0;
  virtual int GetURLCount() = 0;
  // An index outside the list raises.
  virtual std::string GetURL(int Index) = 0;
  virtual void ClearURLs() = 0;
  virtual void AddURL(std::string_view Value) = 0;
  virtual void DeleteURL(int Index) = 0;
};

class IEDM_User : public IEDM_Object {
 public:
  using Parent = IEDM_Object;
  static constexpr rt::IID Iid = win::MakeGUID("{CEF08552-D784-41F7-AF8E-D4A31622BE38}");
  virtual void SetGUID(std::string_view Value) = 0;
  virtual void SetUserName(std::string_view Value) = 0;
  virtual void SetEmail(std::string_view Value) = 0;
  virtual void SetFirstName(std::string_view Value) = 0;
  virtual void SetLastName(std::string_view Value) = 0;
  virtual void SetFullName(std::string_view Value) = 0;
  virtual void SetOrganizationGUID(std::string_view Value) = 0;
  virtual void SetOrganizationName(std::string_view Value) = 0;
  virtual std::string GetGUID() = 0;
  virtual std::string GetUserName() = 0;
  virtual std::string GetEmail() = 0;
  virtual std::string GetFirstName() = 0;
  virtual std::string GetLastName() = 0;
  virtual std::string GetFullName() = 0;
  virtual std::string GetOrganizationGUID() = 0;
  virtual std::string GetOrganizationName() = 0;
  // The user's own live list.
  virtual rt::ComPtr<rt::IWideStrings> GetAllowedFeatures() = 0;
  // Exact comparison.
  virtual bool IsFeatureAllowed(std::string_view Name) = 0;
};

class IULB_FolderParameter : public IEDM_Record {
 public:
  using Parent = IEDM_Record;
  static constexpr rt::IID Iid = win::MakeGUID("{70747B44-3C9C-46E3-8E2C-36C9DD6B5004}");
  virtual void SetFolderGUID(std::string_view Value) = 0;
  virtual void SetDefaultValue(std::string_view Value) = 0;
  virtual std::string GetFolderGUID() = 0;
  virtual std::string GetDefaultValue() = 0;
};

// Sub-records by index: an index outside the list reads null and changes nothing.
class IULB_Folder : public IEDM_ShareableRecord {
 public:
  using Parent = IEDM_ShareableRecord;
  static constexpr rt::IID Iid = win::MakeGUID("{35DA49CA-BF04-4F6C-99FA-AF461FE3CA88}");
  virtual void SetDescription(std::string_view Value) = 0;
  virtual void SetSharedName(std::string_view Value) = 0;
  virtual void SetIsShared(bool Value) = 0;
  virtual void SetFolderTypeGUID(std::string_view Value) = 0;
  virtual void SetParentFolderGUID(std::string_view Value) = 0;
  virtual void SetNamingScheme(std::string_view Value) = 0;
  virtual void SetSharingControl(std::int32_t Value) = 0;
  virtual void SetAttributes(std::int32_t Value) = 0;
  virtual std::string GetDescription() = 0;
  virtual std::string GetSharedName() = 0;
  virtual bool GetIsShared() = 0;
  virtual std::string GetFolderTypeGUID() = 0;
  virtual std::string GetParentFolderGUID() = 0;
  virtual std::string GetNamingScheme() = 0;
  virtual std::int32_t GetSharingControl() = 0;
  virtual std::int32_t GetAttributes() = 0;
  virtual int GetParameterCount() = 0;
  // An index outside the list raises.
  virtual rt::ComPtr<IULB_FolderParameter> GetParameter(int Index) = 0;
  virtual rt::ComPtr<IULB_FolderParameter> GetParameterByGUID(std::string_view GUID) = 0;
  // Ignored when a parameter of the same (non-empty) GUID is there.
  virtual void AddParameter(rt::ComPtr<IULB_FolderParameter> Parameter) = 0;
  virtual void DeleteParameterByGUID(std::string_view GUID) = 0;
  virtual void ClearParameters() = 0;
  virtual int GetSubFolderCount() = 0;
  virtual rt::ComPtr<IULB_Folder> GetSubFolder(int Index) = 0;
  virtual void SetSubFolder(int Index, rt::ComPtr<IULB_Folder> Folder) = 0;
  virtual void DeleteSubFolder(int Index) = 0;
  virtual void AddSubFolder(rt::ComPtr<IULB_Folder> Folder) = 0;
  virtual void ClearSubFolders() = 0;
  // Keeps the branches that hold a folder whose type the filter names (an empty filter keeps all).
  virtual void FilterByFolderType(std::string_view Filter) = 0;
  // This folder or the first in its subtree, depth first; null when none.
  virtual rt::ComPtr<IULB_Folder> FindFolderByGUID(std::string_view GUID) = 0;
  virtual void SetWeight(std::int32_t Value) = 0;
  virtual std::int32_t GetWeight() = 0;
  virtual bool GetIsActive() = 0;
  virtual void SetIsActive(bool Value) = 0;
};

class IULB_OperationParameter : public IEDM_Record {
 public:
  using Parent = IEDM_Record;
  static constexpr rt::IID Iid = win::MakeGUID("{6965A924-60BB-4EB4-9504-D386ED8C3469}");
  virtual void SetParameterValue(std::string_view Value) = 0;
  virtual void SetOperationGUID(std::string_view Value) = 0;
  virtual std::string GetParameterValue() = 0;
  virtual std::string GetOperationGUID() = 0;
};

// Sub-operations by index: outside the list a getter reads null and a setter changes nothing.
class IULB_Operation : public IEDM_ShareableRecord {
 public:
  using Parent = IEDM_ShareableRecord;
  static constexpr rt::IID Iid = win::MakeGUID("{DB497060-238C-4ABD-A078-6EDC0A33B00C}");
  virtual void SetDescription(std::string_view Value) = 0;
  virtual void SetSharedName(std::string_view Value) = 0;
  virtual void SetIsShared(bool Value) = 0;
  virtual void SetParentOperationGUID(std::string_view Value) = 0;
  virtual void SetSharingControl(std::int32_t Value) = 0;
  virtual void SetAttributes(std::int32_t Value) = 0;
  virtual std::string GetDescription() = 0;
  virtual std::string GetSharedName() = 0;
  virtual bool GetIsShared() = 0;
  virtual std::string GetParentOperationGUID() = 0;
  virtual std::int32_t GetSharingControl() = 0;
  virtual std::int32_t GetAttributes() = 0;
  virtual int GetSubOperationCount() = 0;
  virtual rt::ComPtr<IULB_Operation> GetSubOperation(int Index) = 0;
  virtual void SetSubOperation(int Index, rt::ComPtr<IULB_Operation> Operation) = 0;
  virtual void DeleteSubOperation(int Index) = 0;
  virtual void AddSubOperation(rt::ComPtr<IULB_Operation> Operation) = 0;
  virtual void ClearSubOperations() = 0;
  virtual int GetParameterCount() = 0;
  // An index outside the list raises.
  virtual rt::ComPtr<IULB_OperationParameter> GetParameter(int Index) = 0;
  virtual rt::ComPtr<IULB_OperationParameter> GetParameterByGUID(std::string_view GUID) = 0;
  // Ignored when a parameter of the same (non-empty) GUID is there.
  virtual void AddParameter(rt::ComPtr<IULB_OperationParameter> Parameter) = 0;
  virtual void DeleteParameterByGUID(std::string_view GUID) = 0;
  virtual void ClearParameters() = 0;
  // Keeps the branches holding an operation whose attributes share a bit with Value.
  virtual void FilterSubOperations(std::int32_t Value) = 0;
  virtual rt::ComPtr<IULB_Operation> FindOperationByGUID(std::string_view GUID) = 0;
};

}  // namespace quenor::vault
