/*
 * Checks the identity-service proxy against canned SOAP replies from a loopback server. Reply
 * installs the answer for the calls that follow, the test calls the proxy, and LastRequest gives
 * the text that was sent for comparison with a golden file. Fields such as SessionID and
 * APIVersion belong to the proxy and not to a call, so a test with several calls sets or clears
 * them in between.
 */
#include <gtest/gtest.h>

#include "tests/webservices/GoldenFile.h"
#include "tests/webservices/LoopbackServer.h"
#include "webservices/proxies/IdentityManagerServiceSoapIntf.h"
#include "webservices/soap/PortalServiceError.h"

namespace ws::identity {
namespace {

std::string Envelope(const std::string& body) {
  return "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
         "<soap:Body>" + body + "</soap:Body></soap:Envelope>";
}

class IdentityProxyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    proxy.URL = server.Url("/ids");
    proxy.APIVersion = "2.0";
  }
  void Reply(int status, const std::string& body) {
    // Status and body are captured by copy, as the handler runs after Reply has returned. A
    // further Reply takes over the same path.
    server.On("/ids", [=](const httplib::Request&, httplib::Response& response) {
      response.status = status;
      response.set_content(Envelope(body), "text/xml");
    });
  }
  // Needs at least one recorded request, since back on an empty list is undefined.
  std::string LastRequest() const { return server.Requests().back().Body; }

  test::LoopbackServer server;
  TIdentityManagerServiceSoapIntf proxy;
};

TEST_F(IdentityProxyTest, HeaderFieldsInOrderWithTheNamespace) {
  Reply(200, "<LogoutResponse/>");
  proxy.SessionID = "S-9";
  proxy.Logout();
  test::ExpectGolden(LastRequest(), "IdentityLogoutRequest.xml");
  // The bare operation name, where the application-registry service has the namespace in front of
  // it.
  EXPECT_EQ(server.Requests().back().Header("SOAPAction"), "Logout");

  // Login sends the API version only, present even when empty.
  Reply(200, "<LoginResponse><LoginResult><SessionId>S-10</SessionId><User><UserName>ann</UserName></User>"
             "</LoginResult></LoginResponse>");
  // SessionID still holds S-9 here, so the golden request also shows that Login leaves it out.
  proxy.APIVersion.clear();
  auto login = proxy.Login("ann", "secret", false);
  EXPECT_EQ(login->GetSessionId(), "S-10");
  EXPECT_EQ(login->GetUser()->GetUserName(), "ann");
  test::ExpectGolden(LastRequest(), "IdentityLoginRequest.xml");
}

TEST_F(IdentityProxyTest, SAMLSettingsSendAnEmptySessionField) {
  Reply(200, "<QueryUserSAMLSettingsResponse><Settings><Status>Exists</Status><SettingsGUID>G</SettingsGUID>"
             "</Settings></QueryUserSAMLSettingsResponse>");
  auto settings = proxy.QueryUserSAMLSettings("ann@example.com");
  EXPECT_EQ(settings->GetStatus(), TIDS_SSOStatusResult::Exists);
  EXPECT_EQ(settings->GetSettingsGUID(), "G");
  test::ExpectGolden(LastRequest(), "IdentitySAMLSettingsRequest.xml");
}

TEST_F(IdentityProxyTest, QueryPageAndMissingResults) {
  // Two of the three items are empty elements and still count as records.
  Reply(200, "<QueryUsersDetailsResponse><QueryResult><Records><item><UserName>a</UserName></item>"
             "<item/><item/></Records></QueryResult></QueryUsersDetailsResponse>");
  auto filter = rt::CreateInterfaced<TIDS_UserFilter>();
  EXPECT_EQ(proxy.QueryUsersDetails(*filter, 500, "")->GetRecordCount(), 3);

  // Without a result element the string result is empty and nothing is thrown.
  Reply(200, "<ResetPasswordResponse/>");
  EXPECT_EQ(proxy.ResetPassword("ann"), "");
  Reply(200, "<GetAccountInfoResponse><AccountDetails><AccountName>Acme</AccountName></AccountDetails>"
             "</GetAccountInfoResponse>");
  EXPECT_EQ(proxy.GetAccountInfo()->GetAccountName(), "Acme");
}

TEST_F(IdentityProxyTest, FaultRaisesTheServiceError) {
  Reply(500, "<soap:Fault><faultcode>soap:Client</faultcode><faultstring>Bad session</faultstring></soap:Fault>");
  EXPECT_THROW(proxy.GetSessionInfo(), EPortalServiceError);
}

}  // namespace
}  // namespace ws::identity
