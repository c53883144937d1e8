/*
 * Each class here joins two halves: a data half with public members that the serializer reaches
 * through Fields, and a face template that implements the interface callers hold. A call on the
 * interface lands in the face, which reaches the members of the object through d(), so both sides
 * work on the same storage. Results take their data from TPRT_ResultData and their face from
 * PRT_ResultFace, which is why Message and Success are written once. A face names the members it
 * needs, so a class that uses it must declare them under exactly those names.
 */
#pragma once
// The portal's result envelope, record base, log-in result and the generic results every operation
// family uses, and the two plain records of the settings and authentication-mode replies.
#include <string>
#include <string_view>

#include "portal/PortalSerializable.h"

namespace quenor::portal {

// The fields of TPRT_Result, shared by every result class.
class TPRT_ResultData : public ws::TWireClass<TPRT_ResultData, TPortalSerializable> {
 public:
  // Each class states its own name; a derived class that left this out would show its base's name
  // through ordinary lookup.
  static constexpr std::string_view ClassName = "TPRT_ResultData";
  TPRT_ResultData();
  ~TPRT_ResultData() override;
  static const ws::TWireFields<TPRT_ResultData>& Fields();
  std::string fMessage;
  // Held as a byte, not a bool, and starts at 0, so a result that nothing has filled yet reports
  // no success.
  ws::BooleanByte fSuccess = 0;
};

// The fields of TPRT_Object, shared by every portal record.
class TPRT_ObjectData : public ws::TWireClass<TPRT_ObjectData, TPortalSerializable> {
 public:
  // Like TPRT_ResultData, this class implements no interface. A class that needs these fields
  // along with a larger interface derives from this one, not from TPRT_Object, which already
  // brings IPRT_Object with it.
  static constexpr std::string_view ClassName = "TPRT_ObjectData";
  TPRT_ObjectData();
  ~TPRT_ObjectData() override;
  static const ws::TWireFields<TPRT_ObjectData>& Fields();
  // The dates need their initialisers, since a plain number would otherwise start with an
  // indeterminate value; the strings start empty by themselves.
  TDateTime fLastModifiedDate = 0;
  TDateTime fLastRefreshed = 0;
  std::string fGUID;
  std::string fOwnerGUID;
};

template <class D, class I>
class PRT_ResultFace : public TPortalFace<D, I> {
 public:
  // The assignment copies the characters into the member, so the caller's buffer need not outlive
  // the call. The other text setters in these faces do the same.
  void SetMessage(std::string_view Value) override { this->d().fMessage = Value; }
  void SetSuccess(bool Value) override { this->d().fSuccess = Value ? 1 : 0; }
  std::string GetMessage() override { return this->d().fMessage; }
  // Only the value 1 counts as true: a byte of 0 gives false, and so would 2 or 255. SetSuccess
  // stores just 0 or 1, so a value set through the interface comes back as it was.
  bool GetSuccess() override { return this->d().fSuccess == 1; }
};

// Takes the interface as a parameter, as PRT_ResultFace does, so that a record with more fields
// can build its face on this one.
template <class D, class I>
class PRT_ObjectFace : public TPortalFace<D, I> {
 public:
  void SetLastModifiedDate(TDateTime Value) override { this->d().fLastModifiedDate = Value; }
  void SetLastRefreshed(TDateTime Value) override { this->d().fLastRefreshed = Value; }
  // The text is stored as given; its form is not checked here, and an empty text is accepted.
  void SetGUID(std::string_view Value) override { this->d().fGUID = Value; }
  void SetOwnerGUID(std::string_view Value) override { this->d().fOwnerGUID = Value; }
  TDateTime GetLastModifiedDate() override { return this->d().fLastModifiedDate; }
  TDateTime GetLastRefreshed() override { return this->d().fLastRefreshed; }
  std::string GetGUID() override { return this->d().fGUID; }
  std::string GetOwnerGUID() override { return this->d().fOwnerGUID; }
};

// The result for operations that report nothing beyond Message and Success. It declares no members
// or table of its own; its data comes from TPRT_ResultData. The other results are siblings of this
// class, not descendants, so code that must accept any result should use IPRT_Result.
class TPRT_Result : public ws::Serializable<TPRT_Result, TPRT_ResultData>,
                    public TPortalInterfaced<TPRT_Result, PRT_ResultFace<TPRT_Result, IPRT_Result>> {
 public:
  using inherited = TPRT_ResultData;
  static constexpr std::string_view ClassName = "TPRT_Result";
  TPRT_Result();
  ~TPRT_Result() override;
};

// Pairs the shared record fields with IPRT_Object and adds no data. It relates to TPRT_ObjectData
// as TPRT_Result does to TPRT_ResultData.
class TPRT_Object : public ws::Serializable<TPRT_Object, TPRT_ObjectData>,
                    public TPortalInterfaced<TPRT_Object, PRT_ObjectFace<TPRT_Object, IPRT_Object>> {
 public:
  using inherited = TPRT_ObjectData;
  static constexpr std::string_view ClassName = "TPRT_Object";
  TPRT_Object();
  ~TPRT_Object() override;
};

// The interface is fixed here, not a parameter, so this face serves IPortalProfilePicture alone.
template <class D>
class PortalProfilePictureFace : public TPortalFace<D, IPortalProfilePicture> {
 public:
  void SetSmall(std::string_view Value) override { this->d().fSmall = Value; }
  void SetMedium(std::string_view Value) override { this->d().fMedium = Value; }
  void SetLarge(std::string_view Value) override { this->d().fLarge = Value; }
  void SetFull(std::string_view Value) override { this->d().fFull = Value; }
  std::string GetSmall() override { return this->d().fSmall; }
  std::string GetMedium() override { return this->d().fMedium; }
  std::string GetLarge() override { return this->d().fLarge; }
  std::string GetFull() override { return this->d().fFull; }
};

// Derives from the portal root and not from the result data, so it has no Message or Success.
// TResult_Login holds one as a nested object.
class TPortalProfilePicture
    : public ws::TWireClass<TPortalProfilePicture, TPortalSerializable>,
      public TPortalInterfaced<TPortalProfilePicture, PortalProfilePictureFace<TPortalProfilePicture>> {
 public:
  static constexpr std::string_view ClassName = "TPortalProfilePicture";
  TPortalProfilePicture();
  ~TPortalProfilePicture() override;
  static const ws::TWireFields<TPortalProfilePicture>& Fields();
  // The four texts are independent: setting one does not derive or clear the others.
  std::string fSmall;
  std::string fMedium;
  std::string fLarge;
  std::string fFull;
};

template <class D>
class PRT_ParameterFace : public TPortalFace<D, IPRT_Parameter> {
 public:
  void SetName(std::string_view Value) override { this->d().fName = Value; }
  void SetValue(std::string_view Value) override { this->d().fValue = Value; }
  std::string GetName() override { return this->d().fName; }
  std::string GetValue() override { return this->d().fValue; }
};

// A name and value pair. Nothing here keeps names unique, so a log-in result may hold two
// parameters with the same name.
class TPRT_Parameter : public ws::TWireClass<TPRT_Parameter, TPortalSerializable>,
                       public TPortalInterfaced<TPRT_Parameter, PRT_ParameterFace<TPRT_Parameter>> {
 public:
  static constexpr std::string_view ClassName = "TPRT_Parameter";
  TPRT_Parameter();
  ~TPRT_Parameter() override;
  static const ws::TWireFields<TPRT_Parameter>& Fields();
  std::string fName;
  std::string fValue;
};

// Adds the log-in members to the Message and Success methods inherited from PRT_ResultFace. The
// parameter list has its own five methods here because RecordsResultFace works on a member called
// fRecords.
template <class D>
class Result_LoginFace : public PRT_ResultFace<D, IResult_Login> {
 public:
  void SetSessionHandle(std::string_view Value) override { this->d().fSessionHandle = Value; }
  void SetUserName(std::string_view Value) override { this->d().fUserName = Value; }
  void SetFirstName(std::string_view Value) override { this->d().fFirstName = Value; }
  void SetLastName(std::string_view Value) override { this->d().fLastName = Value; }
  void SetFullName(std::string_view Value) override { this->d().fFullName = Value; }
  void SetTimeZoneSidKey(std::string_view Value) override { this->d().fTimeZoneSidKey = Value; }
  void SetLanguageLocaleKey(std::string_view Value) override { this->d().fLanguageLocaleKey = Value; }
  void SetLocaleSidKey(std::string_view Value) override { this->d().fLocaleSidKey = Value; }
  void SetUserRightsString(std::string_view Value) override { this->d().fUserRightsString = Value; }
  void SetContactGUID(std::string_view Value) override { this->d().fContactGUID = Value; }
  void SetEmail(std::string_view Value) override { this->d().fEmail = Value; }
  void SetLastLoginDate(TDateTime Value) override { this->d().fLastLoginDate = Value; }
  // Stored as 0 or 1 and read back by comparing with 1, by the same rule as fSuccess.
  void SetPasswordExpired(bool Value) override { this->d().fPasswordExpired = Value ? 1 : 0; }
  // Stores the pointer, not a copy, so the result and the caller then share one picture and
  // changes made through either show in both. Null is accepted and replaces the picture.
  void SetProfilePicture(rt::ComPtr<IPortalProfilePicture> Value) override { this->d().fProfilePicture = Value; }
  std::string GetSessionHandle() override { return this->d().fSessionHandle; }
  std::string GetUserName() override { return this->d().fUserName; }
  std::string GetFirstName() override { return this->d().fFirstName; }
  std::string GetLastName() override { return this->d().fLastName; }
  std::string GetFullName() override { return this->d().fFullName; }
  std::string GetTimeZoneSidKey() override { return this->d().fTimeZoneSidKey; }
  std::string GetLanguageLocaleKey() override { return this->d().fLanguageLocaleKey; }
  std::string GetLocaleSidKey() override { return this->d().fLocaleSidKey; }
  std::string GetUserRightsString() override { return this->d().fUserRightsString; }
  std::string GetContactGUID() override { return this->d().fContactGUID; }
  std::string GetEmail() override { return this->d().fEmail; }
  TDateTime GetLastLoginDate() override { return this->d().fLastLoginDate; }
  bool GetPasswordExpired() override { return this->d().fPasswordExpired == 1; }
  // Hands out the stored picture itself. Null comes back if null was set, so a caller should test
  // before using it.
  rt::ComPtr<IPortalProfilePicture> GetProfilePicture() override { return this->d().fProfilePicture; }
  // The cast fits the int indexes of the interface; valid ones run from 0 to this count minus 1.
  int GetParametersCount() override { return static_cast<int>(this->d().fParameters.size()); }
  rt::ComPtr<IPRT_Parameter> GetParameters(int Index) override {
    return portal_detail::At(this->d().fParameters, Index);
  }
  // Drops the list's references only; a parameter that a caller still holds lives on.
  void ClearParameters() override { this->d().fParameters.clear(); }
  // Appends at the end without testing for null or for a parameter already in the list. The object
  // is shared with the caller, not copied.
  void AddParameters(rt::ComPtr<IPRT_Parameter> Value) override { this->d().fParameters.push_back(Value); }
  void DeleteParameters(int Index) override { portal_detail::DeleteAt(this->d().fParameters, Index); }
  std::string GetFaultCode() override { return this->d().fFaultCode; }
  void SetFaultCode(std::string_view Value) override { this->d().fFaultCode = Value; }
};

// Derives from TPRT_ResultData, so one object carries the outcome of the log-in as well as the
// session and user details. The session handle and the rest are empty until a reply or a setter
// fills them, so read fSuccess first.
class TResult_Login : public ws::TWireClass<TResult_Login, TPRT_ResultData>,
                      public TPortalInterfaced<TResult_Login, Result_LoginFace<TResult_Login>> {
 public:
  static constexpr std::string_view ClassName = "TResult_Login";
  TResult_Login();
  ~TResult_Login() override;
  static const ws::TWireFields<TResult_Login>& Fields();
  std::string fSessionHandle;
  std::string fUserName;
  std::string fFirstName;
  std::string fLastName;
  std::string fFullName;
  std::string fTimeZoneSidKey;
  std::string fLanguageLocaleKey;
  std::string fLocaleSidKey;
  std::string fUserRightsString;
  std::string fContactGUID;
  std::string fEmail;
  TDateTime fLastLoginDate = 0;
  ws::BooleanByte fPasswordExpired = 0;
  // Every new log-in result starts with an empty picture of its own. The copy step in Fields
  // depends on this: it fills the target's existing picture and skips a target that has none.
  rt::ComPtr<IPortalProfilePicture> fProfilePicture = rt::CreateInterfaced<TPortalProfilePicture>();
  // Holds interfaces, while the table in Fields names TPRT_Parameter as the class of the items.
  TPortalList<IPRT_Parameter> fParameters;
  // The one member registered through ReadOnly in Fields, although the interface still has a
  // setter for it.
  std::string fFaultCode;
};

// The smallest extension of PRT_ResultFace and a pattern for new results: derive from it with the
// new interface, then add the new accessors.
template <class D>
class PRT_ResetPasswordResultFace : public PRT_ResultFace<D, IPRT_ResetPasswordResult> {
 public:
  void SetEmailAddress(std::string_view Value) override { this->d().fEmailAddress = Value; }
  std::string GetEmailAddress() override { return this->d().fEmailAddress; }
};

class TPRT_ResetPasswordResult
    : public ws::TWireClass<TPRT_ResetPasswordResult, TPRT_ResultData>,
      public TPortalInterfaced<TPRT_ResetPasswordResult, PRT_ResetPasswordResultFace<TPRT_ResetPasswordResult>> {
 public:
  static constexpr std::string_view ClassName = "TPRT_ResetPasswordResult";
  TPRT_ResetPasswordResult();
  ~TPRT_ResetPasswordResult() override;
  static const ws::TWireFields<TPRT_ResetPasswordResult>& Fields();
  std::string fEmailAddress;
};

// A result naming the record it concerns (added, updated or deleted).
template <class D, class I>
class RecordResultFace : public PRT_ResultFace<D, I> {
 public:
  // Sets the GUID of the record the result is about; the result has no identity of its own.
  void SetGUID(std::string_view Value) override { this->d().fGUID = Value; }
  std::string GetGUID() override { return this->d().fGUID; }
};

// Shares its face with TResult_DeleteRecord but offers another interface, so the compiler keeps an
// add or update result out of a list of delete results.
class TResult_AddUpdate
    : public ws::TWireClass<TResult_AddUpdate, TPRT_ResultData>,
      public TPortalInterfaced<TResult_AddUpdate, RecordResultFace<TResult_AddUpdate, IResult_AddUpdate>> {
 public:
  static constexpr std::string_view ClassName = "TResult_AddUpdate";
  TResult_AddUpdate();
  ~TResult_AddUpdate() override;
  static const ws::TWireFields<TResult_AddUpdate>& Fields();
  std::string fGUID;
};

// Has the same members as TResult_AddUpdate, yet the two are unrelated classes; a field added to
// one does not appear in the other.
class TResult_DeleteRecord
    : public ws::TWireClass<TResult_DeleteRecord, TPRT_ResultData>,
      public TPortalInterfaced<TResult_DeleteRecord, RecordResultFace<TResult_DeleteRecord, IResult_DeleteRecord>> {
 public:
  static constexpr std::string_view ClassName = "TResult_DeleteRecord";
  TResult_DeleteRecord();
  ~TResult_DeleteRecord() override;
  static const ws::TWireFields<TResult_DeleteRecord>& Fields();
  std::string fGUID;
};

// A result holding one result per record sent, in the list "Records".
template <class D, class I, class Item>
class RecordsResultFace : public PRT_ResultFace<D, I> {
 public:
  // D must have a list member called fRecords whose items fit Item; both list results below
  // provide one.
  int GetRecordsCount() override { return static_cast<int>(this->d().fRecords.size()); }
  rt::ComPtr<Item> GetRecords(int Index) override { return portal_detail::At(this->d().fRecords, Index); }
  void ClearRecords() override { this->d().fRecords.clear(); }
  // Adding an item changes neither Message nor Success of the result that holds the list.
  void AddRecords(rt::ComPtr<Item> Value) override { this->d().fRecords.push_back(Value); }
  void DeleteRecords(int Index) override { portal_detail::DeleteAt(this->d().fRecords, Index); }
};

// Each item is itself a result with its own Message and Success, separate from those of this
// object. Nothing here combines them, so a caller must look at the items to learn how each record
// fared.
class TResult_AddUpdateList
    : public ws::TWireClass<TResult_AddUpdateList, TPRT_ResultData>,
      public TPortalInterfaced<TResult_AddUpdateList,
                               RecordsResultFace<TResult_AddUpdateList, IResult_AddUpdateList, IResult_AddUpdate>> {
 public:
  static constexpr std::string_view ClassName = "TResult_AddUpdateList";
  TResult_AddUpdateList();
  ~TResult_AddUpdateList() override;
  static const ws::TWireFields<TResult_AddUpdateList>& Fields();
  TPortalList<IResult_AddUpdate> fRecords;
};

// The counterpart of TResult_AddUpdateList for deletions; it differs only in item type, interface
// and names.
class TResult_DeleteRecords
    : public ws::TWireClass<TResult_DeleteRecords, TPRT_ResultData>,
      public TPortalInterfaced<TResult_DeleteRecords,
                               RecordsResultFace<TResult_DeleteRecords, IResult_DeleteRecords, IResult_DeleteRecord>> {
 public:
  static constexpr std::string_view ClassName = "TResult_DeleteRecords";
  TResult_DeleteRecords();
  ~TResult_DeleteRecords() override;
  static const ws::TWireFields<TResult_DeleteRecords>& Fields();
  TPortalList<IResult_DeleteRecord> fRecords;
};

// One entry of a settings reply; a plain object.
class TPRT_KeyValueItem : public ws::TWireClass<TPRT_KeyValueItem, TPortalSerializable> {
 public:
  // This class has no face and no interface, so there is no reference count behind it: whoever
  // creates an item owns it and uses the members directly.
  static constexpr std::string_view ClassName = "TPRT_KeyValueItem";
  TPRT_KeyValueItem();
  ~TPRT_KeyValueItem() override;
  static const ws::TWireFields<TPRT_KeyValueItem>& Fields();
  std::string Key;
  std::string Value;
};

// The reply of the authentication-mode query; a plain object.
class TGetAuthenticationModeResponse : public ws::TWireClass<TGetAuthenticationModeResponse, TPortalSerializable> {
 public:
  static constexpr std::string_view ClassName = "TGetAuthenticationModeResponse";
  TGetAuthenticationModeResponse();
  ~TGetAuthenticationModeResponse() override;
  static const ws::TWireFields<TGetAuthenticationModeResponse>& Fields();
  // Kept as the text that was read; it is not turned into an enumeration or checked here.
  std::string AuthenticationMode;
};

}  // namespace quenor::portal
