#pragma once
// The Win32 last error of a file call made beneath the wall: a path that leads out of the machine is one
// error of its own, and a change asked of the host outside every wall another, which the caller can tell
// from a plain failure and explain.
#include "platform/core/files/Beneath.h"
#include "platform/core/system/LastError.h"

namespace win {

inline constexpr DWORD kLeadsOutError = ERROR_CANT_RESOLVE_FILENAME;
// The host outside the machine is write-protected media to the machine.
inline constexpr DWORD kHostReadOnlyError = ERROR_WRITE_PROTECT;

// For errno after OpenBeneath or OpenPlaceBeneath failed: only there do kLeadsOutErrno and kHostReadOnlyErrno
// mean the wall.
inline DWORD ErrorBeneath(int error) {
  if (error == kHostReadOnlyErrno) return kHostReadOnlyError;
  return error == kLeadsOutErrno ? kLeadsOutError : ErrorFromErrno(error);
}
inline bool FailBeneath() {
  SetLastError(ErrorBeneath(errno));
  return false;
}

}  // namespace win
