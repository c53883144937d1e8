#pragma once
// The base of every generated service proxy. An operation runs BeginInvoke, writes its parameters
// into RequestBody (header fields into RequestHeader), calls Invoke, reads its result from
// ReplyBody and ends with EndInvoke, also when something on the way raises.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/host/NetworkActivityMonitor.h"
#include "webservices/soap/ClientWebMethod.h"
#include "webservices/soap/SoapClient.h"

namespace ws {

class TSoapHttpClient : public TSoapClient {
 public:
  TSoapHttpClient() : TSoapClient(nullptr, nullptr) {}
  ~TSoapHttpClient() override;

  // The kinds of network activity the proxy's calls belong to.
  virtual rt::TAllowedNetworkAreas GetNetworkAreas();
  // Starts a call. The address is URL; an empty URL raises EPortalServiceError rather than falling
  // back to aServiceURL, the proxy's built-in default.
  virtual void BeginInvoke(std::string_view aServiceURL, std::string_view aRequestMessageName,
                           std::string_view aReplyMessageName, std::string_view ASoapAction, TSOAPStyle ASOAPStyle);
  void BeginInvoke(std::string_view aServiceURL, std::string_view aRequestMessageName,
                   std::string_view aReplyMessageName, std::string_view ASoapAction);
  void EndInvoke();
  // Asks the network-activity gate first: a refusal raises ENetworkAccessDenied and sends nothing.
  void Invoke(rt::TAllowedNetworkAreas ACurrentAreas);
  void Invoke();

  // Result objects handed to callers stay the client's until a caller takes them back.
  template <class T>
  T& RegisterObject(std::unique_ptr<T> AObject) {
    T& object = *AObject;
    GarbageCollector.push_back(std::move(AObject));
    return object;
  }
  // Hands a registered object to the caller; null when it is not registered.
  std::unique_ptr<TSerializable> UnRegisterObject(const TSerializable& AObject);

  TXMLElement& RequestHeader() { return Request->SoapHeader(); }
  TXMLElement& RequestBody() { return Request->SoapMessage(); }
  TXMLElement& ReplyHeader() { return Reply->SoapHeader(); }
  TXMLElement& ReplyBody() { return Reply->SoapMessage(); }

  std::vector<std::unique_ptr<TSerializable>> GarbageCollector;
  // The call in progress; null between calls.
  std::unique_ptr<TClientWebMethod> Method;
  // The service's addresses, one per line.
  std::string URL;
  TSoapClientSSLMode SSLMode = TSoapClientSSLMode::smSSLDefault;
};

// A client whose calls belong to one network area.
class TNetworkAreaClient : public TSoapHttpClient {
 public:
  explicit TNetworkAreaClient(rt::TAllowedNetworkArea ACurrentArea) : FCurrentArea(ACurrentArea) {}
  rt::TAllowedNetworkAreas GetNetworkAreas() override { return {FCurrentArea}; }

 private:
  rt::TAllowedNetworkArea FCurrentArea;
};

}  // namespace ws
