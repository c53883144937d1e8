#pragma once
// Inflates a ZIP archive's deflated entries on a thread of its own, ahead of a reader that extracts them in
// archive order, so that inflating one entry overlaps with writing the one before. The reader takes each
// entry's data when it reaches it; an entry the thread could not inflate whole and check is simply not
// offered, and the reader reads it itself, which also words any fault.
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quenor::engine {

class TZipInflateAhead {
 public:
  // What the thread needs of one entry, from the central directory.
  struct TJob {
    int Index;
    std::int64_t LocalHeaderOffset;  // from the start of the file
    std::uint32_t CompressedSize;
    std::uint32_t UncompressedSize;
    std::uint32_t CRC32;
  };

  // Jobs in archive order; the archive is opened again for reading, sharing it as the reader does.
  TZipInflateAhead(std::string ArchiveFileName, std::vector<TJob> Jobs);
  ~TZipInflateAhead();
  TZipInflateAhead(const TZipInflateAhead&) = delete;
  TZipInflateAhead& operator=(const TZipInflateAhead&) = delete;

  // The entry's data, exactly its size and checked against its CRC-32, once the thread has it; false for
  // an entry it does not offer, one taken already, or one the reader went past. Entries before Index that
  // were not taken are dropped.
  bool Take(int Index, std::vector<std::uint8_t>& Data);
  // Data taken and written, back for a later entry; any thread may give it.
  void GiveBack(std::vector<std::uint8_t>&& Data);

 private:
  struct TSlot {
    bool Done = false;
    bool Inflated = false;
    std::vector<std::uint8_t> Data;
  };
  void Execute();
  // Whether the waiting thread may go on; under FLock.
  bool ThreadMayGoOn() const;

  const std::string FArchiveFileName;
  const std::vector<TJob> FJobs;
  std::vector<TSlot> FSlots;
  std::mutex FLock;
  std::condition_variable FChanged;
  std::size_t FNextTaken = 0;  // jobs before this one are the reader's or dropped
  std::int64_t FHeld = 0;      // bytes inflated and not yet taken
  // Buffers given back, by their capacity, for the thread's next entries: each entry takes the smallest
  // that holds it, and a new buffer is made only when none does. Freed on the writers' threads instead, they
  // had the allocator grow this thread's heap page by page while the writers waited for its lock, and each
  // file's data sat in pages never touched before (at tens of microseconds a page on some virtual machines).
  std::multimap<std::size_t, std::vector<std::uint8_t>> FSpare;
  std::size_t FSpareBytes = 0;
  // Each side wakes the other only once what it waits for holds: the reader for this job, the thread to go on
  // with this one.
  bool FReaderWaits = false;
  std::size_t FReaderWaitsFor = 0;
  bool FThreadWaits = false;
  std::size_t FThreadWaitsFor = 0;
  bool FStopping = false;
  std::thread FThread;
};

}  // namespace quenor::engine
