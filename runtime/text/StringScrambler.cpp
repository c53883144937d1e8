/*
 * Scrambles text by XOR with a key and writes the result as Base64; unscrambling runs the same
 * steps backwards. ScramblerKey looks the key up afresh on each call, in the registry first and
 * then among the built-in ones. Text must therefore be unscrambled with the index and key that
 * scrambled it: changing a registry key makes texts stored earlier unreadable.
 */
#include "runtime/text/StringScrambler.h"

#include "platform/core/settings/TRegistry.h"
#include "runtime/text/Format.h"

namespace rt {

namespace {

constexpr TScramblerKey kDefaultKeys[3] = {
    {0xE2, 0x81, 0x4E, 0x58, 0xAE, 0xED, 0xCF, 0x10, 0xFF, 0x14, 0x0B, 0x2C, 0x19, 0x63, 0xEB, 0x03, 0x53, 0x90, 0x59, 0xA4, 0xEE, 0x10, 0xE1, 0xD6, 0x74, 0x22, 0x4E, 0x89},
    {0x9B, 0xCC, 0x4E, 0xF4, 0xDA, 0x1E, 0xC6, 0x62, 0x0F, 0x2B, 0x65, 0xF5, 0xCE, 0x6F, 0xA5, 0x37, 0x8D, 0x31, 0x1F, 0x56, 0x57, 0xC9, 0x59, 0x51, 0xFC, 0xA6, 0x79, 0x86},
    {0x9A, 0x34, 0x02, 0xDE, 0x66, 0xD4, 0x3F, 0x24, 0xC5, 0x6A, 0x15, 0xF9, 0x70, 0x87, 0x11, 0xC0, 0x21, 0xC6, 0xD1, 0x5C, 0xA0, 0x7D, 0x0F, 0x3F, 0x34, 0xF5, 0x4C, 0x21},
};

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Applying it twice with the same key restores the input, so both directions share it. Each byte
// is combined with its position counted from 1, modulo 256, and with a key byte; at i = 28 the key
// starts again at key[0] while the position is 29.
std::string KeyedXor(std::string_view bytes, const TScramblerKey& key) {
  std::string result(bytes);
  for (std::size_t i = 0; i < result.size(); ++i)
    result[i] = static_cast<char>(static_cast<std::uint8_t>(result[i]) ^ ((i + 1) % 256) ^ key[i % key.size()]);
  return result;
}

bool ValidIndex(int keyIndex) { return keyIndex >= 0 && keyIndex <= 2; }

int AlphabetValue(char c) {
  auto at = kAlphabet.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

// The index goes into the table unchecked, so callers must test it first, as ScrambleText and
// UnscrambleText do with ValidIndex.
TScramblerKey ScramblerKey(int keyIndex) {
  TScramblerKey key = kDefaultKeys[keyIndex];
  try {
    win::TRegistry registry(win::KEY_READ);
    registry.SetRootKey(win::HKEY_LOCAL_MACHINE);
    if (registry.OpenKeyReadOnly("Software\\Quenor\\StringScrambler") &&
        registry.GetDataSize(Format("Key%d", {keyIndex})) == static_cast<int>(key.size())) {
      // Reading into a separate buffer keeps the built-in key whole if the read throws halfway.
      TScramblerKey setting{};
      registry.ReadBinaryData(Format("Key%d", {keyIndex}), setting);
      key = setting;
    }
  } catch (const std::exception&) {
    // An unreadable setting leaves the built-in key.
  }
  return key;
}

std::string ScrambleText(std::string_view text, int keyIndex) {
  if (!ValidIndex(keyIndex)) return {};
  return Base64Encode(KeyedXor(text, ScramblerKey(keyIndex)));
}

bool UnscrambleText(std::string_view scrambled, int keyIndex, std::string& text) {
  // Clearing happens before decoding, so scrambled must not view text.
  text.clear();
  if (!ValidIndex(keyIndex)) return false;
  text = KeyedXor(Base64Decode(scrambled), ScramblerKey(keyIndex));
  // True says only that the index was valid; a different key yields other bytes without an error.
  return true;
}

std::string Base64Encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // Three bytes fill 24 bits, read out as four 6-bit values. Missing bytes count as zero and
    // show as "=": the single byte 0x41 gives 16 and 16, hence "QQ==".
    std::uint32_t group = std::uint32_t{static_cast<std::uint8_t>(bytes[i])} << 16;
    if (i + 1 < bytes.size()) group |= std::uint32_t{static_cast<std::uint8_t>(bytes[i + 1])} << 8;
    if (i + 2 < bytes.size()) group |= static_cast<std::uint8_t>(bytes[i + 2]);
    out += kAlphabet[(group >> 18) & 63];
    out += kAlphabet[(group >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(group >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[group & 63] : '=';
  }
  return out;
}

std::string Base64Decode(std::string_view text) {
  std::string out;
  std::uint32_t group = 0;
  int count = 0;
  for (char c : text) {
    int value = AlphabetValue(c);
    if (value < 0) continue;
    group = group << 6 | static_cast<std::uint32_t>(value);
    if (++count == 4) {
      out += static_cast<char>(group >> 16);
      out += static_cast<char>(group >> 8);
      out += static_cast<char>(group);
      group = 0;
      count = 0;
    }
  }
  // Three left-over characters hold 18 bits, two bytes and 2 filler bits; two hold 12 bits, one
  // byte and 4 filler bits. "QQ" gives 1040, and 1040 >> 4 is 0x41 again.
  if (count == 3) {
    out += static_cast<char>(group >> 10);
    out += static_cast<char>(group >> 2);
  } else if (count == 2) {
    out += static_cast<char>(group >> 4);
  }
  return out;
}

}  // namespace rt
