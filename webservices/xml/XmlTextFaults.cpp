#include "webservices/xml/XmlTextFaults.h"

#include <cstdint>
#include <utility>

#include "platform/core/text/Text.h"
#include "runtime/text/Format.h"

namespace ws {

namespace {

// One character of text in the parser's encoding at bytes[at]: its code point and how many bytes it takes.
// A character cut short at the end takes what is left.
std::pair<char32_t, std::size_t> NextCharacter(std::string_view bytes, std::size_t at, pugi::xml_encoding encoding) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
  const std::size_t left = bytes.size() - at;
  switch (encoding) {
    case pugi::encoding_latin1: return {byte(0), 1};
    case pugi::encoding_utf16_le:
    case pugi::encoding_utf16_be: {
      const bool le = encoding == pugi::encoding_utf16_le;
      const auto unit = [&](std::size_t i) -> char32_t {
        return le ? byte(i) | byte(i + 1) << 8 : byte(i) << 8 | byte(i + 1);
      };
      if (left < 2) return {0xFFFD, left};
      const char32_t first = unit(0);
      if (first >= 0xD800 && first < 0xDC00 && left >= 4) {
        const char32_t second = unit(2);
        if (second >= 0xDC00 && second < 0xE000) return {0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00), 4};
      }
      return {first, 2};
    }
    case pugi::encoding_utf32_le:
    case pugi::encoding_utf32_be:
      if (left < 4) return {0xFFFD, left};
      return {encoding == pugi::encoding_utf32_le ? byte(0) | byte(1) << 8 | byte(2) << 16 | char32_t(byte(3)) << 24
                                                   : char32_t(byte(0)) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3),
              4};
    default: {
      // UTF-8 as it stands: the parser kept its bytes, malformed ones too.
      if (bytes.substr(at, 3) == "\xEF\xBB\xBF") return {0xFEFF, 3};
      std::size_t length = 1;
      while (length < left && (byte(length) & 0xC0) == 0x80) ++length;
      return {byte(0) == '\n' ? U'\n' : U'?', length};
    }
  }
}

std::size_t Utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

// The line and column (in characters, from 1) where the parser stopped. Its offset counts bytes of the text as
// the parser holds it: the file's own bytes for UTF-8, its UTF-8 form for the other encodings.
std::string PlaceOfOffset(std::string_view bytes, pugi::xml_encoding encoding, std::ptrdiff_t offset) {
  const bool utf8 = encoding != pugi::encoding_latin1 && encoding != pugi::encoding_utf16_le &&
                    encoding != pugi::encoding_utf16_be && encoding != pugi::encoding_utf32_le &&
                    encoding != pugi::encoding_utf32_be;
  std::int64_t line = 1, column = 1;
  std::ptrdiff_t parsed = 0;
  for (std::size_t at = 0; at < bytes.size() && parsed < offset;) {
    const auto [character, length] = NextCharacter(bytes, at, encoding);
    at += length;
    parsed += static_cast<std::ptrdiff_t>(utf8 ? length : Utf8Length(character));
    // A byte-order mark stands before the first column.
    if (character == 0xFEFF) continue;
    if (character == U'\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return rt::Format("line %d, column %d", {line, column});
}

// The encoding an XML declaration in 8-bit text (ASCII or UTF-8, with or without its byte-order mark) names;
// empty without one.
std::string_view DeclaredEncoding(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  if (!bytes.starts_with("<?xml")) return {};
  const std::string_view declaration = bytes.substr(0, bytes.find("?>"));
  std::size_t at = declaration.find("encoding");
  if (at == std::string_view::npos) return {};
  at = declaration.find_first_not_of(" \t\r\n", at + 8);
  if (at == std::string_view::npos || declaration[at] != '=') return {};
  at = declaration.find_first_not_of(" \t\r\n", at + 1);
  if (at == std::string_view::npos || (declaration[at] != '"' && declaration[at] != '\'')) return {};
  const std::size_t end = declaration.find(declaration[at], at + 1);
  return end == std::string_view::npos ? std::string_view() : declaration.substr(at + 1, end - at - 1);
}

}  // namespace

std::string ParseStopPlace(std::string_view Bytes, const pugi::xml_parse_result& Result) {
  return PlaceOfOffset(Bytes, Result.encoding, Result.offset);
}

std::string WrongEncoding(std::string_view Bytes) {
  const std::string_view declared = DeclaredEncoding(Bytes);
  for (std::string_view wide : {"UTF-16", "UTF-32", "UCS-2", "UCS-4", "UNICODE"})
    if (win::StartsText(wide, declared))
      return "wrong encoding: it declares \"" + std::string(declared) + "\" but holds 8-bit text";
  return {};
}

}  // namespace ws
