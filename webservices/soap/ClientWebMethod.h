#pragma once
// One web-service call: its addresses, its action and its request and reply envelopes.
#include <memory>
#include <string>
#include <string_view>

#include "webservices/serialization/Serializable.h"
#include "webservices/soap/SoapClient.h"
#include "webservices/soap/SoapDocument.h"

namespace ws {

class TClientWebMethod : public Serializable<TClientWebMethod> {
 public:
  static constexpr std::string_view ClassName = "TClientWebMethod";

  TClientWebMethod(std::string_view aServiceURL = {}, std::string_view aRequestMessageName = {},
                   std::string_view aReplyMessageName = {});

  TSOAPStyle SOAPStyle() const { return fSOAPStyle; }
  // Sets the style of both envelopes too.
  void SetSOAPStyle(TSOAPStyle Style);

  // A call without a proxy: the method writes itself into the request message, the call runs (without
  // asking the network-activity gate) and the method reads itself from the reply message.
  void Run();

  // One address per line.
  std::string ServiceURL;
  std::string SoapAction;
  std::unique_ptr<TSoapDocument> Request;
  std::unique_ptr<TSoapDocument> Reply;
  TPortalServiceFlags PortalServiceFlags;

 private:
  TSOAPStyle fSOAPStyle = TSOAPStyle::ssRPC;
};

}  // namespace ws
