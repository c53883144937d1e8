/*
 * Rewrites machine code in the running program so that calls to one routine land in another.
 * HookProcedure keeps the old bytes in the hook record and has PatchCodeBytes write the jump;
 * UnhookProcedure writes them back from the same record. The matching variants compare the
 * routine's start before hooking it.
 */
#include "controls/basic/core/CodePatch.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <limits>

#include "runtime/diagnostics/Exception.h"

namespace xp {

bool PatchCodeBytes(void* address, const void* buffer, int size) {
#if defined(__x86_64__)
  if (!address || size <= 0) return false;
  auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  auto start = reinterpret_cast<std::uintptr_t>(address) & ~(page - 1);
  // Widens the range to whole pages, as mprotect needs. With 4096-byte pages, 5 bytes at 0x1FFE
  // cover 0x1000 to 0x3000, two pages.
  auto end = (reinterpret_cast<std::uintptr_t>(address) + static_cast<std::uintptr_t>(size) + page - 1) & ~(page - 1);
  auto* first = reinterpret_cast<void*>(start);
  if (mprotect(first, end - start, PROT_READ | PROT_WRITE | PROT_EXEC) != 0) return false;
  std::memcpy(address, buffer, static_cast<std::size_t>(size));
  mprotect(first, end - start, PROT_READ | PROT_EXEC);
  __builtin___clear_cache(static_cast<char*>(address), static_cast<char*>(address) + size);
  return true;
#else
  (void)address, (void)buffer, (void)size;
  return false;
#endif
}

void HookProcedure(void* routine, void* replacement, THookRecord& hook) {
  hook.Address = nullptr;
  std::memcpy(hook.Saved, routine, sizeof hook.Saved);
  // The jump counts from its own end, hence the 5: from 0x1000 to 0x2000 the displacement is
  // 0xFFB.
  long long displacement =
      reinterpret_cast<long long>(replacement) - reinterpret_cast<long long>(routine) - 5;
  if (displacement < std::numeric_limits<std::int32_t>::min() || displacement > std::numeric_limits<std::int32_t>::max())
    return;
  auto d = static_cast<std::int32_t>(displacement);
  std::uint8_t jump[5] = {0xE9, static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(d >> 8),
                          static_cast<std::uint8_t>(d >> 16), static_cast<std::uint8_t>(d >> 24)};
  // Address is set only after a successful write, so UnhookProcedure leaves an unpatched routine
  // alone.
  if (PatchCodeBytes(routine, jump, 5)) hook.Address = routine;
}

void UnhookProcedure(THookRecord& hook) {
  if (hook.Address) PatchCodeBytes(hook.Address, hook.Saved, 5);
}

bool HookProcedureIfMatches(void* routine, void* replacement, const void* expected, THookRecord& hook) {
  if (expected && std::memcmp(routine, expected, 5) != 0) return false;
  HookProcedure(routine, replacement, hook);
  return true;
}

void HookProcedureChecked(void* routine, void* replacement, const void* expected, THookRecord& hook) {
  if (!HookProcedureIfMatches(routine, replacement, expected, hook)) throw rt::Exception("Internal Error");
}

}  // namespace xp
