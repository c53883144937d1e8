// The compressed image streams the controls' alpha images ship as, made from their 32-bit drawings.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/AlphaStream.h"

namespace quenor::tools {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The caller names T, which fixes how many bytes the field takes. The copy works at unaligned
// offsets such as 2 and 22; the field must lie inside the bytes.
template <class T>
void Put(Bytes& bytes, std::size_t at, T value) {
  std::memcpy(bytes.data() + at, &value, sizeof value);
}

// A bitmap file of the size with the given bit count; pixels numbered 1, 2, 3...
Bytes BitmapFile(std::int32_t width, std::int32_t height, std::uint16_t bitCount = 32) {
  // The size is taken without sign, as a negative height marks a top-down bitmap. It stays at 4
  // bytes a pixel whatever bitCount says, so the 24-bit case differs in its header alone.
  const std::size_t body = 4 * static_cast<std::size_t>(std::abs(width)) * static_cast<std::size_t>(std::abs(height));
  Bytes file(54 + body);
  file[0] = 'B';
  file[1] = 'M';
  Put<std::uint32_t>(file, 2, static_cast<std::uint32_t>(file.size()));
  Put<std::uint32_t>(file, 10, 54);
  Put<std::uint32_t>(file, 14, 40);
  Put<std::int32_t>(file, 18, width);
  Put<std::int32_t>(file, 22, height);
  Put<std::uint16_t>(file, 26, 1);
  Put<std::uint16_t>(file, 28, bitCount);
  Put<std::int32_t>(file, 38, 2835);  // a resolution the stream does not keep
  for (std::size_t i = 0; i < body; ++i) file[54 + i] = static_cast<std::uint8_t>(i + 1);
  return file;
}

Bytes Inflate(const Bytes& packed, std::size_t size) {
  // The 16 spare bytes let a stream longer than expected unpack too, so that it shows as a wrong
  // size and not as a zlib error.
  Bytes out(size + 16);
  uLongf outSize = static_cast<uLongf>(out.size());
  EXPECT_EQ(uncompress(out.data(), &outSize, packed.data(), static_cast<uLong>(packed.size())), Z_OK);
  out.resize(outSize);
  return out;
}

TEST(AlphaStream, HoldsLengthHeaderAndRowsCompressedAtTheHighestLevel) {
  const Bytes stream = EncodeAlphaStream(BitmapFile(3, 2));
  ASSERT_GE(stream.size(), 2u);
  // 0x78 0xDA is how a zlib stream of the highest compression level begins.
  EXPECT_EQ(stream[0], 0x78);
  EXPECT_EQ(stream[1], 0xDA);
  const Bytes plain = Inflate(stream, 4 + 40 + 24);
  ASSERT_EQ(plain.size(), 4u + 40 + 24);
  std::uint32_t length, bodySize;
  std::int32_t width, height, xResolution;
  std::memcpy(&length, plain.data(), 4);
  std::memcpy(&width, plain.data() + 8, 4);
  std::memcpy(&height, plain.data() + 12, 4);
  std::memcpy(&bodySize, plain.data() + 24, 4);
  std::memcpy(&xResolution, plain.data() + 28, 4);
  // The length counts what follows it, header and rows, but not its own 4 bytes. Those 4 also
  // shift the header's fields: the width, at 4 in the header, is read at 8.
  EXPECT_EQ(length, 40u + 24);
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);
  EXPECT_EQ(bodySize, 24u);
  EXPECT_EQ(xResolution, 0);
  for (std::size_t i = 0; i < 24; ++i) EXPECT_EQ(plain[44 + i], i + 1) << i;
}

TEST(AlphaStream, RefusesWhatTheLoaderCouldNotRead) {
  Bytes notBitmap = BitmapFile(2, 2);
  notBitmap[0] = 'X';
  Bytes truncated = BitmapFile(2, 2);
  // One byte short, while the header still promises all 16 bytes of pixels.
  truncated.resize(truncated.size() - 1);
  const struct {
    const char* name;
    Bytes file;
    const char* message;
  } cases[] = {
      {"empty", Bytes{}, "not a bitmap file"},
      {"signature", notBitmap, "not a bitmap file"},
      {"24-bit", BitmapFile(2, 2, 24), "32-bit"},
      {"top-down", BitmapFile(2, -2), "-2"},
      {"too wide", BitmapFile(16385, 1), "16385"},
      {"truncated", truncated, "the pixels end"},
  };
  for (const auto& c : cases) {
    try {
      EncodeAlphaStream(c.file);
      // Reached only if nothing was thrown; it records the failure and lets the other cases run.
      ADD_FAILURE() << c.name;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

}  // namespace
}  // namespace quenor::tools
