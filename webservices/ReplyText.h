#pragma once
// Turning received bytes into text.
#include <string>
#include <string_view>

namespace ws {

bool IsValidUtf8(std::string_view bytes);
// The bytes as UTF-8 when they are valid UTF-8; otherwise as ASCII, every byte above 127 becoming "?".
std::string DecodeUtf8OrAscii(std::string_view bytes);

}  // namespace ws
