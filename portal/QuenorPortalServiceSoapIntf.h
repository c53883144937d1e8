/*
 * Declares a client whose methods each stand for one SOAP operation, and the small types that
 * carry values between a method and a table of operations. For a table operation, the inputs
 * travel as TPortalArgument objects and the plain outputs as TPortalTarget objects. Run finds the
 * row by the operation's name, and RunRow works from that row and hands the result object back
 * through a callback. The row's order of inputs and outputs ties these parts together, as values
 * are matched by position. A few operations, such as the sign-in ones, are written out by hand
 * instead.
 */
#pragma once
// The client of the maker's account portal: sign-in, the authentication mode, service addresses and
// settings, and the account, exchange-rate and board-production records. A caller makes a client per
// call, sets URL (the portal address with "/?cls=soap"), the API version and the time-outs, makes one
// call and frees it. The client never judges a reply's Message or Success: a refusal in them is a
// successful call. It logs nothing.
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/text/TStringList.h"
#include "portal/EpmResults.h"
#include "portal/FinClasses.h"
#include "portal/PortalOperationTable.h"
#include "portal/PrtResults.h"
#include "webservices/soap/SoapOperation.h"

namespace quenor::portal {

// The one XML namespace of every portal operation.
inline constexpr std::string_view PortalNamespace = "http://portal.quenor.com/";

// One argument of a portal operation, given in the order of its row's inputs.
class TPortalArgument {
 public:
  // Keeps a view and not a copy, so the text must outlive the argument. Pass a string_view, not a
  // literal: a char pointer turns into bool by a standard conversion, which wins over the
  // conversion to string_view, so "abc" would become the flag true.
  TPortalArgument(std::string_view Text) : fValue(Text) {}
  TPortalArgument(TDateTime Date) : fValue(Date) {}
  // Meant for a real bool, such as Enabled of EnableDisableProfile, which is then held as a flag
  // and not as text.
  TPortalArgument(bool Flag) : fValue(Flag) {}
  // Takes a pointer to a record interface that converts to IPortalObject and stores it under that
  // common type, so one variant alternative serves accounts, contacts, boards and the like. The
  // argument has its own smart pointer, which keeps the record alive as long as the argument
  // exists.
  template <class I>
  TPortalArgument(const rt::ComPtr<I>& Record) : fValue(rt::ComPtr<IPortalObject>(Record)) {}
  // Stores the address of the caller's list, so the list must stay alive until the call is over.
  // The items are not looked at here but when Parameter runs, which is why an item of a wrong kind
  // shows up at the call and not when the argument is built.
  TPortalArgument(const TPortalObjectList& Records) : fValue(&Records) {}
  // Again just an address, so the caller keeps the strings alive. Plain strings have an
  // alternative of their own beside the record lists, since they have no record kind to check.
  TPortalArgument(const std::vector<std::string>& Strings) : fValue(&Strings) {}

  // The body element of Input. A record list's items go into Lists first, each checked against the
  // operation's kind: an item of another kind raises before anything is sent.
  ws::TSoapParameter Parameter(const TPortalInput& Input, std::deque<ws::TSerializableList>& Lists) const;

 private:
  // The constructor that was used decides which alternative is held, and with it the form of the
  // input. The text and the two lists belong to the caller; the date, the flag and the record
  // pointer are held by value.
  std::variant<std::string_view, TDateTime, bool, rt::ComPtr<IPortalObject>, const TPortalObjectList*,
               const std::vector<std::string>*>
      fValue;
};

// Where a plain output after "Message" goes.
class TPortalTarget {
 public:
  // Holds the address of the caller's variable, which must outlive the call. The constructors are
  // implicit, so a list such as {&PreferencesURL, &IdentifierMatches} makes two targets in place,
  // one for text and one for a flag.
  TPortalTarget(std::string* Text) : fTarget(Text) {}
  TPortalTarget(bool* Flag) : fTarget(Flag) {}

  // Joins the two halves of one output: Output is the row's description and fTarget the variable
  // to fill. Targets must come in the row's order, because two string targets given the wrong way
  // round still compile.
  ws::TSoapReply Reply(const TPortalOutput& Output) const;

 private:
  // Two pointer types cover the operations below, whose plain outputs are strings and flags. An
  // output of another type needs a new alternative here, a constructor for it and handling in
  // Reply.
  std::variant<std::string*, bool*> fTarget;
};

// The public operations are virtual, except GetPRT_Settings, so a derived class can replace them
// one by one. A failed call raises; a normal return means that a reply was read, not that the
// portal agreed to the request. Callers therefore check Message and the result object themselves
// after each call.
class TQuenorPortalServiceSoapIntf : public ws::TNetworkAreaClient {
 public:
  // Used only while URL is empty, which every caller avoids.
  static constexpr std::string_view DefaultEndpoint = "http://localhost:80/?cls=soap";

  // ANetworkArea is the area the client works for. GetPRT_GlobalServiceUrl and GetPRT_Settings
  // join two further areas to the client's set for their own call and leave the client's set as it
  // was.
  explicit TQuenorPortalServiceSoapIntf(rt::TAllowedNetworkArea ANetworkArea) : TNetworkAreaClient(ANetworkArea) {}

  // The operations in the service's order. Those without a comment are the rows of PortalOperations()
  // of their name: inputs first, then Message and the outputs read after it, then the result. The
  // result is a new object of the row's class before the call and null after any failure; Message and
  // the plain outputs keep what they had when the call fails before the reply is read. A record list
  // holding an item of another kind fails unsent.

  // LoginResult is a new result before the call and null after any failure; Message keeps what it
  // had when the call fails.
  virtual void Login(std::string_view Username, std::string_view Password, std::string& Message,
                     rt::ComPtr<IResult_Login>& LoginResult);
  // Gives the same kind of result as Login, so a caller can treat both ways of signing in alike.
  // On the wire the operation is called LoginBySession.
  virtual void LoginBySessionID(std::string_view SessionID, std::string& Message,
                                rt::ComPtr<IResult_Login>& LoginResult);
  // Takes no Handle, unlike SetPassword, and has a result class of its own. A refused reset still
  // returns normally, so look at Message and ResetResult before telling the user that it worked.
  virtual void ResetPassword(std::string_view Username, std::string_view SpaceId, std::string& Message,
                             rt::ComPtr<IPRT_ResetPasswordResult>& ResetResult);
  // Handle, UserName and NewPassword are neighbouring strings; a swap compiles and sends the
  // values under the wrong names, so keep to this order.
  virtual void SetPassword(std::string_view Handle, std::string_view UserName, std::string_view NewPassword,
                           std::string& Message, rt::ComPtr<IPRT_Result>& SetPasswordResult);
  // Sends no header; Mode is unchanged when the call fails.
  virtual void GetAuthenticationMode(std::string& Mode);
  // As Login, under the SOAP action "SimpleLogin".
  virtual void SimpleLogin(std::string_view Username, std::string_view Password, std::string& Message,
                           rt::ComPtr<IResult_Login>& LoginResult);
  // The result class is the one the other list-taking Add methods use, and most of the Update
  // methods too, so one piece of code can read the outcome of them all. The kind check looks at
  // items, so an empty list has nothing that could fail it.
  virtual void AddFIN_ExchangeRates(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                    rt::ComPtr<IResult_AddUpdateList>& WebResult);
  // GUIDs is a single string and goes out as one input, so the caller puts several identifiers
  // together before the call.
  virtual void DeleteFIN_ExchangeRates(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                                       rt::ComPtr<IResult_DeleteRecords>& MethodResult);
  // The FIN, PRT and EPM record families each have a class information query of this shape, but
  // each returns its own interface, so their results cannot be mixed up unnoticed.
  virtual void GetFIN_ClassInfo(std::string_view Handle, std::string_view ObjectsTypesFilter, std::string& Message,
                                rt::ComPtr<IFIN_ClassInfo>& ClassInfo);
  // The row takes three inputs in this order: Handle, the LastExecuted date, Filter. The date
  // stands between the two strings, so leaving it out or moving it does not go unnoticed by the
  // compiler as a swap of two strings would.
  virtual void GetFIN_ExchangeRates(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                                    std::string& Message, rt::ComPtr<IResult_GetFIN_ExchangeRates>& WebResult);
  // Takes neither a date nor a filter but gives the same result class as GetFIN_ExchangeRates, so
  // the code that reads the rates can be shared.
  virtual void GetLatestFIN_ExchangeRates(std::string_view Handle, std::string& Message,
                                          rt::ComPtr<IResult_GetFIN_ExchangeRates>& WebResult);
  // Has the same parameters as AddFIN_ExchangeRates, so the compiler cannot tell the two apart.
  // The kind check cannot either where both expect the same records; the operation name alone
  // decides between adding and updating.
  virtual void UpdateFIN_ExchangeRates(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                       rt::ComPtr<IResult_AddUpdateList>& WebResult);
  // Takes a list even for one account: put the single record into a list of one and read the
  // outcome from WebResult.
  virtual void AddAccounts(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                           rt::ComPtr<IResult_AddUpdateList>& WebResult);
  // Answers with a flag and no result object. PortalEventAdded keeps its old value if the call
  // fails before the reply is read, so set it to false beforehand if it is looked at after an
  // exception.
  virtual void AddQuenorPortalEvent(std::string_view Handle, std::string_view PortalEventType, std::string& Message,
                                    bool& PortalEventAdded);
  // Sends one typed record, so a wrong kind is refused at compile time, where the list methods
  // find it at run time. The result is accordingly IResult_AddUpdate and not the list form.
  virtual void AddAttachment(std::string_view Handle, const rt::ComPtr<IPRT_Attachment>& Attachment,
                             std::string& Message, rt::ComPtr<IResult_AddUpdate>& MethodResult);
  // Mixes both ways of passing records: Referrer is one typed record, while Targets is a list
  // whose items are checked at the call. One IPRT_Result answers for the whole request, not a
  // result per target. Source and Description are both strings, so mind their order.
  virtual void AddContactReferrals(std::string_view Handle, const rt::ComPtr<IPRT_ContactDetailsBrief>& Referrer,
                                   const TPortalObjectList& Targets, std::string_view Source,
                                   std::string_view Description, std::string& Message,
                                   rt::ComPtr<IPRT_Result>& WebResult);
  virtual void AddContacts(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                           rt::ComPtr<IResult_AddUpdateList>& WebResult);
  // The form for one session, typed at compile time; AddPRT_Sessions is the one that takes a list.
  virtual void AddPortalSession(std::string_view Handle, const rt::ComPtr<IPRT_Session>& PortalSession,
                                std::string& Message, rt::ComPtr<IResult_AddUpdate>& MethodResult);
  // The list form of AddAttachment. It answers with IResult_AddUpdateList, so code that reads the
  // outcome of AddAttachment does not fit here.
  virtual void AddPRT_Attachments(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                  rt::ComPtr<IResult_AddUpdateList>& WebResult);
  // The one method here that adds cases; GetPRT_Cases reads them, and no method of this class
  // updates or deletes them by that name.
  virtual void AddPRT_Cases_UseDefaultAssignmentRule(std::string_view Handle, const TPortalObjectList& Records,
                                                     std::string& Message,
                                                     rt::ComPtr<IResult_AddUpdateList>& WebResult);
  // Takes memberships, not groups. Its parameters equal those of AddPRT_ContactGroups, so a list
  // handed to the wrong one of the two is caught by the item check at run time and not by the
  // compiler.
  virtual void AddPRT_ContactGroupMemberships(std::string_view Handle, const TPortalObjectList& Records,
                                              std::string& Message, rt::ComPtr<IResult_AddUpdateList>& WebResult);
  virtual void AddPRT_ContactGroups(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                    rt::ComPtr<IResult_AddUpdateList>& WebResult);
  // Event kinds and events have separate methods throughout, for adding, updating, deleting and
  // reading. Pair this one with the EventKinds methods and not with the Events ones.
  virtual void AddPRT_EventKinds(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                 rt::ComPtr<IResult_AddUpdateList>& WebResult);
  virtual void AddPRT_Events(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                             rt::ComPtr<IResult_AddUpdateList>& WebResult);
  virtual void AddPRT_Sessions(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                               rt::ComPtr<IResult_AddUpdateList>& WebResult);
  // Self-service users are added here but read one at a time through GetSSUser, which looks up a
  // user name.
  virtual void AddSSUsers(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                          rt::ComPtr<IResult_AddUpdateList>& WebResult);
  // Takes no Handle. Account and Contact go out together in one request, so the caller makes one
  // call and gets one result for the pair, instead of joining AddAccounts and AddContacts.
  virtual void CreateNewAccountContact(const rt::ComPtr<IPRT_Account>& Account, const rt::ComPtr<IPRT_Contact>& Contact,
                                       std::string& Message, rt::ComPtr<IResult_CreateAccountContact>& WebResult);
  // The same inputs as CreateNewAccountContact but a different result class. The three
  // CreateNewAccountContact methods each have their own, so changing from one to another also
  // means changing the variable that receives WebResult.
  virtual void CreateNewAccountContactAuthenticatedUser(
      const rt::ComPtr<IPRT_Account>& Account, const rt::ComPtr<IPRT_Contact>& Contact, std::string& Message,
      rt::ComPtr<IResult_CreateAccountContactAuthenticatedUser>& WebResult);
  // The third of the group; here too Account comes before Contact and no Handle is passed.
  virtual void CreateNewAccountContactSSUser(const rt::ComPtr<IPRT_Account>& Account,
                                             const rt::ComPtr<IPRT_Contact>& Contact, std::string& Message,
                                             rt::ComPtr<IResult_CreateAccountContactSSUser>& WebResult);
  // Unlike a record list, GUIDs carries no kind that the client could check. Identifiers given to
  // the wrong Delete method are sent as they are, so the caller must choose the method that
  // matches the records.
  virtual void DeletePRT_Attachments(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                                     rt::ComPtr<IResult_DeleteRecords>& MethodResult);
  virtual void DeletePRT_ContactGroupMemberships(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                                                 rt::ComPtr<IResult_DeleteRecords>& MethodResult);
  virtual void DeletePRT_ContactGroups(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                                       rt::ComPtr<IResult_DeleteRecords>& MethodResult);
  virtual void DeletePRT_EventKinds(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                                    rt::ComPtr<IResult_DeleteRecords>& MethodResult);
  virtual void DeletePRT_Events(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                                rt::ComPtr<IResult_DeleteRecords>& MethodResult);
  virtual void DeletePRT_Sessions(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                                  rt::ComPtr<IResult_DeleteRecords>& MethodResult);
  // Names no record class, in contrast to the other Delete methods, so nothing in the call itself
  // says what sort of record the GUIDs belong to.
  virtual void DeleteRecords(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                             rt::ComPtr<IResult_DeleteRecords>& MethodResult);
  // Takes the contact's GUID and no Handle. The answer has the same class as that of
  // EnableSSUserForContactGUID, and the two calls differ by their operation name alone.
  virtual void EnableAuthenticatedUserForContactGUID(std::string_view ContactGUID, std::string& Message,
                                                     rt::ComPtr<IResult_AddUpdate>& Result_EnableAuthenticatedUser);
  // One operation works in both directions: Enabled true asks for the profile to be enabled, false
  // for it to be disabled. Pass a bool variable or constant, since the flag chooses the direction
  // and a wrong value is still a valid request.
  virtual void EnableDisableProfile(std::string_view Handle, std::string_view ContactGUID, bool Enabled,
                                    std::string& Message, rt::ComPtr<IPRT_Result>& WebResult);
  virtual void EnableSSUserForContactGUID(std::string_view ContactGUID, std::string& Message,
                                          rt::ComPtr<IResult_AddUpdate>& Result_EnableSSUser);
  // Has a Filter but no LastExecuted, so a caller cannot limit the query by date through a
  // parameter of its own.
  virtual void GetAccountDetails(std::string_view Handle, std::string_view Filter, std::string& Message,
                                 rt::ComPtr<IResult_AccountDetails>& AccountDetails);
  // Fetches one body by GUID, apart from GetPRT_Attachments, which queries attachments by date and
  // filter.
  virtual void GetAttachmentBody(std::string_view Handle, std::string_view GUID, std::string& Message,
                                 rt::ComPtr<IResult_GetAttachmentBody>& MethodResult);
  // The reply is read as Message, UserFound, then AuthenticatedUser. The result object is made
  // before the call, so a pointer that is not null does not show that a user exists; test
  // UserFound for that.
  virtual void GetAuthenticatedUser(std::string_view Handle, std::string_view UserName, std::string& Message,
                                    bool& UserFound, rt::ComPtr<IPRT_User>& AuthenticatedUser);
  // Five strings are read between Message and WebResult: first name, last name, e-mail, phone,
  // company name. They share one type, so passing two variables in the wrong order compiles and
  // fills each with the other's value. The inputs are a contact GUID and a key instead of a
  // Handle.
  virtual void GetBasicUserDetails(std::string_view ContactGUID, std::string_view SecurityKey, std::string& Message,
                                   std::string& FirstName, std::string& LastName, std::string& Email,
                                   std::string& Phone, std::string& CompanyName, rt::ComPtr<IPRT_Result>& WebResult);
  // Looks up one referral by its ID; AddContactReferrals is the method that sends new ones.
  virtual void GetContactReferral(std::string_view Handle, std::string_view ReferralID, std::string& Message,
                                  rt::ComPtr<IResult_ContactReferral>& WebResult);
  virtual void GetCurrencyDetails(std::string_view Handle, std::string_view Filter, std::string& Message,
                                  rt::ComPtr<IResult_CurrencyDetails>& CurrencyDetails);
  // Takes no Handle and has no result object: the answer is three strings after Message.
  // TimezoneOffset is handed over as text, so a caller that wants to calculate with it must
  // convert it and deal with empty or odd text.
  virtual void GetLocationInformation(std::string_view IPAddress, std::string& Message, std::string& CountryName,
                                      std::string& CountryCode, std::string& TimezoneOffset);
  virtual void GetOpportunityDetails(std::string_view Handle, std::string_view Filter, std::string& Message,
                                     rt::ComPtr<IResult_OpportunityDetails>& OpportunityDetails);
  // The GetPRT and GetEPM record queries with a LastExecuted date share these three inputs, but
  // each has its own result interface. A result variable of the wrong class is thus refused by the
  // compiler, which the record lists of the Add methods do not offer.
  virtual void GetPRT_Attachments(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                                  std::string& Message, rt::ComPtr<IResult_GetPRT_Attachments>& WebResult);
  virtual void GetPRT_Cases(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                            std::string& Message, rt::ComPtr<IResult_GetPRT_Cases>& WebResult);
  virtual void GetPRT_ClassInfo(std::string_view Handle, std::string_view ObjectsTypesFilter, std::string& Message,
                                rt::ComPtr<IPRT_ClassInfo>& ClassInfo);
  // Takes only Handle and Filter; use the Ordered method when the sequence of the contacts
  // matters.
  virtual void GetPRT_ContactDetails(std::string_view Handle, std::string_view Filter, std::string& Message,
                                     rt::ComPtr<IResult_ContactDetails>& ContactDetails);
  // Adds OrderByField after Filter and returns the same class as GetPRT_ContactDetails. Both
  // inputs are strings, so a field name given in the place of the filter is not noticed by the
  // compiler.
  virtual void GetPRT_ContactDetails_Ordered(std::string_view Handle, std::string_view Filter,
                                             std::string_view OrderByField, std::string& Message,
                                             rt::ComPtr<IResult_ContactDetails>& ContactDetails);
  // Reads memberships; the groups themselves come from GetPRT_ContactGroups, with another result
  // class.
  virtual void GetPRT_ContactGroupMemberships(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                                              std::string& Message,
                                              rt::ComPtr<IResult_GetPRT_ContactGroupMemberships>& WebResult);
  virtual void GetPRT_ContactGroups(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                                    std::string& Message, rt::ComPtr<IResult_GetPRT_ContactGroups>& WebResult);
  // Has a companion, RefreshPRT_Contacts, which gives the same result class but takes no Filter.
  virtual void GetPRT_Contacts(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                               std::string& Message, rt::ComPtr<IResult_GetPRT_Contacts>& WebResult);
  virtual void GetPRT_EventKinds(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                                 std::string& Message, rt::ComPtr<IResult_GetPRT_EventKinds>& WebResult);
  virtual void GetPRT_Events(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                             std::string& Message, rt::ComPtr<IResult_GetPRT_Events>& WebResult);
  // Two plain outputs of different types follow Message: first the URL, then the flag. They are
  // separate answers, so read IdentifierMatches too and do not take a filled PreferencesURL as
  // proof of a match.
  virtual void GetPRT_PreferencesURLForDownload(std::string_view Handle, std::string_view HardwareIdentifier,
                                                std::string& Message, std::string& PreferencesURL,
                                                bool& IdentifierMatches);
  // The same inputs and outputs as the download method, so the two are easy to confuse; nothing
  // but the operation name tells the portal which address is wanted.
  virtual void GetPRT_PreferencesURLForUpload(std::string_view Handle, std::string_view HardwareIdentifier,
                                              std::string& Message, std::string& PreferencesURL,
                                              bool& IdentifierMatches);
  // Passes the gate on the vault and global-update areas too.
  virtual void GetPRT_GlobalServiceUrl(std::string_view Handle, std::string_view ServiceName, std::string_view SetName,
                                       std::string& Message, std::string& ServiceURL);
  // Null lists are neither sent nor read; the settings replies set name=value lines of the targets.
  void GetPRT_Settings(std::string_view AHandle, const std::vector<std::string>* AServiceNames,
                       std::string_view SetName, win::TStrings* AServices,
                       const std::vector<std::string>* ASettingNames, win::TStrings* ASettings, std::string& AMessage);
  virtual void GetPRT_Sessions(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                               std::string& Message, rt::ComPtr<IResult_GetPRT_Sessions>& WebResult);
  // Like GetAuthenticatedUser, SelfServiceUser points to an object even when no user was found, so
  // UserFound is the value to decide by.
  virtual void GetSSUser(std::string_view Handle, std::string_view UserName, std::string& Message, bool& UserFound,
                         rt::ComPtr<IPRT_SelfServiceUser>& SelfServiceUser);
  // Takes a contact GUID and no Handle, and answers with plain text. UserName keeps its former
  // content when the call fails early, so do not reuse a filled variable and then read it after an
  // exception.
  virtual void GetUserNameForContact(std::string_view ContactGUID, std::string& Message, std::string& UserName);
  // Asks about one application instance; QueryApplicationInstances takes no instance ID and has a
  // different result class.
  virtual void QueryApplicationInstanceOwnerAccountID(std::string_view Handle, std::string_view AppInstanceID,
                                                      std::string& Message,
                                                      rt::ComPtr<IResult_AppOwnerAccountId>& WebResult);
  virtual void QueryApplicationInstances(std::string_view Handle, std::string& Message,
                                         rt::ComPtr<IResult_QueryAppInstances>& WebResult);
  // Sends a date but no filter, and fills the same result class as GetPRT_Contacts.
  virtual void RefreshPRT_Contacts(std::string_view Handle, TDateTime LastExecuted, std::string& Message,
                                   rt::ComPtr<IResult_GetPRT_Contacts>& WebResult);
  // Six strings go out in a row. An argument left out is a compile error, but two exchanged ones,
  // such as AppName and URL, are not, so compare a call with this list when changing it.
  // AppInstanceID is the value that UnregisterApplicationInstance takes later.
  virtual void RegisterApplicationInstance(std::string_view Handle, std::string_view AppInstanceID,
                                           std::string_view AppName, std::string_view URL, std::string_view Description,
                                           std::string_view Parameters, std::string& Message,
                                           rt::ComPtr<IPRT_Result>& WebResult);
  // Seven strings and no Handle: the contact GUID is followed by the details typed in, with the
  // company before the phone and the country before the comment.
  virtual void RegisterSupportCallRequest(std::string_view ContactGUID, std::string_view FirstName,
                                          std::string_view LastName, std::string_view CompanyName,
                                          std::string_view Phone, std::string_view Country, std::string_view Comment,
                                          std::string& Message, rt::ComPtr<IPRT_Result>& WebResult);
  // The text of the reply is the return value; there is no Message parameter and no result object.
  // If the call raises, nothing is returned, and a variable that was to be assigned keeps its old
  // value.
  virtual std::string RemovePRT_Contact(std::string_view Handle, std::string_view ContactGUID);
  // Shaped like RemovePRT_Contact but for a group's GUID. Both GUIDs are plain strings, so the
  // client does not notice one passed to the wrong method.
  virtual std::string RemovePRT_ContactGroup(std::string_view Handle, std::string_view GroupGUID);
  // Sends one language and a list of plain strings, which needs no record kind check. The strings
  // must stay alive during the call, as an argument refers to the caller's vector and does not
  // copy it.
  virtual std::string StoreTranslatedControls(std::string_view Language,
                                              const std::vector<std::string>& TranslatedControls);
  // Needs the instance ID alone, without the name, URL and other details given at registration.
  virtual void UnregisterApplicationInstance(std::string_view Handle, std::string_view AppInstanceID,
                                             std::string& Message, rt::ComPtr<IPRT_Result>& WebResult);
  // Takes a list in spite of its singular name, so several accounts can go into one call and a
  // single one must be wrapped in a list.
  virtual void UpdateAccount(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                             rt::ComPtr<IResult_AddUpdateList>& WebResult);
  // The counterpart of AddAttachment for one record; UpdatePRT_Attachments takes a list.
  virtual void UpdateAttachment(std::string_view Handle, const rt::ComPtr<IPRT_Attachment>& Attachment,
                                std::string& Message, rt::ComPtr<IResult_AddUpdate>& MethodResult);
  // NewOwnerGUID applies to the whole list, so records for two owners need two calls. The single
  // IPRT_Result speaks for the request and not for each record.
  virtual void UpdateObjectOwnership(std::string_view Handle, std::string_view NewOwnerGUID,
                                     const TPortalObjectList& Records, std::string& Message,
                                     rt::ComPtr<IPRT_Result>& WebResult);
  virtual void UpdatePRT_Attachments(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                     rt::ComPtr<IResult_AddUpdateList>& WebResult);
  // Singular in name but takes a list, as UpdateAccount does, and answers with the list result.
  virtual void UpdatePRT_Contact(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                 rt::ComPtr<IResult_AddUpdateList>& WebResult);
  virtual void UpdatePRT_ContactGroupMemberships(std::string_view Handle, const TPortalObjectList& Records,
                                                 std::string& Message, rt::ComPtr<IResult_AddUpdateList>& WebResult);
  virtual void UpdatePRT_ContactGroups(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                       rt::ComPtr<IResult_AddUpdateList>& WebResult);
  virtual void UpdatePRT_EventKinds(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                    rt::ComPtr<IResult_AddUpdateList>& WebResult);
  virtual void UpdatePRT_Events(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                rt::ComPtr<IResult_AddUpdateList>& WebResult);
  virtual void UpdatePRT_Sessions(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                  rt::ComPtr<IResult_AddUpdateList>& WebResult);
  // A normal return says that the question was answered, not that the session is valid:
  // SessionIsValid holds the answer. The flag is untouched when the call fails early, so start
  // with false to avoid reading an old true.
  virtual void ValidateSession(std::string_view Handle, std::string& Message, bool& SessionIsValid);
  // The EPM Add methods from here on share one signature and differ in the operation and the item
  // kind it accepts. A list of boards passed to this method compiles, and the item check then
  // raises before anything is sent.
  virtual void AddEPM_AssemblyBatches(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                      rt::ComPtr<IResult_AddUpdateList>& WebResult);
  virtual void AddEPM_BoardKinds(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                 rt::ComPtr<IResult_AddUpdateList>& WebResult);
  // Adds boards as a list; RegisterBoard sends a single typed board and gives the single-record
  // result.
  virtual void AddEPM_Boards(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                             rt::ComPtr<IResult_AddUpdateList>& WebResult);
  virtual void AddEPM_ConfigurationInstructions(std::string_view Handle, const TPortalObjectList& Records,
                                                std::string& Message, rt::ComPtr<IResult_AddUpdateList>& WebResult);
  // Takes certificates the caller has filled in; CreateOwnershipCertificateForBoard needs two
  // GUIDs instead.
  virtual void AddEPM_OwnershipCertificates(std::string_view Handle, const TPortalObjectList& Records,
                                            std::string& Message, rt::ComPtr<IResult_AddUpdateList>& WebResult);
  virtual void AddEPM_ProductionSites(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                      rt::ComPtr<IResult_AddUpdateList>& WebResult);
  virtual void AddEPM_ProductionStations(std::string_view Handle, const TPortalObjectList& Records,
                                         std::string& Message, rt::ComPtr<IResult_AddUpdateList>& WebResult);
  virtual void AddEPM_StationConfigurations(std::string_view Handle, const TPortalObjectList& Records,
                                            std::string& Message, rt::ComPtr<IResult_AddUpdateList>& WebResult);
  virtual void AddEPM_TestElements(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                   rt::ComPtr<IResult_AddUpdateList>& WebResult);
  virtual void AddEPM_TestEquipmentClasses(std::string_view Handle, const TPortalObjectList& Records,
                                           std::string& Message, rt::ComPtr<IResult_AddUpdateList>& WebResult);
  virtual void AddEPM_TestEquipmentUsages(std::string_view Handle, const TPortalObjectList& Records,
                                          std::string& Message, rt::ComPtr<IResult_AddUpdateList>& WebResult);
  virtual void AddEPM_TestInstructions(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                       rt::ComPtr<IResult_AddUpdateList>& WebResult);
  // Results, tests, test elements and test stages are separate kinds, each with its own methods,
  // so one mixed list cannot be sent in a single call.
  virtual void AddEPM_TestResults(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                  rt::ComPtr<IResult_AddUpdateList>& WebResult);
  virtual void AddEPM_Tests(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                            rt::ComPtr<IResult_AddUpdateList>& WebResult);
  virtual void AddEPM_TestStages(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                 rt::ComPtr<IResult_AddUpdateList>& WebResult);
  // BoardGUID comes before ContactGUID. Both are strings, and a swap would reach the portal as a
  // well-formed request, so check the order when editing a call. The answer is for one record.
  virtual void CreateOwnershipCertificateForBoard(std::string_view Handle, std::string_view BoardGUID,
                                                  std::string_view ContactGUID, std::string& Message,
                                                  rt::ComPtr<IResult_AddUpdate>& MethodResult);
  // The EPM Delete methods take the identifiers as one string and report through the same
  // IResult_DeleteRecords, so the code that reads the outcome can be shared between them.
  virtual void DeleteEPM_AssemblyBatches(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                                         rt::ComPtr<IResult_DeleteRecords>& MethodResult);
  virtual void DeleteEPM_BoardKinds(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                                    rt::ComPtr<IResult_DeleteRecords>& MethodResult);
  virtual void DeleteEPM_Boards(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                                rt::ComPtr<IResult_DeleteRecords>& MethodResult);
  virtual void DeleteEPM_ConfigurationInstructions(std::string_view Handle, std::string_view GUIDs,
                                                   std::string& Message,
                                                   rt::ComPtr<IResult_DeleteRecords>& MethodResult);
  virtual void DeleteEPM_OwnershipCertificates(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                                               rt::ComPtr<IResult_DeleteRecords>& MethodResult);
  virtual void DeleteEPM_ProductionSites(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                                         rt::ComPtr<IResult_DeleteRecords>& MethodResult);
  virtual void DeleteEPM_ProductionStations(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                                            rt::ComPtr<IResult_DeleteRecords>& MethodResult);
  virtual void DeleteEPM_StationConfigurations(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                                               rt::ComPtr<IResult_DeleteRecords>& MethodResult);
  virtual void DeleteEPM_TestElements(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                                      rt::ComPtr<IResult_DeleteRecords>& MethodResult);
  virtual void DeleteEPM_TestEquipmentClasses(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                                              rt::ComPtr<IResult_DeleteRecords>& MethodResult);
  virtual void DeleteEPM_TestEquipmentUsages(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                                             rt::ComPtr<IResult_DeleteRecords>& MethodResult);
  virtual void DeleteEPM_TestInstructions(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                                          rt::ComPtr<IResult_DeleteRecords>& MethodResult);
  virtual void DeleteEPM_TestResults(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                                     rt::ComPtr<IResult_DeleteRecords>& MethodResult);
  virtual void DeleteEPM_Tests(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                               rt::ComPtr<IResult_DeleteRecords>& MethodResult);
  virtual void DeleteEPM_TestStages(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                                    rt::ComPtr<IResult_DeleteRecords>& MethodResult);
  virtual void GetEPM_AssemblyBatches(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                                      std::string& Message, rt::ComPtr<IResult_GetEPM_AssemblyBatches>& WebResult);
  // Takes UniqueIds as one string and no date, and returns IEPM_BoardDetails; GetEPM_Boards is the
  // query by date and filter.
  virtual void GetEPM_BoardDetails(std::string_view Handle, std::string_view UniqueIds, std::string& Message,
                                   rt::ComPtr<IEPM_BoardDetails>& BoardDetails);
  virtual void GetEPM_BoardKinds(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                                 std::string& Message, rt::ComPtr<IResult_GetEPM_BoardKinds>& WebResult);
  virtual void GetEPM_Boards(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                             std::string& Message, rt::ComPtr<IResult_GetEPM_Boards>& WebResult);
  virtual void GetEPM_ClassInfo(std::string_view Handle, std::string_view ObjectsTypesFilter, std::string& Message,
                                rt::ComPtr<IEPM_ClassInfo>& ClassInfo);
  virtual void GetEPM_ConfigurationInstructions(std::string_view Handle, TDateTime LastExecuted,
                                                std::string_view Filter, std::string& Message,
                                                rt::ComPtr<IResult_GetEPM_ConfigurationInstructions>& WebResult);
  virtual void GetEPM_OwnershipCertificates(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                                            std::string& Message,
                                            rt::ComPtr<IResult_GetEPM_OwnershipCertificates>& WebResult);
  virtual void GetEPM_ProductionSites(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                                      std::string& Message, rt::ComPtr<IResult_GetEPM_ProductionSites>& WebResult);
  virtual void GetEPM_ProductionStations(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                                         std::string& Message,
                                         rt::ComPtr<IResult_GetEPM_ProductionStations>& WebResult);
  virtual void GetEPM_StationConfigurations(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                                            std::string& Message,
                                            rt::ComPtr<IResult_GetEPM_StationConfigurations>& WebResult);
  virtual void GetEPM_TestElements(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                                   std::string& Message, rt::ComPtr<IResult_GetEPM_TestElements>& WebResult);
  virtual void GetEPM_TestEquipmentClasses(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                                           std::string& Message,
                                           rt::ComPtr<IResult_GetEPM_TestEquipmentClasses>& WebResult);
  virtual void GetEPM_TestEquipmentUsages(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                                          std::string& Message,
                                          rt::ComPtr<IResult_GetEPM_TestEquipmentUsages>& WebResult);
  virtual void GetEPM_TestInstructions(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                                       std::string& Message, rt::ComPtr<IResult_GetEPM_TestInstructions>& WebResult);
  virtual void GetEPM_TestResults(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                                  std::string& Message, rt::ComPtr<IResult_GetEPM_TestResults>& WebResult);
  virtual void GetEPM_Tests(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                            std::string& Message, rt::ComPtr<IResult_GetEPM_Tests>& WebResult);
  virtual void GetEPM_TestStages(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                                 std::string& Message, rt::ComPtr<IResult_GetEPM_TestStages>& WebResult);
  // Board is one typed record, so no list and no item check are involved. MethodResult has the
  // same class as that of RegisterTestResult.
  virtual void RegisterBoard(std::string_view Handle, const rt::ComPtr<IEPM_Board>& Board, std::string& Message,
                             rt::ComPtr<IResult_AddUpdate>& MethodResult);
  virtual void RegisterTestResult(std::string_view Handle, const rt::ComPtr<IEPM_TestResult>& TestResult,
                                  std::string& Message, rt::ComPtr<IResult_AddUpdate>& MethodResult);
  // The EPM Update methods mirror the Add methods, with the same parameters and the same result
  // class. Replacing one by the other needs no other change in the caller, which also means that
  // the compiler does not notice the wrong choice.
  virtual void UpdateEPM_AssemblyBatches(std::string_view Handle, const TPortalObjectList& Records,
                                         std::string& Message, rt::ComPtr<IResult_AddUpdateList>& WebResult);
  virtual void UpdateEPM_BoardKinds(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                    rt::ComPtr<IResult_AddUpdateList>& WebResult);
  virtual void UpdateEPM_Boards(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                rt::ComPtr<IResult_AddUpdateList>& WebResult);
  virtual void UpdateEPM_ConfigurationInstructions(std::string_view Handle, const TPortalObjectList& Records,
                                                   std::string& Message, rt::ComPtr<IResult_AddUpdateList>& WebResult);
  virtual void UpdateEPM_OwnershipCertificates(std::string_view Handle, const TPortalObjectList& Records,
                                               std::string& Message, rt::ComPtr<IResult_AddUpdateList>& WebResult);
  virtual void UpdateEPM_ProductionSites(std::string_view Handle, const TPortalObjectList& Records,
                                         std::string& Message, rt::ComPtr<IResult_AddUpdateList>& WebResult);
  virtual void UpdateEPM_ProductionStations(std::string_view Handle, const TPortalObjectList& Records,
                                            std::string& Message, rt::ComPtr<IResult_AddUpdateList>& WebResult);
  virtual void UpdateEPM_StationConfigurations(std::string_view Handle, const TPortalObjectList& Records,
                                               std::string& Message, rt::ComPtr<IResult_AddUpdateList>& WebResult);
  virtual void UpdateEPM_TestElements(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                      rt::ComPtr<IResult_AddUpdateList>& WebResult);
  virtual void UpdateEPM_TestEquipmentClasses(std::string_view Handle, const TPortalObjectList& Records,
                                              std::string& Message, rt::ComPtr<IResult_AddUpdateList>& WebResult);
  virtual void UpdateEPM_TestEquipmentUsages(std::string_view Handle, const TPortalObjectList& Records,
                                             std::string& Message, rt::ComPtr<IResult_AddUpdateList>& WebResult);
  virtual void UpdateEPM_TestInstructions(std::string_view Handle, const TPortalObjectList& Records,
                                          std::string& Message, rt::ComPtr<IResult_AddUpdateList>& WebResult);
  virtual void UpdateEPM_TestResults(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                     rt::ComPtr<IResult_AddUpdateList>& WebResult);
  virtual void UpdateEPM_Tests(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                               rt::ComPtr<IResult_AddUpdateList>& WebResult);
  virtual void UpdateEPM_TestStages(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                    rt::ComPtr<IResult_AddUpdateList>& WebResult);

  // Sent in the header of every operation but GetAuthenticationMode; the sign-in dialog sets "2.0".
  std::string APIVersion;

 protected:
  // Runs a table operation that has a result object. PortalOperation finds the row, and the
  // callback turns the general object into the caller's interface and stores it in Result, which
  // it captures by reference. It may run more than once during a call: the last object given
  // stays, and a null one clears Result.
  template <class I>
  void Run(std::string_view Operation, std::initializer_list<TPortalArgument> Inputs, std::string& Message,
           std::initializer_list<TPortalTarget> Outputs, rt::ComPtr<I>& Result) {
    RunRow(PortalOperation(Operation), Inputs, Message, Outputs,
           [&](rt::ComPtr<IPortalObject> Object) { Result = Object ? Object.template Cast<I>() : nullptr; });
  }
  // For operations that give Message and plain outputs but no result object, the shape of
  // ValidateSession or GetLocationInformation. Outputs are listed in the row's order, without
  // Message, which has a parameter of its own.
  void Run(std::string_view Operation, std::initializer_list<TPortalArgument> Inputs, std::string& Message,
           std::initializer_list<TPortalTarget> Outputs);
  // For operations whose whole answer is one text, the shape of RemovePRT_Contact. The text is
  // returned without being judged.
  std::string RunForMessage(std::string_view Operation, std::initializer_list<TPortalArgument> Inputs);

 private:
  // Receives the result when it is made, again when a reply read by type replaces it, and null when
  // the call fails.
  using TResultHand = std::function<void(rt::ComPtr<IPortalObject>)>;
  // The common path behind the Run template, kept free of the interface type: it knows the result
  // only as IPortalObject, and Hand does the typed part. Inputs and Outputs are matched with Row
  // by position, so three inputs in the row call for three arguments in the same order.
  void RunRow(const TPortalOperation& Row, std::initializer_list<TPortalArgument> Inputs, std::string& Message,
              std::initializer_list<TPortalTarget> Outputs, const TResultHand& Hand);
};

// The settings reader: every Key/Value entry of the element sets the name=value line of Key in Target
// (an empty Value deletes it); Target is not emptied first.
void ReadPortalSettings(ws::TSerializer& Reply, std::string_view Element, win::TStrings& Target);

}  // namespace quenor::portal
