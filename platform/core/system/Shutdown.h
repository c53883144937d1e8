#pragma once
// Restarting or shutting down the machine. The emulated machine never reaches the host: a request is
// appended as one line "<flags> <reason>" to the file "shutdown-requests" of the machine root's state
// folder, where tests and people can see it.
#include <cstdint>

namespace win {

inline constexpr std::uint32_t EWX_LOGOFF = 0x0;
inline constexpr std::uint32_t EWX_SHUTDOWN = 0x1;
inline constexpr std::uint32_t EWX_REBOOT = 0x2;
inline constexpr std::uint32_t EWX_FORCE = 0x4;
inline constexpr std::uint32_t SHTDN_REASON_MAJOR_APPLICATION = 0x00040000;
inline constexpr std::uint32_t SHTDN_REASON_MINOR_INSTALLATION = 0x00000002;

// False (with the last error set) when the request cannot be recorded.
bool ExitWindowsEx(std::uint32_t flags, std::uint32_t reason);

}  // namespace win
