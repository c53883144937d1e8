#pragma once
// Turning received bytes into text, and cutting text to a length.
#include <string>
#include <string_view>

namespace ws {

bool IsValidUtf8(std::string_view bytes);
// The bytes as UTF-8 when they are valid UTF-8; otherwise as ASCII, every byte above 127 becoming "?".
std::string DecodeUtf8OrAscii(std::string_view bytes);

// The text cut to at most maxUnits UTF-16 units (the length Windows counts), never inside a character.
std::string LeftUtf16(std::string_view text, std::size_t maxUnits);

}  // namespace ws
