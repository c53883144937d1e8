#pragma once
// Gzip and deflate reply bodies.
#include <cstdint>
#include <string>
#include <string_view>

namespace ws {

// The most a reply may inflate to, so that a small hostile reply cannot exhaust memory.
inline constexpr std::int64_t DefaultMaxDecompressedReplySize = std::int64_t{256} << 20;
std::int64_t MaxDecompressedReplySize();
void SetMaxDecompressedReplySize(std::int64_t Size);

// Accepts gzip, zlib-wrapped and raw deflate data. Failures raise rt::Exception with
// "Decompression error: " and the reason (also when the data would inflate beyond
// MaxDecompressedReplySize); an empty result raises "Decompression error".
std::string DecompressReply(std::string_view data);

}  // namespace ws
