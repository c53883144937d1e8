/*
 * Holds a fragment as text and parses it only when the element is first needed.
 */
#include "webservices/xml/XMLVariantSchema.h"

#include "webservices/xml/XMLStringSerializer.h"

namespace ws {

void TXMLVariantSchema::SetXMLString(std::string_view Text) {
  if (Text == FXMLString) return;
  FXMLString = Text;
  // Frees the parsed tree, which ends references taken from XMLElement.
  FXMLElement.reset();
}

TXMLElement& TXMLVariantSchema::XMLElement() const {
  if (!FXMLElement) {
    FXMLElement = std::make_unique<TXMLElement>();
    FXMLElement->SetValue(FXMLString);
  }
  return *FXMLElement;
}

void TXMLVariantSchema::Serialize(TSerializer& Serializer) const { XMLElement().Serialize(Serializer); }

void TXMLVariantSchema::DeSerialize(TSerializer& Serializer) {
  TXMLStringSerializer writer;
  Serializer.Serialize(writer);
  // An unfinished last line would otherwise stay in OutBuf and be missing from Buffer.
  writer.Flush();
  SetXMLString(writer.Buffer);
}

}  // namespace ws
