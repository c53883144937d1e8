#pragma once
// Gzip and deflate reply bodies.
#include <string>
#include <string_view>

namespace ws {

// Accepts gzip, zlib-wrapped and raw deflate data. Failures raise rt::Exception with
// "Decompression error: " and the reason; data that would inflate beyond MaxReplySize raises
// EReplyTooLarge with such a text; an empty result raises "Decompression error".
std::string DecompressReply(std::string_view data);

}  // namespace ws
