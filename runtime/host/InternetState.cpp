/*
 * Keeps one process-wide atomic flag, online from the start, so threads can read and set it
 * without a lock.
 */
#include "runtime/host/InternetState.h"

#include <atomic>

namespace rt {

namespace {
std::atomic<bool> online{true};
}  // namespace

bool IsInternetOnline() { return online.load(); }

void SetInternetOnline(bool value) { online.store(value); }

void EnsureInternetOnline() {
  if (!IsInternetOnline()) SetInternetOnline(true);
}

}  // namespace rt
