/*
 * Builds the description of each portal operation once and finds it again by name. Small helpers
 * describe one input, one output or one result; Op joins them into a row, and three wrappers set
 * the fields that few rows need. The EPM rows are not written out one by one but generated from a
 * table of kinds, then appended to the hand-written ones. PortalOperations owns the finished
 * vector, and PortalOperation keeps an index of pointers and name views into it, so the rows must
 * not change or move once built.
 */
#include "portal/PortalOperationTable.h"

#include <stdexcept>
#include <unordered_map>

#include "portal/EpmResults.h"
#include "portal/FinClasses.h"
#include "portal/PrtResults.h"

namespace quenor::portal {
namespace {

// The null check comes first, so an empty pointer gives false without being asked for an
// interface. Record and Records store this function's address as the row's Accepts test.
template <class I>
bool Offers(const rt::ComPtr<IPortalObject>& Item) {
  return Item && Item.template As<I>();
}

// Naming only the element leaves the kind at its default, Text, and the record fields empty or
// null.
TPortalInput Text(std::string_view Name) { return {Name}; }
TPortalInput Date(std::string_view Name) { return {Name, TPortalValue::DateTime}; }
TPortalInput Flag(std::string_view Name) { return {Name, TPortalValue::Flag}; }
// The items of a string list are plain texts, so the wire type is a fixed name and there is
// neither an item class nor an Accepts test.
TPortalInput Strings(std::string_view Name) { return {Name, TPortalValue::Strings, "_StringList"}; }

template <class T, class I>
TPortalInput Record(std::string_view Name) {
  // The wire type is worked out now, while the class is stored as a function to call later. The
  // row holds only a view of the wire type, so the text behind it must live as long as the rows.
  return {Name, TPortalValue::Record, ws::WireTypeOf<T>(), &ws::ClassOf<T>, &Offers<I>};
}

// Differs from Record in the kind alone: class, wire type and test then apply to each item of the
// list instead of to one object.
template <class T, class I>
TPortalInput Records(std::string_view Name) {
  return {Name, TPortalValue::Records, ws::WireTypeOf<T>(), &ws::ClassOf<T>, &Offers<I>};
}

// The kind defaults to Text here too, so flags need FlagOut.
TPortalOutput TextOut(std::string_view Name) { return {Name}; }
TPortalOutput FlagOut(std::string_view Name) { return {Name, TPortalValue::Flag}; }

// Carries the result part of a row from the helpers below into Op, which spreads it over the four
// result fields of TPortalOperation.
struct TResultRow {
  std::string_view Element;
  TPortalRead Read = TPortalRead::None;
  ws::TSerializableClass (*Class)() = nullptr;
  // Filled by ByType only; for the other two helpers it stays null.
  ws::TSerializableClass (*Base)() = nullptr;
};

// For operations that return no object: the element stays empty and Read stays None, so their
// answer is the message and any plain outputs.
TResultRow NoResult() { return {}; }

// The result class is fixed by the row, so no base is needed. T must be the class behind the
// interface that the client method of the same name hands out.
template <class T>
TResultRow InPlace(std::string_view Element) {
  return {Element, TPortalRead::InPlace, &ws::ClassOf<T>};
}

// The reader is given the class T shares its fields with, so that every result of that line is taken;
// a reply naming none of them gets a T.
template <class T>
TResultRow ByType(std::string_view Element) {
  // T must declare a type named inherited. For SetPassword, T is TPRT_Result, so the fallback
  // class is TPRT_Result and the base is TPRT_Result::inherited.
  return {Element, TPortalRead::ByType, &ws::ClassOf<T>, &ws::ClassOf<typename T::inherited>};
}

// The response element and the two flags are left at their defaults here; RespondsUnder, CloudOnly
// and MessageOnly change them on the finished row.
TPortalOperation Op(std::string_view Name, std::vector<TPortalInput> Inputs, std::vector<TPortalOutput> Outputs,
                    TResultRow Result) {
  // The name is copied into the row because EpmName passes a temporary string that is gone once
  // the row is added. The result element stays a view, so it must come from a string literal or
  // other lasting text.
  return {.Name = std::string(Name),
          .Inputs = std::move(Inputs),
          .Outputs = std::move(Outputs),
          .ResultElement = Result.Element,
          .Read = Result.Read,
          .ResultClass = Result.Class,
          .ResultBase = Result.Base};
}

// Replaces the default response name. EnableDisableProfile would otherwise be expected to answer
// under EnableDisableProfileResponse. The element is kept as a view, so pass a literal.
TPortalOperation RespondsUnder(std::string_view Element, TPortalOperation Row) {
  Row.ResponseElement = Element;
  return Row;
}

// Takes the row by value and returns the changed copy, so it can be wrapped around Op inside the
// list. Both preferences URL operations use it.
TPortalOperation CloudOnly(TPortalOperation Row) {
  Row.CloudOnly = true;
  return Row;
}

// Belongs with rows that have no outputs and no result, whose client methods call RunForMessage
// and return a string.
TPortalOperation MessageOnly(TPortalOperation Row) {
  Row.MessageAsResult = true;
  return Row;
}

// The board-production kinds: each has an add, an update, a delete and a query of its own.
struct TEpmKind {
  // The part of the operation name after "EPM_". AddEpmRows also compares it with literals to
  // place two extra rows.
  std::string_view Plural;
  // The record list shared by the add and the update of this kind.
  TPortalInput Records;
  // The result of this kind's query only; adds, updates and deletes use result classes common to
  // all kinds.
  TResultRow Query;
};

// The record class, its interface and the query result are matched by hand in the table below, so
// a new kind needs all three to belong together.
template <class T, class I, class Query>
TEpmKind Kind(std::string_view Plural) {
  return {Plural, Records<T, I>("Records"), InPlace<Query>("WebResult")};
}

// The order is part of the table: each group of generated rows follows it. It is sorted without
// regard to letter case, which is why Tests precedes TestStages; a case-sensitive sort would put
// the capital S first. The entries are made by function calls during static initialisation, so the
// rows must not be requested from another file's static initialiser, which could run before this
// array is filled.
const TEpmKind EpmKinds[] = {
    Kind<TEPM_AssemblyBatch, IEPM_AssemblyBatch, TResult_GetEPM_AssemblyBatches>("AssemblyBatches"),
    Kind<TEPM_BoardKind, IEPM_BoardKind, TResult_GetEPM_BoardKinds>("BoardKinds"),
    Kind<TEPM_Board, IEPM_Board, TResult_GetEPM_Boards>("Boards"),
    Kind<TEPM_ConfigurationInstruction, IEPM_ConfigurationInstruction, TResult_GetEPM_ConfigurationInstructions>(
        "ConfigurationInstructions"),
    Kind<TEPM_OwnershipCertificate, IEPM_OwnershipCertificate, TResult_GetEPM_OwnershipCertificates>(
        "OwnershipCertificates"),
    Kind<TEPM_ProductionSite, IEPM_ProductionSite, TResult_GetEPM_ProductionSites>("ProductionSites"),
    Kind<TEPM_ProductionStation, IEPM_ProductionStation, TResult_GetEPM_ProductionStations>("ProductionStations"),
    Kind<TEPM_StationConfiguration, IEPM_StationConfiguration, TResult_GetEPM_StationConfigurations>(
        "StationConfigurations"),
    Kind<TEPM_TestElement, IEPM_TestElement, TResult_GetEPM_TestElements>("TestElements"),
    Kind<TEPM_TestEquipmentClass, IEPM_TestEquipmentClass, TResult_GetEPM_TestEquipmentClasses>("TestEquipmentClasses"),
    Kind<TEPM_TestEquipmentUsage, IEPM_TestEquipmentUsage, TResult_GetEPM_TestEquipmentUsages>("TestEquipmentUsages"),
    Kind<TEPM_TestInstruction, IEPM_TestInstruction, TResult_GetEPM_TestInstructions>("TestInstructions"),
    Kind<TEPM_TestResult, IEPM_TestResult, TResult_GetEPM_TestResults>("TestResults"),
    Kind<TEPM_Test, IEPM_Test, TResult_GetEPM_Tests>("Tests"),
    Kind<TEPM_TestStage, IEPM_TestStage, TResult_GetEPM_TestStages>("TestStages"),
};

// "Add" and the kind Boards give "AddEPM_Boards", which must equal the SOAP action letter for
// letter.
std::string EpmName(std::string_view Verb, const TEpmKind& Kind) {
  return std::string(Verb) + "EPM_" + std::string(Kind.Plural);
}

// Adds and updates send and return the same things, so one loop serves both and only the verb
// differs. Each call appends one row per kind, from AssemblyBatches to TestStages.
void AddRecordWrites(std::vector<TPortalOperation>& Rows, std::string_view Verb) {
  for (const auto& kind : EpmKinds)
    Rows.push_back(
        Op(EpmName(Verb, kind), {Text("Handle"), kind.Records}, {}, InPlace<TResult_AddUpdateList>("WebResult")));
}

// The service's order: adds, deletes, queries (by name, letter case aside), registrations, updates.
void AddEpmRows(std::vector<TPortalOperation>& Rows) {
  AddRecordWrites(Rows, "Add");
  // Stands between the adds and the deletes, and takes the GUIDs of an existing board and contact
  // as texts instead of a record.
  Rows.push_back(Op("CreateOwnershipCertificateForBoard", {Text("Handle"), Text("BoardGUID"), Text("ContactGUID")}, {},
                    InPlace<TResult_AddUpdate>("MethodResult")));
  // A delete sends GUIDs as one text, so it needs nothing from the kind but its name.
  for (const auto& kind : EpmKinds)
    Rows.push_back(Op(EpmName("Delete", kind), {Text("Handle"), Text("GUIDs")}, {},
                      InPlace<TResult_DeleteRecords>("MethodResult")));
  for (const auto& kind : EpmKinds) {
    Rows.push_back(Op(EpmName("Get", kind), {Text("Handle"), Date("LastExecuted"), Text("Filter")}, {}, kind.Query));
    // GetEPM_BoardDetails sorts after GetEPM_AssemblyBatches and before GetEPM_BoardKinds, so it
    // is slipped in here. If this plural were renamed in the table, the comparison would fail
    // quietly and the row would be lost.
    if (kind.Plural == "AssemblyBatches")
      Rows.push_back(Op("GetEPM_BoardDetails", {Text("Handle"), Text("UniqueIds")}, {},
                        InPlace<TEPM_BoardDetails>("BoardDetails")));
    // The same device: ClassInfo falls between Boards and ConfigurationInstructions.
    if (kind.Plural == "Boards")
      Rows.push_back(Op("GetEPM_ClassInfo", {Text("Handle"), Text("ObjectsTypesFilter")}, {},
                        InPlace<TEPM_ClassInfo>("ClassInfo")));
  }
  // Registrations send a single record, not a list, and so return a single add/update result under
  // MethodResult.
  Rows.push_back(Op("RegisterBoard", {Text("Handle"), Record<TEPM_Board, IEPM_Board>("Board")}, {},
                    InPlace<TResult_AddUpdate>("MethodResult")));
  Rows.push_back(Op("RegisterTestResult", {Text("Handle"), Record<TEPM_TestResult, IEPM_TestResult>("TestResult")}, {},
                    InPlace<TResult_AddUpdate>("MethodResult")));
  // Must come last to keep the updates at the end of the EPM group.
  AddRecordWrites(Rows, "Update");
}

// Inputs are listed in the order in which the client method of the same name passes its arguments,
// and outputs in the order of its pointers. Neither side names the values it passes, so a change
// of order here has to be made in the method as well. For example, GetSSUser lists Handle and
// UserName, then the flag UserFound.
std::vector<TPortalOperation> MakeRows() {
  std::vector<TPortalOperation> rows{
      Op("ResetPassword", {Text("Username"), Text("SpaceId")}, {}, InPlace<TPRT_ResetPasswordResult>("ResetResult")),
      Op("SetPassword", {Text("Handle"), Text("UserName"), Text("NewPassword")}, {},
         ByType<TPRT_Result>("SetPasswordResult")),
      Op("AddFIN_ExchangeRates", {Text("Handle"), Records<TFIN_ExchangeRate, IFIN_ExchangeRate>("Records")}, {},
         InPlace<TResult_AddUpdateList>("WebResult")),
      Op("DeleteFIN_ExchangeRates", {Text("Handle"), Text("GUIDs")}, {},
         InPlace<TResult_DeleteRecords>("MethodResult")),
      Op("GetFIN_ClassInfo", {Text("Handle"), Text("ObjectsTypesFilter")}, {}, InPlace<TFIN_ClassInfo>("ClassInfo")),
      Op("GetFIN_ExchangeRates", {Text("Handle"), Date("LastExecuted"), Text("Filter")}, {},
         InPlace<TResult_GetFIN_ExchangeRates>("WebResult")),
      Op("GetLatestFIN_ExchangeRates", {Text("Handle")}, {}, InPlace<TResult_GetFIN_ExchangeRates>("WebResult")),
      Op("UpdateFIN_ExchangeRates", {Text("Handle"), Records<TFIN_ExchangeRate, IFIN_ExchangeRate>("Records")}, {},
         InPlace<TResult_AddUpdateList>("WebResult")),
      Op("AddAccounts", {Text("Handle"), Records<TPRT_Account, IPRT_Account>("Records")}, {},
         InPlace<TResult_AddUpdateList>("WebResult")),
      Op("AddQuenorPortalEvent", {Text("Handle"), Text("PortalEventType")}, {FlagOut("PortalEventAdded")}, NoResult()),
      Op("AddAttachment", {Text("Handle"), Record<TPRT_Attachment, IPRT_Attachment>("Attachment")}, {},
         InPlace<TResult_AddUpdate>("MethodResult")),
      Op("AddContactReferrals",
         {Text("Handle"), Record<TPRT_ContactDetailsBrief, IPRT_ContactDetailsBrief>("Referrer"),
          Records<TPRT_ContactDetailsBrief, IPRT_ContactDetailsBrief>("Targets"), Text("Source"), Text("Description")},
         {}, ByType<TPRT_Result>("WebResult")),
      Op("AddContacts", {Text("Handle"), Records<TPRT_Contact, IPRT_Contact>("Records")}, {},
         InPlace<TResult_AddUpdateList>("WebResult")),
      Op("AddPortalSession", {Text("Handle"), Record<TPRT_Session, IPRT_Session>("PortalSession")}, {},
         InPlace<TResult_AddUpdate>("MethodResult")),
      Op("AddPRT_Attachments", {Text("Handle"), Records<TPRT_Attachment, IPRT_Attachment>("Records")}, {},
         InPlace<TResult_AddUpdateList>("WebResult")),
      Op("AddPRT_Cases_UseDefaultAssignmentRule", {Text("Handle"), Records<TPRT_Case, IPRT_Case>("Records")}, {},
         InPlace<TResult_AddUpdateList>("WebResult")),
      Op("AddPRT_ContactGroupMemberships",
         {Text("Handle"), Records<TPRT_ContactGroupMembership, IPRT_ContactGroupMembership>("Records")}, {},
         InPlace<TResult_AddUpdateList>("WebResult")),
      Op("AddPRT_ContactGroups", {Text("Handle"), Records<TPRT_ContactGroup, IPRT_ContactGroup>("Records")}, {},
         InPlace<TResult_AddUpdateList>("WebResult")),
      Op("AddPRT_EventKinds", {Text("Handle"), Records<TPRT_EventKind, IPRT_EventKind>("Records")}, {},
         InPlace<TResult_AddUpdateList>("WebResult")),
      Op("AddPRT_Events", {Text("Handle"), Records<TPRT_Event, IPRT_Event>("Records")}, {},
         InPlace<TResult_AddUpdateList>("WebResult")),
      Op("AddPRT_Sessions", {Text("Handle"), Records<TPRT_Session, IPRT_Session>("Records")}, {},
         InPlace<TResult_AddUpdateList>("WebResult")),
      Op("AddSSUsers", {Text("Handle"), Records<TPRT_SelfServiceUser, IPRT_SelfServiceUser>("Records")}, {},
         InPlace<TResult_AddUpdateList>("WebResult")),
      Op("CreateNewAccountContact",
         {Record<TPRT_Account, IPRT_Account>("Account"), Record<TPRT_Contact, IPRT_Contact>("Contact")}, {},
         ByType<TResult_CreateAccountContact>("WebResult")),
      Op("CreateNewAccountContactAuthenticatedUser",
         {Record<TPRT_Account, IPRT_Account>("Account"), Record<TPRT_Contact, IPRT_Contact>("Contact")}, {},
         InPlace<TResult_CreateAccountContactAuthenticatedUser>("WebResult")),
      Op("CreateNewAccountContactSSUser",
         {Record<TPRT_Account, IPRT_Account>("Account"), Record<TPRT_Contact, IPRT_Contact>("Contact")}, {},
         InPlace<TResult_CreateAccountContactSSUser>("WebResult")),
      Op("DeletePRT_Attachments", {Text("Handle"), Text("GUIDs")}, {}, InPlace<TResult_DeleteRecords>("MethodResult")),
      Op("DeletePRT_ContactGroupMemberships", {Text("Handle"), Text("GUIDs")}, {},
         InPlace<TResult_DeleteRecords>("MethodResult")),
      Op("DeletePRT_ContactGroups", {Text("Handle"), Text("GUIDs")}, {},
         InPlace<TResult_DeleteRecords>("MethodResult")),
      Op("DeletePRT_EventKinds", {Text("Handle"), Text("GUIDs")}, {}, InPlace<TResult_DeleteRecords>("MethodResult")),
      Op("DeletePRT_Events", {Text("Handle"), Text("GUIDs")}, {}, InPlace<TResult_DeleteRecords>("MethodResult")),
      Op("DeletePRT_Sessions", {Text("Handle"), Text("GUIDs")}, {}, InPlace<TResult_DeleteRecords>("MethodResult")),
      Op("DeleteRecords", {Text("Handle"), Text("GUIDs")}, {}, InPlace<TResult_DeleteRecords>("MethodResult")),
      Op("EnableAuthenticatedUserForContactGUID", {Text("ContactGUID")}, {},
         InPlace<TResult_AddUpdate>("Result_EnableAuthenticatedUser")),
      RespondsUnder("_x0020_EnableDisableProfileResponce",
                    Op("EnableDisableProfile", {Text("Handle"), Text("ContactGUID"), Flag("Enabled")}, {},
                       ByType<TPRT_Result>("WebResult"))),
      Op("EnableSSUserForContactGUID", {Text("ContactGUID")}, {}, InPlace<TResult_AddUpdate>("Result_EnableSSUser")),
      Op("GetAccountDetails", {Text("Handle"), Text("Filter")}, {}, InPlace<TResult_AccountDetails>("AccountDetails")),
      Op("GetAttachmentBody", {Text("Handle"), Text("GUID")}, {}, InPlace<TResult_GetAttachmentBody>("MethodResult")),
      Op("GetAuthenticatedUser", {Text("Handle"), Text("UserName")}, {FlagOut("UserFound")},
         InPlace<TPRT_User>("AuthenticatedUser")),
      Op("GetBasicUserDetails", {Text("ContactGUID"), Text("SecurityKey")},
         {TextOut("FirstName"), TextOut("LastName"), TextOut("Email"), TextOut("Phone"), TextOut("CompanyName")},
         ByType<TPRT_Result>("WebResult")),
      Op("GetContactReferral", {Text("Handle"), Text("ReferralID")}, {}, InPlace<TResult_ContactReferral>("WebResult")),
      Op("GetCurrencyDetails", {Text("Handle"), Text("Filter")}, {},
         InPlace<TResult_CurrencyDetails>("CurrencyDetails")),
      Op("GetLocationInformation", {Text("IPAddress")},
         {TextOut("CountryName"), TextOut("CountryCode"), TextOut("TimezoneOffset")}, NoResult()),
      Op("GetOpportunityDetails", {Text("Handle"), Text("Filter")}, {},
         InPlace<TResult_OpportunityDetails>("OpportunityDetails")),
      Op("GetPRT_Attachments", {Text("Handle"), Date("LastExecuted"), Text("Filter")}, {},
         InPlace<TResult_GetPRT_Attachments>("WebResult")),
      Op("GetPRT_Cases", {Text("Handle"), Date("LastExecuted"), Text("Filter")}, {},
         InPlace<TResult_GetPRT_Cases>("WebResult")),
      Op("GetPRT_ClassInfo", {Text("Handle"), Text("ObjectsTypesFilter")}, {}, InPlace<TPRT_ClassInfo>("ClassInfo")),
      Op("GetPRT_ContactDetails", {Text("Handle"), Text("Filter")}, {},
         InPlace<TResult_ContactDetails>("ContactDetails")),
      Op("GetPRT_ContactDetails_Ordered", {Text("Handle"), Text("Filter"), Text("OrderByField")}, {},
         InPlace<TResult_ContactDetails>("ContactDetails")),
      Op("GetPRT_ContactGroupMemberships", {Text("Handle"), Date("LastExecuted"), Text("Filter")}, {},
         InPlace<TResult_GetPRT_ContactGroupMemberships>("WebResult")),
      Op("GetPRT_ContactGroups", {Text("Handle"), Date("LastExecuted"), Text("Filter")}, {},
         InPlace<TResult_GetPRT_ContactGroups>("WebResult")),
      Op("GetPRT_Contacts", {Text("Handle"), Date("LastExecuted"), Text("Filter")}, {},
         InPlace<TResult_GetPRT_Contacts>("WebResult")),
      Op("GetPRT_EventKinds", {Text("Handle"), Date("LastExecuted"), Text("Filter")}, {},
         InPlace<TResult_GetPRT_EventKinds>("WebResult")),
      Op("GetPRT_Events", {Text("Handle"), Date("LastExecuted"), Text("Filter")}, {},
         InPlace<TResult_GetPRT_Events>("WebResult")),
      CloudOnly(Op("GetPRT_PreferencesURLForDownload", {Text("Handle"), Text("HardwareIdentifier")},
                   {TextOut("PreferencesURL"), FlagOut("IdentifierMatches")}, NoResult())),
      CloudOnly(Op("GetPRT_PreferencesURLForUpload", {Text("Handle"), Text("HardwareIdentifier")},
                   {TextOut("PreferencesURL"), FlagOut("IdentifierMatches")}, NoResult())),
      Op("GetPRT_Sessions", {Text("Handle"), Date("LastExecuted"), Text("Filter")}, {},
         InPlace<TResult_GetPRT_Sessions>("WebResult")),
      Op("GetSSUser", {Text("Handle"), Text("UserName")}, {FlagOut("UserFound")},
         InPlace<TPRT_SelfServiceUser>("SelfServiceUser")),
      Op("GetUserNameForContact", {Text("ContactGUID")}, {TextOut("UserName")}, NoResult()),
      Op("QueryApplicationInstanceOwnerAccountID", {Text("Handle"), Text("AppInstanceID")}, {},
         InPlace<TResult_AppOwnerAccountId>("WebResult")),
      Op("QueryApplicationInstances", {Text("Handle")}, {}, InPlace<TResult_QueryAppInstances>("WebResult")),
      Op("RefreshPRT_Contacts", {Text("Handle"), Date("LastExecuted")}, {},
         InPlace<TResult_GetPRT_Contacts>("WebResult")),
      Op("RegisterApplicationInstance",
         {Text("Handle"), Text("AppInstanceID"), Text("AppName"), Text("URL"), Text("Description"), Text("Parameters")},
         {}, ByType<TPRT_Result>("WebResult")),
      Op("RegisterSupportCallRequest",
         {Text("ContactGUID"), Text("FirstName"), Text("LastName"), Text("CompanyName"), Text("Phone"), Text("Country"),
          Text("Comment")},
         {}, ByType<TPRT_Result>("WebResult")),
      MessageOnly(Op("RemovePRT_Contact", {Text("Handle"), Text("ContactGUID")}, {}, NoResult())),
      MessageOnly(Op("RemovePRT_ContactGroup", {Text("Handle"), Text("GroupGUID")}, {}, NoResult())),
      MessageOnly(Op("StoreTranslatedControls", {Text("Language"), Strings("TranslatedControls")}, {}, NoResult())),
      Op("UnregisterApplicationInstance", {Text("Handle"), Text("AppInstanceID")}, {},
         ByType<TPRT_Result>("WebResult")),
      Op("UpdateAccount", {Text("Handle"), Records<TPRT_Account, IPRT_Account>("Records")}, {},
         InPlace<TResult_AddUpdateList>("WebResult")),
      Op("UpdateAttachment", {Text("Handle"), Record<TPRT_Attachment, IPRT_Attachment>("Attachment")}, {},
         InPlace<TResult_AddUpdate>("MethodResult")),
      Op("UpdateObjectOwnership", {Text("Handle"), Text("NewOwnerGUID"), Records<TPRT_Object, IPRT_Object>("Records")},
         {}, ByType<TPRT_Result>("WebResult")),
      Op("UpdatePRT_Attachments", {Text("Handle"), Records<TPRT_Attachment, IPRT_Attachment>("Records")}, {},
         InPlace<TResult_AddUpdateList>("WebResult")),
      Op("UpdatePRT_Contact", {Text("Handle"), Records<TPRT_Contact, IPRT_Contact>("Records")}, {},
         InPlace<TResult_AddUpdateList>("WebResult")),
      Op("UpdatePRT_ContactGroupMemberships",
         {Text("Handle"), Records<TPRT_ContactGroupMembership, IPRT_ContactGroupMembership>("Records")}, {},
         InPlace<TResult_AddUpdateList>("WebResult")),
      Op("UpdatePRT_ContactGroups", {Text("Handle"), Records<TPRT_ContactGroup, IPRT_ContactGroup>("Records")}, {},
         InPlace<TResult_AddUpdateList>("WebResult")),
      Op("UpdatePRT_EventKinds", {Text("Handle"), Records<TPRT_EventKind, IPRT_EventKind>("Records")}, {},
         InPlace<TResult_AddUpdateList>("WebResult")),
      Op("UpdatePRT_Events", {Text("Handle"), Records<TPRT_Event, IPRT_Event>("Records")}, {},
         InPlace<TResult_AddUpdateList>("WebResult")),
      Op("UpdatePRT_Sessions", {Text("Handle"), Records<TPRT_Session, IPRT_Session>("Records")}, {},
         InPlace<TResult_AddUpdateList>("WebResult")),
      Op("ValidateSession", {Text("Handle")}, {FlagOut("SessionIsValid")}, NoResult()),
  };
  // Appending after the hand-written rows keeps EPM as the last group.
  AddEpmRows(rows);
  return rows;
}

}  // namespace

// Made on the first call and constant from then on. The language makes this initialisation
// thread-safe, and the elements keep their addresses, which the index below depends on.
const std::vector<TPortalOperation>& PortalOperations() {
  static const std::vector<TPortalOperation> rows = MakeRows();
  return rows;
}

const TPortalOperation& PortalOperation(std::string_view Name) {
  // The index is also built once, on the first lookup. Building it calls PortalOperations, so the
  // vector is complete before the index and is destroyed after it.
  static const auto byName = [] {
    std::unordered_map<std::string_view, const TPortalOperation*> rows;
    // The loop must go by reference: key and pointer refer to the row inside the vector, and a
    // copy would leave both dangling. If two rows had the same name, emplace would keep the first.
    for (const auto& row : PortalOperations()) rows.emplace(row.Name, &row);
    return rows;
  }();
  // The match is exact, letter case included.
  const auto found = byName.find(Name);
  // The names are literals in the client's methods, so an unknown one is a programming mistake and
  // is raised as a logic_error.
  if (found == byName.end()) throw std::logic_error("No portal operation " + std::string(Name));
  return *found->second;
}

}  // namespace quenor::portal
