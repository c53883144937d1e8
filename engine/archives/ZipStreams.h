#pragma once
// The streams through which ZIP entry data is written and read, and the process-wide table of
// compression handlers that makes them: stored (a pass-through) and deflated (zlib's raw deflate).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/archives/ZipHeader.h"
#include "platform/core/files/Stream.h"

struct libdeflate_decompressor;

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
// True while deflated entries are read by the table's own handler, whose data a TWholeInflater reads
// just as well; false once another handler replaced it.
bool UsesBuiltInInflate();

// The CRC-32 of ZIP entries, continued from Crc (0 to start).
std::uint32_t ZipCrc32(std::uint32_t Crc, const void* Data, std::size_t Size);

// Inflates raw deflate data held whole in memory, several times faster than the stream for the many
// small entries of a package. One per archive being read, not shared between threads.
class TWholeInflater {
 public:
  TWholeInflater();
  ~TWholeInflater();
  TWholeInflater(const TWholeInflater&) = delete;
  TWholeInflater& operator=(const TWholeInflater&) = delete;

  // True when the data ends within In and makes exactly OutSize bytes; any other outcome (damaged data,
  // more or less output, data going on past In) is false and left to the stream, which words the fault.
  bool Inflate(const std::uint8_t* In, std::size_t InSize, std::uint8_t* Out, std::size_t OutSize);

 private:
  ::libdeflate_decompressor* FDecompressor;
};

// Archive reads and writes that must move every byte: "Error read zip archive" / "Error write zip archive".
void ZipReadExactly(win::TStream& Stream, void* Buffer, std::int64_t Count);
void ZipWriteExactly(win::TStream& Stream, const void* Buffer, std::int64_t Count);

}  // namespace quenor::engine
