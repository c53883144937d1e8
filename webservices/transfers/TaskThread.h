#pragma once
// A worker whose progress a dialog shows: it reports a task's start, its progress and its end through
// three events that run on the main thread (the worker waits while each runs). The owner may cancel it
// at any time; a cancelled worker that has not begun still reports its end.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "runtime/threads/NamedThread.h"

namespace ws {

class TAbstractTaskThread;

using TTaskBeginEvent = std::function<void(TAbstractTaskThread* Sender, std::int64_t ATaskMaxCount)>;
using TTaskProgressEvent = std::function<void(TAbstractTaskThread* Sender, std::int64_t ATaskCount)>;
using TTaskDoneEvent = std::function<void(TAbstractTaskThread* Sender, bool ASuccess, const std::string& AMessage)>;

class TAbstractTaskThread : public rt::TNamedThread {
 public:
  // Set and cleared on the main thread only; the worker's reports test them there.
  TTaskProgressEvent OnTaskProgress;
  TTaskBeginEvent OnTaskBegin;
  TTaskDoneEvent OnTaskDone;

  virtual std::string GetTaskDesc() = 0;
  virtual std::string GetTaskProgressText() = 0;
  // Sets the cancel flag, from the main thread; subclasses also break off their work.
  virtual void Cancel();
  bool Cancelled() const { return FCancelled.load(); }
  // True once the worker has reported its end and is about to finish.
  bool Finished() const { return FFinished.load(); }

 protected:
  TAbstractTaskThread() = default;
  virtual void DoTask() = 0;
  void Execute() override;

  void DoTaskBegin();
  void DoTaskProgress();
  void DoTaskDone();

  std::string FMessage;
  bool FSuccess = false;
  std::atomic<std::int64_t> FTaskProgress{0};
  std::atomic<std::int64_t> FTaskCountMax{0};
  std::atomic<bool> FCancelled{false};

 private:
  std::atomic<bool> FFinished{false};
};

}  // namespace ws
