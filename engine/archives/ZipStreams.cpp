/*
 * Compresses and decompresses ZIP entry data and keeps a process-wide table, under one lock, of
 * the functions that make the streams for each method number. Deflate streams run on zlib and hold
 * only a reference to the archive stream, which must outlive them. A compressing stream passes
 * output on in blocks of at most 64 KB and is complete only after Finish; a decompressing one
 * refills its input as the caller reads. Entries held whole in memory take another path,
 * TWholeInflater, which uses libdeflate and answers bad data with false where the streams raise.
 */
#include "engine/archives/ZipStreams.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace quenor::engine {

namespace {

constexpr std::size_t kBufferSize = 0x10000;
// Raw deflate: no zlib header, as ZIP stores it.
constexpr int kRawWindowBits = -15;
constexpr int kMemoryLevel = 8;

class TZCompressionStream : public TZipDataStream {
 public:
  explicit TZCompressionStream(win::TStream& Dest) : FDest(Dest) {
    if (deflateInit2(&FZ, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kRawWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
      throw EZCompressionError("deflateInit2 failed");
  }
  ~TZCompressionStream() override { deflateEnd(&FZ); }

  std::int64_t Read(void*, std::int64_t) override { throw EZCompressionError("Invalid stream operation"); }

  std::int64_t Write(const void* Buffer, std::int64_t Count) override {
    FZ.next_in = static_cast<Bytef*>(const_cast<void*>(Buffer));
    // zlib counts input in a uInt, so a larger Count goes in pieces: 0x50000000 bytes become
    // 0x40000000 and then 0x10000000. next_in is set once, as deflate itself moves it on.
    for (std::int64_t left = Count; left > 0;) {
      uInt chunk = static_cast<uInt>(std::min<std::int64_t>(left, 0x40000000));
      FZ.avail_in = chunk;
      while (FZ.avail_in > 0) Deflate(Z_NO_FLUSH);
      left -= chunk;
    }
    FTotalIn += Count;
    return Count;
  }

  std::int64_t Seek(std::int64_t Offset, win::TSeekOrigin Origin) override {
    // Only the question for the current position is answered, in uncompressed bytes; deflate
    // output cannot be repositioned.
    if (Offset == 0 && Origin == win::TSeekOrigin::soCurrent) return FTotalIn;
    throw EZCompressionError("Invalid stream operation");
  }

  void Finish() override {
    // Write may leave data inside zlib, and Z_FINISH brings out the rest with the end mark. Each
    // call yields at most one buffer, hence the loop. The destructor does none of this, so
    // skipping Finish loses the tail.
    FZ.avail_in = 0;
    while (Deflate(Z_FINISH) != Z_STREAM_END) {
    }
  }

 private:
  int Deflate(int FlushMode) {
    FZ.next_out = FOut.data();
    FZ.avail_out = static_cast<uInt>(FOut.size());
    int result = deflate(&FZ, FlushMode);
    // Z_BUF_ERROR passes, since it only means that no progress was possible; ZipWriteExactly then
    // skips the empty output.
    if (result == Z_STREAM_ERROR) throw EZCompressionError(FZ.msg ? FZ.msg : "deflate failed");
    ZipWriteExactly(FDest, FOut.data(), static_cast<std::int64_t>(FOut.size() - FZ.avail_out));
    return result;
  }

  win::TStream& FDest;
  z_stream FZ{};
  std::vector<Bytef> FOut = std::vector<Bytef>(kBufferSize);
  std::int64_t FTotalIn = 0;
};

// Reads ahead from the archive stream; it ends where the deflate data ends, so entries that carry their
// sizes after the data read correctly too.
class TZDecompressionStream : public TZipDataStream {
 public:
  // ReadAhead: how much to read from the archive at a time; the entry's compressed size where it is known,
  // so a small entry costs no large buffer.
  TZDecompressionStream(win::TStream& Source, std::size_t ReadAhead)
      : FSource(Source), FInSize(ReadAhead), FIn(std::make_unique_for_overwrite<Bytef[]>(ReadAhead)) {
    if (inflateInit2(&FZ, kRawWindowBits) != Z_OK) throw EZDecompressionError("inflateInit2 failed");
  }
  ~TZDecompressionStream() override { inflateEnd(&FZ); }

  std::int64_t Read(void* Buffer, std::int64_t Count) override {
    FZ.next_out = static_cast<Bytef*>(Buffer);
    std::int64_t done = 0;
    while (done < Count && !FEnded) {
      // Refilled only once zlib has used up its input. After the source ends, inflate still runs
      // without input, as it may hold output that did not fit before.
      if (FZ.avail_in == 0 && !FSourceEnded) {
        std::int64_t got = FSource.Read(FIn.get(), static_cast<std::int64_t>(FInSize));
        FSourceEnded = got <= 0;
        FZ.next_in = FIn.get();
        FZ.avail_in = static_cast<uInt>(std::max<std::int64_t>(got, 0));
      }
      uInt chunk = static_cast<uInt>(std::min<std::int64_t>(Count - done, 0x40000000));
      FZ.avail_out = chunk;
      int result = inflate(&FZ, Z_NO_FLUSH);
      done += chunk - FZ.avail_out;
      if (result == Z_STREAM_END) {
        // Later reads give 0, even with bytes left in FIn, so the archive stream may already stand
        // past this entry's data.
        FEnded = true;
      } else if (result == Z_BUF_ERROR) {
        // No progress: an archive that ended before its data did gives a short read.
        if (FSourceEnded) break;
      } else if (result != Z_OK) {
        throw EZDecompressionError(FZ.msg ? FZ.msg : "inflate failed");
      }
    }
    FTotalOut += done;
    return done;
  }

  std::int64_t Write(const void*, std::int64_t) override { throw EZDecompressionError("Invalid stream operation"); }

  std::int64_t Seek(std::int64_t Offset, win::TSeekOrigin Origin) override {
    if (Offset == 0 && Origin == win::TSeekOrigin::soCurrent) return FTotalOut;
    throw EZDecompressionError("Invalid stream operation");
  }

 private:
  win::TStream& FSource;
  z_stream FZ{};
  std::size_t FInSize;
  std::unique_ptr<Bytef[]> FIn;
  bool FEnded = false;
  bool FSourceEnded = false;
  std::int64_t FTotalOut = 0;
};

// Serves both directions, as stored data is the same bytes either way.
std::unique_ptr<TZipDataStream> MakeStored(win::TStream& Stream, TZipFile&, const TZipHeader&) {
  return std::make_unique<TStoredStream>(Stream);
}

struct HandlerTable {
  std::mutex Lock;
  // True until a handler is registered for deflate, even one that behaves the same; nothing sets
  // it back.
  bool BuiltInInflate = true;
  std::map<std::uint16_t, TZipCompressionHandler> Handlers{
      {static_cast<std::uint16_t>(TZipCompression::zcStored), {MakeStored, MakeStored}},
      {static_cast<std::uint16_t>(TZipCompression::zcDeflate),
       {[](win::TStream& s, TZipFile&, const TZipHeader&) -> std::unique_ptr<TZipDataStream> {
          return std::make_unique<TZCompressionStream>(s);
        },
        [](win::TStream& s, TZipFile&, const TZipHeader& h) -> std::unique_ptr<TZipDataStream> {
          // A size of 300 gives a 300-byte buffer and 5,000,000 gives 65,536. Zero, as when the
          // sizes follow the data, takes the full buffer, since an empty one could read nothing.
          std::size_t readAhead = h.CompressedSize > 0 ? std::min<std::size_t>(h.CompressedSize, kBufferSize) : kBufferSize;
          return std::make_unique<TZDecompressionStream>(s, readAhead);
        }}}};
};

HandlerTable& Table() {
  // Made on first use, so handlers can be registered while other static objects are still being
  // constructed.
  static HandlerTable table;
  return table;
}

}  // namespace

void RegisterZipCompressionHandler(std::uint16_t Method, TStreamConstructor CompressionStream,
                                   TStreamConstructor DecompressionStream) {
  std::lock_guard lock(Table().Lock);
  Table().Handlers[Method] = {std::move(CompressionStream), std::move(DecompressionStream)};
  if (Method == static_cast<std::uint16_t>(TZipCompression::zcDeflate)) Table().BuiltInInflate = false;
}

bool UsesBuiltInInflate() {
  std::lock_guard lock(Table().Lock);
  return Table().BuiltInInflate;
}

// Pass 0 to start, or the result for the preceding bytes to continue over data in pieces.
std::uint32_t ZipCrc32(std::uint32_t Crc, const void* Data, std::size_t Size) {
  return libdeflate_crc32(Crc, Data, Size);
}

TWholeInflater::TWholeInflater() : FDecompressor(libdeflate_alloc_decompressor()) {
  if (!FDecompressor) throw EZDecompressionError("inflateInit2 failed");
}

TWholeInflater::~TWholeInflater() { libdeflate_free_decompressor(FDecompressor); }

// Asking for outMade makes libdeflate accept output shorter than Out, so the size is compared
// here: with OutSize 100, data giving 90 bytes fails this comparison, and data giving 120 fails in
// libdeflate for want of space. Out may be partly written on false.
bool TWholeInflater::Inflate(const std::uint8_t* In, std::size_t InSize, std::uint8_t* Out, std::size_t OutSize) {
  std::size_t inUsed = 0, outMade = 0;
  return libdeflate_deflate_decompress_ex(FDecompressor, In, InSize, Out, OutSize, &inUsed, &outMade) ==
             LIBDEFLATE_SUCCESS &&
         outMade == OutSize;
}

std::optional<TZipCompressionHandler> FindZipCompressionHandler(std::uint16_t Method) {
  std::lock_guard lock(Table().Lock);
  auto it = Table().Handlers.find(Method);
  if (it == Table().Handlers.end()) return std::nullopt;
  // A copy, so the caller runs the constructor outside the lock and a later registration does not
  // disturb it.
  return it->second;
}

void ZipReadExactly(win::TStream& Stream, void* Buffer, std::int64_t Count) {
  // A short read counts as an error and is not retried; a Count of 0 never touches the stream.
  if (Count > 0 && Stream.Read(Buffer, Count) != Count) throw EZipException("Error read zip archive");
}

void ZipWriteExactly(win::TStream& Stream, const void* Buffer, std::int64_t Count) {
  if (Count > 0 && Stream.Write(Buffer, Count) != Count) throw EZipException("Error write zip archive");
}

}  // namespace quenor::engine
