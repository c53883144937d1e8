/*
 * Runs one SOAP call: the method serializes itself into the request message, a client made for
 * that run executes it, and the method then reads itself from the reply.
 */
#include "webservices/soap/ClientWebMethod.h"

#include "webservices/soap/PortalServiceError.h"

namespace ws {

TClientWebMethod::TClientWebMethod(std::string_view aServiceURL, std::string_view aRequestMessageName,
                                   std::string_view aReplyMessageName)
    : ServiceURL(aServiceURL),
      Request(std::make_unique<TSoapDocument>(aRequestMessageName)),
      Reply(std::make_unique<TSoapDocument>(aReplyMessageName)) {}

void TClientWebMethod::SetSOAPStyle(TSOAPStyle Style) {
  fSOAPStyle = Style;
  Request->SoapStyle = Style;
  Reply->SoapStyle = Style;
}

void TClientWebMethod::Run() {
  TSoapClient client(Request.get(), Reply.get());
  Serialize(Request->SoapMessage());
  if (!client.Execute(ServiceURL, SoapAction, PortalServiceFlags)) {
    const TXMLElement* faultString = Reply->FaultString();
    // Throwing here keeps DeSerialize off a failed reply; the empty second argument makes the
    // service message equal this text.
    throw EPortalServiceError("SOAP fault : " + (faultString ? faultString->ElementData() : std::string()), "", "", 0);
  }
  DeSerialize(Reply->SoapMessage());
}

}  // namespace ws
