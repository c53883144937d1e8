/*
 * Drives the client proxy against a fake portal that answers from a table of canned replies. A
 * test makes its call, checks the values handed back through the out parameters and, where the
 * wire form matters, compares the last request with a golden file. The tests cover the ways a call
 * can end: a reply with a result, a reply that reports a refused sign-in, a refusal before
 * anything is sent, and a fault. In the last two the out parameters must stay as they were.
 */
#include "runtime/host/HostBinding.h"
#include "tests/portal/FakePortal.h"
#include "webservices/soap/PortalServiceError.h"

namespace quenor::portal::test {
namespace {

// A portal as the sign-in dialog meets it.
class PortalClientTest : public FakePortalTest {
 protected:
  PortalClientTest() {
    // Keys are operations, not response elements: SimpleLogin is answered by a LoginResponse. A
    // test may change the table before its call, as erasing Login does to bring about a fault.
    replies = {
        {"Login",
         "<LoginResponse xmlns=\"http://portal.quenor.com/\"><Message/><LoginResult><Message>Please sign in with "
         "your company account</Message><Success>false</Success><UserName>ann</UserName>"
         "<FaultCode>Client.IDS.UserSSOLoginRequired</FaultCode></LoginResult></LoginResponse>"},
        {"SimpleLogin",
         "<LoginResponse><Message>hello</Message><LoginResult><Success>true</Success><SessionHandle>H-1</SessionHandle>"
         "<ProfilePicture><Small>s.png</Small></ProfilePicture><Parameters><Parameter><Name>a</Name><Value>1</Value>"
         "</Parameter></Parameters></LoginResult></LoginResponse>"},
        {"LoginBySession",
         "<LoginBySessionResponse><Message/><LoginResult><Success>true</Success></LoginResult>"
         "</LoginBySessionResponse>"},
        {"GetAuthenticationMode",
         "<GetAuthenticationModeResponse><AuthenticationMode>SSO</AuthenticationMode></GetAuthenticationModeResponse>"},
        {"GetPRT_GlobalServiceUrl",
         "<GetPRT_GlobalServiceUrlResponse><Message/><ServiceURL>https://ids.example.com/</ServiceURL>"
         "</GetPRT_GlobalServiceUrlResponse>"},
        {"GetPRT_Settings",
         "<GetPRT_SettingsResponse><Message/><Services><item><Key>Vault</Key><Value>v1</Value></item>"
         "<item><Key>VAULT</Key><Value>v2</Value></item><item><Key>Old</Key><Value/></item></Services>"
         "<Settings><item><Key>Theme</Key><Value>dark</Value></item></Settings></GetPRT_SettingsResponse>"},
    };
  }
};

TEST_F(PortalClientTest, LoginReportsTheSingleSignOnFault) {
  std::string message = "before";
  rt::ComPtr<IResult_Login> login;
  // A refused sign-in raises nothing; it comes back as a result whose success flag is false. The
  // outer message and the result's own are separate: the first is empty in the reply and
  // overwrites "before".
  client.Login("ann", "secret", message, login);
  ASSERT_TRUE(login);
  EXPECT_FALSE(login->GetSuccess());
  EXPECT_EQ(login->GetFaultCode(), "Client.IDS.UserSSOLoginRequired");
  EXPECT_EQ(login->GetMessage(), "Please sign in with your company account");
  EXPECT_EQ(login->GetUserName(), "ann");
  EXPECT_EQ(message, "");
  // A reply without a picture still leaves the result holding an empty one.
  ASSERT_TRUE(login->GetProfilePicture());
  EXPECT_EQ(login->GetProfilePicture()->GetSmall(), "");
  ExpectGoldenRequest(LastRequest(), "LoginRequest.xml");
  EXPECT_EQ(server.Requests().back().Header("SOAPAction"), "Login");
}

TEST_F(PortalClientTest, SimpleLoginPostsALoginElementUnderItsOwnAction) {
  std::string message;
  rt::ComPtr<IResult_Login> login;
  client.SimpleLogin("ann", "secret", message, login);
  EXPECT_EQ(message, "hello");
  EXPECT_TRUE(login->GetSuccess());
  EXPECT_EQ(login->GetSessionHandle(), "H-1");
  EXPECT_EQ(login->GetProfilePicture()->GetSmall(), "s.png");
  // Stops the test before GetParameters(0), which raises when the list is empty.
  ASSERT_EQ(login->GetParametersCount(), 1);
  EXPECT_EQ(login->GetParameters(0)->GetValue(), "1");
  ExpectGoldenRequest(LastRequest(), "SimpleLoginRequest.xml");
  EXPECT_EQ(server.Requests().back().Header("SOAPAction"), "SimpleLogin");

  client.LoginBySessionID("S-1", message, login);
  EXPECT_TRUE(login->GetSuccess());
  ExpectGoldenRequest(LastRequest(), "LoginBySessionRequest.xml");
}

TEST_F(PortalClientTest, AuthenticationModeSendsNoHeader) {
  std::string mode;
  client.GetAuthenticationMode(mode);
  EXPECT_EQ(mode, "SSO");
  ExpectGoldenRequest(LastRequest(), "GetAuthenticationModeRequest.xml");
  EXPECT_EQ(LastRequest().find("APIVersion"), std::string::npos);
}

TEST_F(PortalClientTest, GlobalServiceUrlOfTheSignInDialog) {
  std::string message, url;
  client.GetPRT_GlobalServiceUrl("", "IdentityServiceURL", "Secure", message, url);
  EXPECT_EQ(message, "");
  EXPECT_EQ(url, "https://ids.example.com/");
  ExpectGoldenRequest(LastRequest(), "GetPRT_GlobalServiceUrlRequest.xml");
}

TEST_F(PortalClientTest, SettingsSendOnlyTheListsGivenAndReadByName) {
  win::TStringList services, settings;
  // Seeded so that the empty Old value has a line to remove. Vault=v1 goes in first, VAULT=v2 then
  // replaces it because keys match without regard to case, and Old is dropped, which leaves one
  // line.
  services.Add("Old=gone");
  std::string message;
  const std::vector<std::string> names{"Vault", "Old"};
  client.GetPRT_Settings("H-1", &names, "Secure", &services, nullptr, &settings, message);
  // Two entries of one key in other case leave the later value; an empty value removes the line.
  EXPECT_EQ(services.Text(), "VAULT=v2\r\n");
  EXPECT_EQ(settings.Text(), "Theme=dark\r\n");
  ExpectGoldenRequest(LastRequest(), "GetPRT_SettingsRequest.xml");

  // Null lists are allowed: the reply still carries services and settings, which then go nowhere.
  client.GetPRT_Settings("H-1", nullptr, "Secure", nullptr, nullptr, nullptr, message);
  ExpectGoldenRequest(LastRequest(), "GetPRT_SettingsBareRequest.xml");
}

TEST_F(PortalClientTest, ARefusedPortalAreaSendsNothingButServiceAddressesPassOnTheVaultArea) {
  // Clears just the portal's bit, leaving the other areas in the mask as they are.
  rt::SetCurrentAllowedNetworkAreas(1983 & ~rt::TAllowedNetworkAreas{rt::TAllowedNetworkArea::anaQuenorPortal}.Mask());
  std::string message = "kept";
  rt::ComPtr<IResult_Login> login;
  // A try block and not EXPECT_THROW, since the text of the exception is checked too; ADD_FAILURE
  // reports a call that returns without raising.
  try {
    client.Login("ann", "secret", message, login);
    ADD_FAILURE() << "the refused area let the call through";
  } catch (const rt::ENetworkAccessDenied& error) {
    EXPECT_STREQ(error.what(), "NetworkActivity: Access Denied.");
  }
  EXPECT_FALSE(login);
  EXPECT_EQ(message, "kept");
  EXPECT_TRUE(server.Requests().empty());

  std::string url;
  // The mask is still in force, yet this call gets through, as it is judged by another area.
  client.GetPRT_GlobalServiceUrl("", "IdentityServiceURL", "Secure", message, url);
  EXPECT_EQ(url, "https://ids.example.com/");
}

TEST_F(PortalClientTest, AFaultLeavesNoResultAndTheMessageAsItWas) {
  replies.erase("Login");
  std::string message = "kept";
  rt::ComPtr<IResult_Login> login;
  EXPECT_THROW(client.Login("ann", "secret", message, login), ws::EPortalServiceError);
  EXPECT_FALSE(login);
  EXPECT_EQ(message, "kept");
}

}  // namespace
}  // namespace quenor::portal::test
