#pragma once
// Threads that write a package's files while the install worker reads on through the archive. Work is
// handed over in the worker's order and its outcomes are taken back in that order, so the worker settles
// each file (its keys, a failure's question) as it would have one by one. Each piece goes to a lane the
// caller names, and each lane has one writer: files of one folder given one lane are made one after the
// other, while other folders' files are made beside them.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace quenor::engine {

class TFileWriters {
 public:
  // Threads: how many write at once. MaxBytes: how much data handed over may wait to be written before
  // Post waits (a larger piece is still taken when nothing else waits).
  TFileWriters(int Threads, std::int64_t MaxBytes);
  // Lets the work handed over finish first.
  ~TFileWriters();
  TFileWriters(const TFileWriters&) = delete;
  TFileWriters& operator=(const TFileWriters&) = delete;

  // A number of writers that suits this machine.
  static int DefaultThreads();

  // Hands Work over to the lane (any number: lanes repeat); Bytes: the data it holds until it has run.
  void Post(std::function<void()> Work, std::int64_t Bytes, std::size_t Lane);
  // Takes back the outcome of the oldest work handed over (Failure: null when it succeeded); false when
  // there is none, or when it has not finished and Wait is false.
  bool TakeOldest(bool Wait, std::exception_ptr& Failure);

 private:
  struct TWork {
    std::function<void()> Run;
    std::int64_t Bytes = 0;
    bool Done = false;
    std::exception_ptr Failure;
  };
  struct TLane {
    std::deque<std::uint64_t> Waiting;  // numbers of the work to run, in order
    std::condition_variable Ready;
    bool Idle = false;
    std::thread Thread;
  };
  void Execute(TLane& Lane);
  // Waits on FWorkDone until Ready holds.
  void WaitFor(std::unique_lock<std::mutex>& Lock, const std::function<bool()>& Ready);

  const std::int64_t FMaxBytes;
  std::mutex FLock;
  std::condition_variable FWorkDone;  // for the caller, when it waits
  // What the waiting caller waits for: a writer wakes it only once that holds.
  const std::function<bool()>* FCallerReady = nullptr;
  // Handed over and not taken back, oldest first; the front is number FFirst. A writer keeps a reference
  // while it runs one, which adding at the back and taking finished work off the front leave valid.
  std::deque<TWork> FWork;
  std::uint64_t FFirst = 0;
  std::int64_t FBytesWaiting = 0;  // of work not yet finished
  std::size_t FUnfinished = 0;
  bool FStopping = false;
  std::vector<std::unique_ptr<TLane>> FLanes;
};

}  // namespace quenor::engine
