/*
 * Runs programs to their end with captured output, and finds those that go on alone by looking
 * through /proc for an argument. It also writes a launcher script that hands its own path to the
 * program taking its place.
 */
#include "tests/support/ProgramRuns.h"

#include <filesystem>
#include <fstream>

#include "platform/core/process/Process.h"

namespace quenor::test {

namespace fs = std::filesystem;

TProgramRun RunProgram(const std::vector<std::string>& Arguments) {
  return RunProgram(Arguments, {{"QT_QPA_PLATFORM", "offscreen"}});
}

TProgramRun RunProgram(const std::vector<std::string>& Arguments, const std::map<std::string, std::string>& Environment) {
  win::ProcessOptions options;
  options.output = win::StreamTarget::Capture;
  options.errorOutput = win::StreamTarget::Output;
  options.environment = Environment;
  auto process = win::Process::Start(Arguments, options);
  // A program that did not start gives exit code -1 and no output; 255 stands for one that was
  // waited for but has no exit code to give.
  if (!process) return {};
  process->Wait();
  return {static_cast<int>(process->ExitCode().value_or(255)), process->Output()};
}

bool WaitForProcessesWithArgument(std::string_view Argument, unsigned TimeoutMs) {
  // Matches are gathered before the first wait, so later starts are not noticed. The timeout
  // counts for each wait anew: three matches at 1000 ms can take 3000 ms.
  std::vector<std::unique_ptr<win::Process>> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/proc", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(entry.path() / "cmdline", std::ios::binary);
    std::string arguments((std::istreambuf_iterator<char>(in)), {});
    for (std::size_t at = 0; at < arguments.size();) {
      // Each argument ends in a zero byte and must match whole: "sh\0-x\0" is compared as "sh"
      // from 0 and "-x" from 3, and the loop ends at 6.
      const std::size_t end = arguments.find('\0', at);
      if (std::string_view(arguments).substr(at, end - at) == Argument) {
        if (auto process = win::Process::Open(static_cast<win::DWORD>(std::stoul(name)))) found.push_back(std::move(process));
        break;
      }
      if (end == std::string::npos) break;
      at = end + 1;
    }
  }
  for (auto& process : found)
    if (process->Wait(TimeoutMs) != win::WAIT_OBJECT_0) return false;
  return true;
}

std::string WriteSetupLauncher(const std::string& Folder, const std::string& Program) {
  // Started as /dev/fd/7, the script strips the prefix and reads the link of descriptor 7 in its
  // own /proc folder. The exec keeps the process id, so whoever started the script waits for
  // Program itself.
  const fs::path launcher = fs::path(Folder) / "launcher";
  fs::create_directories(Folder);
  // Started from the machine, from its file's descriptor, the script is named by that descriptor: its own path
  // is where the descriptor leads.
  std::ofstream(launcher) << "#!/bin/sh\nself=$0\ncase $self in /dev/fd/*) self=$(readlink \"/proc/$$/fd/${self#/dev/fd/}\");; "
                             "esac\nexec '"
                          << Program << "' \"-DebugSetup:$self\" \"$@\"\n";
  fs::permissions(launcher, fs::perms::owner_all);
  return launcher.string();
}

}  // namespace quenor::test
