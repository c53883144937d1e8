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

}  // namespace rt
