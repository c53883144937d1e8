#pragma once
// A standard output stream whose bytes go to a TStream: code that writes to a std::ostream (an HTTP reply's
// body) writes a file through the file layer, never by a path of its own.
#include <cstdint>
#include <ostream>
#include <streambuf>

#include "platform/core/files/Stream.h"

namespace win {

class StreamOstream : public std::ostream {
 public:
  explicit StreamOstream(TStream& stream);
  StreamOstream(const StreamOstream&) = delete;
  StreamOstream& operator=(const StreamOstream&) = delete;

  // The last error of the first write that failed (the stream then fails too); ERROR_SUCCESS while none has.
  DWORD WriteError() const { return buffer_.writeError; }

 private:
  // Unbuffered: each write reaches the stream at once, so its position is the file's.
  struct Buffer : std::streambuf {
    explicit Buffer(TStream& stream) : stream(stream) {}
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;
    int_type overflow(int_type c) override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

    TStream& stream;
    DWORD writeError = ERROR_SUCCESS;
  };
  Buffer buffer_;
};

}  // namespace win
