#pragma once
// Worker threads that carry a name the debugger and the system's tools show: the thread names itself
// after its class as it starts. The object owns its std::thread and joins it when it goes.
#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace rt {

class TNamedThread {
 public:
  virtual ~TNamedThread();
  TNamedThread(const TNamedThread&) = delete;
  TNamedThread& operator=(const TNamedThread&) = delete;

  // Starts the thread: NameAfterClass, Execute, then DoTerminate, also when Execute raised (its exception
  // is dropped: a worker reports its failures through its own state).
  void Start();
  // Waits for the thread to end; nothing when it never started or was joined.
  void WaitFor();
  bool Started() const { return thread_.joinable(); }
  // Asks Execute to stop: sets Terminated and calls TerminatedSet, from any thread.
  void Terminate();
  bool Terminated() const { return terminated_.load(); }

  // Names the calling thread (the system keeps the first 15 bytes).
  static void Rename(std::string_view newName);

 protected:
  TNamedThread() = default;
  virtual void Execute() = 0;
  // On the thread, after Execute.
  virtual void DoTerminate() {}
  virtual void TerminatedSet() {}
  // On the thread, before Execute: Rename with the class name.
  virtual void NameAfterClass();

 private:
  std::thread thread_;
  std::atomic<bool> terminated_{false};
};

// The identifiers of every thread of the process when a debugger is attached; none otherwise (naming is
// for the debugger).
std::optional<std::vector<pid_t>> GetProcessThreadIds();
// The identifiers of every thread of the process, with or without a debugger.
std::vector<pid_t> ListProcessThreadIds();
// Names every thread that is not among the known ones; nothing without a known list.
void NameNewThreads(std::string_view name, const std::optional<std::vector<pid_t>>& knownIds);
// The name the system holds for a thread of this process (empty when it is gone).
std::string ThreadName(pid_t threadId);

}  // namespace rt
