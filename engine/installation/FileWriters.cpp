#include "engine/installation/FileWriters.h"

#include <algorithm>
#include <utility>

namespace quenor::engine {

namespace {
// Work handed over and unfinished at most, however small: enough files to reach the next folders.
constexpr std::size_t kMaxUnfinished = 4096;
}  // namespace

TFileWriters::TFileWriters(int Threads, std::int64_t MaxBytes) : FMaxBytes(MaxBytes) {
  for (int i = 0; i < std::max(Threads, 1); ++i) FLanes.push_back(std::make_unique<TLane>());
  for (auto& lane : FLanes) lane->Thread = std::thread([this, &lane = *lane] { Execute(lane); });
}

TFileWriters::~TFileWriters() {
  {
    std::lock_guard guard(FLock);
    FStopping = true;
  }
  for (auto& lane : FLanes) lane->Ready.notify_one();
  for (auto& lane : FLanes) lane->Thread.join();
}

int TFileWriters::DefaultThreads() {
  // Four, whatever the cores: even on two, four writers make a folder's files sooner than one or two, since a
  // writer waiting for its folder's turn at naming or in the kernel leaves its core to another.
  return 4;
}

void TFileWriters::Post(std::function<void()> Work, std::int64_t Bytes, std::size_t Lane) {
  TLane& lane = *FLanes[Lane % FLanes.size()];
  bool wake = false;
  {
    std::unique_lock lock(FLock);
    auto roomBelow = [&](std::int64_t MaxBytes, std::size_t MaxUnfinished) {
      return FUnfinished == 0 || (FUnfinished < MaxUnfinished && FBytesWaiting + Bytes <= MaxBytes);
    };
    // Once full, the writers work down to half before more comes: one wake-up of the caller for many small
    // files, not one for each.
    if (!roomBelow(FMaxBytes, kMaxUnfinished))
      WaitFor(lock, [&] { return roomBelow(FMaxBytes / 2, kMaxUnfinished / 2); });
    TWork& work = FWork.emplace_back();
    work.Run = std::move(Work);
    work.Bytes = Bytes;
    FBytesWaiting += Bytes;
    ++FUnfinished;
    lane.Waiting.push_back(FFirst + FWork.size() - 1);
    // A busy writer takes the work when it is done: waking one costs more than a small file's writing.
    wake = lane.Idle;
  }
  if (wake) lane.Ready.notify_one();
}

bool TFileWriters::TakeOldest(bool Wait, std::exception_ptr& Failure) {
  std::unique_lock lock(FLock);
  if (FWork.empty() || (!Wait && !FWork.front().Done)) return false;
  WaitFor(lock, [&] { return FWork.front().Done; });
  Failure = std::move(FWork.front().Failure);
  FWork.pop_front();
  ++FFirst;
  return true;
}

void TFileWriters::WaitFor(std::unique_lock<std::mutex>& Lock, const std::function<bool()>& Ready) {
  FCallerReady = &Ready;
  while (!Ready()) FWorkDone.wait(Lock);
  FCallerReady = nullptr;
}

void TFileWriters::Execute(TLane& Lane) {
  std::unique_lock lock(FLock);
  for (;;) {
    while (!FStopping && Lane.Waiting.empty()) {
      Lane.Idle = true;
      Lane.Ready.wait(lock);
      Lane.Idle = false;
    }
    if (Lane.Waiting.empty()) return;
    TWork& work = FWork[Lane.Waiting.front() - FFirst];
    Lane.Waiting.pop_front();
    std::function<void()> run = std::move(work.Run);
    lock.unlock();
    std::exception_ptr failure;
    try {
      run();
    } catch (...) {
      failure = std::current_exception();
    }
    // Its data goes before it counts as written.
    run = nullptr;
    lock.lock();
    work.Failure = std::move(failure);
    work.Done = true;
    FBytesWaiting -= work.Bytes;
    --FUnfinished;
    if (FCallerReady && (*FCallerReady)()) FWorkDone.notify_one();
  }
}

}  // namespace quenor::engine
