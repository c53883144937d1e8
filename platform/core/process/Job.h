#pragma once
// Job objects: processes that end together. A job here is a process group: the processes started into
// it (ProcessOptions::job) and whatever they start share the group, and ending the job kills the group.
//
// Kill on close: closing (destroying) the job ends its processes. When the owner dies instead, the
// processes it started die with it through the parent-death signal, and every process started by a
// process in such a job gets the same signal, so a chain of programs of this system ends together.
// Limits: programs of other makers that start children of their own do not pass the signal on, so
// those grandchildren survive the owner's death (they still end with the group when the job is closed
// or terminated); a process that leaves its process group escapes the group kill.
#include <memory>
#include <mutex>
#include <optional>

#include "platform/core/system/LastError.h"

namespace win {

inline constexpr DWORD JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION = 0x400;
inline constexpr DWORD JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE = 0x2000;

class Job {
 public:
  // Only JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE acts here: a process meeting an unhandled exception ends
  // anyway, so JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION is kept but changes nothing.
  explicit Job(DWORD limitFlags = 0);
  ~Job();
  Job(const Job&) = delete;
  Job& operator=(const Job&) = delete;

  void SetLimitFlags(DWORD flags);
  DWORD LimitFlags() const;

  // Ends every process of the job; each reports exitCode. True also when none is left.
  bool Terminate(DWORD exitCode);

  // Puts this process into the job for the rest of its life (destroying the Job does not take it out,
  // nor end it): with kill-on-close, every process it starts from now on dies with it.
  void AssignCurrentProcess();

 private:
  friend class Process;

  struct Members {
    std::mutex lock;
    DWORD limitFlags = 0;
    int group = 0;  // the process group of the job's processes; 0 until the first one starts
    std::optional<DWORD> terminationCode;
  };

  // Whether the children of this process must die with it: it is in a kill-on-close job, or it was
  // itself started to die with its parent.
  static bool ChildrenDieWithThisProcess();

  std::shared_ptr<Members> members_;
};

// Whether this process belongs to a job: it assigned itself to one, or its parent started it into one.
bool IsProcessInJob();

}  // namespace win
