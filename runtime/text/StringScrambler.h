#pragma once
// Keeps short secrets that must be stored as text away from casual reading (it is no encryption): a
// keyed XOR over the bytes, then Base64. Three keys of 28 bytes, chosen by index 0 to 2, are settings:
// the binary values "Key0" to "Key2" of HKEY_LOCAL_MACHINE\Software\Quenor\StringScrambler replace
// the built-in defaults when they hold 28 bytes.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

using TScramblerKey = std::array<std::uint8_t, 28>;

// The key in force for the index (0 to 2).
TScramblerKey ScramblerKey(int keyIndex);

// Empty for a key index outside 0..2.
std::string ScrambleText(std::string_view text, int keyIndex);
// False with an empty text for a key index outside 0..2. Characters outside the Base64 alphabet
// (line breaks, blanks) are skipped.
bool UnscrambleText(std::string_view scrambled, int keyIndex, std::string& text);

// Standard Base64 (RFC 4648) with padding.
std::string Base64Encode(std::string_view bytes);
// Skips characters outside the alphabet, "=" included; a single left-over character gives nothing.
std::string Base64Decode(std::string_view text);

}  // namespace rt
