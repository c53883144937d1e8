#pragma once
// What a wait on a process or a mutex answers, in the Windows API's codes.
#include "platform/core/system/LastError.h"

namespace win {

inline constexpr DWORD INFINITE = 0xFFFFFFFF;

inline constexpr DWORD WAIT_OBJECT_0 = 0;
// The mutex was taken, but its previous owner ended without releasing it.
inline constexpr DWORD WAIT_ABANDONED = 0x80;
// WAIT_TIMEOUT (258) is in LastError.h, being an error code as well.
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

}  // namespace win
