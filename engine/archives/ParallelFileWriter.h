#pragma once
// Writes on a few threads of its own while the caller decodes what comes next: many small files are
// written at the speed of the disk's parallel requests rather than one after the other. Work given for
// one key (a target path) is done in the order given; the work queued at once is bounded in bytes, so
// memory stays flat however many files pass. After the first failure the rest is skipped.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace quenor::engine {

class TParallelFileWriter {
 public:
  // Work returns false when it failed, with the failure's message in Error where it has one.
  using TWork = std::function<bool(std::string& Error)>;

  TParallelFileWriter(unsigned Threads, std::size_t MaxQueuedBytes);
  // Waits for the queued work.
  ~TParallelFileWriter();
  TParallelFileWriter(const TParallelFileWriter&) = delete;
  TParallelFileWriter& operator=(const TParallelFileWriter&) = delete;

  // Queues work that holds Bytes of memory until done, waiting while the queue is full. False (nothing
  // queued) once some work has failed.
  bool Add(std::string_view Key, std::size_t Bytes, TWork Work);
  // Waits until all queued work is done; false when some failed.
  bool Finish();
  // The first failure's message; empty when it had none.
  std::string Error();

  // A few writers at most: beyond that the disk, not the threads, sets the pace.
  static unsigned DefaultThreads();

 private:
  struct TJob {
    std::size_t Bytes = 0;
    TWork Work;
  };
  struct TQueue {
    std::deque<TJob> Jobs;
    // Each writer waits on its own, so that a job wakes only the writer that takes it.
    std::condition_variable Arrived;
  };
  void Run(std::size_t Index);
  template <class Ready>
  void WaitFreed(std::unique_lock<std::mutex>& Guard, Ready&& ready);

  std::mutex FLock;
  // Room in the queue or the last job done, for the caller; signalled only while it waits.
  std::condition_variable FFreed;
  std::size_t FCallerWaits = 0;
  std::vector<TQueue> FQueues;
  std::size_t FMaxQueuedBytes;
  std::size_t FQueuedBytes = 0;
  std::size_t FPending = 0;
  std::string FError;
  bool FFailed = false;
  bool FStopping = false;
  // Last, so that the threads start after everything they use and are joined first.
  std::vector<std::jthread> FThreads;
};

}  // namespace quenor::engine
