#pragma once
// Reads another stream through a buffer, so that many small reads in order (the headers and data of an
// archive's entries) cost one read of the source per buffer instead of one each. Read only; the source's
// own position is left wherever the last refill put it.
#include <cstdint>
#include <memory>

#include "platform/core/files/Stream.h"

namespace win {

class TReadAheadStream : public TStream {
 public:
  explicit TReadAheadStream(TStream& source, std::int64_t bufferSize = 64 * 1024);

  std::int64_t Read(void* buffer, std::int64_t count) override;
  std::int64_t Write(const void* buffer, std::int64_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  std::int64_t Size() override;

 private:
  TStream& source_;
  std::int64_t capacity_;
  std::unique_ptr<std::uint8_t[]> buffer_;
  std::int64_t bufferStart_ = 0;  // source position of buffer_[0]
  std::int64_t buffered_ = 0;     // valid bytes in buffer_
  std::int64_t position_;
  std::int64_t size_;  // the source does not change while it is read through this stream
};

}  // namespace win
