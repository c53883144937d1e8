#pragma once
// What is wrong with a text that is to be XML, said as a person can find it: where the parser stopped, and
// an encoding the declaration names that the bytes belie.
#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace ws {

// "line L, column C" (characters, from 1) of where the parse of Bytes (the text as it was read, before the
// parse) stopped.
std::string ParseStopPlace(std::string_view Bytes, const pugi::xml_parse_result& Result);

// "wrong encoding: ..." when Bytes are 8-bit text (ASCII or UTF-8) whose declaration names a 16- or 32-bit
// encoding, which the system's parser refuses rather than guess which of the two is wrong; else empty.
std::string WrongEncoding(std::string_view Bytes);

}  // namespace ws
