/*
 * Declares what callers may do with portal objects without showing the classes behind them.
 * Everything descends from IPortalObject, which supplies copying, the class name and the way to
 * the serializable object; results add Message and Success, and list results also mix in
 * IPortalRecords. Because the methods pass C++ strings, caller and implementation must be built
 * with the same C++ library.
 */
#pragma once
// The account portal's records and results as callers hold them: reference-counted interfaces whose
// setters and getters follow the wire fields. A failing call (an index outside a list) raises.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/text/DateTime.h"
#include "runtime/host/Interfaces.h"

namespace ws {
// A declaration is enough, since only a pointer to the class is returned here; code that uses the
// object needs the full definition.
class TSerializable;
}

namespace quenor::portal {

using win::TDateTime;

// Clone makes a new object, while AssignTo fills an existing one, so pointers already held to Dest
// stay valid.
class IPortalObject : public rt::IInterface {
 public:
  // Identifies the interface in queries, so each interface needs a value of its own; a copied one
  // would make two interfaces indistinguishable.
  static constexpr rt::IID Iid = win::MakeGUID("{4AA8699F-D5DE-47F0-B589-8CA53DA3D08F}");
  // A new object of the same class holding a deep copy of this one.
  virtual rt::ComPtr<IPortalObject> Clone() = 0;
  // Copies this object into Dest; nothing happens when Dest lacks this object's interface.
  virtual void AssignTo(IPortalObject* Dest) = 0;
  // The object itself, for a serializer; no new reference.
  virtual ws::TSerializable* GetObject() = 0;
  virtual std::string GetClassName() = 0;
};

// The common view of all results: code that only needs the outcome can take this interface and
// ignore which operation produced it.
class IPRT_Result : public IPortalObject {
 public:
  using Parent = IPortalObject;
  static constexpr rt::IID Iid = win::MakeGUID("{2E37DAE5-10DB-4A82-9A8E-6475397199F0}");
  virtual void SetMessage(std::string_view Value) = 0;
  virtual void SetSuccess(bool Value) = 0;
  // Text getters return a new string, so the value stays usable after the object is released or
  // changed.
  virtual std::string GetMessage() = 0;
  virtual bool GetSuccess() = 0;
};

// Both dates and both GUIDs can be set by the caller, so their presence does not prove that the
// record came from the portal.
class IPRT_Object : public IPortalObject {
 public:
  using Parent = IPortalObject;
  static constexpr rt::IID Iid = win::MakeGUID("{7E6215A2-F7D0-414A-9066-892C41AC6F2C}");
  virtual void SetLastModifiedDate(TDateTime Value) = 0;
  virtual void SetLastRefreshed(TDateTime Value) = 0;
  virtual void SetGUID(std::string_view Value) = 0;
  virtual void SetOwnerGUID(std::string_view Value) = 0;
  virtual TDateTime GetLastModifiedDate() = 0;
  virtual TDateTime GetLastRefreshed() = 0;
  virtual std::string GetGUID() = 0;
  virtual std::string GetOwnerGUID() = 0;
};

// Reached through IResult_Login, but an object in its own right that can be cloned or held after
// the log-in result is gone.
class IPortalProfilePicture : public IPortalObject {
 public:
  using Parent = IPortalObject;
  static constexpr rt::IID Iid = win::MakeGUID("{10FA98E2-6309-4574-92A9-876D6325D64C}");
  virtual void SetSmall(std::string_view Value) = 0;
  virtual void SetMedium(std::string_view Value) = 0;
  virtual void SetLarge(std::string_view Value) = 0;
  virtual void SetFull(std::string_view Value) = 0;
  virtual std::string GetSmall() = 0;
  virtual std::string GetMedium() = 0;
  virtual std::string GetLarge() = 0;
  virtual std::string GetFull() = 0;
};

class IPRT_Parameter : public IPortalObject {
 public:
  using Parent = IPortalObject;
  static constexpr rt::IID Iid = win::MakeGUID("{292FC937-0C86-46F7-9441-3E987C116B76}");
  virtual void SetName(std::string_view Value) = 0;
  virtual void SetValue(std::string_view Value) = 0;
  virtual std::string GetName() = 0;
  virtual std::string GetValue() = 0;
};

// The five operations of a list field named Records: count, item (null when the stored object
// lacks the item interface; an index outside the list raises), clear, append (unchecked), delete.
template <class Item>
class IPortalRecords {
 public:
  // An empty list gives 0, so a loop from 0 up to this count never asks for an invalid index.
  virtual int GetRecordsCount() = 0;
  virtual rt::ComPtr<Item> GetRecords(int Index) = 0;
  virtual void ClearRecords() = 0;
  virtual void AddRecords(rt::ComPtr<Item> Value) = 0;
  virtual void DeleteRecords(int Index) = 0;

 protected:
  // Protected and not virtual, so nobody can delete a list through this type. It has no reference
  // count either: keep the object alive through its result interface and use this one only for
  // access.
  ~IPortalRecords() = default;
};

// Its parameter list does not use IPortalRecords, because that template fixes the method names to
// Records.
class IResult_Login : public IPRT_Result {
 public:
  using Parent = IPRT_Result;
  static constexpr rt::IID Iid = win::MakeGUID("{CE095CD9-D911-444A-AD59-4EB7D6DFE574}");
  virtual void SetSessionHandle(std::string_view Value) = 0;
  virtual void SetUserName(std::string_view Value) = 0;
  virtual void SetFirstName(std::string_view Value) = 0;
  virtual void SetLastName(std::string_view Value) = 0;
  virtual void SetFullName(std::string_view Value) = 0;
  virtual void SetTimeZoneSidKey(std::string_view Value) = 0;
  virtual void SetLanguageLocaleKey(std::string_view Value) = 0;
  virtual void SetLocaleSidKey(std::string_view Value) = 0;
  virtual void SetUserRightsString(std::string_view Value) = 0;
  virtual void SetContactGUID(std::string_view Value) = 0;
  virtual void SetEmail(std::string_view Value) = 0;
  virtual void SetLastLoginDate(TDateTime Value) = 0;
  virtual void SetPasswordExpired(bool Value) = 0;
  // The parameter is a counted pointer, so the object can keep the picture after the caller lets
  // go of its own reference.
  virtual void SetProfilePicture(rt::ComPtr<IPortalProfilePicture> Value) = 0;
  virtual std::string GetSessionHandle() = 0;
  virtual std::string GetUserName() = 0;
  virtual std::string GetFirstName() = 0;
  virtual std::string GetLastName() = 0;
  virtual std::string GetFullName() = 0;
  virtual std::string GetTimeZoneSidKey() = 0;
  virtual std::string GetLanguageLocaleKey() = 0;
  virtual std::string GetLocaleSidKey() = 0;
  virtual std::string GetUserRightsString() = 0;
  virtual std::string GetContactGUID() = 0;
  virtual std::string GetEmail() = 0;
  virtual TDateTime GetLastLoginDate() = 0;
  virtual bool GetPasswordExpired() = 0;
  virtual rt::ComPtr<IPortalProfilePicture> GetProfilePicture() = 0;
  virtual int GetParametersCount() = 0;
  // The item may be null, so test it before reading its name or value.
  virtual rt::ComPtr<IPRT_Parameter> GetParameters(int Index) = 0;
  virtual void ClearParameters() = 0;
  virtual void AddParameters(rt::ComPtr<IPRT_Parameter> Value) = 0;
  virtual void DeleteParameters(int Index) = 0;
  virtual std::string GetFaultCode() = 0;
  virtual void SetFaultCode(std::string_view Value) = 0;
};

// Message and Success come from IPRT_Result; the address is the only addition.
class IPRT_ResetPasswordResult : public IPRT_Result {
 public:
  using Parent = IPRT_Result;
  static constexpr rt::IID Iid = win::MakeGUID("{E6CB5705-AC6F-4323-B1B8-4989ECF7562D}");
  virtual void SetEmailAddress(std::string_view Value) = 0;
  virtual std::string GetEmailAddress() = 0;
};

class IResult_AddUpdate : public IPRT_Result {
 public:
  using Parent = IPRT_Result;
  static constexpr rt::IID Iid = win::MakeGUID("{70C9D5CA-537B-4E0E-AC58-AEAD11B222E4}");
  virtual void SetGUID(std::string_view Value) = 0;
  virtual std::string GetGUID() = 0;
};

// Parent names IPRT_Result alone, because IPortalRecords has no Iid and cannot be queried for.
class IResult_AddUpdateList : public IPRT_Result, public IPortalRecords<IResult_AddUpdate> {
 public:
  using Parent = IPRT_Result;
  static constexpr rt::IID Iid = win::MakeGUID("{223C38B6-5E29-463E-8BBF-51D91A417DC1}");
};

// Declares the same two methods as IResult_AddUpdate but is a separate type with its own Iid, so
// the two cannot be exchanged.
class IResult_DeleteRecord : public IPRT_Result {
 public:
  using Parent = IPRT_Result;
  static constexpr rt::IID Iid = win::MakeGUID("{D400946F-3495-4C8A-B30F-38E1EC4F20FC}");
  virtual void SetGUID(std::string_view Value) = 0;
  virtual std::string GetGUID() = 0;
};

// Combines the outcome of the whole call with the list of outcomes for the single records.
class IResult_DeleteRecords : public IPRT_Result, public IPortalRecords<IResult_DeleteRecord> {
 public:
  using Parent = IPRT_Result;
  static constexpr rt::IID Iid = win::MakeGUID("{2A36DC32-6EEA-47AD-AF3A-532B3C5D0CA7}");
};

}  // namespace quenor::portal
