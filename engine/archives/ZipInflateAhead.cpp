#include "engine/archives/ZipInflateAhead.h"

#include <algorithm>
#include <memory>

#include "engine/archives/ZipStreams.h"
#include "platform/core/files/ReadAheadStream.h"
#include "platform/core/files/Stream.h"

namespace quenor::engine {

namespace {

// Inflated data held for the reader at most; the thread waits for the reader beyond it. Held beside the
// writers' own share, it bounds the buffers in use, so that those given back serve the next entries; each
// page of them is touched for the first time once, which costs tens of microseconds on some virtual
// machines, and one folder of 16,000 small files installed faster a megabyte ahead than four.
constexpr std::int64_t kInflatedHeldLimit = 1 * 1024 * 1024;
// Buffers given back and kept at most: twice the data held ahead.
constexpr std::size_t kSpareLimit = 2 * kInflatedHeldLimit;
constexpr std::size_t kLocalHeaderSize = 30;  // signature and fixed fields
// The entries lie one after the other: read through a buffer this large, a small entry's header and data cost
// no call of their own, where a seek and a read each cost one (four a file).
constexpr std::int64_t kReadAheadBytes = 256 * 1024;

// Room for size bytes in Out, which may hold a buffer given back: new buffers are rounded up, so that those
// of files of about one size serve each other.
void MakeRoom(std::vector<std::uint8_t>& Out, std::size_t Size) {
  constexpr std::size_t kStep = 4096;
  if (Out.capacity() < Size) {
    Out = {};
    Out.reserve((Size + kStep - 1) / kStep * kStep);
  }
  Out.resize(Size);
}

// The entry's data inflated and checked into Out, or false.
// In: a block kept from entry to entry.
bool InflateEntry(win::TStream& Archive, TWholeInflater& Inflater, const TZipInflateAhead::TJob& Job,
                  std::vector<std::uint8_t>& In, std::vector<std::uint8_t>& Out) {
  std::uint8_t header[kLocalHeaderSize];
  Archive.SetPosition(Job.LocalHeaderOffset);
  if (Archive.Read(header, kLocalHeaderSize) != static_cast<std::int64_t>(kLocalHeaderSize) ||
      ZipGet32(header) != ZipLocalHeaderSignature)
    return false;
  Archive.SetPosition(Job.LocalHeaderOffset + static_cast<std::int64_t>(kLocalHeaderSize) + ZipGet16(header + 26) +
                      ZipGet16(header + 28));
  if (In.size() < Job.CompressedSize + 1) In.resize(Job.CompressedSize + 1);
  if (Archive.Read(In.data(), Job.CompressedSize) != static_cast<std::int64_t>(Job.CompressedSize))
    return false;
  MakeRoom(Out, std::max<std::size_t>(Job.UncompressedSize, 1));
  if (!Inflater.Inflate(In.data(), Job.CompressedSize, Out.data(), Job.UncompressedSize) ||
      ZipCrc32(0, Out.data(), Job.UncompressedSize) != Job.CRC32)
    return false;
  Out.resize(Job.UncompressedSize);
  return true;
}

}  // namespace

TZipInflateAhead::TZipInflateAhead(std::string ArchiveFileName, std::vector<TJob> Jobs)
    : FArchiveFileName(std::move(ArchiveFileName)), FJobs(std::move(Jobs)), FSlots(FJobs.size()) {
  FThread = std::thread([this] { Execute(); });
}

TZipInflateAhead::~TZipInflateAhead() {
  {
    std::lock_guard guard(FLock);
    FStopping = true;
  }
  FChanged.notify_all();
  FThread.join();
}

void TZipInflateAhead::Execute() {
  std::unique_ptr<win::TFileStream> file;
  std::unique_ptr<win::TReadAheadStream> archive;
  std::unique_ptr<TWholeInflater> inflater;
  try {
    file = std::make_unique<win::TFileStream>(FArchiveFileName, win::fmOpenRead | win::fmShareDenyWrite);
    archive = std::make_unique<win::TReadAheadStream>(*file, kReadAheadBytes);
    inflater = std::make_unique<TWholeInflater>();
  } catch (...) {
    // Nothing is offered: the reader reads every entry itself.
  }
  std::vector<std::uint8_t> in;
  for (std::size_t i = 0; i < FJobs.size(); ++i) {
    std::vector<std::uint8_t> data;
    {
      std::unique_lock guard(FLock);
      if (FHeld >= kInflatedHeldLimit) {
        // Once a whole limit ahead, the thread waits until the reader has taken half of it: one wake-up for
        // many small entries, not one for each.
        FThreadWaitsFor = i;
        FThreadWaits = true;
        FChanged.wait(guard, [&] { return ThreadMayGoOn(); });
        FThreadWaits = false;
      }
      if (FStopping) return;
      if (i < FNextTaken) continue;  // the reader went past it
      if (auto spare = FSpare.lower_bound(std::max<std::size_t>(FJobs[i].UncompressedSize, 1)); spare != FSpare.end()) {
        data = std::move(spare->second);
        FSpare.erase(spare);
        FSpareBytes -= data.capacity();
      }
    }
    bool inflated = false;
    if (archive && inflater) {
      try {
        inflated = InflateEntry(*archive, *inflater, FJobs[i], in, data);
      } catch (...) {
        // A read that fails leaves the entry to the reader.
      }
    }
    bool wake;
    {
      std::lock_guard guard(FLock);
      TSlot& slot = FSlots[i];
      slot.Done = true;
      if (inflated && i >= FNextTaken) {
        slot.Inflated = true;
        slot.Data = std::move(data);
        FHeld += static_cast<std::int64_t>(slot.Data.size());
      }
      wake = FReaderWaits && FReaderWaitsFor == i;
    }
    if (wake) FChanged.notify_all();
  }
}

bool TZipInflateAhead::ThreadMayGoOn() const {
  return FStopping || FThreadWaitsFor < FNextTaken || FHeld <= kInflatedHeldLimit / 2;
}

void TZipInflateAhead::GiveBack(std::vector<std::uint8_t>&& Data) {
  std::vector<std::uint8_t> spent = std::move(Data);
  const std::size_t capacity = spent.capacity();
  if (capacity == 0) return;
  std::lock_guard guard(FLock);
  // As new buffers are made only when none fits, they are about as many as were in use at once; a bound
  // still holds for entries that keep growing, which no spare fits: the smallest go first.
  FSpare.emplace(capacity, std::move(spent));
  FSpareBytes += capacity;
  while (FSpareBytes > kSpareLimit) {
    FSpareBytes -= FSpare.begin()->first;
    FSpare.erase(FSpare.begin());
  }
}

bool TZipInflateAhead::Take(int Index, std::vector<std::uint8_t>& Data) {
  std::unique_lock guard(FLock);
  auto job = std::lower_bound(FJobs.begin() + static_cast<std::ptrdiff_t>(std::min(FNextTaken, FJobs.size())),
                              FJobs.end(), Index, [](const TJob& j, int index) { return j.Index < index; });
  const std::size_t at = static_cast<std::size_t>(job - FJobs.begin());
  // The jobs passed over are the reader's no more.
  for (std::size_t i = FNextTaken; i < at; ++i) {
    FHeld -= static_cast<std::int64_t>(FSlots[i].Data.size());
    FSlots[i].Data = {};
  }
  FNextTaken = std::max(FNextTaken, at);
  // The thread may wait for room that the dropped entries just made.
  if (FThreadWaits && ThreadMayGoOn()) FChanged.notify_all();
  bool result = false;
  if (job != FJobs.end() && job->Index == Index) {
    FReaderWaitsFor = at;
    FReaderWaits = true;
    FChanged.wait(guard, [&] { return FSlots[at].Done; });
    FReaderWaits = false;
    TSlot& slot = FSlots[at];
    result = slot.Inflated;
    FHeld -= static_cast<std::int64_t>(slot.Data.size());
    Data = std::move(slot.Data);
    slot.Data = {};
    slot.Inflated = false;
    FNextTaken = at + 1;
  }
  const bool wake = FThreadWaits && ThreadMayGoOn();
  guard.unlock();
  if (wake) FChanged.notify_all();
  return result;
}

}  // namespace quenor::engine
