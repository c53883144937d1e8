#pragma once
// zlib streams (RFC 1950) over another stream: a compressing stream that is only written and a
// decompressing one that is only read. Damaged, truncated or oversized data raises ECompressionError and
// never yields bytes that were not in the data.
#include <cstdint>
#include <stdexcept>

#include "platform/core/files/Stream.h"

struct z_stream_s;

namespace win {

class ECompressionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// zlib's levels: 0 stores, 9 packs hardest.
inline constexpr int zcNone = 0;
inline constexpr int zcFastest = 1;
inline constexpr int zcDefault = 6;
inline constexpr int zcMax = 9;

class TZCompressionStream : public TStream {
 public:
  explicit TZCompressionStream(TStream& dest, int level = zcDefault);
  // Finishes quietly; call Finish to hear of a failed write.
  ~TZCompressionStream() override;
  TZCompressionStream(const TZCompressionStream&) = delete;
  TZCompressionStream& operator=(const TZCompressionStream&) = delete;

  std::int64_t Read(void* buffer, std::int64_t count) override;
  std::int64_t Write(const void* buffer, std::int64_t count) override;
  // Only the position can be asked (Seek(0, soCurrent)): the count of bytes written.
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  std::int64_t Size() override { return Position(); }

  // Writes the end of the zlib stream; later writes raise.
  void Finish();

 private:
  void Deflate(int flush);

  TStream& dest_;
  z_stream_s* z_;
  std::int64_t written_ = 0;
  bool finished_ = false;
};

class TZDecompressionStream : public TStream {
 public:
  // maxSize >= 0: data that inflates to more bytes raises (a caller that knows the size says so).
  explicit TZDecompressionStream(TStream& source, std::int64_t maxSize = -1);
  ~TZDecompressionStream() override;
  TZDecompressionStream(const TZDecompressionStream&) = delete;
  TZDecompressionStream& operator=(const TZDecompressionStream&) = delete;

  // Fewer bytes than asked only at the end of the zlib stream; the source then stands right after it.
  std::int64_t Read(void* buffer, std::int64_t count) override;
  std::int64_t Write(const void* buffer, std::int64_t count) override;
  // The position, and forward moves (read and dropped); anything else raises.
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  std::int64_t Size() override;
  // Reads and drops what is left, so the source stands after the data and a damaged end is heard of.
  void SkipToEnd();

 private:
  TStream& source_;
  z_stream_s* z_;
  std::int64_t maxSize_;
  std::int64_t position_ = 0;
  bool ended_ = false;
  std::uint8_t buffer_[16384];
};

}  // namespace win
