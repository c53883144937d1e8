#include "tests/support/FakeProgram.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "platform/core/process/Process.h"
#include "platform/core/files/WinPath.h"

namespace quenor::test {

namespace {
// Each argument is recorded followed by a NUL byte, and each run ends with a record separator and a NUL.
constexpr const char* kEndOfCall = "\x1e";
}  // namespace

FakeProgram::FakeProgram(std::string name, int exitCode, std::string output, std::string windowsFolder)
    : exitCode_(exitCode) {
  auto folder = win::ToHostPath(windowsFolder);
  std::filesystem::create_directories(folder);
  path_ = folder / name;
  log_ = folder / (name + ".calls");
  outputFile_ = folder / (name + ".output");
  SetOutput(output);
  WriteScript();
}

void FakeProgram::SetExitCode(int exitCode) {
  exitCode_ = exitCode;
  WriteScript();
}

void FakeProgram::SetOutput(const std::string& output) {
  std::ofstream(outputFile_, std::ios::binary) << output;
}

void FakeProgram::SetDelaySeconds(double seconds) {
  delaySeconds_ = seconds;
  WriteScript();
}

void FakeProgram::WriteScript() const {
  {
    std::ofstream script(path_, std::ios::binary | std::ios::trunc);
    script << "#!/bin/sh\n";
    if (delaySeconds_ > 0) script << "sleep " << delaySeconds_ << "\n";
    script << "for a in \"$@\"; do printf '%s\\0' \"$a\"; done >> '" << log_.string() << "'\n"
           << "printf '\\036\\0' >> '" << log_.string() << "'\n"
           << "cat '" << outputFile_.string() << "'\n"
           // The host keeps 8 bits of an exit code; the whole Windows code goes through the platform's file.
           << "[ -n \"$" << win::kExitCodeFileVariable << "\" ] && printf '%s' " << exitCode_ << " > \"$"
           << win::kExitCodeFileVariable << "\"\n"
           << "exit " << (exitCode_ & 0xFF) << "\n";
  }
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                          std::filesystem::perms::group_exec);
}

std::vector<std::vector<std::string>> FakeProgram::Calls() const {
  std::vector<std::vector<std::string>> calls;
  std::ifstream in(log_, std::ios::binary);
  std::vector<std::string> current;
  for (std::string field; std::getline(in, field, '\0');) {
    if (field == kEndOfCall) {
      calls.push_back(std::move(current));
      current.clear();
    } else {
      current.push_back(std::move(field));
    }
  }
  return calls;
}

std::vector<std::vector<std::string>> FakeProgram::AwaitCalls(std::size_t count) const {
  // Watched before the first look, so that a record written between a look and the wait still wakes it. The
  // bound is for a run that never comes, not a pace.
  const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  ::inotify_add_watch(watch, log_.parent_path().c_str(), IN_MODIFY | IN_CLOSE_WRITE | IN_CREATE);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  auto calls = Calls();
  for (auto now = std::chrono::steady_clock::now(); calls.size() < count && now < deadline;
       now = std::chrono::steady_clock::now()) {
    pollfd changed{watch, POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
    if (::poll(&changed, 1, static_cast<int>(left)) > 0) {
      char events[4096];
      while (::read(watch, events, sizeof events) > 0) {
      }
    }
    calls = Calls();
  }
  ::close(watch);
  return calls;
}

}  // namespace quenor::test
