#include "platform/core/system/MemoryStatus.h"

#include <sys/sysinfo.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace win {
namespace {

// The user address space of a 32-bit process on 64-bit Windows without the large-address flag.
constexpr std::uint64_t UserAddressSpace = 0x7FFE0000;

// The process's resident size stands for the address space it uses: a sanitizer's reservations would
// make the virtual size meaningless.
std::uint64_t ResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stoull(line.substr(6)) * 1024;
  }
  return 0;
}

}  // namespace

bool GlobalMemoryStatusEx(MEMORYSTATUSEX& status) {
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return false;
  status.ullTotalPhys = static_cast<std::uint64_t>(info.totalram) * info.mem_unit;
  status.ullAvailPhys = (static_cast<std::uint64_t>(info.freeram) + info.bufferram) * info.mem_unit;
  status.ullTotalVirtual = UserAddressSpace;
  status.ullAvailVirtual = UserAddressSpace - std::min(UserAddressSpace, ResidentBytes());
  return true;
}

}  // namespace win
