/*
 * Runs queued jobs on several threads, each draining its own queue. Add picks the queue by the
 * key's hash, so jobs with equal keys run in the order added. One mutex guards the queues,
 * counters and failure state, and Run releases it while a job works. Finish waits until no job is
 * pending.
 */
#include "engine/archives/ParallelFileWriter.h"

#include <algorithm>

#include "runtime/threads/NamedThread.h"

namespace quenor::engine {

TParallelFileWriter::TParallelFileWriter(unsigned Threads, std::size_t MaxQueuedBytes)
    : FQueues(std::max(1u, Threads)), FMaxQueuedBytes(MaxQueuedBytes) {
  for (std::size_t i = 0; i < FQueues.size(); ++i) FThreads.emplace_back([this, i] { Run(i); });
}

TParallelFileWriter::~TParallelFileWriter() {
  Finish();
  {
    std::lock_guard guard(FLock);
    FStopping = true;
  }
  for (auto& queue : FQueues) queue.Arrived.notify_all();
  FThreads.clear();
}

unsigned TParallelFileWriter::DefaultThreads() { return std::clamp(std::thread::hardware_concurrency(), 1u, 4u); }

bool TParallelFileWriter::Add(std::string_view Key, std::size_t Bytes, TWork Work) {
  std::unique_lock guard(FLock);
  // One job larger than the bound still goes, alone.
  WaitFreed(guard, [&] { return FFailed || FQueuedBytes == 0 || FQueuedBytes + Bytes <= FMaxQueuedBytes; });
  if (FFailed) return false;
  FQueuedBytes += Bytes;
  ++FPending;
  TQueue& queue = FQueues[std::hash<std::string_view>()(Key) % FQueues.size()];
  queue.Jobs.push_back({Bytes, std::move(Work)});
  // A writer sleeps only on an empty queue, so a push behind another job needs no wake-up.
  const bool wake = queue.Jobs.size() == 1;
  guard.unlock();
  if (wake) queue.Arrived.notify_one();
  return true;
}

bool TParallelFileWriter::Finish() {
  std::unique_lock guard(FLock);
  WaitFreed(guard, [&] { return FPending == 0; });
  return !FFailed;
}

template <class Ready>
void TParallelFileWriter::WaitFreed(std::unique_lock<std::mutex>& Guard, Ready&& ready) {
  ++FCallerWaits;
  FFreed.wait(Guard, ready);
  --FCallerWaits;
}

std::string TParallelFileWriter::Error() {
  std::lock_guard guard(FLock);
  return FError;
}

void TParallelFileWriter::Run(std::size_t Index) {
  rt::TNamedThread::Rename("TParallelFileWriter");
  TQueue& queue = FQueues[Index];
  std::unique_lock guard(FLock);
  for (;;) {
    queue.Arrived.wait(guard, [&] { return FStopping || !queue.Jobs.empty(); });
    // Stopping ends the thread only once its queue is empty.
    if (queue.Jobs.empty()) return;
    TJob job = std::move(queue.Jobs.front());
    queue.Jobs.pop_front();
    const bool skip = FFailed;
    guard.unlock();
    std::string error;
    bool done = skip;
    if (!skip) {
      try {
        done = job.Work(error);
      } catch (const std::exception& e) {
        error = e.what();
      }
    }
    // Frees what the work captured before its bytes are counted as released, so FQueuedBytes never
    // understates the memory held.
    job.Work = nullptr;
    guard.lock();
    if (!done && !FFailed) {
      FFailed = true;
      FError = std::move(error);
    }
    // Skipped jobs are counted off too, or Finish would wait forever. With a bound of 100 and 80
    // queued, an Add of 30 waits until at least 10 are released.
    FQueuedBytes -= job.Bytes;
    --FPending;
    if (FCallerWaits > 0) FFreed.notify_all();
  }
}

}  // namespace quenor::engine
