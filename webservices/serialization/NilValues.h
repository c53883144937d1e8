#pragma once
// The values that mean "this field holds nothing": a field holding one of them is left out of XML.
#include <bit>
#include <cstdint>
#include <string_view>

namespace ws {

// The class library's Boolean as one byte, so that a field can also hold NilBoolean.
using BooleanByte = std::uint8_t;

// U+00FF, "NIL", U+00FF in UTF-8.
inline constexpr std::string_view NilString = "\xC3\xBFNIL\xC3\xBF";
inline constexpr std::int32_t NilInteger = INT32_MIN;
// A Boolean byte that is neither false (0) nor true (1).
inline constexpr std::uint8_t NilBoolean = 255;
inline constexpr float NilSingle = std::bit_cast<float>(std::uint32_t{0xFEB00AC3});
inline constexpr double NilDouble = std::bit_cast<double>(std::uint64_t{0xC7D6015857A4B80F});

}  // namespace ws
