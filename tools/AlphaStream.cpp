/*
 * Turns a 32-bit bitmap file into a compressed image stream. EncodeAlphaStream checks the file's
 * headers first, then builds a new stream from a length, a freshly written header and the copied
 * pixel rows, and finally packs it with zlib. Whatever fails a check raises an exception before
 * any output is built.
 */
#include "tools/AlphaStream.h"

#include <zlib.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace quenor::tools {

namespace {

constexpr std::size_t kFileHeader = 14, kInfoHeader = 40;
// As large as the loader accepts.
constexpr std::int32_t kMaxSide = 16384;

// Copies byte by byte because the header fields are not aligned for their types. It does not check
// the range; the caller must have done so.
template <class T>
T Read(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  T value;
  std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

template <class T>
void Append(std::vector<std::uint8_t>& bytes, T value) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
  bytes.insert(bytes.end(), p, p + sizeof value);
}

}  // namespace

std::vector<std::uint8_t> EncodeAlphaStream(const std::vector<std::uint8_t>& file) {
  // The minimum of 54 bytes keeps all the fixed-offset reads below inside the file.
  if (file.size() < kFileHeader + kInfoHeader || file[0] != 'B' || file[1] != 'M')
    throw std::runtime_error("not a bitmap file");
  const auto offset = Read<std::uint32_t>(file, 10);
  const auto infoSize = Read<std::uint32_t>(file, 14);
  const auto width = Read<std::int32_t>(file, 18), height = Read<std::int32_t>(file, 22);
  const auto bitCount = Read<std::uint16_t>(file, 28);
  const auto compression = Read<std::uint32_t>(file, 30);
  if (infoSize != kInfoHeader || bitCount != 32 || compression != 0)
    throw std::runtime_error("not an uncompressed 32-bit bitmap with a 40-byte header");
  // A negative height would mean rows stored top-down. The side limit also keeps the body size
  // within 32 bits: 4 * 16384 * 16384 is 2^30.
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
    throw std::runtime_error("size " + std::to_string(width) + " x " + std::to_string(height) +
                             " is not that of a bottom-up image the loader reads");
  const std::uint32_t bodySize = 4u * static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(height);
  if (offset < kFileHeader + kInfoHeader || file.size() < offset + std::size_t{bodySize})
    throw std::runtime_error("the pixels end before " + std::to_string(width) + " x " + std::to_string(height));

  std::vector<std::uint8_t> stream;
  // The length does not count its own four bytes: a 2 x 2 image gives 40 + 16 = 56 in a stream of
  // 60.
  Append<std::uint32_t>(stream, static_cast<std::uint32_t>(kInfoHeader) + bodySize);
  // The header as the loader expects it: no resolution, no palette, whatever the drawing tool wrote.
  Append<std::uint32_t>(stream, kInfoHeader);
  Append<std::int32_t>(stream, width);
  Append<std::int32_t>(stream, height);
  Append<std::uint16_t>(stream, 1);
  Append<std::uint16_t>(stream, 32);
  Append<std::uint32_t>(stream, 0);
  Append<std::uint32_t>(stream, bodySize);
  for (int i = 0; i < 4; ++i) Append<std::uint32_t>(stream, 0);
  // Rows of 32-bit pixels need no padding, so the body is copied in one piece; bytes after it in
  // the file are dropped.
  stream.insert(stream.end(), file.begin() + offset, file.begin() + offset + bodySize);

  // Starts as the worst-case size for the buffer; compress2 overwrites it with the real length, to
  // which the buffer is then cut.
  uLongf packedSize = compressBound(static_cast<uLong>(stream.size()));
  std::vector<std::uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, stream.data(), static_cast<uLong>(stream.size()), Z_BEST_COMPRESSION) != Z_OK)
    throw std::runtime_error("the image could not be compressed");
  packed.resize(packedSize);
  return packed;
}

}  // namespace quenor::tools
