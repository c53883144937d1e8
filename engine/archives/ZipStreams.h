#pragma once
// The streams through which ZIP entry data is written and read, and the process-wide table of
// compression handlers that makes them: stored (a pass-through) and deflated (zlib's raw deflate).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/archives/ZipHeader.h"
#include "platform/core/files/Stream.h"

namespace quenor::engine {

class TZipFile;

// A stream that a handler makes over the archive stream. Finish ends the data before the stream is
// freed: a compressing stream writes out what it still holds.
class TZipDataStream : public win::TStream {
 public:
  virtual void Finish() {}
};

// Makes a compressing stream that writes into the archive stream, or a decompressing stream that reads
// the entry's data from it.
using TStreamConstructor =
    std::function<std::unique_ptr<TZipDataStream>(win::TStream& InStream, TZipFile& ZipFile, const TZipHeader& Item)>;

// zlib's data errors, which pass through the ZIP unit unchanged.
class EZCompressionError : public rt::Exception {
 public:
  using rt::Exception::Exception;
};
class EZDecompressionError : public rt::Exception {
 public:
  using rt::Exception::Exception;
};

// Method 0: reads, writes and seeks go straight to the archive stream.
class TStoredStream : public TZipDataStream {
 public:
  explicit TStoredStream(win::TStream& Stream) : FStream(Stream) {}

  std::int64_t Read(void* Buffer, std::int64_t Count) override { return FStream.Read(Buffer, Count); }
  std::int64_t Write(const void* Buffer, std::int64_t Count) override { return FStream.Write(Buffer, Count); }
  std::int64_t Seek(std::int64_t Offset, win::TSeekOrigin Origin) override { return FStream.Seek(Offset, Origin); }
  std::int64_t Size() override { return FStream.Size(); }

 private:
  win::TStream& FStream;
};

struct TZipCompressionHandler {
  TStreamConstructor CompressionStream;
  TStreamConstructor DecompressionStream;
};

// Adds or replaces the table's entry for a method.
void RegisterZipCompressionHandler(std::uint16_t Method, TStreamConstructor CompressionStream,
                                   TStreamConstructor DecompressionStream);
std::optional<TZipCompressionHandler> FindZipCompressionHandler(std::uint16_t Method);

// Archive reads and writes that must move every byte: "Error read zip archive" / "Error write zip archive".
void ZipReadExactly(win::TStream& Stream, void* Buffer, std::int64_t Count);
void ZipWriteExactly(win::TStream& Stream, const void* Buffer, std::int64_t Count);

}  // namespace quenor::engine
