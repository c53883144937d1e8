/*
 * Gives portal tests a client already pointed at a local server. A test fills `replies`, keyed by
 * SOAPAction, calls `client`, and then checks the results or the request body against golden
 * files.
 */
#pragma once
// A loopback portal: one reply per SOAP action, written as the service sends it, and every request it
// received. An action without a reply answers with a SOAP fault.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "portal/QuenorPortalServiceSoapIntf.h"
#include "runtime/host/HostBinding.h"
#include "tests/webservices/GoldenFile.h"
#include "tests/webservices/LoopbackServer.h"

namespace quenor::portal::test {

// The body goes in unescaped, so it must be well-formed XML; it may use the xsi prefix without
// declaring it.
inline std::string Envelope(const std::string& body) {
  return "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><soap:Body>" +
         body + "</soap:Body></soap:Envelope>";
}

inline void ExpectGoldenRequest(const std::string& actual, const std::string& name) {
  ws::test::ExpectGoldenFile(actual, std::string(QUENOR_PORTAL_DATA) + "/" + name);
}

inline std::string GoldenReply(const std::string& name) {
  return ws::test::GoldenText(std::string(QUENOR_PORTAL_DATA) + "/" + name);
}

class FakePortalTest : public ::testing::Test {
 protected:
  FakePortalTest() {
    // The map is searched on each request, so tests can add replies after construction. The key
    // must equal the header value exactly, including any quotes.
    server.On("/portal/", [this](const httplib::Request& request, httplib::Response& response) {
      const auto reply = replies.find(request.get_header_value("SOAPAction"));
      response.status = reply == replies.end() ? 500 : 200;
      response.set_content(Envelope(reply == replies.end() ? Fault : reply->second), "text/xml");
    });
    client.URL = server.Url("/portal") + "/?cls=soap";
    client.APIVersion = "2.0";
  }
  // Sets a fixed mask after each test, so that a restriction from AllowOnly does not carry over.
  ~FakePortalTest() override { rt::SetCurrentAllowedNetworkAreas(1983); }

  // Needs at least one received request.
  std::string LastRequest() const { return server.Requests().back().Body; }
  // Lets only Areas through the network-activity gate.
  static void AllowOnly(rt::TAllowedNetworkAreas Areas) { rt::SetCurrentAllowedNetworkAreas(Areas.Mask()); }

  static constexpr const char* Fault =
      "<soap:Fault><faultcode>soap:Server</faultcode><faultstring>Unknown operation</faultstring></soap:Fault>";
  // Declared before the server, so it is destroyed after the server whose handler reads it.
  std::map<std::string, std::string> replies;
  ws::test::LoopbackServer server;
  TQuenorPortalServiceSoapIntf client{rt::TAllowedNetworkArea::anaQuenorPortal};
};

}  // namespace quenor::portal::test
