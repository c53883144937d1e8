/*
 * Checks that a buffered stream gives the same bytes, positions and size as the stream it reads
 * from, and that it saves reads on that source. One test runs a table of seeks and reads against a
 * known pattern, the other counts the reads that reach the source.
 */
#include "platform/core/files/ReadAheadStream.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace win {
namespace {

// A byte stream that counts the reads it serves.
class CountingStream : public TBytesStream {
 public:
  using TBytesStream::TBytesStream;
  std::int64_t Read(void* buffer, std::int64_t count) override {
    ++reads;
    return TBytesStream::Read(buffer, count);
  }
  int reads = 0;
};

// Byte i holds i modulo 256, because the uint8_t counter wraps after 255.
std::vector<std::uint8_t> Pattern(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
  return bytes;
}

TEST(ReadAheadStreamTest, ReadsAndSeeksGiveWhatTheSourceHolds) {
  const auto bytes = Pattern(1000);
  CountingStream source(bytes);
  source.SetPosition(10);
  TReadAheadStream stream(source, 64);
  EXPECT_EQ(stream.Position(), 10);
  EXPECT_EQ(stream.Size(), 1000);
  struct Step {
    std::int64_t seekTo;  // -1: read on from where the last read ended
    std::int64_t count;
    std::int64_t expected;
  } steps[] = {
      {-1, 4, 4},     {-1, 30, 30},  {-1, 100, 100},  // across the buffer's end; one larger than it
      {5, 3, 3},      {990, 20, 10},                  // backwards; past the end gives what is there
      {1000, 5, 0},   {500, 64, 64}, {0, 1000, 1000},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.seekTo);
    if (step.seekTo >= 0) stream.SetPosition(step.seekTo);
    const std::int64_t from = stream.Position();
    std::vector<std::uint8_t> out(static_cast<std::size_t>(step.count));
    ASSERT_EQ(stream.Read(out.data(), step.count), step.expected);
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + step.expected, bytes.begin() + from));
    EXPECT_EQ(stream.Position(), from + step.expected);
  }
  std::uint8_t byte;
  EXPECT_EQ(stream.Write(&byte, 1), 0);
}

TEST(ReadAheadStreamTest, SmallReadsInOrderCostOneSourceReadPerBuffer) {
  CountingStream source(Pattern(4096));
  TReadAheadStream stream(source, 1024);
  std::uint8_t piece[30];
  // 4096 / 30 is 136, so the loop takes 4080 bytes and stops inside the fourth 1024-byte buffer.
  // Piece 34 covers bytes 1020 to 1049 and must come back whole although it spans two buffers.
  for (int i = 0; i < 4096 / 30; ++i) ASSERT_EQ(stream.Read(piece, sizeof piece), 30);
  EXPECT_EQ(source.reads, 4);
}

}  // namespace
}  // namespace win
