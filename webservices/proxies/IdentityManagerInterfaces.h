#pragma once
// The identity web service's records as the rest of the system holds them: reference-counted
// interfaces over users, accounts, sign-in results, parameter lists, query pages, user filters and
// single sign-on settings.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/text/DateTime.h"
#include "runtime/host/Interfaces.h"

namespace ws {
class TSerializable;
}

namespace ws::identity {

using win::TDateTime;

enum class TIDS_SSOStatusResult : std::uint8_t { NotFound, Exists, ExistsNotActive };
inline constexpr std::string_view TIDS_SSOStatusResultValues = "NotFound|Exists|ExistsNotActive";

// The identity unit's own base interface (the vault proxy has another of the same name).
class IVQZ_AbstractObject : public rt::IInterface {
 public:
  static constexpr rt::IID Iid = win::MakeGUID("{09F290A0-F633-4C45-8AB9-D09721A47ADB}");
  // A new object of the same class holding a copy of this one's values.
  virtual rt::ComPtr<IVQZ_AbstractObject> Clone() = 0;
  // Copies this object's values into Target; nothing happens when Target is of another class.
  virtual void Assign(IVQZ_AbstractObject* Target) = 0;
  // The object itself, for a serializer.
  virtual TSerializable* GetObject() = 0;
  virtual std::string GetClassName() = 0;
};

class IIDS_Parameter : public IVQZ_AbstractObject {
 public:
  using Parent = IVQZ_AbstractObject;
  static constexpr rt::IID Iid = win::MakeGUID("{CAB106CF-3C1C-4113-AF9E-02873C00F82D}");
  virtual void SetName(std::string_view Value) = 0;
  virtual void SetValue(std::string_view Value) = 0;
  virtual std::string GetName() = 0;
  virtual std::string GetValue() = 0;
};

// The record list operations every list interface has. An index outside the list raises.
template <class Item>
class IIDS_RecordList : public IVQZ_AbstractObject {
 public:
  virtual int GetRecordCount() = 0;
  // Null when the stored object lacks the item interface.
  virtual rt::ComPtr<Item> GetRecord(int Index) = 0;
  virtual void ClearRecords() = 0;
  // Stores the reference itself, not a copy.
  virtual void AddRecord(rt::ComPtr<Item> Record) = 0;
  virtual void DeleteRecord(int Index) = 0;
};

class IIDS_Parameters : public IIDS_RecordList<IIDS_Parameter> {
 public:
  using Parent = IVQZ_AbstractObject;
  static constexpr rt::IID Iid = win::MakeGUID("{B9687004-417A-4044-A218-DDE2A9B5C119}");
};

// Each asset (a group of an account, say) is a parameter list.
class IIDS_Assets : public IIDS_RecordList<IIDS_Parameters> {
 public:
  using Parent = IVQZ_AbstractObject;
  static constexpr rt::IID Iid = win::MakeGUID("{6B65CC90-F548-41C3-BAFD-C496A12CB5FD}");
};

class IIDS_User : public IVQZ_AbstractObject {
 public:
  using Parent = IVQZ_AbstractObject;
  static constexpr rt::IID Iid = win::MakeGUID("{EC532252-CB8C-4AFF-91C6-03E4317E76A9}");
  virtual void SetUserId(std::string_view Value) = 0;
  virtual void SetAccountId(std::string_view Value) = 0;
  virtual void SetUserName(std::string_view Value) = 0;
  virtual void SetPassword(std::string_view Value) = 0;
  virtual void SetFirstName(std::string_view Value) = 0;
  virtual void SetLastName(std::string_view Value) = 0;
  virtual void SetFullName(std::string_view Value) = 0;
  virtual void SetEmail(std::string_view Value) = 0;
  virtual void SetOrganisation(std::string_view Value) = 0;
  virtual void SetLastLoginDate(TDateTime Value) = 0;
  virtual void SetLastModifiedDate(TDateTime Value) = 0;
  virtual std::string GetUserId() = 0;
  virtual std::string GetAccountId() = 0;
  virtual std::string GetUserName() = 0;
  virtual std::string GetPassword() = 0;
  virtual std::string GetFirstName() = 0;
  virtual std::string GetLastName() = 0;
  virtual std::string GetFullName() = 0;
  virtual std::string GetEmail() = 0;
  virtual std::string GetOrganisation() = 0;
  virtual TDateTime GetLastLoginDate() = 0;
  virtual TDateTime GetLastModifiedDate() = 0;
  virtual rt::ComPtr<IIDS_Parameters> GetParameters() = 0;
  virtual rt::ComPtr<IIDS_Assets> GetAssets() = 0;
  virtual rt::ComPtr<IIDS_Assets> GetSpaces() = 0;
};

class IIDS_LoginResult : public IVQZ_AbstractObject {
 public:
  using Parent = IVQZ_AbstractObject;
  static constexpr rt::IID Iid = win::MakeGUID("{6504470B-5817-479C-A459-FA800CBE6692}");
  virtual void SetSessionId(std::string_view Value) = 0;
  virtual void SetPasswordExpired(bool Value) = 0;
  virtual void SetLastUseDate(TDateTime Value) = 0;
  virtual std::string GetSessionId() = 0;
  virtual bool GetPasswordExpired() = 0;
  virtual TDateTime GetLastUseDate() = 0;
  virtual rt::ComPtr<IIDS_User> GetUser() = 0;
};

class IIDS_Account : public IVQZ_AbstractObject {
 public:
  using Parent = IVQZ_AbstractObject;
  static constexpr rt::IID Iid = win::MakeGUID("{0EA25E73-0D6E-4A4E-8688-E3F7AB9D8CD9}");
  virtual void SetAccountId(std::string_view Value) = 0;
  virtual void SetAccountName(std::string_view Value) = 0;
  virtual void SetCompanyName(std::string_view Value) = 0;
  virtual void SetSite(std::string_view Value) = 0;
  virtual std::string GetAccountId() = 0;
  virtual std::string GetAccountName() = 0;
  virtual std::string GetCompanyName() = 0;
  virtual std::string GetSite() = 0;
  virtual rt::ComPtr<IIDS_Assets> GetGroups() = 0;
};

// One page of a query: Done and RecordLocator travel beside the records.
template <class Item>
class IIDS_QueryPage : public IIDS_RecordList<Item> {
 public:
  virtual void SetDone(bool Value) = 0;
  virtual void SetRecordLocator(std::string_view Value) = 0;
  virtual bool GetDone() = 0;
  virtual std::string GetRecordLocator() = 0;
};

class IIDS_QueryUsers : public IIDS_QueryPage<IIDS_User> {
 public:
  using Parent = IVQZ_AbstractObject;
  static constexpr rt::IID Iid = win::MakeGUID("{A6FA8FC8-4932-464A-A7BD-623E401EB568}");
};

class IIDS_QueryAccounts : public IIDS_QueryPage<IIDS_Account> {
 public:
  using Parent = IVQZ_AbstractObject;
  static constexpr rt::IID Iid = win::MakeGUID("{BEF3D9E0-879F-4F7C-8EF1-212F75B0ABAE}");
};

class IIDS_UserFilter : public IVQZ_AbstractObject {
 public:
  using Parent = IVQZ_AbstractObject;
  static constexpr rt::IID Iid = win::MakeGUID("{BC00DEF3-6840-43AC-9DF5-6FA83EED57FE}");
  virtual void SetUserName(std::string_view Value) = 0;
  virtual void SetFullName(std::string_view Value) = 0;
  virtual void SetEMail(std::string_view Value) = 0;
  virtual void SetOrganisation(std::string_view Value) = 0;
  virtual void SetAccountId(std::string_view Value) = 0;
  virtual void SetExact(bool Value) = 0;
  virtual void SetModified(TDateTime Value) = 0;
  virtual std::string GetUserName() = 0;
  virtual std::string GetFullName() = 0;
  virtual std::string GetEMail() = 0;
  virtual std::string GetOrganisation() = 0;
  virtual std::string GetAccountId() = 0;
  virtual bool GetExact() = 0;
  virtual TDateTime GetModified() = 0;
  virtual int GetUserIdCount() = 0;
  virtual std::string GetUserId(int Index) = 0;
  virtual void ClearUserIds() = 0;
  virtual void AddUserId(std::string_view Value) = 0;
  virtual void DeleteUserId(int Index) = 0;
};

// No class of this system implements it: a caller of the account query brings its own filter object.
class IIDS_AccountFilter : public IVQZ_AbstractObject {
 public:
  using Parent = IVQZ_AbstractObject;
  static constexpr rt::IID Iid = win::MakeGUID("{12412FA5-16ED-4537-B000-DACB8A6F117C}");
};

class IIDS_SSOSettingsResult : public IVQZ_AbstractObject {
 public:
  using Parent = IVQZ_AbstractObject;
  static constexpr rt::IID Iid = win::MakeGUID("{380365D2-B9B2-4E16-BC83-B34DA059DEB7}");
  virtual std::string GetExcludeForceSSOGroupGuid() = 0;
  virtual bool GetForceSSO() = 0;
  virtual std::string GetPartnerName() = 0;
  virtual std::string GetSettingsGUID() = 0;
  virtual TIDS_SSOStatusResult GetStatus() = 0;
  virtual void SetExcludeForceSSOGroupGuid(std::string_view Value) = 0;
  virtual void SetForceSSO(bool Value) = 0;
  virtual void SetPartnerName(std::string_view Value) = 0;
  virtual void SetSettingsGUID(std::string_view Value) = 0;
  virtual void SetStatus(TIDS_SSOStatusResult Value) = 0;
};

}  // namespace ws::identity
