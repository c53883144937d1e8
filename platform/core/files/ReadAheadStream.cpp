/*
 * Serves reads from a window of the source held in memory and goes back to the source only when
 * the wanted position lies outside it. Seeking moves just this stream's own position; the source
 * is repositioned before each read from it.
 */
#include "platform/core/files/ReadAheadStream.h"

#include <algorithm>
#include <cstring>

namespace win {

TReadAheadStream::TReadAheadStream(TStream& source, std::int64_t bufferSize)
    : source_(source),
      capacity_(std::max<std::int64_t>(bufferSize, 1)),
      buffer_(std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(capacity_))),
      position_(source.Position()),
      size_(source.Size()) {}

std::int64_t TReadAheadStream::Read(void* buffer, std::int64_t count) {
  auto* out = static_cast<std::uint8_t*>(buffer);
  std::int64_t done = 0;
  while (done < count) {
    // With 50 bytes buffered from 100 and position_ at 120, a read of 40 copies 30, then goes
    // round again for 10 from 150. A seek to before the window makes offset negative.
    const std::int64_t offset = position_ - bufferStart_;
    if (offset >= 0 && offset < buffered_) {
      const std::int64_t n = std::min(count - done, buffered_ - offset);
      std::memcpy(out + done, buffer_.get() + offset, static_cast<std::size_t>(n));
      done += n;
      position_ += n;
      continue;
    }
    source_.SetPosition(position_);
    if (count - done >= capacity_) {  // a large read goes straight to its target
      const std::int64_t n = source_.Read(out + done, count - done);
      if (n <= 0) break;
      done += n;
      position_ += n;
      continue;
    }
    // A short refill is fine, as the loop continues with what came; nothing or an error ends the
    // read with the bytes done so far.
    bufferStart_ = position_;
    buffered_ = std::max<std::int64_t>(0, source_.Read(buffer_.get(), capacity_));
    if (buffered_ == 0) break;
  }
  return done;
}

std::int64_t TReadAheadStream::Write(const void*, std::int64_t) { return 0; }

std::int64_t TReadAheadStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  switch (origin) {
    case TSeekOrigin::soBeginning: position_ = offset; break;
    case TSeekOrigin::soCurrent: position_ += offset; break;
    case TSeekOrigin::soEnd: position_ = Size() + offset; break;
  }
  return position_;
}

std::int64_t TReadAheadStream::Size() { return size_; }

}  // namespace win
