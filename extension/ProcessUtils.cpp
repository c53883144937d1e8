/*
 * Runs a child process and turns its output into logger lines, and walks a snapshot of the running
 * processes. Start creates the process and, where possible, a job; output chunks pass through
 * SplitLines, which keeps an unfinished line in FLastOutBlock until a break arrives or WaitFor
 * flushes it. WaitFor then closes the logger's run and returns the exit code. Cancel and Start
 * share a lock, so a cancel falls either before the start or after it.
 */
#include "extension/ProcessUtils.h"

#include "platform/core/process/CommandLine.h"
#include "platform/core/text/Text.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/files/PathError.h"

namespace quenor::extension {

namespace {

// Serialises process creation across all objects.
std::mutex& StartLock() {
  static std::mutex lock;
  return lock;
}

bool IsValidUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    // The lead byte gives the sequence length, and 0 marks a byte that cannot lead. 0xC3 0xA9
    // passes as a two-byte sequence; a lone 0xE9 announces three bytes and fails when plain text
    // follows, so the line is treated as ANSI.
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > bytes.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(bytes[i + k]) >> 6) != 0x2) return false;
    i += length;
  }
  return true;
}

// Works on a whole line, not on a chunk, so a character whose bytes arrive in two chunks is
// complete by the time it is decoded.
std::string DecodeOutput(std::string_view bytes) {
  return IsValidUtf8(bytes) ? std::string(bytes) : win::AnsiToUtf8(bytes);
}

std::map<std::string, std::string> ParseEnvironment(std::string_view environment) {
  std::map<std::string, std::string> variables;
  std::size_t start = 0;
  while (start < environment.size()) {
    // The explicit length 3 is needed because the set begins with NUL; without it the view would
    // be empty and nothing would separate the entries.
    std::size_t end = environment.find_first_of(std::string_view("\0\r\n", 3), start);
    if (end == std::string_view::npos) end = environment.size();
    const auto entry = environment.substr(start, end - start);
    // Only the first equals sign splits, so B=x=y sets B to x=y. Entries without a name or without
    // an equals sign are skipped, including the empty ones between CR and LF; a repeated name
    // keeps its last value.
    if (const auto equals = entry.find('='); equals != std::string_view::npos && equals > 0)
      variables[std::string(entry.substr(0, equals))] = std::string(entry.substr(equals + 1));
    start = end + 1;
  }
  return variables;
}

}  // namespace

TProcess::~TProcess() {
  // An exception leaving a destructor would end the program, so a failure in Close is dropped
  // here.
  try {
    Close();
  } catch (...) {
  }
}

void TProcess::Start(std::string_view application, std::string_view parameters, bool hidden,
                     const rt::ComPtr<ILogger>& logger, std::string_view currentDirectory,
                     std::string_view environment) {
  std::lock_guard startGuard(StartLock());
  std::lock_guard guard(FCriticalSection);
  // A Cancel that came first prevents the start altogether; WaitFor then returns 1 without
  // waiting.
  if (FCancelled) return;
  // FJobObject stays null when this process already runs in a job, and Cancel then sets its flag
  // instead of ending a job.
  if (!win::IsProcessInJob())
    FJobObject = std::make_unique<win::Job>(win::JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE |
                                            win::JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION);
  std::string commandLine;
  if (!application.empty()) {
    commandLine = "\"" + std::string(application) + "\"";
    if (!parameters.empty()) commandLine += " " + std::string(parameters);
  } else {
    commandLine = std::string(parameters);
  }
  FLogger = logger;
  FLastOutBlock.clear();
  FBreakOpen = false;
  if (FLogger) {
    FLogger->BeginOutput();
    if (!FDoNotLogCommand) {
      // The added CR makes SplitLines write the command at once as a line of its own.
      SplitLines(commandLine + "\r");
      FBreakOpen = false;  // the child's first line break is its own
    }
  }
  win::ProcessOptions options{.workFolder = std::string(currentDirectory),
                              .hidden = hidden,
                              .environment = ParseEnvironment(environment),
                              .output = win::StreamTarget::Capture,
                              .errorOutput = win::StreamTarget::Output,
                              .onOutput = [this](std::string_view chunk) {
                                if (FLogger) SplitLines(chunk);
                              },
                              .job = FJobObject.get()};
  FProcessHandle = win::CreateProcess(commandLine, options);
  if (!FProcessHandle) rt::RaiseProgramStartError(application, currentDirectory);
}

// The state lives in members, so a break may be split between chunks. For one CR LF two, the CR
// writes one, the LF is skipped as its partner, and two waits in FLastOutBlock.
void TProcess::SplitLines(std::string_view bytes) {
  for (char c : bytes) {
    if (c == '\r' || c == '\n') {
      if (FBreakOpen) {
        FBreakOpen = false;  // the partner of the break just written
        continue;
      }
      WriteLine(FLastOutBlock);
      FLastOutBlock.clear();
      FBreakOpen = true;
    } else {
      FBreakOpen = false;
      FLastOutBlock += c;
    }
  }
}

void TProcess::WriteLine(const std::string& bytes) { FLogger->WriteLine(DecodeOutput(bytes)); }

std::uint32_t TProcess::WaitFor(std::uint32_t milliseconds) {
  if (FCancelled) return 1;
  try {
    if (!FProcessHandle) throw rt::Exception("Internal error");
    const win::DWORD result = FProcessHandle->Wait(milliseconds);
    if (result == win::WAIT_TIMEOUT) throw rt::Exception("Process is still active");
    if (result == win::WAIT_FAILED) rt::RaiseLastOSError();
    if (result != win::WAIT_OBJECT_0) throw rt::Exception("Internal error");
    // The last partial line, given once.
    if (FLogger && !FLastOutBlock.empty()) {
      WriteLine(FLastOutBlock);
      FLastOutBlock.clear();
    }
    win::DWORD exitCode = 0;
    if (!win::GetExitCodeProcess(*FProcessHandle, exitCode)) rt::RaiseLastOSError();
    if (exitCode == win::STILL_ACTIVE) throw rt::Exception("Process is still active");
    if (FLogger) FLogger->EndOutput();
    return exitCode;
  } catch (...) {
    // The logger is told on failure too, a timeout included, so each BeginOutput is answered even
    // though the process may still be running.
    if (FLogger) FLogger->EndOutput();
    throw;
  }
}

void TProcess::Cancel() {
  std::lock_guard guard(FCriticalSection);
  if (FJobObject) {
    if (!FJobObject->Terminate(1)) rt::RaiseLastOSError();
  } else {
    FCancelled = true;
  }
}

void TProcess::Terminate(std::uint32_t exitCode) {
  std::lock_guard guard(FCriticalSection);
  if (!FProcessHandle || !win::TerminateProcess(*FProcessHandle, exitCode)) rt::RaiseLastOSError();
}

void TProcess::Close() {
  FProcessHandle.reset();
  std::lock_guard guard(FCriticalSection);
  // Kill on close: whatever is still running in the job ends here.
  FJobObject.reset();
}

rt::ComPtr<IProcess> CreateProcessObject(bool doNotLogCommand) {
  return rt::CreateInterfaced<TProcess>(doNotLogCommand);
}

void TStringsLogger::WriteLine(std::string_view line) { FLog.emplace_back(win::Trim(line)); }

// Keeps a snapshot that already exists, so calling it again does not update the list;
// RefreshSnapshot drops the old one first for that reason.
bool TToolHelp32SnapShot::CreateSnapShot() {
  if (FHandle) return true;
  FHandle = win::CreateToolhelp32Snapshot();
  return FHandle != nullptr;
}

bool TToolHelp32SnapShot::DestroySnapshot() {
  FHandle.reset();
  return true;
}

bool TToolHelp32SnapShot::RefreshSnapshot() {
  DestroySnapshot();
  return CreateSnapShot();
}

// Both return false without a snapshot. Current describes a process only after First or Next has
// returned true, and a refreshed snapshot is walked from First again.
bool TToolHelp32SnapShot::First() { return FHandle && win::Process32First(*FHandle, FCurrent); }
bool TToolHelp32SnapShot::Next() { return FHandle && win::Process32Next(*FHandle, FCurrent); }

}  // namespace quenor::extension
