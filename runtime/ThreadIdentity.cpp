#include "runtime/ThreadIdentity.h"

#include <atomic>

namespace rt {

std::uint32_t GetCurrentThreadId() {
  // Windows hands out multiples of 4.
  static std::atomic<std::uint32_t> next{0x100};
  thread_local std::uint32_t id = next.fetch_add(4);
  return id;
}

}  // namespace rt
