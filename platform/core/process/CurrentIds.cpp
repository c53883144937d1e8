#include "platform/core/process/CurrentIds.h"

#include <unistd.h>

#include <atomic>

namespace win {

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

DWORD GetCurrentThreadId() {
  // Windows hands out multiples of 4.
  static std::atomic<DWORD> next{0x100};
  thread_local DWORD id = next.fetch_add(4);
  return id;
}

}  // namespace win
