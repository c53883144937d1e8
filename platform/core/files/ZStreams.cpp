/*
 * Both streams wrap a zlib state around another TStream and work in one direction only; a call for
 * the other direction throws ECompressionError. Written bytes go through Deflate, which passes
 * packed output to dest_ until Finish ends the data. Reads pull packed bytes into buffer_ and
 * inflate them straight into the caller's memory. The other stream is held by reference and must
 * outlive the wrapper, since even the compressing destructor may write to it.
 */
#include "platform/core/files/ZStreams.h"

#include <zlib.h>

#include <algorithm>
#include <string>

namespace win {

namespace {

[[noreturn]] void Fail(const char* what) { throw ECompressionError(what); }

// zlib counts in 32-bit units.
constexpr std::int64_t kChunk = 1 << 30;

}  // namespace

TZCompressionStream::TZCompressionStream(TStream& dest, int level) : dest_(dest), z_(new z_stream{}) {
  if (deflateInit(z_, std::clamp(level, zcNone, zcMax)) != Z_OK) {
    // A constructor that throws gets no destructor call, so the state is freed here.
    delete z_;
    Fail("Compression error");
  }
}

TZCompressionStream::~TZCompressionStream() {
  try {
    Finish();
  } catch (...) {
  }
  deflateEnd(z_);
  delete z_;
}

std::int64_t TZCompressionStream::Read(void*, std::int64_t) { Fail("Invalid stream operation"); }

std::int64_t TZCompressionStream::Write(const void* buffer, std::int64_t count) {
  if (finished_) Fail("Invalid stream operation");
  auto* next = static_cast<const Bytef*>(buffer);
  for (std::int64_t left = count; left > 0;) {
    auto chunk = std::min(left, kChunk);
    z_->next_in = const_cast<Bytef*>(next);
    z_->avail_in = static_cast<uInt>(chunk);
    Deflate(Z_NO_FLUSH);
    next += chunk;
    left -= chunk;
  }
  written_ += std::max<std::int64_t>(count, 0);
  return std::max<std::int64_t>(count, 0);
}

std::int64_t TZCompressionStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  if (offset == 0 && origin == TSeekOrigin::soCurrent) return written_;
  Fail("Invalid stream operation");
}

void TZCompressionStream::Finish() {
  if (finished_) return;
  // Set before the last Deflate, so that when dest_ throws there the destructor does not try the
  // ending again.
  finished_ = true;
  z_->avail_in = 0;
  Deflate(Z_FINISH);
}

void TZCompressionStream::Deflate(int flush) {
  Bytef out[16384];
  for (;;) {
    z_->next_out = out;
    z_->avail_out = sizeof out;
    int result = deflate(z_, flush);
    if (result == Z_STREAM_ERROR) Fail("Compression error");
    dest_.WriteBuffer(out, static_cast<std::int64_t>(sizeof out - z_->avail_out));
    // Without Z_FINISH, spare room in out shows that zlib has nothing more to hand over for now.
    // When out was filled exactly, another pass runs; it may give Z_BUF_ERROR and no output, which
    // is harmless, so only Z_STREAM_ERROR raises.
    if (flush == Z_FINISH ? result == Z_STREAM_END : z_->avail_in == 0 && z_->avail_out != 0) return;
  }
}

TZDecompressionStream::TZDecompressionStream(TStream& source, std::int64_t maxSize)
    : source_(source), z_(new z_stream{}), maxSize_(maxSize) {
  if (inflateInit(z_) != Z_OK) {
    delete z_;
    Fail("Decompression error");
  }
}

TZDecompressionStream::~TZDecompressionStream() {
  inflateEnd(z_);
  delete z_;
}

std::int64_t TZDecompressionStream::Read(void* buffer, std::int64_t count) {
  if (count <= 0 || ended_) return 0;
  auto* next = static_cast<Bytef*>(buffer);
  std::int64_t done = 0;
  while (done < count && !ended_) {
    if (z_->avail_in == 0) {
      auto got = source_.Read(buffer_, sizeof buffer_);
      // The end of the zlib stream has not been seen yet, so a source without more bytes means a
      // cut.
      if (got <= 0) Fail("Compressed data is truncated");
      z_->next_in = buffer_;
      z_->avail_in = static_cast<uInt>(got);
    }
    auto chunk = std::min(count - done, kChunk);
    z_->next_out = next + done;
    z_->avail_out = static_cast<uInt>(chunk);
    int result = inflate(z_, Z_NO_FLUSH);
    done += chunk - z_->avail_out;
    // position_ counts the earlier reads and done this one: with maxSize_ 100 and position_ 90, an
    // 11th byte raises.
    if (maxSize_ >= 0 && position_ + done > maxSize_) Fail("Decompressed data is larger than expected");
    if (result == Z_STREAM_END) {
      ended_ = true;
      // Hand back what was read beyond the compressed data.
      if (z_->avail_in > 0) source_.Seek(-static_cast<std::int64_t>(z_->avail_in), TSeekOrigin::soCurrent);
      z_->avail_in = 0;
    } else if (result != Z_OK && result != Z_BUF_ERROR) {
      Fail("Compressed data is damaged");
    }
  }
  position_ += done;
  return done;
}

std::int64_t TZDecompressionStream::Write(const void*, std::int64_t) { Fail("Invalid stream operation"); }

std::int64_t TZDecompressionStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  std::int64_t target = origin == TSeekOrigin::soBeginning ? offset
                        : origin == TSeekOrigin::soCurrent ? position_ + offset
                                                           : -1;
  // soEnd gives -1, which is below any position, so it raises just like a move backwards.
  if (target < position_) Fail("Invalid stream operation");
  std::uint8_t skip[4096];
  while (position_ < target) {
    auto want = std::min<std::int64_t>(target - position_, sizeof skip);
    // A short read means the data ended: a target beyond it leaves the position at the end,
    // without an error.
    if (Read(skip, want) != want) break;
  }
  return position_;
}

void TZDecompressionStream::SkipToEnd() {
  std::uint8_t rest[4096];
  // Reading until 0 makes inflate check the closing checksum, which a read that stops at the last
  // data byte may not have reached.
  while (Read(rest, sizeof rest) > 0) {
  }
}

std::int64_t TZDecompressionStream::Size() { Fail("Invalid stream operation"); }

}  // namespace win
