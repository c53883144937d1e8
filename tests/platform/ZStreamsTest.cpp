/*
 * Checks the zlib compression and decompression streams, each laid over another stream. Compress
 * and Inflate carry whole buffers through them, and the tests use these to compare round trips,
 * damage the data in between, or look at what is left in the source. Errors are expected as
 * ECompressionError, whether they come from bad data, a size limit or a call the stream does not
 * support.
 */
#include "platform/core/files/ZStreams.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace win {
namespace {

std::vector<std::uint8_t> Sample(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  std::uint32_t x = 12345;
  // The shift binds before the mask, so each byte is the low half of x's top byte. With only 16
  // values the data compresses, yet it is not a plain run, and it is the same in each call.
  for (auto& b : bytes) b = static_cast<std::uint8_t>((x = x * 1103515245u + 12345u) >> 24 & 0x0F);
  return bytes;
}

std::vector<std::uint8_t> Compress(const std::vector<std::uint8_t>& bytes, int level = zcMax) {
  TBytesStream out;
  TZCompressionStream zip(out, level);
  zip.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  // Position counts the bytes put in, not the compressed bytes that came out.
  EXPECT_EQ(zip.Position(), static_cast<std::int64_t>(bytes.size()));
  // Finish has to come before the bytes are copied, as the end of the data is written only then.
  zip.Finish();
  return out.Bytes();
}

std::vector<std::uint8_t> Inflate(std::vector<std::uint8_t> data, std::int64_t maxSize = -1) {
  TBytesStream in(std::move(data));
  TZDecompressionStream unzip(in, maxSize);
  std::vector<std::uint8_t> out;
  std::uint8_t chunk[1000];
  for (std::int64_t got; (got = unzip.Read(chunk, sizeof chunk)) > 0;) out.insert(out.end(), chunk, chunk + got);
  return out;
}

TEST(ZStreamsTest, RoundTripsAtEveryLevelAndLeavesTheSourceAfterTheData) {
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{100000}}) {
    for (int level : {zcNone, zcDefault, zcMax}) {
      auto bytes = Sample(size);
      auto data = Compress(bytes, level);
      EXPECT_EQ(data[0], 0x78) << size << " " << level;
      EXPECT_EQ(Inflate(data), bytes) << size << " " << level;
    }
  }
  EXPECT_EQ(Compress(Sample(10))[1], 0xDA);  // the highest level's header

  // What follows the compressed data is still there to read.
  auto data = Compress(Sample(5000));
  data.push_back(0xAB);
  TBytesStream in(data);
  TZDecompressionStream unzip(in);
  std::vector<std::uint8_t> out(6000);
  // Asking for 6000 stops at the 5000 there are, and the next read gives 0 instead of running on
  // into the 0xAB.
  EXPECT_EQ(unzip.Read(out.data(), 6000), 5000);
  EXPECT_EQ(unzip.Read(out.data(), 1), 0);
  std::uint8_t next = 0;
  in.ReadBuffer(&next, 1);
  EXPECT_EQ(next, 0xAB);
}

TEST(ZStreamsTest, DamagedTruncatedAndOversizedDataRaise) {
  auto data = Compress(Sample(50000));
  auto truncated = data;
  truncated.resize(truncated.size() / 2);
  auto damaged = data;
  damaged[damaged.size() / 2] ^= 0xFF;
  damaged[damaged.size() / 2 + 1] ^= 0x55;
  auto badChecksum = data;
  // The zlib format ends with a checksum of the data, so this damage shows only after everything
  // has inflated.
  badChecksum.back() ^= 1;
  for (const auto* input : {&truncated, &damaged, &badChecksum})
    EXPECT_THROW(Inflate(*input), ECompressionError) << input - &truncated;
  EXPECT_THROW(Inflate({0x78, 0xDA, 1, 2, 3}), ECompressionError);
  // No input at all is an error; even an empty text compresses to a header and trailer.
  EXPECT_THROW(Inflate({}), ECompressionError);
  // A size limit stops a small input that inflates to much more.
  auto bomb = Compress(std::vector<std::uint8_t>(1 << 20));
  EXPECT_LT(bomb.size(), 2000u);
  // The limit is inclusive: 4096 stops the megabyte of zeros, while exactly 1 << 20 lets it
  // through.
  EXPECT_THROW(Inflate(bomb, 4096), ECompressionError);
  EXPECT_EQ(Inflate(bomb, 1 << 20).size(), 1u << 20);
}

TEST(ZStreamsTest, EachStreamGoesOneWay) {
  TBytesStream out;
  TZCompressionStream zip(out);
  std::uint8_t byte = 0;
  EXPECT_THROW(zip.Read(&byte, 1), ECompressionError);
  EXPECT_THROW(zip.Seek(0, TSeekOrigin::soBeginning), ECompressionError);
  zip.Finish();
  EXPECT_THROW(zip.Write(&byte, 1), ECompressionError);

  TBytesStream in(Compress(Sample(300)));
  TZDecompressionStream unzip(in);
  EXPECT_THROW(unzip.Write(&byte, 1), ECompressionError);
  // Going forward works by position in the inflated data: after 200 bytes, the next one read is
  // index 200.
  EXPECT_EQ(unzip.Seek(200, TSeekOrigin::soCurrent), 200);
  unzip.ReadBuffer(&byte, 1);
  EXPECT_EQ(byte, Sample(300)[200]);
  EXPECT_THROW(unzip.Seek(0, TSeekOrigin::soBeginning), ECompressionError);
}

}  // namespace
}  // namespace win
