/*
 * Holds an element's attributes as an ordered list of name and value pairs and converts the list
 * to and from text in two ways. Value and SetValue work on a plain string as it stands, while
 * Serialize and DeSerialize go through a text serializer and escape or unescape the values. The
 * namespace tests look at the attribute name alone, and NamespaceAlias and NamespaceURI build on
 * them.
 */
#include "webservices/xml/XMLAttributes.h"

#include "platform/core/text/Text.h"
#include "webservices/serialization/Serializer.h"
#include "webservices/xml/XMLEscape.h"
#include "webservices/xml/XMLTextSerializer.h"

namespace ws {
namespace {

// Strips one pair of double quotes; the size test keeps a lone quote from counting as both ends.
std::string_view Unquoted(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return value.substr(1, value.size() - 2);
  return value;
}

}  // namespace

bool TXMLAttribute::IsEncodingAttr() const { return AttributeName.find("xsi:type") != std::string::npos; }

bool TXMLAttribute::IsDefaultNamespace() const { return win::SameText(AttributeName, "xmlns"); }

bool TXMLAttribute::IsNamespace() const {
  // Without a colon, find gives npos and substr keeps the whole name, so "xmlns" and "xmlns:a"
  // both compare as "xmlns".
  return IsDefaultNamespace() || win::SameText(AttributeName.substr(0, AttributeName.find(':')), "xmlns");
}

bool TXMLAttribute::IsTargetNamespace() const { return win::SameText(AttributeName, "targetNamespace"); }

std::string TXMLAttribute::NamespaceAlias() const {
  const std::size_t colon = AttributeName.find(':');
  return IsNamespace() && colon != std::string::npos ? AttributeName.substr(colon + 1) : std::string();
}

std::string TXMLAttribute::NamespaceURI() const { return IsNamespace() ? AttributeData : std::string(); }

std::string TXMLAttributes::Value() const {
  std::string text;
  for (const auto& attribute : Items) {
    if (!text.empty()) text += ' ';
    text += attribute->AttributeName + "=\"" + attribute->AttributeData + "\"";
  }
  return text;
}

void TXMLAttributes::SetValue(std::string_view Text) {
  Clear();
  while (!Text.empty()) {
    const std::size_t blank = Text.find(' ');
    const std::string_view piece = Text.substr(0, blank);
    Text = blank == std::string_view::npos ? std::string_view() : Text.substr(blank + 1);
    if (piece.empty()) continue;
    const std::size_t equals = piece.find('=');
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : piece.substr(equals + 1);
    Items.push_back(std::make_unique<TXMLAttribute>(piece.substr(0, equals), Unquoted(value)));
  }
}

void TXMLAttributes::Serialize(TSerializer& W) const {
  const auto written = [&](const TXMLAttribute& attribute) { return W.Encoded || !attribute.IsEncodingAttr(); };
  // The layout depends on the length of all written attributes, so it is summed first. The 4
  // covers the leading blank, the equals sign and two quotes: id="7" counts 2 + 1 + 4 = 7.
  std::size_t total = 0;
  for (const auto& attribute : Items)
    if (written(*attribute))
      total += win::Utf16Length(attribute->AttributeName) + win::Utf16Length(attribute->AttributeData) + 4;
  for (std::size_t i = 0; i < Items.size(); ++i) {
    const TXMLAttribute& attribute = *Items[i];
    if (!written(attribute)) continue;
    const std::string text = attribute.AttributeName + "=\"" + EscapeXMLAttribute(attribute.AttributeData) + "\"";
    if (total <= 80 || i == 0) {
      W.Put(" " + text);
    } else {
      W.PutLn("");
      W.Put(std::string(static_cast<std::size_t>(W.Indent) * 4, ' ') + text);
    }
  }
}

void TXMLAttributes::DeSerialize(TSerializer& R) {
  // The caller has already read the first name, so it is the current token. The loop leaves the
  // closing ">" or "/>" current for the caller to Peek.
  std::string token = R.Peek();
  while (token != ">" && token != "/>" && !token.empty() && token[0] != XMLEndMarker) {
    if (!IsIdentifierStart(token[0])) R.ParseError("identifier expected.");
    const std::string name = token;
    R.Get(token);
    if (token != "=") R.ParseError("expected \"=\"");
    R.Get(token);
    // The writer escapes values, so they are unescaped here.
    const std::string value = UnescapeXML(Unquoted(token));
    R.Get(token);
    Items.push_back(std::make_unique<TXMLAttribute>(name, value));
  }
}

}  // namespace ws
