#include "engine/xdelta/XDeltaMemory.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/sysmacros.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/files/UniqueFd.h"
#include "platform/core/files/WriterTemporary.h"
#include "platform/core/process/StartProgramAt.h"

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

// The file whose whole content is mapped at data, opened anew, when the caller's buffer is such a
// mapping: the program then reads the file itself instead of a copy.
win::UniqueFd MappedFile(const std::uint8_t* data, std::uint64_t size) {
  FILE* maps = fopen("/proc/self/maps", "re");
  if (!maps) return {};
  const auto address = reinterpret_cast<std::uintptr_t>(data);
  char line[4096 + 256];
  win::UniqueFd found;
  while (fgets(line, sizeof line, maps)) {
    unsigned long start = 0, end = 0, offset = 0, inode = 0;
    unsigned major = 0, minor = 0;
    int pathStart = 0;
    if (sscanf(line, "%lx-%lx %*s %lx %x:%x %lu %n", &start, &end, &offset, &major, &minor, &inode, &pathStart) < 6)
      continue;
    if (start != address) continue;
    std::string path = pathStart > 0 ? line + pathStart : "";
    while (!path.empty() && path.back() == '\n') path.pop_back();
    if (offset != 0 || inode == 0 || path.empty() || path[0] != '/' || end - start < size) break;
    win::UniqueFd file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    // The same file, still of the buffer's size.
    if (file && fstat(file.Get(), &info) == 0 && info.st_ino == inode && major == major(info.st_dev) &&
        minor == minor(info.st_dev) && static_cast<std::uint64_t>(info.st_size) == size)
      found = std::move(file);
    break;
  }
  fclose(maps);
  return found;
}

// What the program reads for one of the caller's buffers: the file behind it, or a copy in memory.
bool HandOver(const std::uint8_t* data, std::uint64_t size, const char* name, win::UniqueFd& file, Outcome& failure) {
  if (size > 0) {
    file = MappedFile(data, size);
    if (file) return true;
  }
  file = win::UniqueFd(memfd_create(name, MFD_CLOEXEC));
  if (!file) {
    failure = SystemFailure("cannot create a memory file", errno);
    return false;
  }
  return WriteWhole(file.Get(), data, size, failure);
}

// Where xdelta3 starts from: its folder, open, and its name there; it is started by that name in that folder,
// never through a link, so nothing swapped in at a path after the choice is started instead.
struct Program {
  win::UniqueFd folder;
  const char* name = "xdelta3";
};

// The host's own program folders, the only places xdelta3 starts from: never the folder this library lies in,
// where another program may put a file of that name (or a link to this library beside one), nor the caller's
// PATH. The system's, unless the program that loaded the library names its own (its tests pose theirs).
struct ProgramFolders {
  std::mutex lock;
  std::vector<std::string> folders{"/usr/bin", "/bin"};
};
ProgramFolders& GetProgramFolders() {
  static ProgramFolders folders;
  return folders;
}

// A regular file that may be run, at xdelta3 in folder.
bool HoldsProgram(const win::UniqueFd& folder) {
  struct stat st {};
  return folder && fstatat(folder.Get(), "xdelta3", &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
         faccessat(folder.Get(), "xdelta3", X_OK, 0) == 0;
}

// xdelta3 from the first of the host's program folders that has it. No folder when none has it.
Program FindProgram() {
  auto& known = GetProgramFolders();
  std::lock_guard guard(known.lock);
  Program program;
  for (const std::string& folder : known.folders) {
    program.folder = win::UniqueFd(open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (HoldsProgram(program.folder)) return program;
  }
  return Program{};
}

std::string ReadDiagnostics(int fd) {
  std::string text;
  char buffer[4096];
  for (off_t at = 0; text.size() < 65536;) {
    ssize_t got = pread(fd, buffer, sizeof buffer, at);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
    at += got;
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

std::vector<char*> Argv(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>("xdelta3"));
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// In the child between fork and exec, with only the calls that are safe there: standard input from /dev/null,
// output and errors as given, each of files under its number, the size of what it writes limited when bound
// is given, then the program started by its name in its folder. Nothing else of the caller's is handed on, a
// descriptor its other code opened without close-on-exec neither. Ends with 127 when any of it fails.
[[noreturn]] void StartInChild(const Program& program, char* const* argv, int output, int errors,
                               const std::vector<std::pair<int, int>>& files, const struct rlimit* bound) {
  close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC);
  // The folder is moved above every number a hand-over takes, so that none overwrites it.
  int above = STDERR_FILENO + 1;
  for (const auto& [fd, number] : files) above = std::max(above, number + 1);
  const int folder = fcntl(program.folder.Get(), F_DUPFD_CLOEXEC, above);
  const int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (folder < 0 || input < 0 || dup2(input, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0 ||
      dup2(errors, STDERR_FILENO) < 0)
    _exit(127);
  for (const auto& [fd, number] : files)
    if (dup2(fd, number) < 0) _exit(127);
  if (bound && setrlimit(RLIMIT_FSIZE, bound) != 0) _exit(127);
  win::StartProgramAt(folder, program.name, argv, environ);
  _exit(127);
}

// Starts xdelta3 from an argument list (never a shell) with its standard output on output. files are given
// to the program under the descriptor numbers that their /dev/fd names in arguments use; bound, when given,
// limits the size of the files it writes.
Outcome Spawn(const std::vector<std::string>& arguments, const std::vector<std::pair<int, int>>& files, int output,
              int errors, const struct rlimit* bound, pid_t& pid) {
  const Program program = FindProgram();
  if (!program.folder) return {kFailed, "cannot start xdelta3: it is not installed"};
  std::vector<char*> argv = Argv(arguments);
  pid = fork();
  if (pid < 0) return SystemFailure("cannot start xdelta3", errno);
  if (pid == 0) StartInChild(program, argv.data(), output, errors, files, bound);
  return {};
}

// Waits for the program and tells how it ended, with what it wrote to errors when it failed.
Outcome Finish(pid_t pid, int errors) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return SystemFailure("cannot wait for xdelta3", errno);
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
  std::string diagnostics = ReadDiagnostics(errors);
  if (diagnostics.empty()) {
    diagnostics = WIFEXITED(status) ? "xdelta3 exited with code " + std::to_string(WEXITSTATUS(status))
                                    : "xdelta3 was ended by signal " + std::to_string(WTERMSIG(status));
  }
  return {kFailed, diagnostics};
}

win::UniqueFd ErrorsFile(Outcome& failure) {
  win::UniqueFd errors(memfd_create("xdelta-errors", MFD_CLOEXEC));
  if (!errors) failure = SystemFailure("cannot create a memory file", errno);
  return errors;
}

// Runs xdelta3, reading what it writes to standard output straight into output. When it writes more than
// outputSizeMax bytes it is stopped there: the result is never held beyond the caller's buffer.
Outcome RunXdelta3(const std::vector<std::string>& arguments, const std::vector<std::pair<int, int>>& files,
                   std::uint8_t* output, std::uint64_t* outputSize, std::uint64_t outputSizeMax) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return SystemFailure("cannot create a pipe", errno);
  win::UniqueFd readEnd(pipeFds[0]), writeEnd(pipeFds[1]);
  // Fewer, larger hand-overs for large results; the system may refuse the size, which only costs speed.
  fcntl(readEnd.Get(), F_SETPIPE_SZ, 1 << 20);
  Outcome failure;
  win::UniqueFd errors = ErrorsFile(failure);
  if (!errors) return failure;
  pid_t pid = 0;
  Outcome started = Spawn(arguments, files, writeEnd.Get(), errors.Get(), nullptr, pid);
  writeEnd.Reset();
  if (started.code != 0) return started;

  std::uint64_t done = 0;
  bool tooLarge = false;
  Outcome readFailure;
  for (;;) {
    std::uint8_t probe;
    // Once the buffer is full, one byte more tells that the result does not fit.
    std::uint8_t* into = done < outputSizeMax ? output + done : &probe;
    std::uint64_t room = done < outputSizeMax ? std::min<std::uint64_t>(outputSizeMax - done, 1u << 30) : 1;
    ssize_t got = read(readEnd.Get(), into, room);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      readFailure = SystemFailure("cannot read the program's output", errno);
      break;
    }
    if (got == 0) break;
    if (into == &probe) {
      tooLarge = true;
      break;
    }
    done += static_cast<std::uint64_t>(got);
  }
  if (tooLarge || readFailure.code != 0) kill(pid, SIGKILL);
  readEnd.Reset();

  Outcome ended = Finish(pid, errors.Get());
  if (tooLarge)
    return {kDoesNotFit, "the output buffer is too small: more than " + std::to_string(outputSizeMax) + " bytes needed"};
  if (readFailure.code != 0) return readFailure;
  if (ended.code == 0) *outputSize = done;
  return ended;
}

// External (de)compression is off: the patch must describe the bytes as they are, and nothing but xdelta3
// itself may run.
std::vector<std::string> Arguments(bool encode, std::uint64_t sourceSize, const std::string& source,
                                   const std::string& input) {
  std::vector<std::string> arguments{encode ? "-e" : "-d", "-c", "-D"};
  if (!encode) arguments.push_back("-R");
  // The source window covers the whole old data within the program's bounds; its default of 64 MiB
  // costs more to set up than small files take to patch.
  arguments.insert(arguments.end(), {"-B", std::to_string(std::clamp(sourceSize, kMinSourceWindow, kMaxSourceWindow))});
  arguments.insert(arguments.end(), {"-s", source, input});
  return arguments;
}

Outcome Apply(bool encode, const std::uint8_t* input, std::uint64_t inputSize, const std::uint8_t* source,
              std::uint64_t sourceSize, std::uint8_t* output, std::uint64_t* outputSize,
              std::uint64_t outputSizeMax) {
  if (!output || !outputSize || (!input && inputSize > 0) || (!source && sourceSize > 0))
    return {kInvalidArgument, "invalid argument"};
  *outputSize = 0;

  win::UniqueFd sourceFile, inputFile;
  Outcome outcome;
  if (!HandOver(source, sourceSize, "xdelta-source", sourceFile, outcome) ||
      !HandOver(input, inputSize, "xdelta-input", inputFile, outcome))
    return outcome;
  // Numbers above every descriptor this process holds for the call, so that no hand-over overwrites another.
  int first = std::max(sourceFile.Get(), inputFile.Get()) + 8;
  std::vector<std::pair<int, int>> files{{sourceFile.Get(), first}, {inputFile.Get(), first + 1}};
  auto name = [](int number) { return "/dev/fd/" + std::to_string(number); };
  return RunXdelta3(Arguments(encode, sourceSize, name(first), name(first + 1)), files, output, outputSize,
                    outputSizeMax);
}

// Starts xdelta3 like Spawn, its output files limited to limit bytes: the system stops a larger result.
Outcome SpawnLimited(const std::vector<std::string>& arguments, int output, int errors, std::uint64_t limit,
                     pid_t& pid) {
  struct rlimit bound {};
  getrlimit(RLIMIT_FSIZE, &bound);
  // A lower limit that the process was given stays.
  bound.rlim_cur = std::min<rlim_t>(bound.rlim_cur, limit);
  return Spawn(arguments, {}, output, errors, &bound, pid);
}

// The program reads the two files and writes the result straight into a new file beside the output, which
// replaces the output only when it succeeded. A result beyond outputSizeMax bytes is stopped there and
// reported as not fitting.
Outcome ApplyFiles(bool encode, const char* inputPath, const char* sourcePath, const char* outputPath,
                   std::uint64_t outputSizeMax) {
  if (!inputPath || !sourcePath || !outputPath || !*outputPath) return {kInvalidArgument, "invalid argument"};
  struct stat source {};
  if (stat(sourcePath, &source) != 0) return SystemFailure(std::string("cannot read ") + sourcePath, errno);
  Outcome failure;
  win::UniqueFd errors = ErrorsFile(failure);
  if (!errors) return failure;
  // The output's folder is opened once, and the temporary made, renamed and removed in it: a folder on the
  // way swapped for a link meanwhile leads nowhere else. The installer names a folder it opened beneath the
  // machine's wall by its descriptor.
  const std::string_view whole(outputPath);
  const std::size_t slash = whole.rfind('/');
  const std::string folderPath(slash == std::string_view::npos ? "." : slash == 0 ? "/" : whole.substr(0, slash));
  const std::string outputName(slash == std::string_view::npos ? whole : whole.substr(slash + 1));
  if (outputName.empty() || outputName == "." || outputName == "..") return {kInvalidArgument, "invalid argument"};
  win::UniqueFd folder(open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!folder) return SystemFailure(std::string("cannot open the folder of ") + outputPath, errno);
  // The system's own kind of temporary, held while it is written, so that the recovery after a kill
  // knows it and never takes it from a live writer; xdelta3 shares the lock through its output.
  win::RemoveAbandonedTemporariesAt(folder.Get(), outputName);
  std::string made;
  win::UniqueFd output(win::CreateWriterTemporaryAt(folder.Get(), outputName, 0644, made));
  if (!output) return SystemFailure(std::string("cannot create a file beside ") + outputPath, errno);
  // A relative name that starts like an option is still a name.
  auto name = [](const char* path) { return path[0] == '/' ? std::string(path) : std::string("./") + path; };
  pid_t pid = 0;
  // One byte more than the caller takes tells that the result does not fit.
  Outcome outcome = SpawnLimited(
      Arguments(encode, static_cast<std::uint64_t>(source.st_size), name(sourcePath), name(inputPath)), output.Get(),
      errors.Get(), outputSizeMax < std::numeric_limits<std::uint64_t>::max() ? outputSizeMax + 1 : outputSizeMax, pid);
  if (outcome.code == 0) outcome = Finish(pid, errors.Get());
  struct stat written {};
  // Stopped or not, a result past what the caller takes is no result.
  if (fstat(output.Get(), &written) == 0 && static_cast<std::uint64_t>(written.st_size) > outputSizeMax)
    outcome = {kDoesNotFit,
               "the output buffer is too small: more than " + std::to_string(outputSizeMax) + " bytes needed"};
  // A test of the recovery ends the process here, as a kill between the writing and the rename would.
  if (const char* step = getenv("QUENOR_STOP_AT_STEP"); step && std::string_view(step) == "patch-written")
    kill(getpid(), SIGKILL);
  // Renamed while still held, so that no clean-up takes it before it has its name.
  if (outcome.code == 0 && renameat(folder.Get(), made.c_str(), folder.Get(), outputName.c_str()) != 0)
    outcome = SystemFailure(std::string("cannot write ") + outputPath, errno);
  if (outcome.code != 0) unlinkat(folder.Get(), made.c_str(), 0);
  output.Reset();
  return outcome;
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

__attribute__((visibility("default"))) void xdelta_set_program_folders(const char* const* folders, int count) {
  auto& known = GetProgramFolders();
  std::lock_guard guard(known.lock);
  known.folders.assign(folders, folders + std::max(count, 0));
}

__attribute__((visibility("default"))) int xdelta_encode_memory(
    const std::uint8_t* input, std::uint64_t input_size, const std::uint8_t* source, std::uint64_t source_size,
    std::uint8_t* output, std::uint64_t* output_size, std::uint64_t output_size_max, int /*flags*/,
    char* error_msg, int error_msg_maxsize) {
  return Report(Apply(true, input, input_size, source, source_size, output, output_size, output_size_max),
                error_msg, error_msg_maxsize);
}

__attribute__((visibility("default"))) int xdelta_encode_file(const char* input_path, const char* source_path,
                                                            const char* output_path, std::uint64_t output_size_max,
                                                            int /*flags*/, char* error_msg, int error_msg_maxsize) {
  return Report(ApplyFiles(true, input_path, source_path, output_path, output_size_max), error_msg,
                error_msg_maxsize);
}

__attribute__((visibility("default"))) int xdelta_decode_file(const char* input_path, const char* source_path,
                                                            const char* output_path, std::uint64_t output_size_max,
                                                            int /*flags*/, char* error_msg, int error_msg_maxsize) {
  return Report(ApplyFiles(false, input_path, source_path, output_path, output_size_max), error_msg,
                error_msg_maxsize);
}

__attribute__((visibility("default"))) int xdelta_decode_memory(
    const std::uint8_t* input, std::uint64_t input_size, const std::uint8_t* source, std::uint64_t source_size,
    std::uint8_t* output, std::uint64_t* output_size, std::uint64_t output_size_max, int /*flags*/,
    char* error_msg, int error_msg_maxsize) {
  return Report(Apply(false, input, input_size, source, source_size, output, output_size, output_size_max),
                error_msg, error_msg_maxsize);
}
}
