#pragma once
// A proxy with one operation in the shape every generated proxy operation has.
#include <memory>
#include <string>

#include "tests/webservices/TestWireClasses.h"
#include "webservices/soap/SoapHttpClient.h"

namespace ws::test {

inline constexpr const char* TestNamespaceAttribute = "xmlns=\"urn:quenor:test\"";

class TTestProxy : public TNetworkAreaClient {
 public:
  explicit TTestProxy(rt::TAllowedNetworkArea area = rt::TAllowedNetworkArea::anaQuenorPortal)
      : TNetworkAreaClient(area) {}

  TTestRecord& GetEulaLinks(std::string_view productName, std::string_view language) {
    BeginInvoke("http://127.0.0.1:1/default", "GetEulaLinks xmlns=\"urn:quenor:test\"",
                "GetEulaLinksResponse xmlns=\"urn:quenor:test\"", "urn:quenor:test/GetEulaLinks",
                TSOAPStyle::ssDocumentWrapped);
    struct EndCall {
      TSoapHttpClient& client;
      ~EndCall() { client.EndInvoke(); }
    } endCall{*this};
    if (!SessionID.empty()) {
      RequestHeader().WriteString("APIVersion xmlns=\"urn:quenor:test\"", "2.0");
      RequestHeader().WriteString("SessionID xmlns=\"urn:quenor:test\"", SessionID);
    }
    RequestBody().WriteString("productName xsi:type=\"xsd:string\"", productName);
    RequestBody().WriteString("language xsi:type=\"xsd:string\"", language);
    Invoke();
    auto result = std::make_unique<TTestRecord>();
    ReplyBody().ReadObject("GetEulaLinksResult xsi:type=\"TestRecord\"", *result);
    return RegisterObject(std::move(result));
  }

  std::string SessionID;
};

}  // namespace ws::test
