/*
 * Mixes two colours channel by channel, leaving the top byte of the result 0.
 */
#include "runtime/text/ColorMix.h"

#include <algorithm>
#include <cmath>

namespace rt {

std::uint32_t MixColorChannels(std::uint32_t color1, std::uint32_t color2, double factor) {
  std::uint32_t result = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    int a = static_cast<int>((color1 >> shift) & 0xFF);
    int b = static_cast<int>((color2 >> shift) & 0xFF);
    // With 16 and 48 and factor 0.5 this is 16 + 32 x 0.5 = 32, whichever colour comes first.
    double mixed = std::min(a, b) + std::abs(a - b) * factor;
    auto channel = static_cast<std::uint32_t>(std::clamp(std::nearbyint(mixed), 0.0, 255.0));
    result |= channel << shift;
  }
  return result;
}

}  // namespace rt
