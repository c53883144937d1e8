/*
 * Starts programs and forked copies of this process and follows them through a pidfd until they
 * end. Start gathers environment, folder, streams and job into a plan, spawns from it and hands
 * the pipe ends to a Process. Wait reads captured output while it waits; Reap collects a child's
 * status, which CodeFromStatus turns into an exit code. A host status carries only 8 bits of the
 * code, so larger ones travel through a file agreed on before the child runs. lock_ guards the end
 * state, while pipes and collected output are used outside it, so one thread at a time may wait.
 */
#include "platform/core/process/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
// This glibc's header lacks its C++ linkage block.
extern "C" {
#include <sys/pidfd.h>
}

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <thread>

#include "platform/core/process/ChildSpawn.h"
#include "platform/core/process/CommandLine.h"
#include "platform/core/process/ProgramLookup.h"
#include "platform/core/files/Beneath.h"
#include "platform/core/files/BeneathError.h"
#include "platform/core/files/FileHandle.h"
#include "platform/core/files/UniqueFd.h"
#include "platform/core/files/WinPath.h"

extern char** environ;

namespace win {

namespace {

using Clock = std::chrono::steady_clock;

// An inherited variable is left out when an addition has its name, so no name that is added
// appears twice. Names are compared with regard to case, as the host does.
std::vector<std::string> ChildEnvironment(const std::map<std::string, std::string>& additions) {
  std::vector<std::string> variables;
  for (char** entry = environ; entry && *entry; ++entry) {
    std::string_view variable(*entry);
    if (!additions.contains(std::string(variable.substr(0, variable.find('='))))) variables.emplace_back(variable);
  }
  for (const auto& [name, value] : additions) variables.push_back(name + "=" + value);
  return variables;
}

// The descriptor the child writes a stream to, and for a captured one the end this process reads.
struct StreamEnds {
  UniqueFd childEnd;
  UniqueFd readEnd;
};

// Inherit succeeds with both ends left empty. Output has a meaning only for the error stream,
// where Start handles it before coming here, so it is refused.
bool OpenStream(StreamTarget target, const std::string& file, StreamEnds& ends) {
  switch (target) {
    case StreamTarget::Inherit:
      return true;
    case StreamTarget::Capture: {
      int fds[2];
      if (pipe2(fds, O_CLOEXEC) != 0) return SetLastErrorFromErrno(), false;
      ends.readEnd.Reset(fds[0]);
      ends.childEnd.Reset(fds[1]);
      // Only the reading end is non-blocking: DrainPipes can then stop at an empty pipe that a
      // grandchild still holds open, while the child's writes block as usual.
      fcntl(fds[0], F_SETFL, O_NONBLOCK);
      return true;
    }
    case StreamTarget::File:
      if (file.empty()) return SetLastError(ERROR_INVALID_PARAMETER), false;
    {
      // A new file, never one that stood at the name (another program's hard link keeps its file whole); the
      // child writes to it alone, so the sharing the handle kept goes with it.
      const HFILE made = CreateFile(file, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, CREATE_ALWAYS);
      if (made) ends.childEnd.Reset(fcntl(made->NativeDescriptor(), F_DUPFD_CLOEXEC, 0));
      if (made && !ends.childEnd) SetLastErrorFromErrno();
      return static_cast<bool>(ends.childEnd);
    }
    case StreamTarget::Discard:
      ends.childEnd.Reset(open("/dev/null", O_WRONLY | O_CLOEXEC));
      if (!ends.childEnd) SetLastErrorFromErrno();
      return static_cast<bool>(ends.childEnd);
    case StreamTarget::Output:
      break;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return false;
}

// Children write their full exit codes into a folder of this process's own (mode 0700, made once and
// taken away at its exit), so no other user of the shared temporary folder can plant a link where a child
// writes or the parent reads.
const std::string& ExitCodeFolder() {
  // Runs once. A failure is remembered as an empty name, and exit codes are then limited to what
  // the host status carries.
  static const std::string folder = [] {
    std::string pattern = (fs::temp_directory_path() / "quenor-exit-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return std::string();
    // The exit handler is a plain function pointer and cannot capture, so it reads these statics.
    // They are built before it is registered and therefore still exist when it runs.
    static const pid_t owner = getpid();
    static const std::string made = pattern;
    // A forked copy ends through the same handlers: only the process that made the folder removes it.
    std::atexit([] {
      if (getpid() != owner) return;
      std::error_code ec;
      fs::remove_all(made, ec);
    });
    return pattern;
  }();
  return folder;
}

std::string NewExitCodeFile() {
  static std::atomic<unsigned> counter{0};
  const std::string& folder = ExitCodeFolder();
  if (folder.empty()) return {};
  // The process id is part of the name because a forked copy inherits both folder and counter, and
  // would otherwise repeat its parent's names.
  return folder + "/" + std::to_string(getpid()) + "-" + std::to_string(++counter);
}

void WriteExitCodeFile(const std::string& file, DWORD code) {
  // O_EXCL and O_NOFOLLOW refuse a name that already exists. When the file cannot be made, the
  // parent falls back on the low 8 bits.
  UniqueFd out(open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!out) return;
  const std::string text = std::to_string(code);
  [[maybe_unused]] const ssize_t written = write(out.Get(), text.data(), text.size());
}

// The full code the child wrote, when its low 8 bits are what the host reported.
std::optional<DWORD> WideExitCode(const std::string& file, int status) {
  std::ifstream in(file);
  long long code = -1;
  // A child ending with 4660 (0x1234) is reported by the host as 52 (0x34). The file's 4660 is
  // accepted because its low byte is 52 too; a code that does not match the status is ignored.
  if (!(in >> code) || code < 0 || code > 0xFFFFFFFFLL || (code & 0xFF) != status) return std::nullopt;
  return static_cast<DWORD>(code);
}

// Reads the kernel's count from the line that starts with "Threads:", whose 8 characters are
// skipped. The result 0 means it could not be read, and StartCopy refuses that as well.
int ThreadCount() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("Threads:")) return std::atoi(line.c_str() + 8);
  return 0;
}

// The forked copy's whole life: it never returns into the stack it shares with its parent.
[[noreturn]] void RunCopy(const std::vector<std::string>& arguments, const std::function<DWORD()>& entry,
                          const std::string& exitCodeFile) {
  if (int input = open("/dev/null", O_RDONLY | O_CLOEXEC); input >= 0) {
    dup2(input, STDIN_FILENO);
    close(input);
  }
  AdoptCommandLine(arguments);
  DWORD code = 1;
  // An exception let out of here would unwind into the copied frames of the parent's callers,
  // whose handlers could carry on as if this were the parent.
  try {
    code = entry();
  } catch (...) {
    std::terminate();
  }
  // Codes up to 0xFF fit the host status and need no file.
  if (code > 0xFF && !exitCodeFile.empty()) WriteExitCodeFile(exitCodeFile, code);
  std::exit(static_cast<int>(code & 0xFF));
}

// A pidfd becomes readable when its process ends; the timeout of 0 makes this a look, not a wait.
bool IsSignalled(int pidfd) {
  pollfd entry{pidfd, POLLIN, 0};
  return poll(&entry, 1, 0) > 0;
}

}  // namespace

std::unique_ptr<Process> Process::Start(const std::vector<std::string>& arguments, const ProcessOptions& options) {
  if (arguments.empty()) return SetLastError(ERROR_INVALID_PARAMETER), nullptr;
  auto program = FindProgram(arguments[0]);
  if (!program) return SetLastError(ERROR_FILE_NOT_FOUND), nullptr;

  auto environment = options.environment;
  const std::string exitCodeFile = NewExitCodeFile();
  // Set after the caller's variables are copied, so it replaces an entry of that name among them.
  if (!exitCodeFile.empty()) environment[kExitCodeFileVariable] = exitCodeFile;
  SpawnPlan plan{.program = *program, .arguments = arguments, .environment = ChildEnvironment(environment)};
  // The child starts in the folder opened here, beneath the wall on the machine, not wherever its path leads
  // by then.
  UniqueFd workFolder;
  // The plan holds bare descriptor numbers, so this folder and the stream ends below must stay
  // open until SpawnChild returns.
  if (!options.workFolder.empty()) {
    workFolder = OpenBeneath(ToHostPath(options.workFolder), O_PATH | O_DIRECTORY);
    if (!workFolder) return SetLastError(errno == kLeadsOutErrno ? kLeadsOutError : ERROR_DIRECTORY), nullptr;
    plan.workFolder = workFolder.Get();
  }

  UniqueFd input(open("/dev/null", O_RDONLY | O_CLOEXEC));
  StreamEnds output, error;
  if (!OpenStream(options.output, options.outputFile, output)) return nullptr;
  const bool errorToOutput = options.errorOutput == StreamTarget::Output;
  if (!errorToOutput && !OpenStream(options.errorOutput, options.errorFile, error)) return nullptr;
  plan.input = input.Get();
  plan.output = output.childEnd.Get();
  // An error stream sent to the output shares the output's descriptor, or this process's own
  // standard output when the output is inherited.
  plan.error = errorToOutput ? (output.childEnd ? output.childEnd.Get() : STDOUT_FILENO) : error.childEnd.Get();
  plan.dieWithParent = Job::ChildrenDieWithThisProcess() && !options.breakAwayFromJob;
  if (options.breakAwayFromJob) plan.processGroup = 0;

  // The job stays locked while its process starts, so that processes started at once share one group.
  std::unique_lock<std::mutex> jobLock;
  // A job is applied last: it sets the process group, and kill-on-close turns dieWithParent on,
  // even when breakAwayFromJob cleared it above.
  if (options.job) {
    auto& members = *options.job->members_;
    jobLock = std::unique_lock(members.lock);
    plan.processGroup = members.group;
    if (members.limitFlags & JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE) plan.dieWithParent = true;
  }

  SpawnedChild child = SpawnChild(plan);
  if (child.error != ERROR_SUCCESS) return SetLastError(child.error), nullptr;
  int pidfd = pidfd_open(child.pid, 0);
  // Without a pidfd the child could not be followed, so it is killed and reaped, leaving neither a
  // stray process nor a zombie.
  if (pidfd < 0) {
    SetLastErrorFromErrno();
    kill(child.pid, SIGKILL);
    waitpid(child.pid, nullptr, 0);
    return nullptr;
  }
  if (options.job) {
    // The first child's group becomes the job's; later starts pass it in their plan, and Job kills
    // by it.
    if (pid_t group = getpgid(child.pid); group > 0) options.job->members_->group = group;
  }

  auto process = std::make_unique<Process>(Key{}, child.pid, pidfd, true);
  // The reading ends now belong to the Process. The writing ends close here when output and error
  // go out of scope; if this process kept them, the pipes would never report their end.
  process->outputPipe_ = output.readEnd.Release();
  process->errorPipe_ = error.readEnd.Release();
  process->onOutput_ = options.onOutput;
  process->exitCodeFile_ = exitCodeFile;
  if (options.job) process->job_ = options.job->members_;
  return process;
}

std::unique_ptr<Process> Process::StartCopy(const std::vector<std::string>& arguments,
                                            const std::function<DWORD()>& entry) {
  if (arguments.empty() || !entry) return SetLastError(ERROR_INVALID_PARAMETER), nullptr;
  // Another thread may hold a lock at the fork that nobody in the copy would ever release.
  if (ThreadCount() != 1) return SetLastError(ERROR_NOT_SUPPORTED), nullptr;
  // Named before the fork, so both sides know the path and the folder belongs to the parent, which
  // removes it at exit.
  const std::string exitCodeFile = NewExitCodeFile();
  const bool dieWithParent = Job::ChildrenDieWithThisProcess();
  const pid_t parent = getpid();
  // Text still buffered would be duplicated by the fork and written twice, since the copy flushes
  // its streams on exit.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return SetLastError(ERROR_NOT_SUPPORTED), nullptr;
  if (pid == 0) {
    // The death signal covers only a parent that dies after this call. The getppid comparison
    // catches one that died between the fork and here.
    if (dieWithParent && (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent)) _exit(1);
    RunCopy(arguments, entry, exitCodeFile);
  }
  const int pidfd = pidfd_open(pid, 0);
  if (pidfd < 0) {
    SetLastErrorFromErrno();
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return nullptr;
  }
  auto process = std::make_unique<Process>(Key{}, pid, pidfd, true);
  process->exitCodeFile_ = exitCodeFile;
  return process;
}

std::unique_ptr<Process> Process::Open(DWORD processId) {
  // The upper bound keeps the id positive as a pid_t.
  int pidfd = processId == 0 || processId > INT_MAX ? -1 : pidfd_open(static_cast<pid_t>(processId), 0);
  if (pidfd < 0) return SetLastError(ERROR_INVALID_PARAMETER), nullptr;
  // Not marked as a child: its end can be seen through the pidfd, but its status is not collected.
  return std::make_unique<Process>(Key{}, static_cast<int>(processId), pidfd, false);
}

Process::Process(Key, int pid, int pidfd, bool child) : pid_(pid), pidfd_(pidfd), child_(child) {}

Process::~Process() {
  for (int fd : {outputPipe_, errorPipe_, pidfd_})
    if (fd >= 0) close(fd);
  if (!child_) return;
  std::lock_guard guard(lock_);
  // Closing does not end the child. If it still runs, a detached thread waits for it so that it
  // does not stay a zombie.
  if (!ended_ && !Reap(false)) std::thread([pid = pid_] { waitpid(pid, nullptr, 0); }).detach();
}

DWORD Process::Wait(DWORD timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (HasEnded()) {
      DrainPipes();
      return WAIT_OBJECT_0;
    }
    int timeout = -1;
    if (timeoutMs != INFINITE) {
      // Rounded up, so that 0.4 ms left waits 1 ms and does not time out early. A deadline already
      // past becomes 0, since poll takes a negative timeout as endless.
      auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
      timeout = static_cast<int>(std::clamp<decltype(left)>(left, 0, INT_MAX));
    }
    // The pipes are watched along with the end, because a child that fills an unread pipe blocks
    // and would never end. A closed pipe is -1, which poll skips.
    pollfd entries[] = {{pidfd_, POLLIN, 0}, {outputPipe_, POLLIN, 0}, {errorPipe_, POLLIN, 0}};
    int ready = poll(entries, 3, timeout);
    if (ready < 0) {
      if (errno == EINTR) continue;
      SetLastErrorFromErrno();
      return WAIT_FAILED;
    }
    // Any event leads to a read, a hang-up too: the read then finds the end and closes the pipe,
    // which would otherwise wake poll on every round.
    if (entries[1].revents) ReadPipe(outputPipe_, false);
    if (entries[2].revents) ReadPipe(errorPipe_, true);
    if (entries[0].revents) {
      {
        std::lock_guard guard(lock_);
        // Another thread may have reaped the child since the poll, hence the check under the lock.
        // The blocking call returns promptly, as the pidfd has already reported the end.
        if (!ended_ && child_) Reap(true);
        ended_ = true;
      }
      DrainPipes();
      return WAIT_OBJECT_0;
    }
    if (ready == 0) return WAIT_TIMEOUT;
  }
}

// True means that data came and more may follow. At the end of the pipe or on a lasting error, fd
// is closed and set to -1 in the member itself.
bool Process::ReadPipe(int& fd, bool isError) {
  if (fd < 0) return false;
  char buffer[65536];
  ssize_t count = read(fd, buffer, sizeof buffer);
  if (count < 0 && (errno == EAGAIN || errno == EINTR)) return false;
  if (count <= 0) {
    close(fd);
    fd = -1;
    return false;
  }
  std::string_view chunk(buffer, static_cast<std::size_t>(count));
  // With onOutput_ set, output goes to it and is not collected. It runs on the waiting thread
  // without lock_ held, and its chunk points into the local buffer, valid only during the call.
  if (isError) errorOutput_ += chunk;
  else if (onOutput_) onOutput_(chunk);
  else output_ += chunk;
  return true;
}

// After the end only what is already in the pipes is read: a grandchild may hold them open for long.
void Process::DrainPipes() {
  while (ReadPipe(outputPipe_, false)) {
  }
  while (ReadPipe(errorPipe_, true)) {
  }
}

// The caller holds lock_ and has seen ended_ false, since a status can be collected only once.
// False means the child still runs, which occurs only without block.
bool Process::Reap(bool block) {
  int status = 0;
  pid_t result;
  do {
    result = waitpid(pid_, &status, block ? 0 : WNOHANG);
  } while (result < 0 && errno == EINTR);
  if (result == 0) return false;
  ended_ = true;
  // Someone else reaped it (result < 0): the code is lost.
  exitCode_ = result == pid_ ? CodeFromStatus(status) : std::nullopt;
  return true;
}

std::optional<DWORD> Process::CodeFromStatus(int status) const {
  if (WIFEXITED(status)) {
    if (!exitCodeFile_.empty()) {
      // The file is read before it is removed, and removed whether or not its code is used.
      const auto wide = WideExitCode(exitCodeFile_, WEXITSTATUS(status));
      std::error_code ec;
      fs::remove(exitCodeFile_, ec);
      if (wide) return wide;
    }
    return static_cast<DWORD>(WEXITSTATUS(status));
  }
  const int signal = WTERMSIG(status);
  // A kill reports the code given to this object's Terminate first, then the job's. Other signals
  // give 128 plus their number: SIGSEGV, 11, gives 139.
  if (signal == SIGKILL && terminationCode_) return terminationCode_;
  if (signal == SIGKILL && job_) {
    // Taken while lock_ is held; code that needs both locks must keep this order.
    std::lock_guard guard(job_->lock);
    if (job_->terminationCode) return job_->terminationCode;
  }
  return static_cast<DWORD>(128 + signal);
}

bool Process::HasEnded() {
  std::lock_guard guard(lock_);
  return ended_;
}

bool Process::Terminate(DWORD exitCode) {
  std::lock_guard guard(lock_);
  // Reaping first notices a child that has already ended, so its own exit code is kept and the
  // call fails.
  if (ended_ || (child_ && Reap(false))) return SetLastError(ERROR_ACCESS_DENIED), false;
  // Stored before the signal is sent, under the lock, so whoever reaps the child finds it.
  terminationCode_ = exitCode;
  if (pidfd_send_signal(pidfd_, SIGKILL, nullptr, 0) != 0) {
    SetLastError(errno == ESRCH ? ERROR_ACCESS_DENIED : ErrorFromErrno(errno));
    return false;
  }
  return true;
}

std::optional<DWORD> Process::ExitCode() {
  std::lock_guard guard(lock_);
  if (!ended_) {
    if (child_) Reap(false);
    else ended_ = IsSignalled(pidfd_);
  }
  if (!ended_) return STILL_ACTIVE;
  return exitCode_;
}

std::unique_ptr<Process> CreateProcess(std::string_view commandLine, const ProcessOptions& options) {
  return Process::Start(SplitCommandLine(commandLine), options);
}

std::unique_ptr<Process> OpenProcess(DWORD processId) { return Process::Open(processId); }

DWORD WaitForSingleObject(Process& process, DWORD timeoutMs) { return process.Wait(timeoutMs); }

bool TerminateProcess(Process& process, DWORD exitCode) { return process.Terminate(exitCode); }

bool GetExitCodeProcess(Process& process, DWORD& exitCode) {
  auto code = process.ExitCode();
  // Reached when the process has ended but its code is unknown; exitCode is left as it was. A
  // running process succeeds with STILL_ACTIVE.
  if (!code) return SetLastError(ERROR_NOT_SUPPORTED), false;
  exitCode = *code;
  return true;
}

bool IsProcessRunning(DWORD processId) {
  if (processId == 0 || processId > INT_MAX) return false;
  UniqueFd pidfd(pidfd_open(static_cast<pid_t>(processId), 0));
  // An ended process not yet reaped can still be opened by its id, so the pidfd must also show
  // that it has not ended.
  return pidfd && !IsSignalled(pidfd.Get());
}

}  // namespace win
