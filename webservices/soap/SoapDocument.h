#pragma once
// One SOAP 1.1 envelope, with its header, body, message and fault elements found or made on first use.
#include <string>
#include <string_view>

#include "webservices/xml/XMLDocument.h"

namespace ws {

inline constexpr std::string_view SoapEnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";

enum class TSOAPStyle { ssDocument, ssDocumentWrapped, ssRPC };

class TSoapDocument : public Serializable<TSoapDocument, TXMLDocument> {
 public:
  static constexpr std::string_view ClassName = "TSoapDocument";

  // aSoapBodyName: the message element's name, possibly followed by its attributes.
  explicit TSoapDocument(std::string_view aSoapBodyName = {});

  void Clear() override;
  // Drops the content below the root and the remembered parts; the root keeps its name and attributes.
  void ClearContent();

  TXMLElement& SoapHeader();
  TXMLElement& SoapBody();
  // The body itself for ssDocument, else the body's child named after SoapBodyName.
  TXMLElement& SoapMessage();
  TXMLElement& SoapFault();
  // The fault's children; null when missing. Asking adds an empty fault to a reply without one.
  TXMLElement* FaultCode();
  TXMLElement* FaultString();
  TXMLElement* FaultActor();
  TXMLElement* Faultdetail();
  void ValidateSoapMessage() { SoapMessage(); }

  std::string SoapBodyName;
  TSOAPStyle SoapStyle = TSOAPStyle::ssRPC;

 private:
  TXMLElement& Part(TXMLElement*& remembered, TXMLElement& parent, std::string_view name, std::string_view created);

  TXMLElement* fSoapHeader = nullptr;
  TXMLElement* fSoapBody = nullptr;
  TXMLElement* fSoapMessage = nullptr;
  TXMLElement* fSoapFault = nullptr;
};

}  // namespace ws
