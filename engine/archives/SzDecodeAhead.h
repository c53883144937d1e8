#pragma once
// Decodes a 7z archive's entries on a thread of its own, ahead of a writer that takes them in the same
// order, so that decoding the solid stream overlaps with writing the files decoded before. The thread has
// the archive's reader to itself until it is destroyed; an entry it could not reach is not offered, and
// the writer then reads it itself with the reader, which words any fault as before.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace quenor::engine {

// Takes a block of an entry's data; false stops the reading.
using TSzBlockSink = std::function<bool(const void* Data, std::size_t Size)>;

enum class TSzDataRead { Done, Failed, Stopped };

// A reader moving forward through an archive's entries.
class TSzEntryReader {
 public:
  virtual ~TSzEntryReader() = default;
  // Leaves the reader at the data of the entry at Index.
  virtual bool MoveTo(std::uint32_t Index) = 0;
  // Feeds the data of the entry reached last to Sink; Failed when it cannot be decoded whole or does not
  // match its CRC.
  virtual TSzDataRead ReadData(const TSzBlockSink& Sink) = 0;
};

class TSzDecodeAhead {
 public:
  // Indexes of the entries to decode, in the order the writer takes them.
  TSzDecodeAhead(TSzEntryReader& Reader, std::vector<std::uint32_t> Indexes);
  ~TSzDecodeAhead();
  TSzDecodeAhead(const TSzDecodeAhead&) = delete;
  TSzDecodeAhead& operator=(const TSzDecodeAhead&) = delete;

  // Whether the entry at Index is the next one the thread offers; waits for the thread to reach it.
  bool Offers(std::uint32_t Index);
  // Feeds the offered entry's data to Sink as the thread decodes it.
  TSzDataRead Read(std::uint32_t Index, const TSzBlockSink& Sink);

 private:
  struct TPiece {
    std::uint32_t Index = 0;
    std::vector<unsigned char> Data;
    bool End = false;  // the entry's last piece
    bool Failed = false;
  };
  void Execute();
  // Hands a piece to the writer; false once the thread is to stop.
  bool Publish(TPiece& Piece);
  // The entry's next piece, or false when the thread ended without it.
  bool Take(std::uint32_t Index, TPiece& Piece);
  // Keeps a full piece's buffer for a later piece.
  void GiveBack(std::vector<unsigned char>&& Data);

  TSzEntryReader& FReader;
  const std::vector<std::uint32_t> FIndexes;
  std::mutex FLock;
  std::condition_variable FChanged;
  std::deque<TPiece> FPieces;
  std::size_t FHeld = 0;  // bytes decoded and not yet taken
  // Pieces' buffers the writer is done with, for the thread's next pieces: freed instead, the allocator gave
  // their memory back to the system and took it again, so that each piece's pages were touched for the
  // first time, which costs tens of microseconds a page on some virtual machines.
  std::vector<std::vector<unsigned char>> FSpare;
  bool FEnded = false;    // the thread publishes nothing more
  bool FStopping = false;
  std::thread FThread;
};

}  // namespace quenor::engine
