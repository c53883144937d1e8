/*
 * Gives the SOAP client the life cycle of a proxy call. BeginInvoke creates a method object owning
 * the request and reply documents and lends them to the base class, Invoke passes the network gate
 * and sends, and EndInvoke destroys them. Invoke and the header and body accessors use these
 * pointers unchecked, so they need an open call, and references into a reply end with it.
 * Registered result objects live on beyond the call.
 */
#include "webservices/soap/SoapHttpClient.h"

#include <algorithm>

#include "platform/core/text/Text.h"
#include "webservices/soap/PortalServiceError.h"

namespace ws {
namespace {

// The address with its scheme changed as the mode asks; the rest stays as it is.
std::string AddressForMode(std::string_view address, TSoapClientSSLMode mode) {
  if (mode == TSoapClientSSLMode::smSSLRequired && win::StartsText("http:", address))
    return "https:" + std::string(address.substr(5));
  if (mode == TSoapClientSSLMode::smSSLDisabled && win::StartsText("https:", address))
    return "http:" + std::string(address.substr(6));
  return std::string(address);
}

// Gives the activity back to the gate when the call ends, whichever way it ends.
class ActivityTicket {
 public:
  // Made only after AllowActivity has agreed, so a refused activity is not finished.
  explicit ActivityTicket(rt::ComPtr<rt::INetworkActivityMonitor> monitor) : monitor_(std::move(monitor)) {}
  ~ActivityTicket() { monitor_->FinishActivity(); }
  // A copy would finish the same activity twice.
  ActivityTicket(const ActivityTicket&) = delete;
  ActivityTicket& operator=(const ActivityTicket&) = delete;

 private:
  rt::ComPtr<rt::INetworkActivityMonitor> monitor_;
};

}  // namespace

TSoapHttpClient::~TSoapHttpClient() = default;

rt::TAllowedNetworkAreas TSoapHttpClient::GetNetworkAreas() { return {rt::TAllowedNetworkArea::anaQuenorVault}; }

void TSoapHttpClient::BeginInvoke(std::string_view, std::string_view aRequestMessageName,
                                  std::string_view aReplyMessageName, std::string_view ASoapAction,
                                  TSOAPStyle ASOAPStyle) {
  if (URL.empty()) throw EPortalServiceError("The service address is empty", "", "", 0);
  Method = std::make_unique<TClientWebMethod>(AddressForMode(URL, SSLMode), aRequestMessageName, aReplyMessageName);
  // Invoke reads the flags from the method, so a change to the client's own flags after this point
  // does not reach the open call.
  Method->PortalServiceFlags = PortalServiceFlags;
  Method->SoapAction = ASoapAction;
  Method->SetSOAPStyle(ASOAPStyle);
  Request = Method->Request.get();
  Reply = Method->Reply.get();
}

void TSoapHttpClient::BeginInvoke(std::string_view aServiceURL, std::string_view aRequestMessageName,
                                  std::string_view aReplyMessageName, std::string_view ASoapAction) {
  BeginInvoke(aServiceURL, aRequestMessageName, aReplyMessageName, ASoapAction, TSOAPStyle::ssRPC);
}

// Nulls the borrowed pointers because their documents die with the method. A second call finds
// nothing left to release.
void TSoapHttpClient::EndInvoke() {
  Method.reset();
  Request = nullptr;
  Reply = nullptr;
}

void TSoapHttpClient::Invoke(rt::TAllowedNetworkAreas ACurrentAreas) {
  auto monitor = rt::GetNetworkActivityMonitor();
  if (!monitor->AllowActivity(ACurrentAreas)) throw rt::ENetworkAccessDenied();
  // Held until Execute returns or raises, so the activity also spans further addresses and
  // retries.
  ActivityTicket ticket(monitor);
  Execute(Method->ServiceURL, Method->SoapAction, Method->PortalServiceFlags);
}

void TSoapHttpClient::Invoke() { Invoke(GetNetworkAreas()); }

std::unique_ptr<TSerializable> TSoapHttpClient::UnRegisterObject(const TSerializable& AObject) {
  const auto found = std::find_if(GarbageCollector.begin(), GarbageCollector.end(),
                                  [&](const auto& object) { return object.get() == &AObject; });
  if (found == GarbageCollector.end()) return nullptr;
  // Moved out first, since erase would otherwise destroy the object with its slot.
  auto object = std::move(*found);
  GarbageCollector.erase(found);
  return object;
}

}  // namespace ws
