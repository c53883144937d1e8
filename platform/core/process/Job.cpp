#include "platform/core/process/Job.h"

#include <signal.h>
#include <sys/prctl.h>

#include <atomic>
#include <cerrno>

namespace win {

namespace {

// Whether this process assigned itself to a job, and whether that job kills on close.
std::atomic<bool> assignedToJob = false;
std::atomic<bool> assignedJobKillsOnClose = false;

// A parent-death signal is what this layer gives the processes it starts into a kill-on-close job.
bool StartedToDieWithParent() {
  int signal = 0;
  return prctl(PR_GET_PDEATHSIG, &signal) == 0 && signal != 0;
}

}  // namespace

Job::Job(DWORD limitFlags) : members_(std::make_shared<Members>()) { members_->limitFlags = limitFlags; }

Job::~Job() {
  std::lock_guard guard(members_->lock);
  if ((members_->limitFlags & JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE) && members_->group != 0)
    kill(-members_->group, SIGKILL);
}

void Job::SetLimitFlags(DWORD flags) {
  std::lock_guard guard(members_->lock);
  members_->limitFlags = flags;
}

DWORD Job::LimitFlags() const {
  std::lock_guard guard(members_->lock);
  return members_->limitFlags;
}

bool Job::Terminate(DWORD exitCode) {
  std::lock_guard guard(members_->lock);
  if (members_->group == 0) return true;
  members_->terminationCode = exitCode;
  if (kill(-members_->group, SIGKILL) != 0 && errno != ESRCH) {
    SetLastErrorFromErrno();
    return false;
  }
  return true;
}

void Job::AssignCurrentProcess() {
  std::lock_guard guard(members_->lock);
  assignedJobKillsOnClose = (members_->limitFlags & JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE) != 0;
  assignedToJob = true;
}

bool Job::ChildrenDieWithThisProcess() { return assignedJobKillsOnClose || StartedToDieWithParent(); }

bool IsProcessInJob() { return assignedToJob || StartedToDieWithParent(); }

}  // namespace win
