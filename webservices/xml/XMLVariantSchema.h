#pragma once
// An XML fragment held as text: a polymorphic value of type "schema" keeps the whole element it was
// read from, and writes it back as it came.
#include <memory>
#include <string>
#include <string_view>

#include "webservices/xml/XMLElement.h"

namespace ws {

class TXMLVariantSchema : public Serializable<TXMLVariantSchema> {
 public:
  static constexpr std::string_view ClassName = "TXMLVariantSchema";

  const std::string& XMLString() const { return FXMLString; }
  void SetXMLString(std::string_view Text);
  // The fragment parsed into a nameless element on first use.
  TXMLElement& XMLElement() const;

  // Writes the fragment through the serializer's text operations (an element tree receives nothing).
  void Serialize(TSerializer& Serializer) const override;
  // Takes the serializer's own XML text as the fragment.
  void DeSerialize(TSerializer& Serializer) override;

 private:
  std::string FXMLString;
  mutable std::unique_ptr<TXMLElement> FXMLElement;
};

}  // namespace ws
