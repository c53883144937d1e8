#include "runtime/threads/NamedThread.h"

#include <pthread.h>

#include <algorithm>
#include <typeinfo>

#include "platform/core/process/ThreadNames.h"
#include "runtime/diagnostics/ExceptionReporting.h"
#include "runtime/text/ClassNames.h"

namespace rt {

namespace {

constexpr std::size_t kMaxThreadName = 15;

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

std::vector<pid_t> ListProcessThreadIds() { return win::ThreadIdsOfProcess(); }

std::optional<std::vector<pid_t>> GetProcessThreadIds() {
  if (!win::IsDebuggerTracing()) return std::nullopt;
  return ListProcessThreadIds();
}

void NameNewThreads(std::string_view name, const std::optional<std::vector<pid_t>>& knownIds) {
  if (!knownIds) return;
  const std::string_view text = name.substr(0, kMaxThreadName);
  for (pid_t id : ListProcessThreadIds())
    if (std::find(knownIds->begin(), knownIds->end(), id) == knownIds->end()) win::SetThreadNameById(id, text);
}

std::string ThreadName(pid_t threadId) { return win::ThreadNameById(threadId); }

}  // namespace rt
