#pragma once
// Processes: programs started from an argument list or a Windows command line, waited for, ended, and
// their exit codes and output.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/process/CurrentIds.h"
#include "platform/core/process/Job.h"
#include "platform/core/system/LastError.h"
#include "platform/core/process/Wait.h"

namespace win {

inline constexpr DWORD STILL_ACTIVE = 259;

// A host process ends with 8 bits of exit code; a Windows program's code has 32. A child that writes its
// whole code, in decimal, to the file this variable names (and exits with its low 8 bits) reports that.
inline constexpr const char* kExitCodeFileVariable = "QUENOR_EXIT_CODE_FILE";

// Where a child's standard output or standard error goes.
enum class StreamTarget {
  Inherit,  // this process's own stream
  Capture,  // a pipe that waiting reads (Process::Output and ErrorOutput, or ProcessOptions::onOutput)
  File,     // a file of the machine, created or emptied
  Discard,  // nowhere (the host's null device, which no file of the machine stands for)
  Output,   // for standard error only: wherever standard output goes
};

struct ProcessOptions {
  std::string workFolder{};  // Windows or host path; empty: this process's current folder
  bool hidden = false;     // Windows hides the program's window; the programs here have none to hide
  std::map<std::string, std::string> environment{};  // set in the child over this process's variables
  StreamTarget output = StreamTarget::Inherit;
  std::string outputFile{};  // Windows or host path, for StreamTarget::File
  StreamTarget errorOutput = StreamTarget::Inherit;
  std::string errorFile{};
  // Captured standard output as it arrives, on the waiting thread; Output() then stays empty.
  std::function<void(std::string_view)> onOutput{};
  Job* job = nullptr;  // the job the process starts in
  // Starts outside this process's job and process group (the job's break-away): the process neither
  // dies with this one nor with its group.
  bool breakAwayFromJob = false;
};

class Process {
  struct Key {
    explicit Key() = default;
  };

 public:
  // Starts the program arguments[0] (found by FindProgram) with the arguments that follow; its standard
  // input is empty. Null when it cannot start, with the last error set: ERROR_FILE_NOT_FOUND (no such
  // program), ERROR_ACCESS_DENIED (not executable), ERROR_BAD_EXE_FORMAT (not a program),
  // ERROR_DIRECTORY (no such working folder).
  static std::unique_ptr<Process> Start(const std::vector<std::string>& arguments,
                                        const ProcessOptions& options = {});
  // Starts a copy of this program by forking this process rather than loading the program again: the
  // copy shares all that is loaded, reports arguments (its program name first) as its command line, has
  // an empty standard input, dies with this process when Start's children would, and ends with what
  // entry returns (an escaping exception ends it as one would in main). Only a process that runs one
  // thread can be copied: otherwise null with ERROR_NOT_SUPPORTED, as when the fork fails.
  static std::unique_ptr<Process> StartCopy(const std::vector<std::string>& arguments,
                                            const std::function<DWORD()>& entry);
  // A running process to wait for, also one this process did not start; null (ERROR_INVALID_PARAMETER)
  // when none has that id.
  static std::unique_ptr<Process> Open(DWORD processId);

  Process(Key, int pid, int pidfd, bool child);
  // Leaves the process running; a child of this process is reaped in the background once it ends.
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  DWORD Id() const { return static_cast<DWORD>(pid_); }
  // WAIT_OBJECT_0 once the process has ended, WAIT_TIMEOUT, or WAIT_FAILED with the last error set.
  // Captured output is read meanwhile, so a child waited for never blocks on a full pipe. One thread
  // at a time waits; Terminate, ExitCode and Id may come from any thread.
  DWORD Wait(DWORD timeoutMs = INFINITE);
  // Ends the process at once; it then reports exitCode. False (ERROR_ACCESS_DENIED) once it has ended.
  bool Terminate(DWORD exitCode);
  // STILL_ACTIVE while it runs, then its exit code; a child killed by a signal that no Terminate sent
  // reports 128 plus the signal number. Empty for an ended process that this one did not start.
  std::optional<DWORD> ExitCode();

  const std::string& Output() const { return output_; }
  const std::string& ErrorOutput() const { return errorOutput_; }

 private:
  // Reads what a pipe holds now; false when nothing more came.
  bool ReadPipe(int& fd, bool isError);
  void DrainPipes();
  // Takes the exit status of a child that ended; with block, waits for it.
  bool Reap(bool block);
  std::optional<DWORD> CodeFromStatus(int status) const;
  bool HasEnded();

  const int pid_;
  const int pidfd_;
  std::string exitCodeFile_;
  const bool child_;
  int outputPipe_ = -1;
  int errorPipe_ = -1;
  std::function<void(std::string_view)> onOutput_;
  std::shared_ptr<Job::Members> job_;
  std::string output_;
  std::string errorOutput_;

  std::mutex lock_;  // guards what follows
  bool ended_ = false;
  std::optional<DWORD> exitCode_;
  std::optional<DWORD> terminationCode_;
};

// The Windows calls, for code that reads like them. CreateProcess takes a Windows command line, split as
// the C runtime splits it.
std::unique_ptr<Process> CreateProcess(std::string_view commandLine, const ProcessOptions& options = {});
std::unique_ptr<Process> OpenProcess(DWORD processId);
DWORD WaitForSingleObject(Process& process, DWORD timeoutMs);
bool TerminateProcess(Process& process, DWORD exitCode);
// False (ERROR_NOT_SUPPORTED) for an ended process that this one did not start.
bool GetExitCodeProcess(Process& process, DWORD& exitCode);
bool IsProcessRunning(DWORD processId);

}  // namespace win
