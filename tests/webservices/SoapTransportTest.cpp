#include <gtest/gtest.h>

#include "tests/webservices/LoopbackServer.h"
#include "webservices/http/ServiceDomains.h"
#include "webservices/soap/SoapTransport.h"

namespace ws {
namespace {

using test::LoopbackServer;

struct Posted {
  int status;
  std::string statusText;
  std::string reply;
};

Posted Post(const std::string& url) {
  Posted posted;
  posted.status = PostSoapRequest(url, "urn:a", "<x/>", 5000, 5000, 5000, false, posted.statusText, posted.reply);
  return posted;
}

TEST(SoapTransportTest, StatusTextsAndReplyDecoding) {
  LoopbackServer server;
  server.On("/error", [](const httplib::Request&, httplib::Response& response) {
    response.status = 500;
    response.set_content("<fault/>", "application/octet-stream");
  });
  server.On("/latin", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("caf\xE9", "application/octet-stream");
  });
  server.On("/proxy", [](const httplib::Request&, httplib::Response& response) {
    response.status = 407;
    response.set_header("Proxy-Authenticate", "Basic realm=\"proxy\"");
  });

  const Posted error = Post(server.Url("/error"));
  EXPECT_EQ(error.status, 500);
  EXPECT_EQ(error.statusText, "500 Internal Server Error");
  EXPECT_EQ(error.reply, "<fault/>");

  const Posted latin = Post(server.Url("/latin"));
  EXPECT_EQ(latin.status, 200);
  EXPECT_EQ(latin.statusText, "");
  EXPECT_EQ(latin.reply, "caf?");

  // A demand for proxy credentials from a server reached directly is its reply like any other.
  const Posted proxy = Post(server.Url("/proxy"));
  EXPECT_EQ(proxy.status, 407);
  EXPECT_EQ(proxy.statusText, "407 Proxy Authentication Required");

  const Posted refused = Post(LoopbackServer::RefusingUrl("/"));
  EXPECT_EQ(refused.status, 0);
  EXPECT_EQ(refused.statusText, "A connection with the server could not be established");
}

TEST(SoapTransportTest, CertificatesAreRelaxedOnlyWhenSetAndOnlyOutsideTheMakersDomains) {
  EXPECT_TRUE(IsKnownServiceDomain("API.QUENOR.COM"));
  EXPECT_FALSE(IsKnownServiceDomain("quenor.com.example.org"));
  EXPECT_FALSE(RelaxesCertificatesFor("files.example.org"));
  SetRelaxCertificatesOutsideServiceDomains(true);
  EXPECT_TRUE(RelaxesCertificatesFor("files.example.org"));
  EXPECT_FALSE(RelaxesCertificatesFor("Api.Quenor.Com"));
  SetRelaxCertificatesOutsideServiceDomains(false);
}

}  // namespace
}  // namespace ws
