#include "engine/archives/SzDecodeAhead.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace quenor::engine {

namespace {

// Decoded data handed over at a time at most, and held for the writer at most: the thread waits for the
// writer beyond it, so a large entry never sits in memory whole. A few pieces ahead keep the writer busy;
// more only touch new memory (the installer's payload of about 18 MB took some 400 more pages first
// touched when up to 16 MB were held).
constexpr std::size_t kPieceSize = 256 * 1024;
constexpr std::size_t kDecodedHeldLimit = 2 * 1024 * 1024;
// Buffers given back and kept for the next pieces at most: as many as are held.
constexpr std::size_t kSparePiecesKept = kDecodedHeldLimit / kPieceSize;

// Blocks are copied with memcpy: a vector's insert and regrowth move bytes with memmove, which the address
// sanitizer copies a byte at a time, and that took a tenth of a sanitized installation. An entry longer than
// one block gets a whole piece's room at its second block rather than regrowing block by block.
void Append(std::vector<unsigned char>& Piece, const void* Data, std::size_t Size) {
  const std::size_t held = Piece.size();
  if (held > 0 && Piece.capacity() < held + Size) {
    std::vector<unsigned char> larger;
    larger.reserve(std::max(kPieceSize, held + Size));
    larger.resize(held);
    std::memcpy(larger.data(), Piece.data(), held);
    Piece.swap(larger);
  }
  Piece.resize(held + Size);
  std::memcpy(Piece.data() + held, Data, Size);
}

}  // namespace

TSzDecodeAhead::TSzDecodeAhead(TSzEntryReader& Reader, std::vector<std::uint32_t> Indexes)
    : FReader(Reader), FIndexes(std::move(Indexes)) {
  FThread = std::thread([this] { Execute(); });
}

TSzDecodeAhead::~TSzDecodeAhead() {
  {
    std::lock_guard guard(FLock);
    FStopping = true;
  }
  FChanged.notify_all();
  FThread.join();
}

void TSzDecodeAhead::Execute() {
  try {
    for (std::uint32_t index : FIndexes) {
      {
        std::lock_guard guard(FLock);
        if (FStopping) break;
      }
      if (!FReader.MoveTo(index)) break;
      TPiece piece;
      piece.Index = index;
      const TSzDataRead result = FReader.ReadData([&](const void* Data, std::size_t Size) {
        Append(piece.Data, Data, Size);
        return piece.Data.size() < kPieceSize || Publish(piece);
      });
      if (result == TSzDataRead::Stopped) break;
      piece.End = true;
      piece.Failed = result == TSzDataRead::Failed;
      // The reader is not trusted past an entry it could not decode.
      if (!Publish(piece) || result == TSzDataRead::Failed) break;
    }
  } catch (...) {
    // What was not published is not offered; an entry cut short this way fails at the writer.
  }
  {
    std::lock_guard guard(FLock);
    FEnded = true;
  }
  FChanged.notify_all();
}

bool TSzDecodeAhead::Publish(TPiece& Piece) {
  std::unique_lock guard(FLock);
  FChanged.wait(guard, [&] { return FStopping || FHeld < kDecodedHeldLimit; });
  if (FStopping) return false;
  FHeld += Piece.Data.size();
  const std::uint32_t index = Piece.Index;
  FPieces.push_back(std::move(Piece));
  Piece = TPiece();
  Piece.Index = index;
  if (!FSpare.empty()) {
    Piece.Data = std::move(FSpare.back());
    FSpare.pop_back();
  }
  guard.unlock();
  FChanged.notify_all();
  return true;
}

bool TSzDecodeAhead::Offers(std::uint32_t Index) {
  std::unique_lock guard(FLock);
  FChanged.wait(guard, [&] { return !FPieces.empty() || FEnded; });
  return !FPieces.empty() && FPieces.front().Index == Index;
}

bool TSzDecodeAhead::Take(std::uint32_t Index, TPiece& Piece) {
  std::unique_lock guard(FLock);
  FChanged.wait(guard, [&] { return !FPieces.empty() || FEnded; });
  if (FPieces.empty() || FPieces.front().Index != Index) return false;
  Piece = std::move(FPieces.front());
  FPieces.pop_front();
  FHeld -= Piece.Data.size();
  guard.unlock();
  FChanged.notify_all();
  return true;
}

void TSzDecodeAhead::GiveBack(std::vector<unsigned char>&& Data) {
  if (Data.capacity() < kPieceSize) return;
  Data.clear();
  std::lock_guard guard(FLock);
  if (FSpare.size() < kSparePiecesKept) FSpare.push_back(std::move(Data));
}

TSzDataRead TSzDecodeAhead::Read(std::uint32_t Index, const TSzBlockSink& Sink) {
  TPiece piece;
  for (;;) {
    if (!Take(Index, piece)) return TSzDataRead::Failed;
    if (!piece.Data.empty() && !Sink(piece.Data.data(), piece.Data.size())) return TSzDataRead::Stopped;
    if (piece.End) return piece.Failed ? TSzDataRead::Failed : TSzDataRead::Done;
    GiveBack(std::move(piece.Data));
  }
}

}  // namespace quenor::engine
