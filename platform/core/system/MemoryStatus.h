#pragma once
// GlobalMemoryStatusEx: the machine's physical memory and the address space of this process, which
// counts as a 32-bit process (2 GiB of user address space).
#include <cstdint>

namespace win {

struct MEMORYSTATUSEX {
  std::uint64_t ullTotalPhys = 0;
  std::uint64_t ullAvailPhys = 0;
  std::uint64_t ullTotalVirtual = 0;
  std::uint64_t ullAvailVirtual = 0;
};

bool GlobalMemoryStatusEx(MEMORYSTATUSEX& status);

}  // namespace win
