#include "webservices/Decompression.h"

#include <zlib.h>

#include "runtime/Exception.h"

namespace ws {
namespace {

// Inflates with the given window bits; false (and the reason) when the data is not of that form.
bool Inflate(std::string_view data, int windowBits, std::string& output, std::string& reason) {
  z_stream stream{};
  if (inflateInit2(&stream, windowBits) != Z_OK) {
    reason = "cannot start inflate";
    return false;
  }
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  output.clear();
  char block[65536];
  int result = Z_OK;
  while (result == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(block);
    stream.avail_out = sizeof block;
    result = inflate(&stream, Z_NO_FLUSH);
    output.append(block, sizeof block - stream.avail_out);
    if (result == Z_BUF_ERROR && stream.avail_in == 0) break;
  }
  const bool complete = result == Z_STREAM_END;
  if (!complete) reason = stream.msg ? stream.msg : "incomplete data";
  inflateEnd(&stream);
  return complete;
}

}  // namespace

std::string DecompressReply(std::string_view data) {
  std::string output;
  std::string reason;
  // 15 + 32: gzip or zlib, told apart by their headers; -15: a raw deflate stream.
  if (!Inflate(data, 15 + 32, output, reason) && !Inflate(data, -15, output, reason))
    throw rt::Exception("Decompression error: " + reason);
  if (output.empty()) throw rt::Exception("Decompression error");
  return output;
}

}  // namespace ws
