#pragma once
// The path error of the file helpers: the operating-system error text, CR LF and the path.
#include <string_view>

#include "platform/core/system/LastError.h"

namespace rt {

[[noreturn]] void RaisePathError(win::DWORD code, std::string_view path);
// With the calling thread's last error.
[[noreturn]] void RaisePathError(std::string_view path);
// "<source> to <target>"
[[noreturn]] void RaisePathError(std::string_view source, std::string_view target);
// A program that could not be started, with the calling thread's last error: the wall's refusal (EWallRefusal)
// of its folder, or of the folder it would start in, or of a link at its name, where the wall kept it from
// starting; else the system's error.
[[noreturn]] void RaiseProgramStartError(std::string_view program, std::string_view workFolder);
// Whether the last error of a failed start is the wall's: RaiseProgramStartError then words its refusal.
bool IsWallStartError(win::DWORD error);

}  // namespace rt
