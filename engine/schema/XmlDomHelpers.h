#pragma once
// The DOM functions every reader and writer of the engine's XML files shares: node names as the DOM
// reports them, look-ups, value conversions, and the writer's layout (each element on its own line,
// two blanks per level, CR LF). Documents are parsed without DTDs or entity expansion; text that is
// only white space between elements is dropped.
#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace quenor::engine {

// The DOM's node name: an element's tag, "#text", "#comment", "#cdata-section".
std::string NodeName(const pugi::xml_node& node);
// An element whose tag is exactly name: the test of NodeName(node) == name without a copy of the name.
bool IsElementNamed(const pugi::xml_node& node, std::string_view name);
// The DOM's node value: the text of a text, comment or CDATA node; empty for an element.
std::string NodeValue(const pugi::xml_node& node);

// The first child whose node name equals name exactly, or an empty node.
pugi::xml_node FindChildNode(const pugi::xml_node& parent, std::string_view name);
bool HasAttribute(const pugi::xml_node& element, std::string_view name);
// The whole text content of a node: the texts of all its descendants in document order.
std::string NodeText(const pugi::xml_node& node);
// The attribute's value, empty when absent.
std::string AttributeText(const pugi::xml_node& element, std::string_view name);
// The attribute's value; a missing one fails the load.
std::string RequiredAttribute(const pugi::xml_node& element, std::string_view name);
// A missing child fails the load.
pugi::xml_node RequiredChildNode(const pugi::xml_node& parent, std::string_view name);
// The document element, found by its exact name; raises "Cannot find "%s" node" when absent.
pugi::xml_node RequiredRootNode(const pugi::xml_document& document, std::string_view name);

// The readers' checks of a child's name (ASCII case ignored): "Invalid node name "%s"", and the form
// that names the parent, "Invalid node name "%s" in parent node "%s"".
void ExpectNodeName(const pugi::xml_node& node, std::string_view name);
void ExpectNodeName(const pugi::xml_node& node, std::string_view name, std::string_view parentName);

// Sets or replaces the attribute; new attributes keep the order they were set in.
void SetAttribute(pugi::xml_node& element, std::string_view name, std::string_view value);
void SetAttribute(pugi::xml_node& element, std::string_view name, std::int64_t value);
// The document element; no XML declaration is added.
pugi::xml_node CreateRootElement(pugi::xml_document& document, std::string_view name);
// The number of element ancestors: 0 for the document element.
int GetNodeDepth(const pugi::xml_node& node);
// A new child element on its own indented line.
pugi::xml_node AddChildElement(pugi::xml_node& parent, std::string_view name);
// As AddChildElement, holding one text node with the value (Booleans as "True" or "False").
pugi::xml_node AddChildTextElement(pugi::xml_node& parent, std::string_view name, std::string_view text);
pugi::xml_node AddChildTextElement(pugi::xml_node& parent, std::string_view name, std::int64_t value);
pugi::xml_node AddChildTextElement(pugi::xml_node& parent, std::string_view name, bool value);
// Without these a literal would pick the Boolean form.
inline pugi::xml_node AddChildTextElement(pugi::xml_node& parent, std::string_view name, const char* text) {
  return AddChildTextElement(parent, name, std::string_view(text));
}
inline pugi::xml_node AddChildTextElement(pugi::xml_node& parent, std::string_view name, int value) {
  return AddChildTextElement(parent, name, static_cast<std::int64_t>(value));
}

// Values as the DOM's variant conversion reads them: the class library's integers, Booleans as "true"/"false" in
// any case or a number (0 false). Other text raises rt::EConvertError.
int XmlToInteger(std::string_view text);
std::int64_t XmlToInt64(std::string_view text);
bool XmlToBoolean(std::string_view text);

// How deep the elements of each kind of file may nest: far beyond any real file, and a bound for the
// readers, which recurse once per level.
inline constexpr int MaxDescriptionNesting = 256;  // descriptions, installed-build records, patches
inline constexpr int MaxConfigNesting = 256;
// A configuration names folders, credentials and a few features and extensions: a few kilobytes. A file
// larger than this is no configuration, and is refused before it is read.
inline constexpr std::uint64_t MaxConfigBytes = 1024 * 1024;
inline constexpr int MaxExtensionRegistryNesting = 256;

// Raises missingPrefix or unparsablePrefix followed by the file name when the file is absent or cannot
// be read and parsed, and unparsablePrefix, the file name and the depth when its elements nest deeper
// than maxNesting; with maxBytes, unparsablePrefix, the file name and its size, unread, for a larger file.
void LoadXmlDocument(pugi::xml_document& document, std::string_view fileName, std::string_view missingPrefix,
                     std::string_view unparsablePrefix, int maxNesting, std::uint64_t maxBytes = 0);
// The same for bytes held in memory, shownName naming where they came from.
void LoadXmlBytes(pugi::xml_document& document, std::string_view bytes, std::string_view shownName,
                  std::string_view unparsablePrefix, int maxNesting);
// Writes UTF-8 without a byte-order mark, replacing the file; the declaration line only when asked.
// A failure raises the path error of the file helpers.
void SaveXmlDocument(const pugi::xml_document& document, std::string_view fileName, bool withDeclaration);

}  // namespace quenor::engine
