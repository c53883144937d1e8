#pragma once
// Redirects a routine of the running program to a replacement by overwriting its first five bytes with a
// relative jump, and undoes that. Built for x86-64: a replacement beyond a 32-bit displacement leaves the
// hook unset; on other processors nothing is patched.
#include <cstdint>

namespace xp {

struct THookRecord {
  // The patched routine; null when no patch is in place.
  void* Address = nullptr;
  // The routine's first 8 bytes before patching.
  std::uint8_t Saved[8] = {};
};

// Writes size bytes into the program's own code; the page is writable only for the write.
bool PatchCodeBytes(void* address, const void* buffer, int size);
void HookProcedure(void* routine, void* replacement, THookRecord& hook);
void UnhookProcedure(THookRecord& hook);
// False, and nothing patched, when expected is given and the routine's first 5 bytes differ from its.
bool HookProcedureIfMatches(void* routine, void* replacement, const void* expected, THookRecord& hook);
// As HookProcedureIfMatches; a mismatch raises Exception "Internal Error".
void HookProcedureChecked(void* routine, void* replacement, const void* expected, THookRecord& hook);

}  // namespace xp
