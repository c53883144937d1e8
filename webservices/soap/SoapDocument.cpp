/*
 * Keeps an envelope tree together with remembered pointers to its header, body, message and fault
 * elements. Each is looked up on first request and added when absent, so the same calls build a
 * request and read a reply. The pointers lead into the tree, so both clearing methods null them
 * along with the content.
 */
#include "webservices/soap/SoapDocument.h"

namespace ws {

TSoapDocument::TSoapDocument(std::string_view aSoapBodyName)
    : Serializable("SOAP-ENV:Envelope"), SoapBodyName(aSoapBodyName) {
  AddAttribute("xmlns:SOAP-ENV", SoapEnvelopeNamespace);
  Charset = "utf-8";
}

void TSoapDocument::Clear() {
  TXMLDocument::Clear();
  fSoapHeader = fSoapBody = fSoapMessage = fSoapFault = nullptr;
}

void TSoapDocument::ClearContent() {
  FComments.clear();
  fChildren.reset();
  fElementData.clear();
  fSoapHeader = fSoapBody = fSoapMessage = fSoapFault = nullptr;
}

TXMLElement& TSoapDocument::Part(TXMLElement*& remembered, TXMLElement& parent, std::string_view name,
                                 std::string_view created) {
  if (!remembered) {
    remembered = parent.Children(name);
    if (!remembered) remembered = &parent.AddChild(created);
  }
  return *remembered;
}

TXMLElement& TSoapDocument::SoapHeader() { return Part(fSoapHeader, *this, "Header", "SOAP-ENV:Header"); }

TXMLElement& TSoapDocument::SoapBody() { return Part(fSoapBody, *this, "Body", "SOAP-ENV:Body"); }

TXMLElement& TSoapDocument::SoapMessage() {
  // Nothing is remembered here, so the style must be set before the message is first asked for.
  if (SoapStyle == TSOAPStyle::ssDocument) return SoapBody();
  // The search uses the bare name, so "m:GetItem" is looked up as "GetItem", while a new element
  // gets the full SoapBodyName with its attributes.
  std::string_view local = FieldElementName(SoapBodyName);
  if (const std::size_t colon = local.find(':'); colon != std::string_view::npos) local.remove_prefix(colon + 1);
  return Part(fSoapMessage, SoapBody(), local, SoapBodyName);
}

TXMLElement& TSoapDocument::SoapFault() { return Part(fSoapFault, SoapBody(), "Fault", "SOAP-ENV:Fault"); }

TXMLElement* TSoapDocument::FaultCode() { return SoapFault().Children("faultcode"); }

TXMLElement* TSoapDocument::FaultString() { return SoapFault().Children("faultstring"); }

TXMLElement* TSoapDocument::FaultActor() { return SoapFault().Children("faultactor"); }

TXMLElement* TSoapDocument::Faultdetail() { return SoapFault().Children("faultDetail"); }

}  // namespace ws
