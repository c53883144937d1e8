#pragma once
// The text digest that secure sign-ins send instead of a password and that names per-vault cache
// folders: MD5 (RFC 1321) of the text in the ANSI code page, as 32 lower-case hexadecimal digits.
#include <string>
#include <string_view>

namespace rt {

// Characters without an ANSI form hash as the conversion's replacement character.
std::string StringMD5Hex(std::string_view Text);

}  // namespace rt
