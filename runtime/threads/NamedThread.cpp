#include "runtime/threads/NamedThread.h"

#include <pthread.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <typeinfo>

#include "runtime/diagnostics/ExceptionReporting.h"
#include "runtime/text/ClassNames.h"

namespace rt {

namespace {

constexpr std::size_t kMaxThreadName = 15;

bool DebuggerAttached() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("TracerPid:", 0) == 0) return std::stol(line.substr(10)) != 0;
  return false;
}

}  // namespace

TNamedThread::~TNamedThread() { WaitFor(); }

void TNamedThread::Start() {
  thread_ = std::thread([this] {
    NameAfterClass();
    try {
      Execute();
    } catch (...) {
      FirstChanceException(std::current_exception());
    }
    DoTerminate();
  });
}

void TNamedThread::WaitFor() {
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void TNamedThread::Terminate() {
  terminated_.store(true);
  TerminatedSet();
}

void TNamedThread::Rename(std::string_view newName) {
  const std::string name(newName.substr(0, kMaxThreadName));
  pthread_setname_np(pthread_self(), name.c_str());
}

void TNamedThread::NameAfterClass() { Rename(ClassNameOf(typeid(*this))); }

std::vector<pid_t> ListProcessThreadIds() {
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

std::optional<std::vector<pid_t>> GetProcessThreadIds() {
  if (!DebuggerAttached()) return std::nullopt;
  return ListProcessThreadIds();
}

void NameNewThreads(std::string_view name, const std::optional<std::vector<pid_t>>& knownIds) {
  if (!knownIds) return;
  const std::string text(name.substr(0, kMaxThreadName));
  for (pid_t id : ListProcessThreadIds()) {
    if (std::find(knownIds->begin(), knownIds->end(), id) != knownIds->end()) continue;
    // Another thread's name is set through its entry in the process's task folder.
    std::ofstream comm("/proc/self/task/" + std::to_string(id) + "/comm");
    comm << text;
  }
}

std::string ThreadName(pid_t threadId) {
  std::ifstream comm("/proc/self/task/" + std::to_string(threadId) + "/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

}  // namespace rt
