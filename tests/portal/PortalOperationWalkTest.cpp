// Every operation of the client against the loopback portal, its arguments and the portal's reply both
// made from its row: the request must carry what the row sends, and what the row reads must come back.
#include <deque>
#include <functional>
#include <set>
#include <tuple>
#include <utility>

#include "portal/PortalOperationTable.h"
#include "portal/PortalRegistry.h"
#include "tests/portal/FakePortal.h"
#include "tests/portal/PortalSamples.h"
#include "webservices/xml/XMLElement.h"

namespace quenor::portal::test {
namespace {

using Proxy = TQuenorPortalServiceSoapIntf;

// What one walk call gave its operation and where the operation put what it read.
struct WalkCall {
  // A reference, so the row has to outlive the call; the walk makes one WalkCall per row inside
  // its loop.
  const TPortalOperation& Row;
  // Text outputs in parameter order, so a message parameter comes before the row's own texts.
  std::vector<std::string> Texts = {};
  // Kept apart from Texts, so ExpectReadBack counts through the two lists separately.
  std::vector<bool> Flags = {};
  // Set when the method has a result parameter, even if that came back null. Result alone could
  // not tell a missing parameter from a null result.
  bool HasResult = false;
  rt::ComPtr<IPortalObject> Result = {};
  // Filled only for methods that return something, which Entry decides from the return type.
  std::string Returned = {};
};

// The argument of a parameter of type T at position Index, filled from the row's input there. Outputs
// hand what they received to the call afterwards (Collect runs in parameter order).
template <class T>
struct Arg;

// The text names its own input: an input called Filter is sent as "v-Filter". ExpectRequest builds
// the same text, so two swapped arguments show up. Reading Row.Inputs[index] needs the row's
// inputs to stand in the same order as the method's first parameters.
template <>
struct Arg<std::string_view> {
  Arg(WalkCall& call, std::size_t index) : value("v-" + std::string(call.Row.Inputs[index].Name)) {}
  void Collect(WalkCall&) {}
  // The view is made here and not in the constructor, because the Arg is moved into a tuple first
  // and a view of a short string would not survive that. It stays valid as long as the Arg does.
  std::string_view Get() { return value; }
  std::string value;
};

// The value is not taken from the row: each date is SampleDate, which ExpectRequest looks for as
// SampleDateText. It must not be 0, since a zero date can be left out of the request and the
// number of elements would no longer match.
template <>
struct Arg<TDateTime> {
  Arg(WalkCall&, std::size_t) {}
  void Collect(WalkCall&) {}
  TDateTime Get() { return SampleDate; }
};

// Sent as true, the text ExpectRequest expects for a flag.
template <>
struct Arg<bool> {
  Arg(WalkCall&, std::size_t) {}
  void Collect(WalkCall&) {}
  bool Get() { return true; }
};

// Two different strings, so that ExpectRequest can check the count and, by looking at the second,
// the order.
template <>
struct Arg<const std::vector<std::string>&> {
  Arg(WalkCall&, std::size_t) {}
  void Collect(WalkCall&) {}
  const std::vector<std::string>& Get() { return value; }
  std::vector<std::string> value{"first", "second"};
};

// The list holds one object of the class the row gives for this input. That class must be the one
// the operation accepts, as a record of another kind can be refused before anything is sent.
// ExpectRequest expects exactly one child.
template <>
struct Arg<const TPortalObjectList&> {
  Arg(WalkCall& call, std::size_t index)
      : value{ws::AdoptInterface<IPortalObject>(call.Row.Inputs[index].ItemClass()->Create())} {}
  void Collect(WalkCall&) {}
  const TPortalObjectList& Get() { return value; }
  TPortalObjectList value;
};

// Covers a single record of whatever interface the method declares. The const in the parameter
// type marks it as an input; the same pointer without const is a result and goes to the last
// specialisation.
template <class I>
struct Arg<const rt::ComPtr<I>&> {
  Arg(WalkCall& call, std::size_t index)
      : value(ws::AdoptInterface<I>(call.Row.Inputs[index].ItemClass()->Create())) {}
  void Collect(WalkCall&) {}
  const rt::ComPtr<I>& Get() { return value; }
  rt::ComPtr<I> value;
};

// Serves the message and the row's text outputs alike. The start value differs from what ReplyOf
// sends, so an output the operation did not write fails the comparison.
template <>
struct Arg<std::string&> {
  // The index is left unused on purpose: outputs come after the inputs, so it would point past the
  // end of Row.Inputs.
  Arg(WalkCall&, std::size_t) {}
  void Collect(WalkCall& call) { call.Texts.push_back(value); }
  std::string& Get() { return value; }
  std::string value = "before";
};

// Starts as false while ReplyOf sends true, so a flag that was not read is noticed.
template <>
struct Arg<bool&> {
  Arg(WalkCall&, std::size_t) {}
  void Collect(WalkCall& call) { call.Flags.push_back(value); }
  bool& Get() { return value; }
  bool value = false;
};

template <class I>
struct Arg<rt::ComPtr<I>&> {
  Arg(WalkCall&, std::size_t) {}
  // The result is stored under the base interface, which lets one field hold the result of any
  // operation. ExpectReadBack finds the real class through GetClassName.
  void Collect(WalkCall& call) {
    call.HasResult = true;
    call.Result = value;
  }
  rt::ComPtr<I>& Get() { return value; }
  rt::ComPtr<I> value;
};

using Invoker = std::function<void(Proxy&, WalkCall&)>;

// Calls Method with arguments made from the call's row.
template <class R, class... A>
Invoker Entry(R (Proxy::*Method)(A...)) {
  // The method pointer is captured by value because the returned function is kept in the map long
  // after Entry has ended.
  return [Method](Proxy& proxy, WalkCall& call) {
    // Pairs each parameter type in A with its position in I. For a method with parameters
    // (string_view, string&), Arg 0 makes an input from Row.Inputs[0] and Arg 1 an output that
    // ignores its index. Collect runs after the call and from left to right, which gives Texts and
    // Flags their order; if the method throws, nothing is collected.
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      // The tuple keeps the arguments alive until they have been collected, as Get hands out
      // references and views into them.
      std::tuple<Arg<A>...> args{Arg<A>(call, I)...};
      // The result of a void call cannot be assigned, so the two kinds of method need separate
      // branches, chosen at compile time.
      if constexpr (std::is_void_v<R>)
        (proxy.*Method)(std::get<I>(args).Get()...);
      else
        call.Returned = (proxy.*Method)(std::get<I>(args).Get()...);
      (std::get<I>(args).Collect(call), ...);
    }(std::index_sequence_for<A...>{});
  };
}

// Links the name in a row to the method it stands for. A new operation needs an entry here as well
// as a row: the walk fails on a row without an entry and, at its end, on an entry without a row.
// Argument types are deduced from the method, so a changed signature needs no edit here unless it
// brings a parameter type that has no Arg.
const std::map<std::string, Invoker>& Methods() {
  // Built once, on first use. If a name were listed twice, the map would keep only the first
  // entry.
  static const std::map<std::string, Invoker> methods{
    {"ResetPassword", Entry(&Proxy::ResetPassword)},
    {"SetPassword", Entry(&Proxy::SetPassword)},
    {"AddFIN_ExchangeRates", Entry(&Proxy::AddFIN_ExchangeRates)},
    {"DeleteFIN_ExchangeRates", Entry(&Proxy::DeleteFIN_ExchangeRates)},
    {"GetFIN_ClassInfo", Entry(&Proxy::GetFIN_ClassInfo)},
    {"GetFIN_ExchangeRates", Entry(&Proxy::GetFIN_ExchangeRates)},
    {"GetLatestFIN_ExchangeRates", Entry(&Proxy::GetLatestFIN_ExchangeRates)},
    {"UpdateFIN_ExchangeRates", Entry(&Proxy::UpdateFIN_ExchangeRates)},
    {"AddAccounts", Entry(&Proxy::AddAccounts)},
    {"AddQuenorPortalEvent", Entry(&Proxy::AddQuenorPortalEvent)},
    {"AddAttachment", Entry(&Proxy::AddAttachment)},
    {"AddContactReferrals", Entry(&Proxy::AddContactReferrals)},
    {"AddContacts", Entry(&Proxy::AddContacts)},
    {"AddPortalSession", Entry(&Proxy::AddPortalSession)},
    {"AddPRT_Attachments", Entry(&Proxy::AddPRT_Attachments)},
    {"AddPRT_Cases_UseDefaultAssignmentRule", Entry(&Proxy::AddPRT_Cases_UseDefaultAssignmentRule)},
    {"AddPRT_ContactGroupMemberships", Entry(&Proxy::AddPRT_ContactGroupMemberships)},
    {"AddPRT_ContactGroups", Entry(&Proxy::AddPRT_ContactGroups)},
    {"AddPRT_EventKinds", Entry(&Proxy::AddPRT_EventKinds)},
    {"AddPRT_Events", Entry(&Proxy::AddPRT_Events)},
    {"AddPRT_Sessions", Entry(&Proxy::AddPRT_Sessions)},
    {"AddSSUsers", Entry(&Proxy::AddSSUsers)},
    {"CreateNewAccountContact", Entry(&Proxy::CreateNewAccountContact)},
    {"CreateNewAccountContactAuthenticatedUser", Entry(&Proxy::CreateNewAccountContactAuthenticatedUser)},
    {"CreateNewAccountContactSSUser", Entry(&Proxy::CreateNewAccountContactSSUser)},
    {"DeletePRT_Attachments", Entry(&Proxy::DeletePRT_Attachments)},
    {"DeletePRT_ContactGroupMemberships", Entry(&Proxy::DeletePRT_ContactGroupMemberships)},
    {"DeletePRT_ContactGroups", Entry(&Proxy::DeletePRT_ContactGroups)},
    {"DeletePRT_EventKinds", Entry(&Proxy::DeletePRT_EventKinds)},
    {"DeletePRT_Events", Entry(&Proxy::DeletePRT_Events)},
    {"DeletePRT_Sessions", Entry(&Proxy::DeletePRT_Sessions)},
    {"DeleteRecords", Entry(&Proxy::DeleteRecords)},
    {"EnableAuthenticatedUserForContactGUID", Entry(&Proxy::EnableAuthenticatedUserForContactGUID)},
    {"EnableDisableProfile", Entry(&Proxy::EnableDisableProfile)},
    {"EnableSSUserForContactGUID", Entry(&Proxy::EnableSSUserForContactGUID)},
    {"GetAccountDetails", Entry(&Proxy::GetAccountDetails)},
    {"GetAttachmentBody", Entry(&Proxy::GetAttachmentBody)},
    {"GetAuthenticatedUser", Entry(&Proxy::GetAuthenticatedUser)},
    {"GetBasicUserDetails", Entry(&Proxy::GetBasicUserDetails)},
    {"GetContactReferral", Entry(&Proxy::GetContactReferral)},
    {"GetCurrencyDetails", Entry(&Proxy::GetCurrencyDetails)},
    {"GetLocationInformation", Entry(&Proxy::GetLocationInformation)},
    {"GetOpportunityDetails", Entry(&Proxy::GetOpportunityDetails)},
    {"GetPRT_Attachments", Entry(&Proxy::GetPRT_Attachments)},
    {"GetPRT_Cases", Entry(&Proxy::GetPRT_Cases)},
    {"GetPRT_ClassInfo", Entry(&Proxy::GetPRT_ClassInfo)},
    {"GetPRT_ContactDetails", Entry(&Proxy::GetPRT_ContactDetails)},
    {"GetPRT_ContactDetails_Ordered", Entry(&Proxy::GetPRT_ContactDetails_Ordered)},
    {"GetPRT_ContactGroupMemberships", Entry(&Proxy::GetPRT_ContactGroupMemberships)},
    {"GetPRT_ContactGroups", Entry(&Proxy::GetPRT_ContactGroups)},
    {"GetPRT_Contacts", Entry(&Proxy::GetPRT_Contacts)},
    {"GetPRT_EventKinds", Entry(&Proxy::GetPRT_EventKinds)},
    {"GetPRT_Events", Entry(&Proxy::GetPRT_Events)},
    {"GetPRT_PreferencesURLForDownload", Entry(&Proxy::GetPRT_PreferencesURLForDownload)},
    {"GetPRT_PreferencesURLForUpload", Entry(&Proxy::GetPRT_PreferencesURLForUpload)},
    {"GetPRT_Sessions", Entry(&Proxy::GetPRT_Sessions)},
    {"GetSSUser", Entry(&Proxy::GetSSUser)},
    {"GetUserNameForContact", Entry(&Proxy::GetUserNameForContact)},
    {"QueryApplicationInstanceOwnerAccountID", Entry(&Proxy::QueryApplicationInstanceOwnerAccountID)},
    {"QueryApplicationInstances", Entry(&Proxy::QueryApplicationInstances)},
    {"RefreshPRT_Contacts", Entry(&Proxy::RefreshPRT_Contacts)},
    {"RegisterApplicationInstance", Entry(&Proxy::RegisterApplicationInstance)},
    {"RegisterSupportCallRequest", Entry(&Proxy::RegisterSupportCallRequest)},
    {"RemovePRT_Contact", Entry(&Proxy::RemovePRT_Contact)},
    {"RemovePRT_ContactGroup", Entry(&Proxy::RemovePRT_ContactGroup)},
    {"StoreTranslatedControls", Entry(&Proxy::StoreTranslatedControls)},
    {"UnregisterApplicationInstance", Entry(&Proxy::UnregisterApplicationInstance)},
    {"UpdateAccount", Entry(&Proxy::UpdateAccount)},
    {"UpdateAttachment", Entry(&Proxy::UpdateAttachment)},
    {"UpdateObjectOwnership", Entry(&Proxy::UpdateObjectOwnership)},
    {"UpdatePRT_Attachments", Entry(&Proxy::UpdatePRT_Attachments)},
    {"UpdatePRT_Contact", Entry(&Proxy::UpdatePRT_Contact)},
    {"UpdatePRT_ContactGroupMemberships", Entry(&Proxy::UpdatePRT_ContactGroupMemberships)},
    {"UpdatePRT_ContactGroups", Entry(&Proxy::UpdatePRT_ContactGroups)},
    {"UpdatePRT_EventKinds", Entry(&Proxy::UpdatePRT_EventKinds)},
    {"UpdatePRT_Events", Entry(&Proxy::UpdatePRT_Events)},
    {"UpdatePRT_Sessions", Entry(&Proxy::UpdatePRT_Sessions)},
    {"ValidateSession", Entry(&Proxy::ValidateSession)},
    {"AddEPM_AssemblyBatches", Entry(&Proxy::AddEPM_AssemblyBatches)},
    {"AddEPM_BoardKinds", Entry(&Proxy::AddEPM_BoardKinds)},
    {"AddEPM_Boards", Entry(&Proxy::AddEPM_Boards)},
    {"AddEPM_ConfigurationInstructions", Entry(&Proxy::AddEPM_ConfigurationInstructions)},
    {"AddEPM_OwnershipCertificates", Entry(&Proxy::AddEPM_OwnershipCertificates)},
    {"AddEPM_ProductionSites", Entry(&Proxy::AddEPM_ProductionSites)},
    {"AddEPM_ProductionStations", Entry(&Proxy::AddEPM_ProductionStations)},
    {"AddEPM_StationConfigurations", Entry(&Proxy::AddEPM_StationConfigurations)},
    {"AddEPM_TestElements", Entry(&Proxy::AddEPM_TestElements)},
    {"AddEPM_TestEquipmentClasses", Entry(&Proxy::AddEPM_TestEquipmentClasses)},
    {"AddEPM_TestEquipmentUsages", Entry(&Proxy::AddEPM_TestEquipmentUsages)},
    {"AddEPM_TestInstructions", Entry(&Proxy::AddEPM_TestInstructions)},
    {"AddEPM_TestResults", Entry(&Proxy::AddEPM_TestResults)},
    {"AddEPM_Tests", Entry(&Proxy::AddEPM_Tests)},
    {"AddEPM_TestStages", Entry(&Proxy::AddEPM_TestStages)},
    {"CreateOwnershipCertificateForBoard", Entry(&Proxy::CreateOwnershipCertificateForBoard)},
    {"DeleteEPM_AssemblyBatches", Entry(&Proxy::DeleteEPM_AssemblyBatches)},
    {"DeleteEPM_BoardKinds", Entry(&Proxy::DeleteEPM_BoardKinds)},
    {"DeleteEPM_Boards", Entry(&Proxy::DeleteEPM_Boards)},
    {"DeleteEPM_ConfigurationInstructions", Entry(&Proxy::DeleteEPM_ConfigurationInstructions)},
    {"DeleteEPM_OwnershipCertificates", Entry(&Proxy::DeleteEPM_OwnershipCertificates)},
    {"DeleteEPM_ProductionSites", Entry(&Proxy::DeleteEPM_ProductionSites)},
    {"DeleteEPM_ProductionStations", Entry(&Proxy::DeleteEPM_ProductionStations)},
    {"DeleteEPM_StationConfigurations", Entry(&Proxy::DeleteEPM_StationConfigurations)},
    {"DeleteEPM_TestElements", Entry(&Proxy::DeleteEPM_TestElements)},
    {"DeleteEPM_TestEquipmentClasses", Entry(&Proxy::DeleteEPM_TestEquipmentClasses)},
    {"DeleteEPM_TestEquipmentUsages", Entry(&Proxy::DeleteEPM_TestEquipmentUsages)},
    {"DeleteEPM_TestInstructions", Entry(&Proxy::DeleteEPM_TestInstructions)},
    {"DeleteEPM_TestResults", Entry(&Proxy::DeleteEPM_TestResults)},
    {"DeleteEPM_Tests", Entry(&Proxy::DeleteEPM_Tests)},
    {"DeleteEPM_TestStages", Entry(&Proxy::DeleteEPM_TestStages)},
    {"GetEPM_AssemblyBatches", Entry(&Proxy::GetEPM_AssemblyBatches)},
    {"GetEPM_BoardDetails", Entry(&Proxy::GetEPM_BoardDetails)},
    {"GetEPM_BoardKinds", Entry(&Proxy::GetEPM_BoardKinds)},
    {"GetEPM_Boards", Entry(&Proxy::GetEPM_Boards)},
    {"GetEPM_ClassInfo", Entry(&Proxy::GetEPM_ClassInfo)},
    {"GetEPM_ConfigurationInstructions", Entry(&Proxy::GetEPM_ConfigurationInstructions)},
    {"GetEPM_OwnershipCertificates", Entry(&Proxy::GetEPM_OwnershipCertificates)},
    {"GetEPM_ProductionSites", Entry(&Proxy::GetEPM_ProductionSites)},
    {"GetEPM_ProductionStations", Entry(&Proxy::GetEPM_ProductionStations)},
    {"GetEPM_StationConfigurations", Entry(&Proxy::GetEPM_StationConfigurations)},
    {"GetEPM_TestElements", Entry(&Proxy::GetEPM_TestElements)},
    {"GetEPM_TestEquipmentClasses", Entry(&Proxy::GetEPM_TestEquipmentClasses)},
    {"GetEPM_TestEquipmentUsages", Entry(&Proxy::GetEPM_TestEquipmentUsages)},
    {"GetEPM_TestInstructions", Entry(&Proxy::GetEPM_TestInstructions)},
    {"GetEPM_TestResults", Entry(&Proxy::GetEPM_TestResults)},
    {"GetEPM_Tests", Entry(&Proxy::GetEPM_Tests)},
    {"GetEPM_TestStages", Entry(&Proxy::GetEPM_TestStages)},
    {"RegisterBoard", Entry(&Proxy::RegisterBoard)},
    {"RegisterTestResult", Entry(&Proxy::RegisterTestResult)},
    {"UpdateEPM_AssemblyBatches", Entry(&Proxy::UpdateEPM_AssemblyBatches)},
    {"UpdateEPM_BoardKinds", Entry(&Proxy::UpdateEPM_BoardKinds)},
    {"UpdateEPM_Boards", Entry(&Proxy::UpdateEPM_Boards)},
    {"UpdateEPM_ConfigurationInstructions", Entry(&Proxy::UpdateEPM_ConfigurationInstructions)},
    {"UpdateEPM_OwnershipCertificates", Entry(&Proxy::UpdateEPM_OwnershipCertificates)},
    {"UpdateEPM_ProductionSites", Entry(&Proxy::UpdateEPM_ProductionSites)},
    {"UpdateEPM_ProductionStations", Entry(&Proxy::UpdateEPM_ProductionStations)},
    {"UpdateEPM_StationConfigurations", Entry(&Proxy::UpdateEPM_StationConfigurations)},
    {"UpdateEPM_TestElements", Entry(&Proxy::UpdateEPM_TestElements)},
    {"UpdateEPM_TestEquipmentClasses", Entry(&Proxy::UpdateEPM_TestEquipmentClasses)},
    {"UpdateEPM_TestEquipmentUsages", Entry(&Proxy::UpdateEPM_TestEquipmentUsages)},
    {"UpdateEPM_TestInstructions", Entry(&Proxy::UpdateEPM_TestInstructions)},
    {"UpdateEPM_TestResults", Entry(&Proxy::UpdateEPM_TestResults)},
    {"UpdateEPM_Tests", Entry(&Proxy::UpdateEPM_Tests)},
    {"UpdateEPM_TestStages", Entry(&Proxy::UpdateEPM_TestStages)},
  };
  return methods;
}

// A row names its response element only if it is irregular. With that field empty, a row called
// SetPassword gives SetPasswordResponse.
std::string ResponseOf(const TPortalOperation& row) {
  return row.ResponseElement.empty() ? row.Name + "Response" : std::string(row.ResponseElement);
}

// The reply the row reads: "Message", the plain outputs, then a filled result.
std::string ReplyOf(const TPortalOperation& row) {
  // Messages start with "m-", outputs with "o-" and inputs with "v-", so a value that ends up in
  // the wrong place is recognisable. The message is sent for each row, whether the method returns
  // it or hands it out through a parameter.
  std::string body = "<Message>m-" + row.Name + "</Message>";
  for (const auto& output : row.Outputs) {
    const std::string name(output.Name);
    // Flags are the only outputs with a value of their own; the rest are sent as text built from
    // their name.
    body += "<" + name + ">" + (output.Kind == TPortalValue::Flag ? "true" : "o-" + name) + "</" + name + ">";
  }
  // ResultClass is a function that may be empty, and an empty one means the operation has no
  // result. ExpectReadBack fills its comparison object from the same FilledFields text.
  if (row.ResultClass) {
    const std::string element(row.ResultElement);
    body += "<" + element + ">" + FilledFields(row.ResultClass()) + "</" + element + ">";
  }
  const std::string response = ResponseOf(row);
  return "<" + response + " xmlns=\"http://portal.quenor.com/\">" + body + "</" + response + ">";
}

// The operation element of a request, parsed.
std::unique_ptr<ws::TXMLElement> OperationOf(const std::string& request, const std::string& name) {
  // Returns the whole envelope and not the operation inside it, so that the tree stays alive while
  // ExpectRequest walks down to the operation again.
  auto envelope = std::make_unique<ws::TXMLElement>();
  // Skips whatever stands before the envelope. If there is no envelope, find returns npos and
  // substr throws std::out_of_range.
  envelope->SetValue(request.substr(request.find("<SOAP-ENV:Envelope")));
  ws::TXMLElement* body = envelope->Children("Body");
  // Null stands for a missing body or operation, so the caller must check before it goes down the
  // tree.
  if (!body || !body->Children(name)) return nullptr;
  return envelope;
}

// Compares a recorded request with its row: the header and the version first, then the inputs one
// by one. A failed ASSERT leaves only this function, so the walk still goes on to ExpectReadBack
// for the same row.
void ExpectRequest(const TPortalOperation& row, const ws::test::RecordedRequest& request) {
  EXPECT_EQ(request.Header("SOAPAction"), row.Name);
  EXPECT_NE(request.Body.find("<APIVersion xmlns=\"http://portal.quenor.com/\">2.0</APIVersion>"), std::string::npos);
  EXPECT_NE(request.Body.find("<" + row.Name + " xmlns=\"http://portal.quenor.com/\">"), std::string::npos);
  auto envelope = OperationOf(request.Body, row.Name);
  ASSERT_TRUE(envelope);
  ws::TXMLElement& operation = *envelope->Children("Body")->Children(row.Name);
  // An exact count catches both a dropped and an extra argument. It is an ASSERT because the loop
  // below reaches the children by index.
  ASSERT_EQ(operation.ChildCount(), static_cast<int>(row.Inputs.size()));
  for (std::size_t i = 0; i < row.Inputs.size(); ++i) {
    const TPortalInput& input = row.Inputs[i];
    ws::TXMLElement& element = operation.ChildrenByIndex(static_cast<int>(i));
    SCOPED_TRACE(std::string(input.Name));
    // Elements are compared by position, so inputs sent in another order than the row's fail even
    // if their values are right.
    EXPECT_EQ(element.ElementName, input.Name);
    switch (input.Kind) {
      case TPortalValue::Text: EXPECT_EQ(element.ElementData(), "v-" + std::string(input.Name)); break;
      case TPortalValue::DateTime: EXPECT_EQ(element.ElementData(), SampleDateText); break;
      case TPortalValue::Flag: EXPECT_EQ(element.ElementData(), "true"); break;
      // The count comes first because the next check reaches for the second child, index 1.
      case TPortalValue::Strings:
        ASSERT_EQ(element.ChildCount(), 2);
        EXPECT_EQ(element.ChildrenByIndex(1).ElementData(), "second");
        break;
      // Only the number of records is checked here, one as made by Arg; their fields are not
      // compared.
      case TPortalValue::Records: EXPECT_EQ(element.ChildCount(), 1); break;
      // It is enough that the record wrote some content; which fields it wrote is not looked at.
      case TPortalValue::Record: EXPECT_GT(element.ChildCount(), 0); break;
    }
  }
}

// Steps through Texts and Flags in the order Collect filled them. For
// GetPRT_PreferencesURLForDownload, Texts holds the message at 0 and the address at 1, and Flags
// the match at 0. Using at() turns an output that the method lacks into an exception instead of a
// read past the end.
void ExpectReadBack(const TPortalOperation& row, const WalkCall& call) {
  std::size_t text = 0;
  // A returned message is not in Texts, so text stays 0 and the row's first text output is found
  // there.
  if (row.MessageAsResult)
    EXPECT_EQ(call.Returned, "m-" + row.Name);
  else
    EXPECT_EQ(call.Texts.at(text++), "m-" + row.Name);
  std::size_t flag = 0;
  for (const auto& output : row.Outputs) {
    if (output.Kind == TPortalValue::Flag)
      EXPECT_TRUE(call.Flags.at(flag++)) << output.Name;
    else
      EXPECT_EQ(call.Texts.at(text++), "o-" + std::string(output.Name));
  }
  // The method's signature and the row must agree on whether there is a result. Only then does an
  // empty ResultClass mean that there is nothing left to compare.
  ASSERT_EQ(call.HasResult, static_cast<bool>(row.ResultClass));
  if (!row.ResultClass) return;
  const auto& result = call.Result;
  ASSERT_TRUE(result);
  // Compares the exact class, so a result of a base or derived class fails.
  EXPECT_EQ(result->GetClassName(), row.ResultClass()->ClassName());
  // The expected object is a new one of the same class that reads the same fields directly,
  // without the client. Comparing the two as XML covers the fields that are written out without
  // naming them here.
  auto expected = row.ResultClass()->Create();
  ReadInto(*expected, "<R>" + FilledFields(row.ResultClass()) + "</R>");
  EXPECT_EQ(XmlOf(*result->GetObject()), XmlOf(*expected));
  // Guards the comparison above: if reading filled nothing, both objects would be empty and still
  // match. The filled object must therefore differ from a new one.
  EXPECT_NE(XmlOf(*expected), XmlOf(*row.ResultClass()->Create()));
}

// Registers the classes before the walk starts, as the results it reads are portal classes.
class PortalOperationWalkTest : public FakePortalTest {
 protected:
  PortalOperationWalkTest() { RegisterPortalSerializableClasses(); }
};

// Takes the rows one at a time: set up the reply, call the method, then check the request and what
// was read. The trace adds the row's name to a failure, as one test covers the whole table.
TEST_F(PortalOperationWalkTest, EveryOperationSendsItsRowAndReadsItsReply) {
  std::set<std::string> walked;
  for (const auto& row : PortalOperations()) {
    SCOPED_TRACE(row.Name);
    const auto method = Methods().find(row.Name);
    // Stops the walk at a row without a method, since calling through the end iterator would be
    // undefined.
    ASSERT_NE(method, Methods().end());
    walked.insert(row.Name);
    replies[row.Name] = ReplyOf(row);
    // Requests pile up over the walk, so the count is taken anew for each row. Exactly one more
    // must follow, which also makes back() below the request of this row.
    const std::size_t before = server.Requests().size();
    // A new WalkCall for each row, because Collect only appends and older outputs would shift the
    // positions ExpectReadBack relies on.
    WalkCall call{row};
    method->second(client, call);
    ASSERT_EQ(server.Requests().size(), before + 1);
    ExpectRequest(row, server.Requests().back());
    ExpectReadBack(row, call);
  }
  // Every method of the client has its row.
  for (const auto& [name, method] : Methods()) EXPECT_TRUE(walked.count(name)) << name;
}

}  // namespace
}  // namespace quenor::portal::test
