/*
 * Turns plain text into XML-ready text and back, with no shared state. Both escapers run one
 * character loop that differs only in the double quote. Decoding tries the body of each reference
 * as a named entity first and then as a numeric one, and copies what it cannot decode unchanged.
 */
#include "webservices/xml/XMLEscape.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/core/text/Text.h"

namespace ws {
namespace {

std::string Escape(std::string_view text, bool quote) {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': result += "&amp;"; break;
      case '<': result += "&lt;"; break;
      case '>': result += "&gt;"; break;
      case '"':
        result += quote ? "&quot;" : "\"";
        break;
      default: result += c;
    }
  }
  return result;
}

// "#65" or "#x41" (without "&" and ";") as UTF-8; empty for anything else or a code point that XML
// does not allow.
std::optional<std::string> CharacterReference(std::string_view body) {
  if (body.size() < 2 || body[0] != '#') return std::nullopt;
  const bool hex = body[1] == 'x' || body[1] == 'X';
  const std::string_view digits = body.substr(hex ? 2 : 1);
  // Eight digits at most keep the sum within 32 bits: the largest are 99999999 in decimal and
  // FFFFFFFF in hex.
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  std::uint32_t code = 0;
  for (char c : digits) {
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (hex && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      return std::nullopt;
    code = code * (hex ? 16 : 10) + digit;
  }
  // Surrogates, FFFE, FFFF and the control characters below 20 hex other than tab, LF and CR are
  // refused, so "&#0;" stays in the text as written.
  const bool allowed = code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
                       (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
  if (!allowed) return std::nullopt;
  std::u16string utf16;
  // Code points above FFFF need two UTF-16 units: 1F600 less 10000 is F600, whose top bits give
  // D83D and low ten bits DE00.
  if (code >= 0x10000) {
    utf16 += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
    utf16 += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
  } else {
    utf16 += static_cast<char16_t>(code);
  }
  return win::Utf16ToUtf8(utf16);
}

std::optional<std::string> Entity(std::string_view body) {
  if (body == "amp") return "&";
  if (body == "lt") return "<";
  if (body == "gt") return ">";
  if (body == "apos") return "'";
  if (body == "quot") return "\"";
  return CharacterReference(body);
}

}  // namespace

std::string EscapeXMLText(std::string_view text) { return Escape(text, false); }

std::string EscapeXMLAttribute(std::string_view text) { return Escape(text, true); }

std::string UnescapeXML(std::string_view text) {
  if (text.find('&') == std::string_view::npos) return std::string(text);
  // Built backwards from the end: each "&" decodes what follows it in the original text only.
  std::string reversed;
  std::size_t end = text.size();
  // For "a&lt;b" the "&" at 1 finds its ";" at 4, so "b" and then "<" are stored and end drops to
  // 1; the head "a" follows, and the final reversal gives "a<b".
  for (std::size_t i = text.size(); i-- > 0;) {
    if (text[i] != '&') continue;
    const std::size_t semicolon = text.find(';', i);
    std::optional<std::string> decoded;
    // A ";" at or past end closes a later reference, not this one.
    if (semicolon != std::string_view::npos && semicolon < end) decoded = Entity(text.substr(i + 1, semicolon - i - 1));
    if (!decoded) continue;
    std::string tail(text.substr(semicolon + 1, end - semicolon - 1));
    std::reverse(tail.begin(), tail.end());
    reversed += tail;
    std::string character = *decoded;
    std::reverse(character.begin(), character.end());
    reversed += character;
    end = i;
  }
  std::string head(text.substr(0, end));
  std::reverse(head.begin(), head.end());
  reversed += head;
  std::reverse(reversed.begin(), reversed.end());
  return reversed;
}

}  // namespace ws
