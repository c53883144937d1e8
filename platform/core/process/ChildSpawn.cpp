#include "platform/core/process/ChildSpawn.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

#include "platform/core/files/BeneathError.h"
#include "platform/core/files/UniqueFd.h"
#include "platform/core/process/HeldFile.h"
#include "platform/core/process/StartProgramAt.h"

namespace win {

namespace {

namespace fs = std::filesystem;

// What failed in the child before its program ran, sent back through a close-on-exec pipe.
enum class ChildStep : int { Setup, WorkFolder, Exec };
struct ChildFailure {
  ChildStep step;
  int error;
};

struct PreparedPlan {
  const SpawnPlan& plan;
  std::vector<char*> argv;
  std::vector<char*> envp;

  explicit PreparedPlan(const SpawnPlan& spawnPlan) : plan(spawnPlan) {
    for (const auto& argument : plan.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    for (const auto& variable : plan.environment) envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);
  }
};

// Runs in the forked child: system calls only, no allocation, no locks.
// program, when open, is the program's file found beforehand: it is started rather than whatever the program's
// path names now.
[[noreturn]] void RunChild(const PreparedPlan& prepared, int reportFd, pid_t parent, const UniqueFd& program) {
  const SpawnPlan& plan = prepared.plan;
  auto fail = [reportFd](ChildStep step) {
    ChildFailure failure{step, errno};
    [[maybe_unused]] auto written = write(reportFd, &failure, sizeof failure);
    _exit(127);
  };
  if (plan.dieWithParent) {
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) fail(ChildStep::Setup);
    // The parent may have gone before the signal was armed.
    if (getppid() != parent) _exit(127);
  }
  if (plan.processGroup >= 0 && setpgid(0, plan.processGroup) != 0 &&
      (plan.processGroup == 0 || setpgid(0, 0) != 0))
    fail(ChildStep::Setup);

  // Signal dispositions and the mask are inherited; the program should start with the defaults.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  struct sigaction defaultAction = {};
  defaultAction.sa_handler = SIG_DFL;
  for (int signal = 1; signal < NSIG; ++signal) sigaction(signal, &defaultAction, nullptr);

  const int targets[] = {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO};
  const int sources[] = {plan.input, plan.output, plan.error};
  for (int i = 0; i < 3; ++i)
    if (sources[i] >= 0 && dup2(sources[i], targets[i]) < 0) fail(ChildStep::Setup);
  // Descriptors that other code opened without close-on-exec must not leak into the program.
  close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);

  if (plan.workFolder >= 0 && fchdir(plan.workFolder) != 0) fail(ChildStep::WorkFolder);
  if (program) StartProgramFrom(program.Get(), prepared.argv.data(), prepared.envp.data());
  else execve(plan.program.c_str(), prepared.argv.data(), prepared.envp.data());
  fail(ChildStep::Exec);
  _exit(127);
}

DWORD ErrorOf(const ChildFailure& failure) {
  if (failure.step == ChildStep::WorkFolder) return ERROR_DIRECTORY;
  return ErrorFromErrno(failure.error);
}

// The program's file, open: the file the run wrote and holds at that path (HeldFile.h), else on the machine the
// file reached beneath the wall, a link at its name followed while it stays beneath; empty, errno 0, for a host
// program outside every wall, which starts by its path. Empty with errno set when it cannot be reached.
UniqueFd OpenProgramFile(const fs::path& host) {
  if (UniqueFd held = OpenHeldFile(host)) return held;
  if (IsOnMachine(host)) return OpenBeneath(host, O_PATH);
  errno = 0;
  return {};
}

SpawnedChild ForkAndExec(const SpawnPlan& plan) {
  PreparedPlan prepared(plan);
  // A program on the machine is the one that lies there, reached beneath the wall (a payload's tool through the
  // folder its run holds), and one the run wrote the file it wrote: started from that file, never by a path
  // that a link swapped in since may lead out of it, nor a script's interpreter by a name looked up again.
  const UniqueFd program = OpenProgramFile(plan.program);
  if (!program && errno != 0) return {.error = ErrorBeneath(errno)};
  int reportPipe[2];
  if (pipe2(reportPipe, O_CLOEXEC) != 0) return {.error = ErrorFromErrno(errno)};
  UniqueFd reportRead(reportPipe[0]);
  UniqueFd reportWrite(reportPipe[1]);

  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) return {.error = ErrorFromErrno(errno)};
  if (pid == 0) RunChild(prepared, reportWrite.Get(), parent, program);
  reportWrite.Reset();

  ChildFailure failure{};
  ssize_t received;
  do {
    received = read(reportRead.Get(), &failure, sizeof failure);
  } while (received < 0 && errno == EINTR);
  if (received > 0) {
    waitpid(pid, nullptr, 0);
    return {.error = received == sizeof failure ? ErrorOf(failure) : ERROR_GEN_FAILURE};
  }
  return {.pid = pid};
}

// The parent-death signal comes when the *thread* that forked the child ends, not the process. Children
// that must die with this process are therefore forked by one thread that lives as long as it does.
class LifelongSpawner {
 public:
  // Never destroyed: its thread lives as long as the process, and a forked copy of the process (which has no
  // such thread) would wait at its exit for a thread that is not there.
  static LifelongSpawner& Instance() {
    static auto* spawner = new LifelongSpawner;
    return *spawner;
  }

  SpawnedChild Spawn(const SpawnPlan& plan) {
    std::packaged_task<SpawnedChild()> task([&plan] { return ForkAndExec(plan); });
    auto result = task.get_future();
    {
      std::lock_guard guard(lock_);
      queue_.push_back(std::move(task));
    }
    wake_.notify_one();
    return result.get();
  }

 private:
  LifelongSpawner() : thread_([this] { Run(); }) {}

  void Run() {
    for (;;) {
      std::unique_lock guard(lock_);
      wake_.wait(guard, [this] { return !queue_.empty(); });
      auto task = std::move(queue_.front());
      queue_.pop_front();
      guard.unlock();
      task();
    }
  }

  std::mutex lock_;
  std::condition_variable wake_;
  std::deque<std::packaged_task<SpawnedChild()>> queue_;
  std::thread thread_;
};

}  // namespace

SpawnedChild SpawnChild(const SpawnPlan& plan) {
  return plan.dieWithParent ? LifelongSpawner::Instance().Spawn(plan) : ForkAndExec(plan);
}

}  // namespace win
