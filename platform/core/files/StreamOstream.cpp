/*
 * Passes a standard output stream's bytes straight on to a TStream. Single characters go through
 * overflow into xsputn, so both kinds of write share one error check, and the first short write is
 * remembered in writeError and stops all later ones.
 */
#include "platform/core/files/StreamOstream.h"

namespace win {

// buffer_ is built after the base class, so the base starts with no buffer; rdbuf then attaches it
// and clears the error state which the null buffer caused.
StreamOstream::StreamOstream(TStream& stream) : std::ostream(nullptr), buffer_(stream) { rdbuf(&buffer_); }

std::streamsize StreamOstream::Buffer::xsputn(const char* bytes, std::streamsize count) {
  if (writeError != ERROR_SUCCESS || count <= 0) return 0;
  // Clears an older error, so that the one read after a short write belongs to this write.
  SetLastError(ERROR_SUCCESS);
  const std::int64_t written = stream.Write(bytes, count);
  if (written != count) {
    const DWORD error = GetLastError();
    // A stream that moved fewer bytes without a system error ran out of room.
    writeError = error != ERROR_SUCCESS ? error : ERROR_DISK_FULL;
  }
  return written;
}

StreamOstream::Buffer::int_type StreamOstream::Buffer::overflow(int_type c) {
  // An eof argument carries no byte, so there is nothing to write and the call succeeds.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char byte = traits_type::to_char_type(c);
  return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

StreamOstream::Buffer::pos_type StreamOstream::Buffer::seekoff(off_type offset, std::ios_base::seekdir direction,
                                                               std::ios_base::openmode which) {
  if (!(which & std::ios_base::out)) return pos_type(off_type(-1));
  const TSeekOrigin origin = direction == std::ios_base::beg   ? TSeekOrigin::soBeginning
                             : direction == std::ios_base::cur ? TSeekOrigin::soCurrent
                                                               : TSeekOrigin::soEnd;
  const std::int64_t position = stream.Seek(offset, origin);
  return position < 0 ? pos_type(off_type(-1)) : pos_type(position);
}

StreamOstream::Buffer::pos_type StreamOstream::Buffer::seekpos(pos_type position, std::ios_base::openmode which) {
  return seekoff(off_type(position), std::ios_base::beg, which);
}

}  // namespace win
