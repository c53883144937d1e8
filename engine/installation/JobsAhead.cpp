#include "engine/installation/JobsAhead.h"

#include <algorithm>

#include "runtime/diagnostics/Logger.h"

namespace quenor::engine {

TJobsAhead::TJobsAhead(std::size_t Count, unsigned Threads, std::function<void(std::size_t)> Job,
                       std::function<bool()> Stop)
    : FJob(std::move(Job)), FStop(std::move(Stop)), FStates(Count, TState::Waiting) {
  const std::size_t threads = std::min<std::size_t>(std::max(Threads, 1u), Count);
  try {
    for (std::size_t i = 0; i < threads; ++i) FThreads.emplace_back([this] { Execute(); });
  } catch (const std::system_error& e) {
    // Fewer threads, or none: the jobs left are dropped and the walk does them itself.
    rt::LogPair("TJobsAhead", e.what(), rt::kLogLevelError);
    if (FThreads.empty()) {
      std::lock_guard guard(FLock);
      std::fill(FStates.begin(), FStates.end(), TState::Dropped);
      FNext = FStates.size();
    }
  }
}

TJobsAhead::~TJobsAhead() {
  {
    std::lock_guard guard(FLock);
    FStopping = true;
  }
  for (std::thread& thread : FThreads) thread.join();
}

void TJobsAhead::Execute() {
  for (;;) {
    std::size_t index;
    bool stopping;
    {
      std::lock_guard guard(FLock);
      if (FNext == FStates.size()) return;
      index = FNext++;
      FStates[index] = TState::Running;
      stopping = FStopping;
    }
    const bool stopped = stopping || (FStop && FStop());
    bool ran = false;
    if (!stopped) {
      try {
        FJob(index);
        ran = true;
      } catch (...) {
        // Only this job is left to the walk; the others go on.
        rt::LogException("TJobsAhead");
      }
    }
    {
      std::lock_guard guard(FLock);
      // Once asked to stop, every later job is dropped without asking again.
      if (stopped) FStopping = true;
      FStates[index] = ran ? TState::Done : TState::Dropped;
    }
    FEnded.notify_all();
  }
}

bool TJobsAhead::WaitFor(std::size_t Index) {
  std::unique_lock guard(FLock);
  if (Index >= FStates.size()) return false;
  FEnded.wait(guard, [&] { return FStates[Index] == TState::Done || FStates[Index] == TState::Dropped; });
  return FStates[Index] == TState::Done;
}

}  // namespace quenor::engine
