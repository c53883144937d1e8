#include "engine/xdelta/XDeltaMemory.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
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

// A private folder for the three files of one call, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/xdelta-XXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    for (const auto& file : files_) unlink(file.c_str());
    if (!path_.empty()) rmdir(path_.c_str());
  }
  bool Valid() const { return !path_.empty(); }
  std::string File(const char* name) {
    files_.push_back(path_ + "/" + name);
    return files_.back();
  }

 private:
  std::string path_;
  std::vector<std::string> files_;
};

bool WriteWhole(const std::string& path, const std::uint8_t* data, std::uint64_t size, Outcome& failure) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    failure = SystemFailure("cannot create " + path, errno);
    return false;
  }
  while (size > 0) {
    ssize_t written = write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      failure = SystemFailure("cannot write " + path, written < 0 ? errno : EIO);
      close(fd);
      return false;
    }
    data += written;
    size -= static_cast<std::uint64_t>(written);
  }
  if (close(fd) != 0) {
    failure = SystemFailure("cannot write " + path, errno);
    return false;
  }
  return true;
}

// Reads the result into the caller's buffer, or reports how much room it needs.
Outcome ReadResult(const std::string& path, std::uint8_t* output, std::uint64_t* outputSize,
                   std::uint64_t outputSizeMax) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return SystemFailure("cannot open " + path, errno);
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    Outcome failure = SystemFailure("cannot read " + path, errno);
    close(fd);
    return failure;
  }
  auto size = static_cast<std::uint64_t>(info.st_size);
  *outputSize = size;
  if (size > outputSizeMax) {
    close(fd);
    return {kDoesNotFit, "the output buffer is too small: " + std::to_string(size) + " bytes needed"};
  }
  std::uint64_t done = 0;
  while (done < size) {
    ssize_t got = read(fd, output + done, size - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      Outcome failure = SystemFailure("cannot read " + path, got < 0 ? errno : EIO);
      close(fd);
      return failure;
    }
    done += static_cast<std::uint64_t>(got);
  }
  close(fd);
  return {};
}

// Runs xdelta3 from an argument list (never a shell) and keeps what it says on standard error.
Outcome RunXdelta3(const std::vector<std::string>& arguments) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return SystemFailure("cannot create a pipe", errno);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);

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

  ScratchFolder folder;
  if (!folder.Valid()) return SystemFailure("cannot create a temporary folder", errno);
  std::string sourceFile = folder.File("source");
  std::string inputFile = folder.File("input");
  std::string outputFile = folder.File("output");
  Outcome outcome;
  if (!WriteWhole(sourceFile, source, sourceSize, outcome) || !WriteWhole(inputFile, input, inputSize, outcome))
    return outcome;

  // External (de)compression is off: the patch must describe the bytes as they are, and nothing but
  // xdelta3 itself may run.
  std::vector<std::string> arguments{encode ? "-e" : "-d", "-f", "-D"};
  if (!encode) arguments.push_back("-R");
  // The source window covers the whole old data within the program's bounds; its default of 64 MiB
  // costs more to set up than small files take to patch.
  arguments.insert(arguments.end(), {"-B", std::to_string(std::clamp(sourceSize, kMinSourceWindow, kMaxSourceWindow))});
  arguments.insert(arguments.end(), {"-s", sourceFile, inputFile, outputFile});
  outcome = RunXdelta3(arguments);
  if (outcome.code != 0) return outcome;
  return ReadResult(outputFile, output, outputSize, outputSizeMax);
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
