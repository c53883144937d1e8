#include "engine/xdelta/XDeltaMemory.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kDoesNotFit = 28;
constexpr int kInvalidArgument = EINVAL;
constexpr int kFailed = EIO;
constexpr std::uint64_t kMinSourceWindow = 524288;
constexpr std::uint64_t kMaxSourceWindow = 2147483648;

struct Outcome {
  int code = 0;
  std::string message;
};

// 28 is reserved for "the output does not fit", so an operating-system ENOSPC is reported as a failure.
Outcome SystemFailure(const std::string& what, int error) {
  return {error == kDoesNotFit || error == 0 ? kFailed : error, what + ": " + std::strerror(error)};
}

// An anonymous file in memory; the program reaches it as /dev/fd/<number> of its own.
class MemoryFile {
 public:
  explicit MemoryFile(const char* name) : fd_(memfd_create(name, MFD_CLOEXEC)) {}
  ~MemoryFile() {
    if (fd_ >= 0) close(fd_);
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  int Fd() const { return fd_; }

 private:
  int fd_;
};

bool WriteWhole(int fd, const std::uint8_t* data, std::uint64_t size, Outcome& failure) {
  while (size > 0) {
    ssize_t written = write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      failure = SystemFailure("cannot write the program's input", written < 0 ? errno : EIO);
      return false;
    }
    data += written;
    size -= static_cast<std::uint64_t>(written);
  }
  return true;
}

// Reads the result into the caller's buffer, or reports how much room it needs.
Outcome ReadResult(int fd, std::uint8_t* output, std::uint64_t* outputSize, std::uint64_t outputSizeMax) {
  struct stat info {};
  if (fstat(fd, &info) != 0) return SystemFailure("cannot read the program's output", errno);
  auto size = static_cast<std::uint64_t>(info.st_size);
  *outputSize = size;
  if (size > outputSizeMax)
    return {kDoesNotFit, "the output buffer is too small: " + std::to_string(size) + " bytes needed"};
  std::uint64_t done = 0;
  while (done < size) {
    ssize_t got = pread(fd, output + done, size - done, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return SystemFailure("cannot read the program's output", got < 0 ? errno : EIO);
    done += static_cast<std::uint64_t>(got);
  }
  return {};
}

// Runs xdelta3 from an argument list (never a shell) and keeps what it says on standard error.
// files are given to the program under the descriptor numbers that their /dev/fd names in arguments use.
Outcome RunXdelta3(const std::vector<std::string>& arguments, const std::vector<std::pair<int, int>>& files) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return SystemFailure("cannot create a pipe", errno);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
  for (const auto& [fd, number] : files) posix_spawn_file_actions_adddup2(&actions, fd, number);

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>("xdelta3"));
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  pid_t pid = 0;
  int spawnError = posix_spawnp(&pid, "xdelta3", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (spawnError != 0) {
    close(pipeFds[0]);
    return SystemFailure("cannot start xdelta3", spawnError);
  }

  std::string diagnostics;
  char buffer[4096];
  for (;;) {
    ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    diagnostics.append(buffer, static_cast<std::size_t>(got));
  }
  close(pipeFds[0]);

  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return SystemFailure("cannot wait for xdelta3", errno);
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};

  while (!diagnostics.empty() && (diagnostics.back() == '\n' || diagnostics.back() == '\r'))
    diagnostics.pop_back();
  if (diagnostics.empty()) {
    diagnostics = WIFEXITED(status) ? "xdelta3 exited with code " + std::to_string(WEXITSTATUS(status))
                                    : "xdelta3 was ended by signal " + std::to_string(WTERMSIG(status));
  }
  return {kFailed, diagnostics};
}

Outcome Apply(bool encode, const std::uint8_t* input, std::uint64_t inputSize, const std::uint8_t* source,
              std::uint64_t sourceSize, std::uint8_t* output, std::uint64_t* outputSize,
              std::uint64_t outputSizeMax) {
  if (!output || !outputSize || (!input && inputSize > 0) || (!source && sourceSize > 0))
    return {kInvalidArgument, "invalid argument"};
  *outputSize = 0;

  // The data stay in memory: the program reads and writes anonymous files instead of the disk.
  MemoryFile sourceFile("xdelta-source");
  MemoryFile inputFile("xdelta-input");
  MemoryFile outputFile("xdelta-output");
  for (const MemoryFile* file : {&sourceFile, &inputFile, &outputFile})
    if (file->Fd() < 0) return SystemFailure("cannot create a memory file", errno);
  Outcome outcome;
  if (!WriteWhole(sourceFile.Fd(), source, sourceSize, outcome) || !WriteWhole(inputFile.Fd(), input, inputSize, outcome))
    return outcome;
  // Numbers above every descriptor this process holds for the call, so that no hand-over overwrites another.
  int first = std::max({sourceFile.Fd(), inputFile.Fd(), outputFile.Fd()}) + 3;
  std::vector<std::pair<int, int>> files{
      {sourceFile.Fd(), first}, {inputFile.Fd(), first + 1}, {outputFile.Fd(), first + 2}};
  auto name = [](int number) { return "/dev/fd/" + std::to_string(number); };

  // External (de)compression is off: the patch must describe the bytes as they are, and nothing but
  // xdelta3 itself may run.
  std::vector<std::string> arguments{encode ? "-e" : "-d", "-f", "-D"};
  if (!encode) arguments.push_back("-R");
  // The source window covers the whole old data within the program's bounds; its default of 64 MiB
  // costs more to set up than small files take to patch.
  arguments.insert(arguments.end(), {"-B", std::to_string(std::clamp(sourceSize, kMinSourceWindow, kMaxSourceWindow))});
  arguments.insert(arguments.end(), {"-s", name(first), name(first + 1), name(first + 2)});
  outcome = RunXdelta3(arguments, files);
  if (outcome.code != 0) return outcome;
  return ReadResult(outputFile.Fd(), output, outputSize, outputSizeMax);
}

int Report(const Outcome& outcome, char* errorMsg, int errorMsgMaxSize) {
  if (outcome.code != 0 && errorMsg && errorMsgMaxSize > 0) {
    std::size_t length = std::min(outcome.message.size(), static_cast<std::size_t>(errorMsgMaxSize - 1));
    std::memcpy(errorMsg, outcome.message.data(), length);
    errorMsg[length] = '\0';
  }
  return outcome.code;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int xdelta_encode_memory(
    const std::uint8_t* input, std::uint64_t input_size, const std::uint8_t* source, std::uint64_t source_size,
    std::uint8_t* output, std::uint64_t* output_size, std::uint64_t output_size_max, int /*flags*/,
    char* error_msg, int error_msg_maxsize) {
  return Report(Apply(true, input, input_size, source, source_size, output, output_size, output_size_max),
                error_msg, error_msg_maxsize);
}

__attribute__((visibility("default"))) int xdelta_decode_memory(
    const std::uint8_t* input, std::uint64_t input_size, const std::uint8_t* source, std::uint64_t source_size,
    std::uint8_t* output, std::uint64_t* output_size, std::uint64_t output_size_max, int /*flags*/,
    char* error_msg, int error_msg_maxsize) {
  return Report(Apply(false, input, input_size, source, source_size, output, output_size, output_size_max),
                error_msg, error_msg_maxsize);
}
}
