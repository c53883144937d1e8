/*
 * Checks how the portal's record and result classes write themselves to XML, read themselves back
 * and copy themselves, with no server involved. Two template walks run one check for each class in
 * the Classes type list: one for the round trip, one for lookup by wire name. The other tests set
 * single objects up by hand, pass them through XmlOf, ReadInto or AssignTo, and look at what is
 * left out, kept or replaced.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "portal/PortalRegistry.h"
#include "tests/portal/PortalSamples.h"
#include "tests/support/MachineRootTest.h"
#include "tests/support/ScopedCommaLocale.h"
#include "webservices/serialization/SerializableRegistry.h"

namespace quenor::portal::test {
namespace {

// Fills one object from a reply, writes it, reads the text into a second object and writes that
// again. Comparing the two texts covers every written element at once, and the trace names the
// class that failed.
template <class T>
void CheckRoundTrip() {
  SCOPED_TRACE(std::string(T::ClassName));
  auto filled = rt::CreateInterfaced<T>();
  ReadInto(*filled, FilledReply<T>());
  const std::string written = XmlOf(*filled);
  // A field name may carry more after a space, and only the part before it is searched for;
  // without a space find gives npos and substr keeps the whole name. The search leaves out the
  // closing bracket, so an empty element in its short closed form counts as well.
  for (const auto& field : T::Fields())
    EXPECT_NE(written.find("<" + field.Name.substr(0, field.Name.find(' '))), std::string::npos) << field.Name;
  auto back = rt::CreateInterfaced<T>();
  ReadInto(*back, written);
  EXPECT_EQ(XmlOf(*back), written);

  // Equal text alone would also hold if Clone returned the object itself, hence the check that the
  // two differ.
  auto clone = static_cast<IPortalObject&>(*filled).Clone();
  EXPECT_NE(clone->GetObject(), filled->GetObject());
  EXPECT_EQ(clone->GetClassName(), T::ClassName);
  EXPECT_EQ(XmlOf(*clone->GetObject()), written);
}

// The comma fold runs the check class by class in list order, and a failed EXPECT in one class
// does not stop the ones after it.
template <class... T>
void RoundTripAll(TypeList<T...>) {
  (CheckRoundTrip<T>(), ...);
}

TEST(PortalClassTablesTest, EveryClassReadsBackWhatItWrites) {
  RoundTripAll(Classes{});
}

TEST(PortalClassTablesTest, AnEmptyRecordKeepsStringsAndFlagsButLeavesZeroDatesOut) {
  auto account = rt::CreateInterfaced<TPRT_Account>();
  const std::string xml = XmlOf(*account);
  for (const char* flag : {"IsActive", "IsDeleted", "IsEducational", "ShipInstallationDisks"})
    EXPECT_NE(xml.find(std::string("<") + flag + ">false<"), std::string::npos) << flag;
  // An empty string still gets its element. The searched text stops at the name because such an
  // element is written in the short closed form, without a closing bracket right after the name.
  EXPECT_NE(xml.find("<Account_Record_Type_formula"), std::string::npos);
  EXPECT_EQ(xml.find("LastModifiedDate"), std::string::npos);
}

TEST(PortalClassTablesTest, ARateOfTheNilDoubleIsLeftOutAndZeroIsWritten) {
  auto rate = rt::CreateInterfaced<TFIN_ExchangeRate>();
  EXPECT_NE(XmlOf(*rate).find("<Rate>0<"), std::string::npos);
  // This one value marks a rate as not set, so the whole element goes; 0 is an ordinary rate and
  // was written just above.
  rate->fRate = -1.17e38;
  EXPECT_EQ(XmlOf(*rate).find("<Rate"), std::string::npos);
}

TEST(PortalClassTablesTest, ListsTakeAnyPortalObjectButWriteOnlyTheirOwnKind) {
  auto info = rt::CreateInterfaced<TFIN_ClassInfo>();
  auto rate = rt::CreateInterfaced<TFIN_ExchangeRate>();
  rate->fCurrencyCode = "EUR";
  info->fExchangeRates.push_back(rate);
  info->fExchangeRates.push_back(rt::CreateInterfaced<TPRT_Contact>());
  const std::string xml = XmlOf(*info);
  EXPECT_EQ(xml.find("ContactName"), std::string::npos);
  EXPECT_NE(xml.find("EUR"), std::string::npos);
  // ItemOf tells two cases apart: an entry of another kind gives null, while an index past the end
  // raises. With two entries, 0 is the rate, 1 the contact and 2 is outside.
  EXPECT_EQ(ws::ItemOf<IFIN_ExchangeRate>(info->fExchangeRates, 1), nullptr);
  EXPECT_NE(ws::ItemOf<IFIN_ExchangeRate>(info->fExchangeRates, 0), nullptr);
  EXPECT_THROW(ws::ItemOf<IFIN_ExchangeRate>(info->fExchangeRates, 2), rt::Exception);

  // Reading the reply twice doubles the list; a copy empties the target's list first.
  auto read = rt::CreateInterfaced<TFIN_ClassInfo>();
  ReadInto(*read, xml);
  ReadInto(*read, xml);
  ASSERT_EQ(read->fExchangeRates.size(), 2u);
  EXPECT_EQ(PortalObjectOf<TFIN_ExchangeRate>(read->fExchangeRates[1])->fCurrencyCode, "EUR");
  static_cast<IPortalObject&>(*info).AssignTo(read.get());
  // The size was 2 before and must be 2 again; appending would give 4. The new entry 1 is the
  // copied contact, which is why it does not answer the rate interface.
  ASSERT_EQ(read->fExchangeRates.size(), 2u);
  EXPECT_NE(read->fExchangeRates[0], info->fExchangeRates[0]);
  EXPECT_EQ(read->fExchangeRates[1].As<IFIN_ExchangeRate>(), nullptr);
}

TEST(PortalClassTablesTest, CopiesGoOnlyIntoTheirOwnKind) {
  auto brief = rt::CreateInterfaced<TPRT_ContactDetailsBrief>();
  brief->fEmail = "ann@example.com";
  auto contact = rt::CreateInterfaced<TPRT_Contact>();
  // Both classes have an fEmail, yet nothing is copied: AssignTo goes by the target's interface
  // and not by matching names, and a mismatch passes without an exception.
  static_cast<IPortalObject&>(*brief).AssignTo(contact.get());
  EXPECT_EQ(contact->fEmail, "");
  EXPECT_TRUE(contact.As<IPRT_Object>());
  EXPECT_FALSE(contact.As<IPRT_Account>());
}

TEST(PortalClassTablesTest, AUserKeepsItsContactAndASecondReplyReplacesOnlyWhatItCarries) {
  auto user = rt::CreateInterfaced<TPRT_User>();
  ReadInto(*user,
           "<R><Email>a@x</Email><IsActive>true</IsActive><LastLoginDate>2024-03-05T14:07:09</LastLoginDate>"
           "<Contact><Email>c@x</Email></Contact></R>");
  // Held to compare identity later: the second reply has no Contact element, so the user must
  // still hold this very object and not a fresh one.
  auto contact = user->fContact;
  ReadInto(*user, "<R><FirstName>Ann</FirstName></R>");
  // What an absent element does depends on the field: the string is emptied, while the flag, the
  // date and the nested contact keep what the first reply gave them.
  EXPECT_EQ(user->fEmail, "");
  EXPECT_EQ(user->fFirstName, "Ann");
  EXPECT_EQ(user->fIsActive, 1);
  EXPECT_NE(user->fLastLoginDate, 0);
  EXPECT_EQ(user->fContact, contact);
  EXPECT_EQ(PortalObjectOf<TPRT_Contact>(user->fContact)->fEmail, "c@x");

  auto clone = static_cast<IPortalObject&>(*user).Clone();
  auto* copy = PortalObjectOf<TPRT_User>(clone);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->fContact, user->fContact);
  EXPECT_EQ(PortalObjectOf<TPRT_Contact>(copy->fContact)->fEmail, "c@x");
}

TEST(PortalClassTablesTest, AnAccountAndContactResultCopiesIntoAnExtensionOnlyWhatItHas) {
  auto plain = rt::CreateInterfaced<TResult_CreateAccountContact>();
  PortalObjectOf<TResult_AddUpdate>(plain->fResult_Contact)->fGUID = "C-1";
  plain->fDuplicateContacts.push_back(rt::CreateInterfaced<TResult_DuplicateContact>());
  auto extended = rt::CreateInterfaced<TResult_CreateAccountContactAuthenticatedUser>();
  PortalObjectOf<TResult_AddUpdate>(extended->fResult_AuthenticatedUser)->fGUID = "U-1";
  // The extension also answers the plain result's interface, so this direction copies the shared
  // members. U-1 is set beforehand to show that the member the plain result lacks is left alone.
  static_cast<IPortalObject&>(*plain).AssignTo(extended.get());
  EXPECT_EQ(PortalObjectOf<TResult_AddUpdate>(extended->fResult_Contact)->fGUID, "C-1");
  EXPECT_EQ(extended->fDuplicateContacts.size(), 1u);
  EXPECT_EQ(PortalObjectOf<TResult_AddUpdate>(extended->fResult_AuthenticatedUser)->fGUID, "U-1");
  EXPECT_TRUE(rt::ComPtr<IPortalObject>(extended).As<IResult_CreateAccountContact>());

  // The other way nothing is copied: the plain result lacks the extension's interface.
  PortalObjectOf<TResult_AddUpdate>(extended->fResult_Contact)->fGUID = "C-2";
  static_cast<IPortalObject&>(*extended).AssignTo(plain.get());
  EXPECT_EQ(PortalObjectOf<TResult_AddUpdate>(plain->fResult_Contact)->fGUID, "C-1");

  // A reply without "Result_Contact" keeps the result's own member.
  auto member = extended->fResult_Contact;
  ReadInto(*extended, "<R><Message>m</Message></R>");
  EXPECT_EQ(extended->fResult_Contact, member);
}

TEST(PortalClassTablesTest, ReadingTheClassInformationTwiceDoublesEachOfItsLists) {
  auto info = rt::CreateInterfaced<TPRT_ClassInfo>();
  // The null in each list only makes a slot, filled by index below, so that each list holds one
  // entry of its own kind before writing.
  for (auto* list : {&info->fContacts, &info->fCases, &info->fCountries, &info->fContactGroups,
                     &info->fContactGroupMemberships, &info->fDefaultSalesRegionAccounts, &info->fDeployedApplications})
    list->push_back(nullptr);
  info->fContacts[0] = rt::CreateInterfaced<TPRT_Contact>();
  info->fCases[0] = rt::CreateInterfaced<TPRT_Case>();
  info->fCountries[0] = rt::CreateInterfaced<TPRT_Country>();
  info->fContactGroups[0] = rt::CreateInterfaced<TPRT_ContactGroup>();
  info->fContactGroupMemberships[0] = rt::CreateInterfaced<TPRT_ContactGroupMembership>();
  info->fDefaultSalesRegionAccounts[0] = rt::CreateInterfaced<TPRT_DefaultSalesRegionAccount>();
  info->fDeployedApplications[0] = rt::CreateInterfaced<TPRT_DeployedApplication>();
  const std::string xml = XmlOf(*info);
  auto read = rt::CreateInterfaced<TPRT_ClassInfo>();
  ReadInto(*read, xml);
  ReadInto(*read, xml);
  for (auto* list : {&read->fContacts, &read->fCases, &read->fCountries, &read->fContactGroups,
                     &read->fContactGroupMemberships, &read->fDefaultSalesRegionAccounts, &read->fDeployedApplications})
    EXPECT_EQ(list->size(), 2u);
  EXPECT_TRUE(read->fCountries[1].As<IPRT_Country>());
}

TEST(PortalClassTablesTest, EnumerationsMatchTheirNamesExactly) {
  struct Case {
    const char* reply;
    TBoardIdentificationMethod method;
    TAssemblyBatchStatus status;
  };
  const Case cases[] = {
      {"<IdMethod>eIdBy_Barcode</IdMethod><BatchStatus>eAssemblyBatch_Closed</BatchStatus>",
       TBoardIdentificationMethod::eIdBy_Barcode, TAssemblyBatchStatus::eAssemblyBatch_Closed},
      {"<IdMethod>EIDBY_BARCODE</IdMethod><BatchStatus>Closed</BatchStatus>",
       TBoardIdentificationMethod::eIdBy_Unknown, TAssemblyBatchStatus::eAssemblyBatch_Unknown},
      // Absent or empty elements keep what the record held.
      {"<IdMethod></IdMethod>", TBoardIdentificationMethod::eIdBy_OneWire, TAssemblyBatchStatus::eAssemblyBatch_Open},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    auto kind = rt::CreateInterfaced<TEPM_BoardKind>();
    // Starting from a known value other than Unknown separates the outcomes: eIdBy_OneWire
    // surviving means the element was passed over, eIdBy_Unknown means its text was read and
    // matched no name.
    kind->fIdMethod = TBoardIdentificationMethod::eIdBy_OneWire;
    ReadInto(*kind, std::string("<R>") + c.reply + "</R>");
    EXPECT_EQ(kind->fIdMethod, c.method);
    auto batch = rt::CreateInterfaced<TEPM_AssemblyBatch>();
    batch->fBatchStatus = TAssemblyBatchStatus::eAssemblyBatch_Open;
    ReadInto(*batch, std::string("<R>") + c.reply + "</R>");
    EXPECT_EQ(batch->fBatchStatus, c.status);
  }
}

TEST(PortalClassTablesTest, NewBoardRecordsWriteTheirStartingValues) {
  auto kind = rt::CreateInterfaced<TEPM_BoardKind>();
  // The 5 shows that text which is no number is read as 0 and does not leave the old value
  // standing.
  kind->fVendorID = 5;
  ReadInto(*kind, "<R><VendorID>x</VendorID></R>");
  EXPECT_EQ(kind->fVendorID, 0);
  // The lowest 32-bit integer is left out on writing. It is spelled as a subtraction because
  // 2147483648 does not fit an int before the minus is applied.
  kind->fVendorID = -2147483647 - 1;
  EXPECT_EQ(XmlOf(*kind).find("VendorID"), std::string::npos);

  const std::string element = XmlOf(*rt::CreateInterfaced<TEPM_TestElement>());
  for (const char* text : {"<DownloadFlashWrite>false<", "<DownloadReset>false<", "<Kind>eTestElement_Download<",
                           "<TestIdentifier>0<"})
    EXPECT_NE(element.find(text), std::string::npos) << text;
  EXPECT_EQ(XmlOf(*rt::CreateInterfaced<TEPM_OwnershipCertificate>()).find("CreatedDate"), std::string::npos);
}

TEST(PortalClassTablesTest, AStationConfigurationCopiedOverALongerOneLeavesDistinctCopies) {
  auto two = rt::CreateInterfaced<TEPM_StationConfiguration>();
  auto five = rt::CreateInterfaced<TEPM_StationConfiguration>();
  for (int i = 0; i < 2; ++i) two->fInstructions.push_back(rt::CreateInterfaced<TEPM_ConfigurationInstruction>());
  for (int i = 0; i < 5; ++i) five->fInstructions.push_back(rt::CreateInterfaced<TEPM_ConfigurationInstruction>());
  // An entry of another kind is copied too, though never written.
  two->fEquipment.push_back(rt::CreateInterfaced<TEPM_Board>());
  // Copying two entries over five must leave two, not seven and not three leftovers from the old
  // list.
  static_cast<IPortalObject&>(*two).AssignTo(five.get());
  ASSERT_EQ(five->fInstructions.size(), 2u);
  EXPECT_NE(five->fInstructions[0], two->fInstructions[0]);
  EXPECT_NE(five->fInstructions[0], five->fInstructions[1]);
  EXPECT_EQ(five->fEquipment.size(), 1u);
  EXPECT_EQ(XmlOf(*five).find("BoardInstanceName"), std::string::npos);
  EXPECT_EQ(ws::ItemOf<IEPM_TestEquipmentUsage>(five->fEquipment, 0), nullptr);
}

class PortalCommaLocaleTest : public quenor::test::MachineRootTest {};

TEST_F(PortalCommaLocaleTest, ACurrencyRateReadsAndWritesWithAPointInACommaLocale) {
  // The locale has to be in place before the read, since both the parsing of 1.25 and its writing
  // are what a decimal comma could disturb.
  quenor::test::ScopedCommaLocale locale(Root() / "locale");
  if (!locale.Active()) GTEST_SKIP() << "localedef cannot make a test locale here";
  auto currency = rt::CreateInterfaced<TPRT_Currency>();
  ReadInto(*currency, "<R><ExchangeRate>1.25</ExchangeRate></R>");
  EXPECT_EQ(currency->fExchangeRate, 1.25);
  EXPECT_NE(XmlOf(*currency).find("<ExchangeRate>1.25<"), std::string::npos);
}

// The exchange-rate family's widest result, written by hand from its table.
TEST(PortalClassTablesTest, AnExchangeRateResultHasTheWireFormOfItsTable) {
  auto result = rt::CreateInterfaced<TResult_GetFIN_ExchangeRates>();
  result->fMessage = "ok";
  result->fSuccess = 1;
  result->fExecutionDate = win::EncodeDateTime(2024, 3, 5, 14, 7, 9, 0);
  auto rate = rt::CreateInterfaced<TFIN_ExchangeRate>();
  rate->fGUID = "R-1";
  rate->fAutoName = "EUR-2024";
  rate->fCurrencyCode = "EUR";
  rate->fRate = 1.25;
  result->fRecords.push_back(rate);
  // Zero dates of the record are left out.
  EXPECT_EQ(Compact(XmlOf(*result)),
            "<R><Message>ok</Message><Success>true</Success><ExecutionDate>2024-03-05T14:07:09.000Z</ExecutionDate>"
            "<Records><item><GUID>R-1</GUID><OwnerGUID /><AutoName>EUR-2024</AutoName><CurrencyCode>EUR</CurrencyCode>"
            "<Rate>1.25</Rate></item></Records></R>");
}

// FindSerializableClass gives back the class passed in when the name leads nowhere, so for the
// brief contact the expected answer is the base class itself.
template <class T>
void CheckRegistered() {
  // The brief contact travels only nested, so it has no name to be found by.
  const auto expected =
      std::is_same_v<T, TPRT_ContactDetailsBrief> ? ws::ClassOf<TPortalSerializable>() : ws::ClassOf<T>();
  EXPECT_EQ(ws::FindSerializableClass(ws::WireTypeOf<T>(), ws::ClassOf<TPortalSerializable>()), expected)
      << T::ClassName;
}

template <class... T>
void RegisteredAll(TypeList<T...>) {
  (CheckRegistered<T>(), ...);
}

TEST(PortalClassTablesTest, RegistrationTwiceResolvesEveryNameToItsClass) {
  RegisterPortalSerializableClasses();
  RegisterPortalSerializableClasses();
  RegisteredAll(Classes{});
  // With a narrower base, Result_AddUpdateList is still found, while a record's name, a name in
  // lower case and PRT_Result give the base back. A caller must compare with the base to learn
  // that nothing was found.
  const auto result = ws::ClassOf<TPRT_ResultData>();
  EXPECT_EQ(ws::FindSerializableClass("Result_AddUpdateList", result), ws::ClassOf<TResult_AddUpdateList>());
  EXPECT_EQ(ws::FindSerializableClass("FIN_ExchangeRate", result), result);
  EXPECT_EQ(ws::FindSerializableClass("result_login", result), result);
  EXPECT_EQ(ws::FindSerializableClass("PRT_Result", result), result);
}

}  // namespace
}  // namespace quenor::portal::test
