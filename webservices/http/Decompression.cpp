#include "webservices/http/Decompression.h"

#include <zlib.h>

#include "runtime/diagnostics/Exception.h"
#include "webservices/http/ReplySizeLimit.h"

namespace ws {
namespace {

enum class InflateResult { Complete, Failed, TooLarge };

// Inflates with the given window bits; Failed (and the reason) when the data is not of that form.
InflateResult Inflate(std::string_view data, int windowBits, std::int64_t limit, std::string& output,
                      std::string& reason) {
  z_stream stream{};
  if (inflateInit2(&stream, windowBits) != Z_OK) {
    reason = "cannot start inflate";
    return InflateResult::Failed;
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
    const std::size_t produced = sizeof block - stream.avail_out;
    if (static_cast<std::int64_t>(output.size() + produced) > limit) {
      inflateEnd(&stream);
      output.clear();
      reason = "the reply inflates to more than " + std::to_string(limit) + " bytes";
      return InflateResult::TooLarge;
    }
    output.append(block, produced);
    if (result == Z_BUF_ERROR && stream.avail_in == 0) break;
  }
  const bool complete = result == Z_STREAM_END;
  if (!complete) reason = stream.msg ? stream.msg : "incomplete data";
  inflateEnd(&stream);
  return complete ? InflateResult::Complete : InflateResult::Failed;
}

}  // namespace

std::string DecompressReply(std::string_view data) {
  const std::int64_t limit = MaxReplySize();
  std::string output;
  std::string reason;
  // 15 + 32: gzip or zlib, told apart by their headers; -15: a raw deflate stream. Data too large in the
  // first form is not tried again as the second.
  InflateResult result = Inflate(data, 15 + 32, limit, output, reason);
  if (result == InflateResult::Failed) result = Inflate(data, -15, limit, output, reason);
  if (result == InflateResult::TooLarge) throw EReplyTooLarge("Decompression error: " + reason);
  if (result != InflateResult::Complete) throw rt::Exception("Decompression error: " + reason);
  if (output.empty()) throw rt::Exception("Decompression error");
  return output;
}

}  // namespace ws
