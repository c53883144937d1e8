/*
 * Runs downloads from THttpFactory's client against a TLS server in the test process and compares
 * the body or the error text. The fixture starts the server on a free port and waits for it; each
 * test then adds its own paths before sending a request. A second, plain server is the target for
 * leaving TLS. Whether unknown authorities are accepted is a setting outside the fixture, so the
 * destructor turns it off again.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "tests/webservices/LoopbackServer.h"
#include "webservices/http/HttpExceptions.h"
#include "webservices/http/HttpFactory.h"
#include "webservices/http/ServiceDomains.h"

namespace ws {
namespace {

// HTTPS on 127.0.0.1 with a self-signed certificate (tests/data/webservices/LoopbackTls.*.pem), which no
// certificate authority vouches for.
class SecureTransferTest : public ::testing::Test {
 protected:
  SecureTransferTest()
      : server_(QUENOR_WEBSERVICES_DATA "/LoopbackTls.cert.pem", QUENOR_WEBSERVICES_DATA "/LoopbackTls.key.pem") {
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~SecureTransferTest() override {
    SetRelaxCertificatesOutsideServiceDomains(false);
    server_.stop();
    // The thread must be joined before its member is destroyed, and it ends only after stop.
    thread_.join();
  }
  std::string SecureUrl(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }
  // The reply body, or "!" and the failure's message.
  static std::string Get(const std::string& url) {
    // Each call makes a new client, so the second download of a test does not depend on the state
    // of the first.
    auto http = THttpFactory::CreateHttp();
    std::stringstream reply;
    try {
      http->Get(url, &reply);
      return reply.str();
    } catch (const EException& error) {
      // The "!" lets one string comparison tell a failure from a body.
      return std::string("!") + error.what();
    }
  }

  httplib::SSLServer server_;
  int port_ = 0;
  std::thread thread_;
  test::LoopbackServer plain;
};

TEST_F(SecureTransferTest, UnknownAuthorityIsRefusedUnlessRelaxed) {
  server_.Get("/file", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("secret", "application/octet-stream");
  });
  // The same address is fetched twice, so only the setting can explain the different outcomes.
  EXPECT_EQ(Get(SecureUrl("/file")), "!The certificate authority is invalid or incorrect");
  SetRelaxCertificatesOutsideServiceDomains(true);
  EXPECT_EQ(Get(SecureUrl("/file")), "secret");
}

// The platform's internet layer fails a redirect that would move a secure transfer to plain HTTP.
TEST_F(SecureTransferTest, RedirectFromHttpsToHttpFails) {
  plain.On("/file", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("unprotected", "application/octet-stream");
  });
  const std::string target = plain.Url("/file");
  server_.Get("/moved", [&](const httplib::Request&, httplib::Response& response) { response.set_redirect(target); });
  // Without this the self-signed certificate would already end the transfer, and the redirect
  // would never be reached.
  SetRelaxCertificatesOutsideServiceDomains(true);
  EXPECT_EQ(Get(SecureUrl("/moved")),
            "!The application is moving from an SSL to an non-SSL connection because of a redirect.");
  // The plain server records what it receives before answering, so an empty list shows that the
  // redirect was not followed at all, not just that its reply was dropped.
  EXPECT_TRUE(plain.Requests().empty());
}

}  // namespace
}  // namespace ws
