/*
 * Reads and sets what Linux shows about this process and its threads under /proc/self. Nothing is
 * cached, so each call sees the state of that moment.
 */
#include "platform/core/process/ThreadNames.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/files/UniqueFd.h"

namespace win {

namespace {

std::string TaskEntry(pid_t threadId, const char* what) {
  return "/proc/self/task/" + std::to_string(threadId) + "/" + what;
}

}  // namespace

bool IsDebuggerTracing() {
  std::ifstream status("/proc/self/status");
  // The line looks like "TracerPid:", a tab and a number; substr(10) skips the label and stol the
  // tab. The number is 0 when nobody traces.
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("TracerPid:", 0) == 0) return std::stol(line.substr(10)) != 0;
  return false;
}

std::vector<pid_t> ThreadIdsOfProcess() {
  std::vector<pid_t> ids;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", error)) {
    try {
      ids.push_back(static_cast<pid_t>(std::stol(entry.path().filename().string())));
    } catch (const std::exception&) {
    }
  }
  return ids;
}

void SetThreadNameById(pid_t threadId, std::string_view name) {
  // Another thread's name is set through its entry in the process's task folder.
  const UniqueFd comm(::open(TaskEntry(threadId, "comm").c_str(), O_WRONLY | O_CLOEXEC));
  // The name is set as far as the host allows; a thread that is gone is passed over silently.
  if (comm) [[maybe_unused]] const ssize_t written = ::write(comm.Get(), name.data(), name.size());
}

std::string ThreadNameById(pid_t threadId) {
  std::ifstream comm(TaskEntry(threadId, "comm"));
  std::string name;
  // A failed open leaves the name empty; getline also drops the newline that ends the entry.
  std::getline(comm, name);
  return name;
}

}  // namespace win
