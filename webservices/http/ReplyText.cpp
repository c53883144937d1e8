/*
 * Judges received bytes as UTF-8 and turns them into text or shortens text. DecodeUtf8OrAscii
 * keeps the bytes unchanged when IsValidUtf8 accepts them all; a single bad sequence sends the
 * whole input down the "?" path. LeftUtf16 does no checking and trusts each lead byte, so it
 * expects valid UTF-8.
 */
#include "webservices/http/ReplyText.h"

namespace ws {

bool IsValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    std::size_t length;
    char32_t code;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      code = lead & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end of the input is invalid; testing this first keeps the loop
    // below from reading past the view.
    if (i + length > bytes.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past the Unicode range are not UTF-8.
    static constexpr char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    // For example, C0 80 decodes to 0 from two bytes, below the two-byte minimum of 0x80.
    if (code < minimum[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

std::string DecodeUtf8OrAscii(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return std::string(bytes);
  std::string text(bytes);
  for (char& c : text)
    if (static_cast<unsigned char>(c) > 127) c = '?';
  return text;
}

std::string LeftUtf16(std::string_view text, std::size_t maxUnits) {
  std::size_t units = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
    // Four-byte characters take a surrogate pair: with maxUnits 3, two letters and two such
    // characters are cut after the letters.
    const std::size_t width = length == 4 ? 2 : 1;
    if (units + width > maxUnits) break;
    units += width;
    i += length;
  }
  return std::string(text.substr(0, i));
}

}  // namespace ws
