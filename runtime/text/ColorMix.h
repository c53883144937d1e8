#pragma once
#include <cstdint>

namespace rt {

// For each of red, green and blue of two RGB colours (0x00BBGGRR; system colours are converted by the
// caller): min(a, b) + |a - b| x factor, rounded to the nearest integer, halves to even.
std::uint32_t MixColorChannels(std::uint32_t color1, std::uint32_t color2, double factor);

}  // namespace rt
