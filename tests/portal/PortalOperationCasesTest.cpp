// The operations whose shape differs from their neighbours', the failures every operation shares, and
// one request and reply per group written out by hand.
#include "portal/PortalRegistry.h"
#include "tests/portal/FakePortal.h"
#include "tests/portal/PortalSamples.h"
#include "webservices/soap/PortalServiceError.h"

namespace quenor::portal::test {
namespace {

// The leading space separates the attribute from the element name that Response puts before it.
constexpr const char* Namespace = " xmlns=\"http://portal.quenor.com/\"";

// The namespace goes on the opening tag alone, and content is pasted in unescaped, so callers pass
// finished markup. Response("SetPasswordResponse", x) wraps x in a SetPasswordResponse element in
// the portal's namespace.
std::string Response(const std::string& element, const std::string& content) {
  return "<" + element + Namespace + ">" + content + "</" + element + ">";
}

// Returns the new object as the base interface, so that records of different classes fit into one
// braced list.
template <class T>
rt::ComPtr<IPortalObject> New() {
  return rt::CreateInterfaced<T>();
}

// Tests set up replies by operation name, call the client and then look at its outputs or at the
// last request. An operation without an entry in replies fails with EPortalServiceError.
class PortalOperationCasesTest : public FakePortalTest {
 protected:
  // Done in the constructor so that the classes are registered before a test body asks for a
  // result whose class the reply names.
  PortalOperationCasesTest() { RegisterPortalSerializableClasses(); }
  // Replaces an earlier reply to the same operation. It suits only operations that answer under
  // their own name plus "Response"; others have to fill replies themselves.
  void Reply(const std::string& operation, const std::string& content) {
    replies[operation] = Response(operation + "Response", content);
  }
  // Starts with a value no reply here contains, so a test can tell a message left alone ("before")
  // from one read as empty ("").
  std::string message = "before";
};

// One typed result is sent to three operations. The first makes the class the reply names, while
// the other two make their own class and take from the reply the elements it shares with them.
TEST_F(PortalOperationCasesTest, ANewAccountAndContactIsReadByTypeAndItsSiblingsInPlace) {
  const std::string result =
      "<Success>true</Success><Result_Account><GUID>A-1</GUID></Result_Account>"
      "<Result_Contact><GUID>C-1</GUID></Result_Contact>"
      "<DuplicateContacts><item><Message>twin</Message></item></DuplicateContacts>"
      "<Result_SSUser><GUID>S-1</GUID></Result_SSUser>";
  // The type carries the class name without its leading T: Result_CreateAccountContactSSUser
  // stands for TResult_CreateAccountContactSSUser.
  const std::string typed = "<WebResult xsi:type=\"Result_CreateAccountContactSSUser\">" + result + "</WebResult>";
  const rt::ComPtr<IPRT_Account> account = rt::CreateInterfaced<TPRT_Account>();
  const rt::ComPtr<IPRT_Contact> contact = rt::CreateInterfaced<TPRT_Contact>();

  Reply("CreateNewAccountContact", "<Message/>" + typed);
  rt::ComPtr<IResult_CreateAccountContact> created;
  client.CreateNewAccountContact(account, contact, message, created);
  // The variable has the general interface, so getting the SSUser class out of it shows that the
  // type in the reply chose the class. The assertion stops the test before a null pointer is used.
  auto* ssUser = PortalObjectOf<TResult_CreateAccountContactSSUser>(created);
  ASSERT_NE(ssUser, nullptr);
  EXPECT_EQ(PortalObjectOf<TResult_AddUpdate>(ssUser->fResult_SSUser)->fGUID, "S-1");
  EXPECT_EQ(PortalObjectOf<TResult_AddUpdate>(ssUser->fResult_Account)->fGUID, "A-1");
  EXPECT_EQ(ssUser->fDuplicateContacts.size(), 1u);

  // The sibling fills the result it made, whatever class the reply names.
  Reply("CreateNewAccountContactAuthenticatedUser", "<Message/>" + typed);
  rt::ComPtr<IResult_CreateAccountContactAuthenticatedUser> authenticated;
  client.CreateNewAccountContactAuthenticatedUser(account, contact, message, authenticated);
  auto* user = PortalObjectOf<TResult_CreateAccountContactAuthenticatedUser>(authenticated);
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(PortalObjectOf<TResult_AddUpdate>(user->fResult_Contact)->fGUID, "C-1");
  EXPECT_EQ(user->fDuplicateContacts.size(), 1u);
  // The reply has Result_SSUser but no Result_AuthenticatedUser. The nested record exists all the
  // same, with an empty GUID.
  EXPECT_EQ(PortalObjectOf<TResult_AddUpdate>(user->fResult_AuthenticatedUser)->fGUID, "");

  Reply("CreateNewAccountContactSSUser", "<Message/>" + typed);
  rt::ComPtr<IResult_CreateAccountContactSSUser> sibling;
  client.CreateNewAccountContactSSUser(account, contact, message, sibling);
  EXPECT_EQ(PortalObjectOf<TResult_AddUpdate>(PortalObjectOf<TResult_CreateAccountContactSSUser>(sibling)->fResult_SSUser)
                ->fGUID,
            "S-1");
}

// The reply's type is followed only if it leads to a result class; in the other cases the result
// is a plain TPRT_Result. Its fields are read either way, which is why message and success are
// checked for each case.
TEST_F(PortalOperationCasesTest, AResultReadByTypeIsOfTheRegisteredClassOnlyWhenThatIsAResult) {
  struct Case {
    const char* type;
    std::string_view expected;
  };
  // The first row shows that a namespace prefix is ignored: ns1:Result_AddUpdateList gives
  // TResult_AddUpdateList. The second names a record that is not a result, and the last has no
  // type at all; both end as TPRT_Result.
  const Case cases[] = {
      {" xsi:type=\"ns1:Result_AddUpdateList\"", TResult_AddUpdateList::ClassName},
      {" xsi:type=\"FIN_ExchangeRate\"", TPRT_Result::ClassName},
      {" xsi:type=\"result_login\"", TPRT_Result::ClassName},
      {" xsi:type=\"PRT_Result\"", TPRT_Result::ClassName},
      {"", TPRT_Result::ClassName},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // The type is pasted straight after the element name, so a case that has one must begin with a
    // space.
    Reply("SetPassword", std::string("<Message>m</Message><SetPasswordResult") + c.type +
                             "><Message>done</Message><Success>true</Success></SetPasswordResult>");
    rt::ComPtr<IPRT_Result> result;
    client.SetPassword("H-1", "ann", "new", message, result);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->GetClassName(), c.expected);
    EXPECT_EQ(result->GetMessage(), "done");
    EXPECT_TRUE(result->GetSuccess());
  }
}

// The key in replies stays the operation name; only the element inside the reply differs. The
// client looks for that element exactly as spelled here.
TEST_F(PortalOperationCasesTest, EnablingAProfileAnswersUnderItsOwnResponseElement) {
  const std::string content = "<Message>m</Message><WebResult><Message>on</Message></WebResult>";
  replies["EnableDisableProfile"] = Response("_x0020_EnableDisableProfileResponce", content);
  rt::ComPtr<IPRT_Result> result;
  client.EnableDisableProfile("H-1", "C-1", true, message, result);
  EXPECT_EQ(message, "m");
  EXPECT_EQ(result->GetMessage(), "on");

  // Under the usual name nothing of the reply is found.
  replies["EnableDisableProfile"] = Response("EnableDisableProfileResponse", content);
  // This call succeeds although its reply element is not recognised. The message is overwritten
  // with an empty one, so "m" from the first call is gone, and the result is a new, empty object
  // instead of null.
  client.EnableDisableProfile("H-1", "C-1", false, message, result);
  EXPECT_EQ(message, "");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->GetMessage(), "");
  // A false flag is written out, not dropped from the request.
  EXPECT_NE(LastRequest().find("<Enabled>false</Enabled>"), std::string::npos);
}

// These three have no message parameter; the reply's Message is the return value.
TEST_F(PortalOperationCasesTest, ThreeOperationsReturnTheirMessage) {
  Reply("RemovePRT_Contact", "<Message>removed</Message>");
  EXPECT_EQ(client.RemovePRT_Contact("H-1", "C-1"), "removed");
  Reply("RemovePRT_ContactGroup", "<Message>gone</Message>");
  EXPECT_EQ(client.RemovePRT_ContactGroup("H-1", "G-1"), "gone");
  Reply("StoreTranslatedControls", "<Message>stored</Message>");
  EXPECT_EQ(client.StoreTranslatedControls("de", {"OK=Gut", "Cancel=Abbrechen"}), "stored");
  EXPECT_NE(LastRequest().find("<Language>de</Language>"), std::string::npos);
  EXPECT_NE(LastRequest().find("<item>Cancel=Abbrechen</item>"), std::string::npos);
  // StoreTranslatedControls takes no handle, so none may appear in its request.
  EXPECT_EQ(LastRequest().find("Handle"), std::string::npos);

  // With its reply removed the operation throws, so a failure cannot be mistaken for an empty
  // message.
  replies.erase("RemovePRT_Contact");
  EXPECT_THROW(client.RemovePRT_Contact("H-1", "C-1"), ws::EPortalServiceError);
}

TEST_F(PortalOperationCasesTest, PreferencesAddressesPassTheGateOnlyOnTheCloudArea) {
  Reply("GetPRT_PreferencesURLForDownload",
        "<Message/><PreferencesURL>https://cloud/p</PreferencesURL><IdentifierMatches>true</IdentifierMatches>");
  Reply("GetPRT_PreferencesURLForUpload", "<Message/><PreferencesURL>https://cloud/u</PreferencesURL>");
  std::string url;
  bool matches = false;
  // The area these two calls need is the only one open, so their success shows that no other area
  // is asked for.
  AllowOnly({rt::TAllowedNetworkArea::anaQuenorCloud});
  // Must come before the upload call: it sets matches to true, and the upload reply has no
  // IdentifierMatches, so the flag can only still be true there if it was left alone.
  client.GetPRT_PreferencesURLForDownload("H-1", "HW-1", message, url, matches);
  EXPECT_EQ(url, "https://cloud/p");
  EXPECT_TRUE(matches);
  // A flag the reply leaves out keeps its value.
  client.GetPRT_PreferencesURLForUpload("H-1", "HW-1", message, url, matches);
  EXPECT_EQ(url, "https://cloud/u");
  EXPECT_TRUE(matches);

  AllowOnly({rt::TAllowedNetworkArea::anaQuenorPortal});
  // Counted just before the refused call. An unchanged count afterwards shows that the gate closes
  // before a request goes out.
  const std::size_t sent = server.Requests().size();
  EXPECT_THROW(client.GetPRT_PreferencesURLForUpload("H-1", "HW-1", message, url, matches),
               rt::ENetworkAccessDenied);
  EXPECT_EQ(server.Requests().size(), sent);
}

// No reply is set up because the call must fail before it needs one. Both outputs are checked: the
// result stays null and the message keeps its old text.
TEST_F(PortalOperationCasesTest, ARefusedAreaSendsNothingAndLeavesNoResult) {
  AllowOnly({rt::TAllowedNetworkArea::anaQuenorCloud});
  rt::ComPtr<IResult_AddUpdateList> result;
  EXPECT_THROW(client.AddAccounts("H-1", {New<TPRT_Account>()}, message, result), rt::ENetworkAccessDenied);
  EXPECT_FALSE(result);
  EXPECT_EQ(message, "before");
  EXPECT_TRUE(server.Requests().empty());
}

// Replies are in place, so the exception can only come from the records. The first contact is
// valid, yet nothing is sent, which means the list is checked before the request leaves.
TEST_F(PortalOperationCasesTest, ARecordOfAnotherKindFailsBeforeAnythingIsSent) {
  Reply("AddContacts", "<Message/>");
  Reply("AddEPM_Boards", "<Message/>");
  rt::ComPtr<IResult_AddUpdateList> result;
  EXPECT_THROW(client.AddContacts("H-1", {New<TPRT_Contact>(), New<TPRT_Account>()}, message, result),
               rt::EIntfCastError);
  EXPECT_FALSE(result);
  EXPECT_THROW(client.AddEPM_Boards("H-1", {New<TEPM_BoardKind>()}, message, result), rt::EIntfCastError);
  EXPECT_FALSE(result);
  EXPECT_TRUE(server.Requests().empty());

  // Without records the list is an empty element.
  client.AddEPM_Boards("H-1", {}, message, result);
  // The reply holds no result element, but the caller still gets an object.
  EXPECT_TRUE(result);
  EXPECT_NE(LastRequest().find("<Records />"), std::string::npos);
}

// Unlike AddContacts, this operation accepts a list of mixed classes, here an account, a contact
// and a session.
TEST_F(PortalOperationCasesTest, OwnershipMovesRecordsOfAnyKind) {
  Reply("UpdateObjectOwnership", "<Message/><WebResult><Success>true</Success></WebResult>");
  rt::ComPtr<IPRT_Result> result;
  client.UpdateObjectOwnership("H-1", "O-1", {New<TPRT_Account>(), New<TPRT_Contact>(), New<TPRT_Session>()},
                               message, result);
  EXPECT_TRUE(result->GetSuccess());
  const std::string request = LastRequest();
  std::size_t items = 0;
  // Searching on from at + 1 counts each opening item tag once, at any depth. The expected 3
  // therefore relies on the records having no items of their own.
  for (std::size_t at = request.find("<item>"); at != std::string::npos; at = request.find("<item>", at + 1)) ++items;
  EXPECT_EQ(items, 3u);
}

// The found flag and the record are read separately: a reply may say true and leave the record
// out, and the caller then gets an empty record, not null.
TEST_F(PortalOperationCasesTest, AUserNotInTheReplyIsAnEmptyRecord) {
  Reply("GetAuthenticatedUser", "<Message/><UserFound>true</UserFound>");
  Reply("GetSSUser", "<Message/><UserFound>true</UserFound><SelfServiceUser><Email>s@x</Email></SelfServiceUser>");
  bool found = false;
  rt::ComPtr<IPRT_User> user;
  client.GetAuthenticatedUser("H-1", "ann", message, found, user);
  EXPECT_TRUE(found);
  ASSERT_TRUE(user);
  EXPECT_EQ(PortalObjectOf<TPRT_User>(user)->fEmail, "");

  // Reset, so that true below must come from the second reply.
  found = false;
  rt::ComPtr<IPRT_SelfServiceUser> ssUser;
  client.GetSSUser("H-1", "ann", message, found, ssUser);
  EXPECT_TRUE(found);
  EXPECT_EQ(PortalObjectOf<TPRT_SelfServiceUser>(ssUser)->fEmail, "s@x");

  // The same holds for board details: without a result element the object has no boards, and the
  // message is still read.
  Reply("GetEPM_BoardDetails", "<Message>none</Message>");
  rt::ComPtr<IEPM_BoardDetails> details;
  client.GetEPM_BoardDetails("H-1", "U-1", message, details);
  ASSERT_TRUE(details);
  EXPECT_TRUE(PortalObjectOf<TEPM_BoardDetails>(details)->fBoards.empty());
  EXPECT_EQ(message, "none");
}

// A date of 0 means no date, and its element is omitted. The middle call with SampleDate shows
// that the element does appear for a real date.
TEST_F(PortalOperationCasesTest, AZeroLastExecutedIsLeftOut) {
  Reply("GetPRT_Contacts", "<Message/>");
  Reply("GetEPM_Tests", "<Message/>");
  rt::ComPtr<IResult_GetPRT_Contacts> contacts;
  client.GetPRT_Contacts("H-1", 0, "all", message, contacts);
  EXPECT_EQ(LastRequest().find("LastExecuted"), std::string::npos);
  client.GetPRT_Contacts("H-1", SampleDate, "all", message, contacts);
  EXPECT_NE(LastRequest().find(std::string("<LastExecuted>") + SampleDateText + "</LastExecuted>"), std::string::npos);
  rt::ComPtr<IResult_GetEPM_Tests> tests;
  client.GetEPM_Tests("H-1", 0, "all", message, tests);
  EXPECT_EQ(LastRequest().find("LastExecuted"), std::string::npos);
  // The parameter after the omitted date is still sent.
  EXPECT_NE(LastRequest().find("<Filter>all</Filter>"), std::string::npos);
}

// No replies are set up, so both calls fail. The result starts as a real object to show that a
// failed call clears it, while the message stays "before".
TEST_F(PortalOperationCasesTest, AFaultKeepsTheMessageAndLeavesNoResult) {
  rt::ComPtr<IResult_GetEPM_Tests> tests = rt::CreateInterfaced<TResult_GetEPM_Tests>();
  EXPECT_THROW(client.GetEPM_Tests("H-1", 0, "all", message, tests), ws::EPortalServiceError);
  EXPECT_FALSE(tests);
  EXPECT_EQ(message, "before");
  rt::ComPtr<IPRT_Result> result;
  EXPECT_THROW(client.SetPassword("H-1", "ann", "new", message, result), ws::EPortalServiceError);
  EXPECT_FALSE(result);
}

// One operation of each group, its request and the portal's reply written out by hand.
TEST_F(PortalOperationCasesTest, TheAuthenticationGroupByHand) {
  replies["SetPassword"] = GoldenReply("SetPasswordReply.xml");
  rt::ComPtr<IPRT_Result> result;
  client.SetPassword("H-1", "ann", "n3w", message, result);
  ExpectGoldenRequest(LastRequest(), "SetPasswordRequest.xml");
  // The old "before" is gone: a reply that was read replaces the message even with an empty text.
  EXPECT_EQ(message, "");
  EXPECT_EQ(result->GetMessage(), "Password changed");
  EXPECT_TRUE(result->GetSuccess());
}

TEST_F(PortalOperationCasesTest, TheExchangeRateGroupByHand) {
  replies["GetFIN_ExchangeRates"] = GoldenReply("GetFIN_ExchangeRatesReply.xml");
  rt::ComPtr<IResult_GetFIN_ExchangeRates> result;
  client.GetFIN_ExchangeRates("H-1", SampleDate, "CurrencyCode=EUR", message, result);
  ExpectGoldenRequest(LastRequest(), "GetFIN_ExchangeRatesRequest.xml");
  auto* rates = PortalObjectOf<TResult_GetFIN_ExchangeRates>(result);
  ASSERT_EQ(rates->fRecords.size(), 2u);
  // The second record is checked, so the order of the list counts too. The comparison is exact and
  // needs the text to be read as the same double as the literal 0.85.
  EXPECT_EQ(PortalObjectOf<TFIN_ExchangeRate>(rates->fRecords[1])->fRate, 0.85);
  EXPECT_EQ(rates->fExecutionDate, SampleDate);
}

TEST_F(PortalOperationCasesTest, TheAccountGroupByHand) {
  replies["AddContactReferrals"] = GoldenReply("AddContactReferralsReply.xml");
  auto referrer = rt::CreateInterfaced<TPRT_ContactDetailsBrief>();
  referrer->fFirstName = "Ann";
  referrer->fEmail = "ann@example.com";
  auto target = rt::CreateInterfaced<TPRT_ContactDetailsBrief>();
  target->fLastName = "Berg";
  rt::ComPtr<IPRT_Result> result;
  // The record is built through its concrete class to reach its fields, then wrapped in the
  // interface pointer the operation takes.
  client.AddContactReferrals("H-1", rt::ComPtr<IPRT_ContactDetailsBrief>(referrer), {target}, "web", "a friend",
                             message, result);
  ExpectGoldenRequest(LastRequest(), "AddContactReferralsRequest.xml");
  EXPECT_EQ(message, "1 referral");
  // The parameter is declared as the general result, but the object behind it is the more specific
  // list class.
  EXPECT_EQ(result->GetClassName(), "TResult_AddUpdateList");
}

TEST_F(PortalOperationCasesTest, TheBoardGroupByHand) {
  replies["RegisterBoard"] = GoldenReply("RegisterBoardReply.xml");
  auto board = rt::CreateInterfaced<TEPM_Board>();
  board->fGUID = "B-1";
  board->fUniqueID = "U-7";
  rt::ComPtr<IResult_AddUpdate> result;
  client.RegisterBoard("H-1", rt::ComPtr<IEPM_Board>(board), message, result);
  ExpectGoldenRequest(LastRequest(), "RegisterBoardRequest.xml");
  // The GUID in the result is the one the board was registered with.
  EXPECT_EQ(PortalObjectOf<TResult_AddUpdate>(result)->fGUID, "B-1");
}

}  // namespace
}  // namespace quenor::portal::test
