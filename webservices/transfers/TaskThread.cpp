/*
 * Runs a worker's task once, turns an exception into the message of its end report, and passes
 * reports to the main thread, where the handlers are tested and called.
 */
#include "webservices/transfers/TaskThread.h"

#include <exception>

#include "platform/app/EventLoop.h"

namespace ws {

void TAbstractTaskThread::Cancel() { FCancelled.store(true); }

void TAbstractTaskThread::Execute() {
  if (!FCancelled.load()) {
    try {
      DoTask();
    } catch (const std::exception& error) {
      FMessage = error.what();
    } catch (...) {
      FMessage = "Unknown error";
    }
  }
  DoTaskDone();
  // Set only after the end report has returned; the wake then lets a loop waiting on Finished test
  // it again.
  FFinished.store(true);
  app::EventLoop::Wake();
}

void TAbstractTaskThread::DoTaskBegin() {
  app::EventLoop::Synchronize([this] {
    if (OnTaskBegin) OnTaskBegin(this, FTaskCountMax.load());
  });
}

void TAbstractTaskThread::DoTaskProgress() {
  app::EventLoop::Synchronize([this] {
    if (OnTaskProgress) OnTaskProgress(this, FTaskProgress.load());
  });
}

void TAbstractTaskThread::DoTaskDone() {
  app::EventLoop::Synchronize([this] {
    if (OnTaskDone) OnTaskDone(this, FSuccess, FMessage);
  });
}

}  // namespace ws
