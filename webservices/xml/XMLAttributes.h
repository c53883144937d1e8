#pragma once
// The attributes of an XML element, in document order.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "webservices/serialization/Serializable.h"

namespace ws {

class TXMLAttribute {
 public:
  TXMLAttribute(std::string_view Name, std::string_view Data) : AttributeName(Name), AttributeData(Data) {}

  // The name holds "xsi:type" anywhere.
  bool IsEncodingAttr() const;
  // "xmlns", any case.
  bool IsDefaultNamespace() const;
  // "xmlns" or "xmlns:<alias>", any case.
  bool IsNamespace() const;
  bool IsTargetNamespace() const;
  // The alias of a namespace attribute that has one; empty otherwise.
  std::string NamespaceAlias() const;
  // The value of a namespace attribute; empty otherwise.
  std::string NamespaceURI() const;

  std::string AttributeName;
  // The value without its quotes.
  std::string AttributeData;
};

class TXMLAttributes : public Serializable<TXMLAttributes> {
 public:
  static constexpr std::string_view ClassName = "TXMLAttributes";

  void Clear() { Items.clear(); }
  int Count() const { return static_cast<int>(Items.size()); }

  // Every attribute as name="value", joined by blanks, unescaped.
  std::string Value() const;
  // Replaces all attributes by those of a text cut at blanks, each piece at its first "=".
  void SetValue(std::string_view Text);

  // Writes the attributes into a text serializer, one line each once they get long.
  void Serialize(TSerializer& W) const override;
  // Parses attributes from a text serializer up to the end of the tag.
  void DeSerialize(TSerializer& R) override;

  std::vector<std::unique_ptr<TXMLAttribute>> Items;
};

}  // namespace ws
