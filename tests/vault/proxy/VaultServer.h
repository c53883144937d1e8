#pragma once
// A loopback vault: replies scripted per SOAP action, written by hand as the server sends them, and
// the requests it received.
#include <map>
#include <string>

#include "tests/webservices/GoldenFile.h"
#include "tests/webservices/LoopbackServer.h"
#include "vault/proxy/QuenorVaultServiceSoapIntf.h"
#include "vault/proxy/VaultRegistry.h"

namespace vault::proxy::test {

inline std::string Envelope(const std::string& body) {
  return "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><soap:Body>" +
         body + "</soap:Body></soap:Envelope>";
}

// The reply element of an operation holding Content.
inline std::string Response(const std::string& operation, const std::string& content) {
  return "<" + operation + "Response xmlns=\"http://vault.services.quenor.com/\">" + content + "</" + operation +
         "Response>";
}

inline void ExpectGoldenRequest(const std::string& actual, const std::string& name) {
  ws::test::ExpectGoldenFile(actual, std::string(QUENOR_VAULT_DATA) + "/" + name);
}

class VaultServerTest : public ::testing::Test {
 protected:
  VaultServerTest() {
    RegisterVaultSerializableClasses();
    server.On("/vault", [this](const httplib::Request& request, httplib::Response& response) {
      const std::string action = request.get_header_value("SOAPAction");
      const auto found = replies.find(action);
      if (found == replies.end()) {
        response.status = 500;
        response.set_content(Envelope("<soap:Fault><faultcode>soap:Server</faultcode><faultstring>No reply for " +
                                      action + "</faultstring></soap:Fault>"),
                             "text/xml");
        return;
      }
      response.set_content(Envelope(found->second), "text/xml");
    });
    proxy.URL = server.Url("/vault");
    proxy.APIVersion = "2.0";
  }

  // The reply to the next requests of an operation: its response element holding Content.
  void Reply(const std::string& operation, const std::string& content) {
    replies[operation] = Response(operation, content);
  }
  void Fault(const std::string& operation) { replies.erase(operation); }
  std::string LastRequest() const { return server.Requests().back().Body; }
  std::size_t RequestCount() const { return server.Requests().size(); }

  // The wire object of a result, which the test keeps alive.
  template <class T, class I>
  T& Keep(rt::ComPtr<I> Result) {
    kept.emplace_back(Result);
    return WireOf<T>(kept.back());
  }

  std::vector<rt::ComPtr<IVQZ_AbstractObject>> kept;
  std::map<std::string, std::string> replies;
  // After what its handlers read: it stops, and waits for them, before that is gone.
  ws::test::LoopbackServer server;
  TQuenorVaultServiceSoapIntf proxy;
};

}  // namespace vault::proxy::test
