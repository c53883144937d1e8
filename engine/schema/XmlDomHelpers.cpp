/*
 * Wraps pugixml for reading and writing description files. Loading goes from a file or from bytes
 * through an encoding check, the parser and a nesting limit, and each failure raises an exception
 * that names the document. Lookup helpers then return text or null nodes, while the Required and
 * Expect variants raise instead. Building works the other way: AddChildElement places line breaks
 * and indentation as text nodes, and SaveXmlDocument writes the tree raw, so the layout in the
 * file is the one built into the tree.
 */
#include "engine/schema/XmlDomHelpers.h"

#include <algorithm>
#include <memory>

#include "platform/core/files/FileHandle.h"
#include "platform/core/files/Files.h"
#include "platform/core/text/Text.h"
#include "platform/core/system/LastError.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/files/DisplayPath.h"
#include "runtime/files/FSUtils.h"
#include "runtime/text/Format.h"
#include "runtime/text/NumberText.h"
#include "runtime/files/PathError.h"
#include "webservices/xml/XmlNesting.h"
#include "webservices/xml/XmlTextFaults.h"

namespace quenor::engine {
namespace {

// The default options drop text that is only white space; the two additions keep comments and
// processing instructions in the tree, so code that walks children must expect them.
constexpr unsigned ParseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;
constexpr std::string_view LineBreak = "\r\n";

[[noreturn]] void RaiseConversion(std::string_view text, std::string_view kind) {
  throw rt::EConvertError("'" + std::string(text) + "' is not a valid " + std::string(kind) + " value");
}

// Puts the coming child of parent on its own line: the parent's last child is the line break that
// carries the parent's closing tag, and each child is inserted before it after one more indentation.
pugi::xml_node IndentChild(pugi::xml_node& parent) {
  // A root element has depth 0: its closing tag follows a bare line break and its children are
  // indented by 2 spaces. For a parent at depth 1 the figures are 2 and 4.
  std::string indent = std::string(LineBreak) + std::string(2 * GetNodeDepth(parent), ' ');
  if (!parent.first_child()) parent.append_child(pugi::node_pcdata).set_value(indent.c_str());
  pugi::xml_node closing = parent.last_child();
  parent.insert_child_before(pugi::node_pcdata, closing).set_value((indent + "  ").c_str());
  return closing;
}

// The output arrives in pieces, so each is appended, after any declaration already placed in text.
struct StringWriter : pugi::xml_writer {
  std::string text;
  void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

// Why the file cannot be read as XML, empty once the document holds it. A file that cannot be read counts as
// one that cannot be parsed; nothing but a regular file is read, and the open never waits (a pipe no one
// writes). The document parses the bytes where they were read to and keeps them, so a description of many
// files is held once, not twice; a failure reads the file again to say where it stopped.
std::string ParseXmlFile(pugi::xml_document& document, std::string_view fileName, std::uint64_t maxBytes) {
  auto file = win::CreateFile(rt::AddLongPathPrefix(fileName), win::GENERIC_READ, win::FILE_SHARE_READ,
                              win::OPEN_EXISTING);
  if (!file) {
    // Taken before DirectoryExists runs, since that call may replace the last error.
    const win::DWORD error = win::GetLastError();
    return win::DirectoryExists(fileName) ? "not a regular file: it is a folder" : win::SysErrorMessage(error);
  }
  if (!file->IsRegularFile()) return "not a regular file";
  std::uint64_t size = 0;
  if (!file->GetSize(size)) return win::SysErrorMessage(win::GetLastError());
  // A maxBytes of 0 means no limit.
  if (maxBytes > 0 && size > maxBytes)
    return rt::Format("it holds %d bytes, more than such a file ever does (at most %d)",
                      {static_cast<std::int64_t>(size), static_cast<std::int64_t>(maxBytes)});
  auto release = pugi::get_memory_deallocation_function();
  // The document will free this block with pugixml's own function, so it must come from the
  // matching allocator. At least one byte is requested because a zero-size request may return
  // null, which would read as a file too large.
  std::unique_ptr<char, decltype(release)> buffer(
      static_cast<char*>(pugi::get_memory_allocation_function()(std::max<std::uint64_t>(size, 1))), release);
  if (!buffer) return "the file is too large to read";
  std::uint64_t done = 0;
  if (!file->Read(buffer.get(), size, done)) return win::SysErrorMessage(win::GetLastError());
  // Must look at the bytes before the parse, which overwrites them in place.
  if (std::string wrong = ws::WrongEncoding({buffer.get(), static_cast<std::size_t>(done)}); !wrong.empty())
    return wrong;
  // From here the document owns the buffer, whether or not the parse succeeds.
  const pugi::xml_parse_result parsed = document.load_buffer_inplace_own(buffer.release(), done, ParseOptions);
  if (parsed) return {};
  // The parsed buffer no longer holds the original text, so the position is worked out from fresh
  // bytes. If they cannot be read, an empty text is used and the parser's description is still
  // reported.
  std::string bytes(static_cast<std::size_t>(done), '\0');
  std::uint64_t again = 0;
  const bool reread = file->Seek(0, win::FILE_BEGIN) && file->Read(bytes.data(), done, again);
  bytes.resize(reread ? static_cast<std::size_t>(again) : 0);
  return "not XML at " + ws::ParseStopPlace(bytes, parsed) + ": " + parsed.description();
}

}  // namespace

// Gives nodes without a name the names the XML DOM uses, so callers can compare any node by name.
// A null node gives an empty string.
std::string NodeName(const pugi::xml_node& node) {
  switch (node.type()) {
    case pugi::node_pcdata:
      return "#text";
    case pugi::node_cdata:
      return "#cdata-section";
    case pugi::node_comment:
      return "#comment";
    case pugi::node_document:
      return "#document";
    default:
      return node.name();
  }
}

// Case matters here, unlike in ExpectNodeName.
bool IsElementNamed(const pugi::xml_node& node, std::string_view name) {
  return node.type() == pugi::node_element && node.name() == name;
}

std::string NodeValue(const pugi::xml_node& node) {
  return node.type() == pugi::node_element ? std::string() : std::string(node.value());
}

// Joins the text of all descendants in document order: <a>x<!--c--><b>y</b></a> gives "xy". It
// recurses once per level, so the tree's depth bounds its stack use.
std::string NodeText(const pugi::xml_node& node) {
  if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) return node.value();
  std::string text;
  for (pugi::xml_node child : node.children())
    if (child.type() != pugi::node_comment && child.type() != pugi::node_pi) text += NodeText(child);
  return text;
}

// Returns the first match, case-sensitive, or a null node. Since it compares NodeName, "#text" or
// "#comment" can be looked up too.
pugi::xml_node FindChildNode(const pugi::xml_node& parent, std::string_view name) {
  for (pugi::xml_node child : parent.children())
    if (NodeName(child) == name) return child;
  return {};
}

// Tells an absent attribute from an empty one; AttributeText gives an empty string for both.
bool HasAttribute(const pugi::xml_node& element, std::string_view name) {
  return static_cast<bool>(element.attribute(std::string(name).c_str()));
}

std::string AttributeText(const pugi::xml_node& element, std::string_view name) {
  return element.attribute(std::string(name).c_str()).value();
}

// Only absence raises; an attribute that is present but empty passes.
std::string RequiredAttribute(const pugi::xml_node& element, std::string_view name) {
  if (!HasAttribute(element, name))
    throw rt::Exception("Missing attribute \"" + std::string(name) + "\" in node \"" + NodeName(element) + "\"");
  return AttributeText(element, name);
}

pugi::xml_node RequiredChildNode(const pugi::xml_node& parent, std::string_view name) {
  pugi::xml_node child = FindChildNode(parent, name);
  if (!child)
    throw rt::Exception("Missing node \"" + std::string(name) + "\" in parent node \"" + NodeName(parent) + "\"");
  return child;
}

pugi::xml_node RequiredRootNode(const pugi::xml_document& document, std::string_view name) {
  pugi::xml_node root = FindChildNode(document, name);
  if (!root) throw rt::Exception("Cannot find \"" + std::string(name) + "\" node");
  return root;
}

void ExpectNodeName(const pugi::xml_node& node, std::string_view name) {
  if (!win::SameText(NodeName(node), name)) throw rt::Exception("Invalid node name \"" + NodeName(node) + "\"");
}

void ExpectNodeName(const pugi::xml_node& node, std::string_view name, std::string_view parentName) {
  if (!win::SameText(NodeName(node), name))
    throw rt::Exception("Invalid node name \"" + NodeName(node) + "\" in parent node \"" + std::string(parentName) +
                        "\"");
}

// Overwrites an attribute of that name, otherwise appends one. The key is copied because pugixml
// wants a terminated string, which a view does not promise.
void SetAttribute(pugi::xml_node& element, std::string_view name, std::string_view value) {
  std::string key(name);
  pugi::xml_attribute attribute = element.attribute(key.c_str());
  if (!attribute) attribute = element.append_attribute(key.c_str());
  // Set from the text where it lies; a NUL still ends the value, as it did when the DOM was given a C string.
  value = value.substr(0, value.find('\0'));
  attribute.set_value(value.data(), value.size());
}

void SetAttribute(pugi::xml_node& element, std::string_view name, std::int64_t value) {
  SetAttribute(element, name, std::to_string(value));
}

pugi::xml_node CreateRootElement(pugi::xml_document& document, std::string_view name) {
  return document.append_child(std::string(name).c_str());
}

// Counts element ancestors only, so the document node above the root adds nothing.
int GetNodeDepth(const pugi::xml_node& node) {
  int depth = 0;
  for (pugi::xml_node parent = node.parent(); parent && parent.type() == pugi::node_element; parent = parent.parent())
    ++depth;
  return depth;
}

// The parent must be empty or have been filled through this function, because its last child is
// taken to be the line break before the closing tag.
pugi::xml_node AddChildElement(pugi::xml_node& parent, std::string_view name) {
  pugi::xml_node closing = IndentChild(parent);
  return parent.insert_child_before(std::string(name).c_str(), closing);
}

// The text is the element's only child, with no indentation around it, so white space does not
// creep into the value.
pugi::xml_node AddChildTextElement(pugi::xml_node& parent, std::string_view name, std::string_view text) {
  pugi::xml_node element = AddChildElement(parent, name);
  element.append_child(pugi::node_pcdata).set_value(std::string(text).c_str());
  return element;
}

pugi::xml_node AddChildTextElement(pugi::xml_node& parent, std::string_view name, std::int64_t value) {
  return AddChildTextElement(parent, name, std::string_view(std::to_string(value)));
}

pugi::xml_node AddChildTextElement(pugi::xml_node& parent, std::string_view name, bool value) {
  // The explicit string_view is needed: a bare literal would convert to bool more readily than to
  // a view, and the function would call itself without end.
  return AddChildTextElement(parent, name, std::string_view(value ? "True" : "False"));
}

int XmlToInteger(std::string_view text) {
  auto value = rt::TryStrToInt(text);
  if (!value) RaiseConversion(text, "integer");
  return *value;
}

std::int64_t XmlToInt64(std::string_view text) {
  // Every file of a description gives its size: plain digits, too few to overflow, read without the
  // general reader's checks.
  if (!text.empty() && text.size() <= 18 && text.find_first_not_of("0123456789") == std::string_view::npos) {
    // With at most 18 digits the largest result, eighteen nines, stays below the 64-bit limit of
    // about 9.2 quintillion. "305" builds up as 3, 30, 305.
    std::int64_t plain = 0;
    for (char c : text) plain = plain * 10 + (c - '0');
    return plain;
  }
  // Empty, signed, longer or otherwise unusual text ends up here, and what the general reader
  // refuses raises a conversion error.
  auto value = rt::TryStrToInt64(text);
  if (!value) RaiseConversion(text, "integer");
  return *value;
}

// Besides the two words, any integer is accepted: "0" is false and "2" is true.
bool XmlToBoolean(std::string_view text) {
  if (win::SameText(text, "true")) return true;
  if (win::SameText(text, "false")) return false;
  auto number = rt::TryStrToInt64(text);
  if (!number) RaiseConversion(text, "boolean");
  return *number != 0;
}

// Raises with missingPrefix when nothing exists at the name, and with unparsablePrefix for every
// later failure. The nesting test needs a parsed tree, so after that error the document is already
// filled and should be discarded.
void LoadXmlDocument(pugi::xml_document& document, std::string_view fileName, std::string_view missingPrefix,
                     std::string_view unparsablePrefix, int maxNesting, std::uint64_t maxBytes) {
  const std::string shown = rt::DisplayPath(fileName);
  // Something that stands at the name but is no file (a folder, a pipe) is no missing file: it is said what it is.
  if (!win::FileExists(fileName) && !win::DirectoryExists(fileName))
    throw rt::Exception(std::string(missingPrefix) + shown);
  if (const std::string why = ParseXmlFile(document, fileName, maxBytes); !why.empty())
    throw rt::Exception(std::string(unparsablePrefix) + shown + ": " + why);
  // Tested before callers get to walk the tree, which keeps recursive readers such as NodeText
  // within a known depth.
  if (ws::NestsDeeperThan(document, maxNesting))
    throw rt::Exception(std::string(unparsablePrefix) + shown + ": elements nested deeper than " +
                        std::to_string(maxNesting) + " levels");
}

void LoadXmlBytes(pugi::xml_document& document, std::string_view bytes, std::string_view shownName,
                  std::string_view unparsablePrefix, int maxNesting) {
  const std::string shown = rt::DisplayPath(shownName);
  std::string why = ws::WrongEncoding(bytes);
  if (why.empty()) {
    // This call parses a private copy: the caller's bytes stay intact for locating an error and
    // need not outlive the call.
    const pugi::xml_parse_result parsed = document.load_buffer(bytes.data(), bytes.size(), ParseOptions);
    if (!parsed) why = "not XML at " + ws::ParseStopPlace(bytes, parsed) + ": " + parsed.description();
  }
  if (!why.empty()) throw rt::Exception(std::string(unparsablePrefix) + shown + ": " + why);
  if (ws::NestsDeeperThan(document, maxNesting))
    throw rt::Exception(std::string(unparsablePrefix) + shown + ": elements nested deeper than " +
                        std::to_string(maxNesting) + " levels");
}

// Builds the whole text in memory before the file is touched, so a failure while serializing
// leaves the file as it was.
void SaveXmlDocument(const pugi::xml_document& document, std::string_view fileName, bool withDeclaration) {
  StringWriter writer;
  if (withDeclaration) writer.text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + std::string(LineBreak);
  // Raw format adds no layout of its own, which would double the indentation already in the tree.
  // The parser library's own declaration is turned off because the caller decides whether one is
  // written.
  document.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  writer.text += LineBreak;
  rt::WriteFileReplacing(fileName, writer.text);
}

}  // namespace quenor::engine
