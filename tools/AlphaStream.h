#pragma once
// The controls' alpha images are drawn as 32-bit bitmap files; they ship as compressed image streams:
// zlib at the highest level (78 DA) over the stream length (40 + 4 * width * height), the 40-byte bitmap
// header and the rows bottom-up as B, G, R, A.
#include <cstdint>
#include <vector>

namespace quenor::tools {

// The stream of a bottom-up 32-bit uncompressed bitmap file. Any other file raises std::runtime_error
// saying what is wrong with it.
std::vector<std::uint8_t> EncodeAlphaStream(const std::vector<std::uint8_t>& bitmapFile);

}  // namespace quenor::tools
