#include "runtime/files/PathError.h"

#include <string>

#include "runtime/diagnostics/Exception.h"

namespace rt {

void RaisePathError(win::DWORD code, std::string_view path) {
  throw Exception(OSErrorMessage(code) + "\r\n" + std::string(path));
}

void RaisePathError(std::string_view path) { RaisePathError(win::GetLastError(), path); }

void RaisePathError(std::string_view source, std::string_view target) {
  RaisePathError(win::GetLastError(), std::string(source) + " to " + std::string(target));
}

}  // namespace rt
