#include "webservices/soap/SoapReply.h"

#include <pugixml.hpp>

#include "webservices/xml/XmlNesting.h"
#include "webservices/xml/XmlNodeCount.h"

namespace ws {
namespace {

bool IsText(const pugi::xml_node& node) {
  return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

void CopyNode(const pugi::xml_node& node, TXMLElement& parent) {
  const pugi::xml_node first = node.first_child();
  const bool singleText = node.type() == pugi::node_element && first && IsText(first) && !first.next_sibling();
  TXMLElement* copy;
  if (singleText)
    copy = &parent.AddChild("", first.value());
  else if (node.type() == pugi::node_element)
    copy = &parent.AddChild("");
  else
    copy = &parent.AddChild("", node.value());
  // The name is set apart from AddChild, which would read a blank in it as the start of attributes.
  copy->ElementName = node.type() == pugi::node_element ? node.name()
                      : IsText(node)                    ? "#text"
                                                        : "#comment";
  for (const auto& attribute : node.attributes()) copy->AddAttribute(attribute.name(), attribute.value());
  if (!singleText)
    for (const auto& child : node.children()) CopyNode(child, *copy);
}

}  // namespace

void ParseSoapReply(std::string_view Text, TSoapDocument& Reply) {
  // Before either parser builds a tree that could take many times the memory of the text.
  CheckXmlNodeCount("Reply", Text, MaxReplyNodes);
  pugi::xml_document document;
  // No document type processing and no entities beyond the predefined ones.
  const auto loaded = document.load_buffer(Text.data(), Text.size(), pugi::parse_default | pugi::parse_cdata,
                                           pugi::encoding_utf8);
  if (!loaded) {
    Reply.SetValue(Text);
    return;
  }
  // The copy below recurses once per level.
  if (NestsDeeperThan(document, MaxReplyNesting)) RaiseNestingError("Reply", MaxReplyNesting);
  for (const auto& child : document.document_element().children())
    if (child.type() == pugi::node_element || IsText(child)) CopyNode(child, Reply);
}

}  // namespace ws
