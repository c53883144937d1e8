// The client's operations beyond sign-in, each handing its arguments to the row of its name.
#include "portal/QuenorPortalServiceSoapIntf.h"

namespace quenor::portal {

using Proxy = TQuenorPortalServiceSoapIntf;

// Needs no session handle: the user name and the space identify the request.
void Proxy::ResetPassword(std::string_view Username, std::string_view SpaceId, std::string& Message,
                          rt::ComPtr<IPRT_ResetPasswordResult>& ResetResult) {
  // The first list holds the inputs in the row's order; the empty list after Message stands for
  // the plain outputs, of which this row has none. The name is a plain string, so a misspelling
  // compiles and shows only when the row is looked up.
  Run("ResetPassword", {Username, SpaceId}, Message, {}, ResetResult);
}

// The row reads this result by type, so the object behind the interface may be of another class
// than TPRT_Result, as the reply names it.
void Proxy::SetPassword(std::string_view Handle, std::string_view UserName, std::string_view NewPassword,
                        std::string& Message, rt::ComPtr<IPRT_Result>& SetPasswordResult) {
  // All three inputs are texts, so the compiler would not notice the user name and the new
  // password changing places.
  Run("SetPassword", {Handle, UserName, NewPassword}, Message, {}, SetPasswordResult);
}

// The list type does not say which records it holds. What ties this call to exchange rates is the
// row, whose test asks each item for IFIN_ExchangeRate.
void Proxy::AddFIN_ExchangeRates(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                 rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("AddFIN_ExchangeRates", {Handle, Records}, Message, {}, WebResult);
}

// The GUIDs travel as one text, passed on unchanged; nothing here splits or checks it.
void Proxy::DeleteFIN_ExchangeRates(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                                    rt::ComPtr<IResult_DeleteRecords>& MethodResult) {
  Run("DeleteFIN_ExchangeRates", {Handle, GUIDs}, Message, {}, MethodResult);
}

// The result element is called ClassInfo for FIN, PRT and EPM alike, but each has a class of its
// own, so the interfaces are not interchangeable.
void Proxy::GetFIN_ClassInfo(std::string_view Handle, std::string_view ObjectsTypesFilter, std::string& Message,
                             rt::ComPtr<IFIN_ClassInfo>& ClassInfo) {
  Run("GetFIN_ClassInfo", {Handle, ObjectsTypesFilter}, Message, {}, ClassInfo);
}

// The date goes between the handle and the filter, where the row expects its only DateTime input.
void Proxy::GetFIN_ExchangeRates(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                                 std::string& Message, rt::ComPtr<IResult_GetFIN_ExchangeRates>& WebResult) {
  Run("GetFIN_ExchangeRates", {Handle, LastExecuted, Filter}, Message, {}, WebResult);
}

// Returns the same result class as GetFIN_ExchangeRates, so a caller can treat both answers alike,
// but takes neither date nor filter.
void Proxy::GetLatestFIN_ExchangeRates(std::string_view Handle, std::string& Message,
                                       rt::ComPtr<IResult_GetFIN_ExchangeRates>& WebResult) {
  Run("GetLatestFIN_ExchangeRates", {Handle}, Message, {}, WebResult);
}

// Sends and returns exactly what AddFIN_ExchangeRates does; only the row name makes it an update.
void Proxy::UpdateFIN_ExchangeRates(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                    rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("UpdateFIN_ExchangeRates", {Handle, Records}, Message, {}, WebResult);
}

// The name has no PRT_ prefix although the row's records are TPRT_Account. It is the SOAP action,
// so it cannot be changed to fit the others.
void Proxy::AddAccounts(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                        rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("AddAccounts", {Handle, Records}, Message, {}, WebResult);
}

// There is no result object, so Run is called without one and the answer is the flag together with
// the message.
void Proxy::AddQuenorPortalEvent(std::string_view Handle, std::string_view PortalEventType, std::string& Message,
                                 bool& PortalEventAdded) {
  // The pointer's type has to suit the row's output: a bool for FlagOut, a string for TextOut.
  Run("AddQuenorPortalEvent", {Handle, PortalEventType}, Message, {&PortalEventAdded});
}

// A single record has a typed pointer, so the compiler rejects the wrong interface here, which it
// cannot do for the list operations.
void Proxy::AddAttachment(std::string_view Handle, const rt::ComPtr<IPRT_Attachment>& Attachment, std::string& Message,
                          rt::ComPtr<IResult_AddUpdate>& MethodResult) {
  Run("AddAttachment", {Handle, Attachment}, Message, {}, MethodResult);
}

// One referrer and a list of targets, both described by the same record class,
// TPRT_ContactDetailsBrief.
void Proxy::AddContactReferrals(std::string_view Handle, const rt::ComPtr<IPRT_ContactDetailsBrief>& Referrer,
                                const TPortalObjectList& Targets, std::string_view Source, std::string_view Description,
                                std::string& Message, rt::ComPtr<IPRT_Result>& WebResult) {
  // The second value must be a single object and the third a list, because the row declares them
  // as Record and Records in that order.
  Run("AddContactReferrals", {Handle, Referrer, Targets, Source, Description}, Message, {}, WebResult);
}

// Its counterpart for changes is UpdatePRT_Contact, which also takes a list despite the singular
// name.
void Proxy::AddContacts(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                        rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("AddContacts", {Handle, Records}, Message, {}, WebResult);
}

// Adds one session and gets one add/update result; AddPRT_Sessions is the form for several. The
// element is named PortalSession, while the record class is TPRT_Session.
void Proxy::AddPortalSession(std::string_view Handle, const rt::ComPtr<IPRT_Session>& PortalSession,
                             std::string& Message, rt::ComPtr<IResult_AddUpdate>& MethodResult) {
  Run("AddPortalSession", {Handle, PortalSession}, Message, {}, MethodResult);
}

// The list form of AddAttachment, with the answer under WebResult instead of MethodResult.
void Proxy::AddPRT_Attachments(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                               rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("AddPRT_Attachments", {Handle, Records}, Message, {}, WebResult);
}

// The assignment rule is chosen by the operation's name alone; only the handle and the cases are
// sent.
void Proxy::AddPRT_Cases_UseDefaultAssignmentRule(std::string_view Handle, const TPortalObjectList& Records,
                                                  std::string& Message, rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("AddPRT_Cases_UseDefaultAssignmentRule", {Handle, Records}, Message, {}, WebResult);
}

// Takes membership records, not groups or contacts; the row tests each item for
// IPRT_ContactGroupMembership.
void Proxy::AddPRT_ContactGroupMemberships(std::string_view Handle, const TPortalObjectList& Records,
                                           std::string& Message, rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("AddPRT_ContactGroupMemberships", {Handle, Records}, Message, {}, WebResult);
}

void Proxy::AddPRT_ContactGroups(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                 rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("AddPRT_ContactGroups", {Handle, Records}, Message, {}, WebResult);
}

// Kinds of event and events themselves have separate operations, and a list meant for one does not
// pass the other's test unless its objects offer both interfaces.
void Proxy::AddPRT_EventKinds(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                              rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("AddPRT_EventKinds", {Handle, Records}, Message, {}, WebResult);
}

void Proxy::AddPRT_Events(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                          rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("AddPRT_Events", {Handle, Records}, Message, {}, WebResult);
}

void Proxy::AddPRT_Sessions(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                            rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("AddPRT_Sessions", {Handle, Records}, Message, {}, WebResult);
}

// The records are TPRT_SelfServiceUser, the same class that GetSSUser returns, although the
// operation name shortens it.
void Proxy::AddSSUsers(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                       rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("AddSSUsers", {Handle, Records}, Message, {}, WebResult);
}

// Takes two records and no handle. Of the three account-and-contact operations, this is the one
// whose result is read by type.
void Proxy::CreateNewAccountContact(const rt::ComPtr<IPRT_Account>& Account, const rt::ComPtr<IPRT_Contact>& Contact,
                                    std::string& Message, rt::ComPtr<IResult_CreateAccountContact>& WebResult) {
  Run("CreateNewAccountContact", {Account, Contact}, Message, {}, WebResult);
}

// Sends the same two records as CreateNewAccountContact but has its own result class, created
// before the call.
void Proxy::CreateNewAccountContactAuthenticatedUser(
    const rt::ComPtr<IPRT_Account>& Account, const rt::ComPtr<IPRT_Contact>& Contact, std::string& Message,
    rt::ComPtr<IResult_CreateAccountContactAuthenticatedUser>& WebResult) {
  Run("CreateNewAccountContactAuthenticatedUser", {Account, Contact}, Message, {}, WebResult);
}

// Also sends an account and a contact, in that order; the name selects the kind of user and the
// result class differs accordingly.
void Proxy::CreateNewAccountContactSSUser(const rt::ComPtr<IPRT_Account>& Account,
                                          const rt::ComPtr<IPRT_Contact>& Contact, std::string& Message,
                                          rt::ComPtr<IResult_CreateAccountContactSSUser>& WebResult) {
  Run("CreateNewAccountContactSSUser", {Account, Contact}, Message, {}, WebResult);
}

// The PRT deletes all have this shape, a handle and a text of GUIDs answered by
// TResult_DeleteRecords, so the operation name is the only thing that tells the record kind.
void Proxy::DeletePRT_Attachments(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                                  rt::ComPtr<IResult_DeleteRecords>& MethodResult) {
  Run("DeletePRT_Attachments", {Handle, GUIDs}, Message, {}, MethodResult);
}

void Proxy::DeletePRT_ContactGroupMemberships(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                                              rt::ComPtr<IResult_DeleteRecords>& MethodResult) {
  Run("DeletePRT_ContactGroupMemberships", {Handle, GUIDs}, Message, {}, MethodResult);
}

void Proxy::DeletePRT_ContactGroups(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                                    rt::ComPtr<IResult_DeleteRecords>& MethodResult) {
  Run("DeletePRT_ContactGroups", {Handle, GUIDs}, Message, {}, MethodResult);
}

void Proxy::DeletePRT_EventKinds(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                                 rt::ComPtr<IResult_DeleteRecords>& MethodResult) {
  Run("DeletePRT_EventKinds", {Handle, GUIDs}, Message, {}, MethodResult);
}

void Proxy::DeletePRT_Events(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                             rt::ComPtr<IResult_DeleteRecords>& MethodResult) {
  Run("DeletePRT_Events", {Handle, GUIDs}, Message, {}, MethodResult);
}

void Proxy::DeletePRT_Sessions(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                               rt::ComPtr<IResult_DeleteRecords>& MethodResult) {
  Run("DeletePRT_Sessions", {Handle, GUIDs}, Message, {}, MethodResult);
}

// Unlike the other deletes, this one names no record kind, and nothing in the request adds one:
// only the handle and the GUIDs are sent.
void Proxy::DeleteRecords(std::string_view Handle, std::string_view GUIDs, std::string& Message,
                          rt::ComPtr<IResult_DeleteRecords>& MethodResult) {
  Run("DeleteRecords", {Handle, GUIDs}, Message, {}, MethodResult);
}

// Works from the contact's GUID without a handle. The result element carries the operation's own
// name, as the parameter shows, rather than the usual MethodResult.
void Proxy::EnableAuthenticatedUserForContactGUID(std::string_view ContactGUID, std::string& Message,
                                                  rt::ComPtr<IResult_AddUpdate>& Result_EnableAuthenticatedUser) {
  Run("EnableAuthenticatedUserForContactGUID", {ContactGUID}, Message, {}, Result_EnableAuthenticatedUser);
}

// One operation switches both ways, depending on Enabled. It is the only row with a flag among its
// inputs and the only one with a response element of its own.
void Proxy::EnableDisableProfile(std::string_view Handle, std::string_view ContactGUID, bool Enabled,
                                 std::string& Message, rt::ComPtr<IPRT_Result>& WebResult) {
  Run("EnableDisableProfile", {Handle, ContactGUID, Enabled}, Message, {}, WebResult);
}

// Same input and result class as the authenticated-user variant, but the result is read from a
// different element, so the two rows cannot be merged.
void Proxy::EnableSSUserForContactGUID(std::string_view ContactGUID, std::string& Message,
                                       rt::ComPtr<IResult_AddUpdate>& Result_EnableSSUser) {
  Run("EnableSSUserForContactGUID", {ContactGUID}, Message, {}, Result_EnableSSUser);
}

// The result element is AccountDetails, not WebResult; the currency, opportunity and contact
// detail queries follow the same pattern. They take a filter but no date.
void Proxy::GetAccountDetails(std::string_view Handle, std::string_view Filter, std::string& Message,
                              rt::ComPtr<IResult_AccountDetails>& AccountDetails) {
  Run("GetAccountDetails", {Handle, Filter}, Message, {}, AccountDetails);
}

// Takes a single GUID, in contrast to the deletes, whose input element is GUIDs.
void Proxy::GetAttachmentBody(std::string_view Handle, std::string_view GUID, std::string& Message,
                              rt::ComPtr<IResult_GetAttachmentBody>& MethodResult) {
  Run("GetAttachmentBody", {Handle, GUID}, Message, {}, MethodResult);
}

// Gives two answers, a flag and a user object. Callers should look at UserFound and not judge by
// the object alone, since the row has its result made before the call.
void Proxy::GetAuthenticatedUser(std::string_view Handle, std::string_view UserName, std::string& Message,
                                 bool& UserFound, rt::ComPtr<IPRT_User>& AuthenticatedUser) {
  Run("GetAuthenticatedUser", {Handle, UserName}, Message, {&UserFound}, AuthenticatedUser);
}

// Identifies the user by contact GUID and security key instead of a handle, and returns five texts
// besides the result object.
void Proxy::GetBasicUserDetails(std::string_view ContactGUID, std::string_view SecurityKey, std::string& Message,
                                std::string& FirstName, std::string& LastName, std::string& Email, std::string& Phone,
                                std::string& CompanyName, rt::ComPtr<IPRT_Result>& WebResult) {
  // The five pointers have the same type, so only their order assigns the values. Swapping two of
  // them would compile and, for instance, put the phone number into Email.
  Run("GetBasicUserDetails", {ContactGUID, SecurityKey}, Message, {&FirstName, &LastName, &Email, &Phone, &CompanyName},
      WebResult);
}

void Proxy::GetContactReferral(std::string_view Handle, std::string_view ReferralID, std::string& Message,
                               rt::ComPtr<IResult_ContactReferral>& WebResult) {
  Run("GetContactReferral", {Handle, ReferralID}, Message, {}, WebResult);
}

void Proxy::GetCurrencyDetails(std::string_view Handle, std::string_view Filter, std::string& Message,
                               rt::ComPtr<IResult_CurrencyDetails>& CurrencyDetails) {
  Run("GetCurrencyDetails", {Handle, Filter}, Message, {}, CurrencyDetails);
}

// Needs nothing but the address. The time zone offset is delivered as text, so a caller that wants
// to calculate with it must convert it.
void Proxy::GetLocationInformation(std::string_view IPAddress, std::string& Message, std::string& CountryName,
                                   std::string& CountryCode, std::string& TimezoneOffset) {
  Run("GetLocationInformation", {IPAddress}, Message, {&CountryName, &CountryCode, &TimezoneOffset});
}

void Proxy::GetOpportunityDetails(std::string_view Handle, std::string_view Filter, std::string& Message,
                                  rt::ComPtr<IResult_OpportunityDetails>& OpportunityDetails) {
  Run("GetOpportunityDetails", {Handle, Filter}, Message, {}, OpportunityDetails);
}

// The queries with LastExecuted and Filter differ only in name and result class; the date is
// handed on as given, with no special value recognised here.
void Proxy::GetPRT_Attachments(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                               std::string& Message, rt::ComPtr<IResult_GetPRT_Attachments>& WebResult) {
  Run("GetPRT_Attachments", {Handle, LastExecuted, Filter}, Message, {}, WebResult);
}

// Cases can be queried here and added through AddPRT_Cases_UseDefaultAssignmentRule, but the table
// has no update or delete row for them.
void Proxy::GetPRT_Cases(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter, std::string& Message,
                         rt::ComPtr<IResult_GetPRT_Cases>& WebResult) {
  Run("GetPRT_Cases", {Handle, LastExecuted, Filter}, Message, {}, WebResult);
}

void Proxy::GetPRT_ClassInfo(std::string_view Handle, std::string_view ObjectsTypesFilter, std::string& Message,
                             rt::ComPtr<IPRT_ClassInfo>& ClassInfo) {
  Run("GetPRT_ClassInfo", {Handle, ObjectsTypesFilter}, Message, {}, ClassInfo);
}

void Proxy::GetPRT_ContactDetails(std::string_view Handle, std::string_view Filter, std::string& Message,
                                  rt::ComPtr<IResult_ContactDetails>& ContactDetails) {
  Run("GetPRT_ContactDetails", {Handle, Filter}, Message, {}, ContactDetails);
}

// Returns the same result class as GetPRT_ContactDetails, so callers can switch between them.
void Proxy::GetPRT_ContactDetails_Ordered(std::string_view Handle, std::string_view Filter,
                                          std::string_view OrderByField, std::string& Message,
                                          rt::ComPtr<IResult_ContactDetails>& ContactDetails) {
  // The field to order by comes after the filter. Both are texts, so an exchange of the two would
  // not be caught.
  Run("GetPRT_ContactDetails_Ordered", {Handle, Filter, OrderByField}, Message, {}, ContactDetails);
}

void Proxy::GetPRT_ContactGroupMemberships(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                                           std::string& Message,
                                           rt::ComPtr<IResult_GetPRT_ContactGroupMemberships>& WebResult) {
  Run("GetPRT_ContactGroupMemberships", {Handle, LastExecuted, Filter}, Message, {}, WebResult);
}

void Proxy::GetPRT_ContactGroups(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                                 std::string& Message, rt::ComPtr<IResult_GetPRT_ContactGroups>& WebResult) {
  Run("GetPRT_ContactGroups", {Handle, LastExecuted, Filter}, Message, {}, WebResult);
}

// Shares its result class with RefreshPRT_Contacts, which takes the date but no filter.
void Proxy::GetPRT_Contacts(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                            std::string& Message, rt::ComPtr<IResult_GetPRT_Contacts>& WebResult) {
  Run("GetPRT_Contacts", {Handle, LastExecuted, Filter}, Message, {}, WebResult);
}

void Proxy::GetPRT_EventKinds(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                              std::string& Message, rt::ComPtr<IResult_GetPRT_EventKinds>& WebResult) {
  Run("GetPRT_EventKinds", {Handle, LastExecuted, Filter}, Message, {}, WebResult);
}

void Proxy::GetPRT_Events(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                          std::string& Message, rt::ComPtr<IResult_GetPRT_Events>& WebResult) {
  Run("GetPRT_Events", {Handle, LastExecuted, Filter}, Message, {}, WebResult);
}

// The row is marked CloudOnly, so the request goes to the cloud area even when the client is set
// to another one.
void Proxy::GetPRT_PreferencesURLForDownload(std::string_view Handle, std::string_view HardwareIdentifier,
                                             std::string& Message, std::string& PreferencesURL,
                                             bool& IdentifierMatches) {
  // The text output comes before the flag, as in the row; the pointers differ in type, so the
  // order also decides which type each output is stored as.
  Run("GetPRT_PreferencesURLForDownload", {Handle, HardwareIdentifier}, Message, {&PreferencesURL, &IdentifierMatches});
}

// Has the same inputs, outputs and CloudOnly mark as the download variant. The name alone tells
// upload from download.
void Proxy::GetPRT_PreferencesURLForUpload(std::string_view Handle, std::string_view HardwareIdentifier,
                                           std::string& Message, std::string& PreferencesURL, bool& IdentifierMatches) {
  Run("GetPRT_PreferencesURLForUpload", {Handle, HardwareIdentifier}, Message, {&PreferencesURL, &IdentifierMatches});
}

void Proxy::GetPRT_Sessions(std::string_view Handle, TDateTime LastExecuted, std::string_view Filter,
                            std::string& Message, rt::ComPtr<IResult_GetPRT_Sessions>& WebResult) {
  Run("GetPRT_Sessions", {Handle, LastExecuted, Filter}, Message, {}, WebResult);
}

// The self-service counterpart of GetAuthenticatedUser: the same inputs and flag, but a different
// result class and element.
void Proxy::GetSSUser(std::string_view Handle, std::string_view UserName, std::string& Message, bool& UserFound,
                      rt::ComPtr<IPRT_SelfServiceUser>& SelfServiceUser) {
  Run("GetSSUser", {Handle, UserName}, Message, {&UserFound}, SelfServiceUser);
}

// The only answer besides the message is a single text, so there is no result object and no handle
// is sent.
void Proxy::GetUserNameForContact(std::string_view ContactGUID, std::string& Message, std::string& UserName) {
  Run("GetUserNameForContact", {ContactGUID}, Message, {&UserName});
}

// Gives the owner's account wrapped in a result object, not as a plain text output.
void Proxy::QueryApplicationInstanceOwnerAccountID(std::string_view Handle, std::string_view AppInstanceID,
                                                   std::string& Message,
                                                   rt::ComPtr<IResult_AppOwnerAccountId>& WebResult) {
  Run("QueryApplicationInstanceOwnerAccountID", {Handle, AppInstanceID}, Message, {}, WebResult);
}

// The handle is the whole request, so the query cannot be narrowed.
void Proxy::QueryApplicationInstances(std::string_view Handle, std::string& Message,
                                      rt::ComPtr<IResult_QueryAppInstances>& WebResult) {
  Run("QueryApplicationInstances", {Handle}, Message, {}, WebResult);
}

void Proxy::RefreshPRT_Contacts(std::string_view Handle, TDateTime LastExecuted, std::string& Message,
                                rt::ComPtr<IResult_GetPRT_Contacts>& WebResult) {
  // Two inputs only; adding a filter here without changing the row would leave a value with no
  // input to match.
  Run("RefreshPRT_Contacts", {Handle, LastExecuted}, Message, {}, WebResult);
}

// The counterpart is UnregisterApplicationInstance, which needs only the handle and the same
// AppInstanceID.
void Proxy::RegisterApplicationInstance(std::string_view Handle, std::string_view AppInstanceID,
                                        std::string_view AppName, std::string_view URL, std::string_view Description,
                                        std::string_view Parameters, std::string& Message,
                                        rt::ComPtr<IPRT_Result>& WebResult) {
  // Six texts in a row, told apart by position alone: AppName, URL, Description and Parameters
  // must stay in the row's order.
  Run("RegisterApplicationInstance", {Handle, AppInstanceID, AppName, URL, Description, Parameters}, Message, {},
      WebResult);
}

// Has the longest input list in the table, seven texts, and sends no handle.
void Proxy::RegisterSupportCallRequest(std::string_view ContactGUID, std::string_view FirstName,
                                       std::string_view LastName, std::string_view CompanyName, std::string_view Phone,
                                       std::string_view Country, std::string_view Comment, std::string& Message,
                                       rt::ComPtr<IPRT_Result>& WebResult) {
  // The company name precedes the phone here, whereas GetBasicUserDetails returns the phone first,
  // so the order cannot be copied from there.
  Run("RegisterSupportCallRequest", {ContactGUID, FirstName, LastName, CompanyName, Phone, Country, Comment}, Message,
      {}, WebResult);
}

// The reply's message is the return value, which is why there is no Message parameter as in the
// other methods.
std::string Proxy::RemovePRT_Contact(std::string_view Handle, std::string_view ContactGUID) {
  // RunForMessage goes with rows marked MessageOnly; the row and the method have to be changed
  // together.
  return RunForMessage("RemovePRT_Contact", {Handle, ContactGUID});
}

// The second input is named GroupGUID, not ContactGUID, so the row of RemovePRT_Contact would not
// do for it.
std::string Proxy::RemovePRT_ContactGroup(std::string_view Handle, std::string_view GroupGUID) {
  return RunForMessage("RemovePRT_ContactGroup", {Handle, GroupGUID});
}

// The only operation that sends a list of plain strings. It takes a language where most others
// take a handle.
std::string Proxy::StoreTranslatedControls(std::string_view Language,
                                           const std::vector<std::string>& TranslatedControls) {
  return RunForMessage("StoreTranslatedControls", {Language, TranslatedControls});
}

// Returns the general IPRT_Result, read by type as for the registration.
void Proxy::UnregisterApplicationInstance(std::string_view Handle, std::string_view AppInstanceID, std::string& Message,
                                          rt::ComPtr<IPRT_Result>& WebResult) {
  Run("UnregisterApplicationInstance", {Handle, AppInstanceID}, Message, {}, WebResult);
}

// Takes a list although the name is singular; a single account is passed as a list of one.
void Proxy::UpdateAccount(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                          rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("UpdateAccount", {Handle, Records}, Message, {}, WebResult);
}

// Changes one attachment and returns one result. UpdatePRT_Attachments is the list form, with a
// different result class.
void Proxy::UpdateAttachment(std::string_view Handle, const rt::ComPtr<IPRT_Attachment>& Attachment,
                             std::string& Message, rt::ComPtr<IResult_AddUpdate>& MethodResult) {
  Run("UpdateAttachment", {Handle, Attachment}, Message, {}, MethodResult);
}

// The row tests the records for IPRT_Object rather than for one particular kind, so a list may mix
// kinds as long as each object offers that interface.
void Proxy::UpdateObjectOwnership(std::string_view Handle, std::string_view NewOwnerGUID,
                                  const TPortalObjectList& Records, std::string& Message,
                                  rt::ComPtr<IPRT_Result>& WebResult) {
  // The new owner's GUID comes before the records and applies to the whole list.
  Run("UpdateObjectOwnership", {Handle, NewOwnerGUID, Records}, Message, {}, WebResult);
}

void Proxy::UpdatePRT_Attachments(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                  rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("UpdatePRT_Attachments", {Handle, Records}, Message, {}, WebResult);
}

// Here too the name is singular but the row expects a list of contacts.
void Proxy::UpdatePRT_Contact(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                              rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("UpdatePRT_Contact", {Handle, Records}, Message, {}, WebResult);
}

// The PRT updates below send the same request as the adds of the same kind and return the same
// list result.
void Proxy::UpdatePRT_ContactGroupMemberships(std::string_view Handle, const TPortalObjectList& Records,
                                              std::string& Message, rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("UpdatePRT_ContactGroupMemberships", {Handle, Records}, Message, {}, WebResult);
}

void Proxy::UpdatePRT_ContactGroups(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                    rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("UpdatePRT_ContactGroups", {Handle, Records}, Message, {}, WebResult);
}

void Proxy::UpdatePRT_EventKinds(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                                 rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("UpdatePRT_EventKinds", {Handle, Records}, Message, {}, WebResult);
}

void Proxy::UpdatePRT_Events(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                             rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("UpdatePRT_Events", {Handle, Records}, Message, {}, WebResult);
}

void Proxy::UpdatePRT_Sessions(std::string_view Handle, const TPortalObjectList& Records, std::string& Message,
                               rt::ComPtr<IResult_AddUpdateList>& WebResult) {
  Run("UpdatePRT_Sessions", {Handle, Records}, Message, {}, WebResult);
}

// The verdict is in SessionIsValid; the message is a separate output and should not be used in its
// place.
void Proxy::ValidateSession(std::string_view Handle, std::string& Message, bool& SessionIsValid) {
  Run("ValidateSession", {Handle}, Message, {&SessionIsValid});
}

}  // namespace quenor::portal
