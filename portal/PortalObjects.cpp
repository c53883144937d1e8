/*
 * Builds the tables that tie each portal class's data members to their names on the wire, and
 * defines the constructors and destructors of those classes. Each Fields function returns one
 * table held in a function-local static, so it is built on the first call, once even when threads
 * race, and lives until the program ends. A table lists just the members its own class declares:
 * the log-in table has no Message or Success, because those stand in the table of TPRT_ResultData.
 * The log-in picture is the one field with handwritten write, read and copy steps.
 */
#include "portal/PortalObjects.h"

#include "webservices/serialization/Serializable.h"

namespace quenor::portal {

using ws::TWireFields;
using ws::WireBoolean;
using ws::WireDateTime;
using ws::WireString;

const TWireFields<TPortalSerializable>& TPortalSerializable::Fields() {
  // The root class has no wire fields of its own, so its table stays empty; it gives derived
  // classes a base table to refer to.
  static const TWireFields<TPortalSerializable> fields;
  return fields;
}

void CheckPortalListIndex(int Index, std::size_t Count) {
  // With Count 3, indexes 0 to 2 pass, while 3 and -1 raise. With Count 0 every index raises, 0
  // included.
  if (Index < 0 || static_cast<std::size_t>(Index) >= Count) ws::RaiseListIndexError(Index);
}

const TWireFields<TPRT_ResultData>& TPRT_ResultData::Fields() {
  using C = TPRT_ResultData;
  // The quoted text is the name used on the wire and is independent of the member's name. Renaming
  // fMessage is a local change, but altering "Message" changes what is written and looked for in a
  // reply.
  static const TWireFields<C> fields{WireString(&C::fMessage, "Message"), WireBoolean(&C::fSuccess, "Success")};
  return fields;
}

const TWireFields<TPRT_ObjectData>& TPRT_ObjectData::Fields() {
  using C = TPRT_ObjectData;
  static const TWireFields<C> fields{
      WireDateTime(&C::fLastModifiedDate, "LastModifiedDate"),
      WireDateTime(&C::fLastRefreshed, "LastRefreshed"),
      WireString(&C::fGUID, "GUID"),
      WireString(&C::fOwnerGUID, "OwnerGUID"),
  };
  return fields;
}

const TWireFields<TPortalProfilePicture>& TPortalProfilePicture::Fields() {
  using C = TPortalProfilePicture;
  static const TWireFields<C> fields{WireString(&C::fSmall, "Small"), WireString(&C::fMedium, "Medium"),
                                     WireString(&C::fLarge, "Large"), WireString(&C::fFull, "Full")};
  return fields;
}

const TWireFields<TPRT_Parameter>& TPRT_Parameter::Fields() {
  using C = TPRT_Parameter;
  static const TWireFields<C> fields{WireString(&C::fName, "Name"), WireString(&C::fValue, "Value")};
  return fields;
}

namespace {

// Reading a reply gives the log-in result a new picture, so a reply without one leaves it empty.
ws::TWireField<TResult_Login> ProfilePictureField() {
  using C = TResult_Login;
  // The three functions write, read and copy the field, in that order. They are spelled out
  // because the member is an interface pointer that may be null, not a plain value.
  return ws::wire_detail::MakeField<C>(
      "ProfilePicture", "PortalProfilePicture",
      [](const C& o, ws::TSerializer& s, std::string_view n) {
        // A caller may have set the picture to null, so the pointer is tested before GetObject is
        // called and a null object is passed on instead.
        s.WriteObject(n, o.fProfilePicture ? o.fProfilePicture->GetObject() : nullptr);
      },
      [](C& o, ws::TSerializer& s, std::string_view n) {
        auto picture = rt::CreateInterfaced<TPortalProfilePicture>();
        // The new picture is stored before its content is read, so a read that throws may leave it
        // partly filled. Whoever still holds the earlier picture sees no change in it.
        o.fProfilePicture = picture;
        s.ReadObject(n, *picture);
      },
      [](const C& from, C& to) {
        // Copies the content into the target's own picture instead of sharing the pointer, so a
        // later change to one result's picture does not show in the other. If either side is null
        // nothing is copied, and the target keeps what it had.
        if (from.fProfilePicture && to.fProfilePicture) from.fProfilePicture->AssignTo(to.fProfilePicture.get());
      });
}

}  // namespace

const TWireFields<TResult_Login>& TResult_Login::Fields() {
  using C = TResult_Login;
  // The item name of the parameter list is "Parameter", not the class name without its T as in the
  // two Records lists below.
  static const TWireFields<C> fields{
      WireString(&C::fSessionHandle, "SessionHandle"),
      WireString(&C::fUserName, "UserName"),
      WireString(&C::fFirstName, "FirstName"),
      WireString(&C::fLastName, "LastName"),
      WireString(&C::fFullName, "FullName"),
      WireString(&C::fTimeZoneSidKey, "TimeZoneSidKey"),
      WireString(&C::fLanguageLocaleKey, "LanguageLocaleKey"),
      WireString(&C::fLocaleSidKey, "LocaleSidKey"),
      WireString(&C::fUserRightsString, "UserRightsString"),
      WireString(&C::fContactGUID, "ContactGUID"),
      WireString(&C::fEmail, "Email"),
      WireDateTime(&C::fLastLoginDate, "LastLoginDate"),
      WireBoolean(&C::fPasswordExpired, "PasswordExpired"),
      ProfilePictureField(),
      PortalList<TPRT_Parameter>(&C::fParameters, "Parameters", "Parameter"),
      ReadOnly(WireString(&C::fFaultCode, "FaultCode")),
  };
  return fields;
}

const TWireFields<TPRT_ResetPasswordResult>& TPRT_ResetPasswordResult::Fields() {
  using C = TPRT_ResetPasswordResult;
  static const TWireFields<C> fields{WireString(&C::fEmailAddress, "EmailAddress")};
  return fields;
}

const TWireFields<TResult_AddUpdate>& TResult_AddUpdate::Fields() {
  using C = TResult_AddUpdate;
  static const TWireFields<C> fields{WireString(&C::fGUID, "GUID")};
  return fields;
}

const TWireFields<TResult_DeleteRecord>& TResult_DeleteRecord::Fields() {
  using C = TResult_DeleteRecord;
  static const TWireFields<C> fields{WireString(&C::fGUID, "GUID")};
  return fields;
}

const TWireFields<TResult_AddUpdateList>& TResult_AddUpdateList::Fields() {
  using C = TResult_AddUpdateList;
  // The template argument is the concrete class, while fRecords holds its interface; the two must
  // belong together.
  static const TWireFields<C> fields{PortalList<TResult_AddUpdate>(&C::fRecords, "Records", "Result_AddUpdate")};
  return fields;
}

const TWireFields<TResult_DeleteRecords>& TResult_DeleteRecords::Fields() {
  using C = TResult_DeleteRecords;
  static const TWireFields<C> fields{PortalList<TResult_DeleteRecord>(&C::fRecords, "Records", "Result_DeleteRecord")};
  return fields;
}

const TWireFields<TPRT_KeyValueItem>& TPRT_KeyValueItem::Fields() {
  using C = TPRT_KeyValueItem;
  static const TWireFields<C> fields{WireString(&C::Key, "Key"), WireString(&C::Value, "Value")};
  return fields;
}

const TWireFields<TGetAuthenticationModeResponse>& TGetAuthenticationModeResponse::Fields() {
  using C = TGetAuthenticationModeResponse;
  static const TWireFields<C> fields{WireString(&C::AuthenticationMode, "AuthenticationMode")};
  return fields;
}

// These are defaulted here and only declared in the header, so a class added there also needs its
// pair here, or the program will not link.
TPortalSerializable::TPortalSerializable() = default;
TPortalSerializable::~TPortalSerializable() = default;
TPRT_ResultData::TPRT_ResultData() = default;
TPRT_ResultData::~TPRT_ResultData() = default;
TPRT_ObjectData::TPRT_ObjectData() = default;
TPRT_ObjectData::~TPRT_ObjectData() = default;
TPRT_Result::TPRT_Result() = default;
TPRT_Result::~TPRT_Result() = default;
TPRT_Object::TPRT_Object() = default;
TPRT_Object::~TPRT_Object() = default;
TPortalProfilePicture::TPortalProfilePicture() = default;
TPortalProfilePicture::~TPortalProfilePicture() = default;
TPRT_Parameter::TPRT_Parameter() = default;
TPRT_Parameter::~TPRT_Parameter() = default;
TResult_Login::TResult_Login() = default;
TResult_Login::~TResult_Login() = default;
TPRT_ResetPasswordResult::TPRT_ResetPasswordResult() = default;
TPRT_ResetPasswordResult::~TPRT_ResetPasswordResult() = default;
TResult_AddUpdate::TResult_AddUpdate() = default;
TResult_AddUpdate::~TResult_AddUpdate() = default;
TResult_DeleteRecord::TResult_DeleteRecord() = default;
TResult_DeleteRecord::~TResult_DeleteRecord() = default;
TResult_AddUpdateList::TResult_AddUpdateList() = default;
TResult_AddUpdateList::~TResult_AddUpdateList() = default;
TResult_DeleteRecords::TResult_DeleteRecords() = default;
TResult_DeleteRecords::~TResult_DeleteRecords() = default;
TPRT_KeyValueItem::TPRT_KeyValueItem() = default;
TPRT_KeyValueItem::~TPRT_KeyValueItem() = default;
TGetAuthenticationModeResponse::TGetAuthenticationModeResponse() = default;
TGetAuthenticationModeResponse::~TGetAuthenticationModeResponse() = default;

}  // namespace quenor::portal
