#pragma once
// Escaping of XML text and attribute values.
#include <string>
#include <string_view>

namespace ws {

// "&", "<" and ">" become entities; quotes stay.
std::string EscapeXMLText(std::string_view text);
// As EscapeXMLText, and the double quote too, so a value cannot end its quotes early.
std::string EscapeXMLAttribute(std::string_view text);
// The five named entities and numeric character references become their characters; any other "&"
// sequence stays. Scanned from the end, so "&amp;lt;" gives "&lt;".
std::string UnescapeXML(std::string_view text);

}  // namespace ws
