/*
 * Counts live slots per server under one mutex, so that a slot's constructor blocks while its
 * server is at the limit. The constructor adds to the count and the destructor takes it back, then
 * wakes the waiters. Server names that differ only in case share one count.
 */
#include "webservices/http/ServerConnections.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

#include "platform/core/text/Text.h"
#include "webservices/http/InternetErrors.h"

namespace ws {
namespace {

struct Connections {
  std::mutex lock;
  std::condition_variable released;
  int limit = 0;
  std::map<std::string, int, win::TextLessNoCase> inUse;
};

Connections& State() {
  static Connections connections;
  return connections;
}

}  // namespace

void SetServerConnectionLimit(int count) {
  auto& state = State();
  {
    std::lock_guard guard(state.lock);
    state.limit = count < 0 ? 0 : count;
  }
  // Waiters test the limit again, so a raised or removed limit takes effect at once.
  state.released.notify_all();
}

int ServerConnectionLimit() {
  auto& state = State();
  std::lock_guard guard(state.lock);
  return state.limit;
}

ServerConnectionSlot::ServerConnectionSlot(std::string_view server, const std::function<bool()>& cancelled)
    : server_(server) {
  auto& state = State();
  std::unique_lock guard(state.lock);
  // The cancel may come from another thread's plain flag, so it is looked at in short steps.
  while (state.limit > 0 && state.inUse[server_] >= state.limit) {
    // Nothing has been counted yet, which matters because no destructor runs after a throwing
    // constructor.
    if (cancelled && cancelled()) throw EInternetError(ERROR_INTERNET_OPERATION_CANCELLED);
    state.released.wait_for(guard, std::chrono::milliseconds(50));
  }
  ++state.inUse[server_];
}

ServerConnectionSlot::~ServerConnectionSlot() {
  auto& state = State();
  {
    std::lock_guard guard(state.lock);
    if (--state.inUse[server_] == 0) state.inUse.erase(server_);
  }
  // Waiters for different servers share this condition variable, so waking just one could pick a
  // thread that still cannot proceed.
  state.released.notify_all();
}

}  // namespace ws
