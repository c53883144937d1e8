#pragma once
// The shell's way of starting a program by verb.
#include <memory>
#include <string>

#include "platform/core/Process.h"

namespace win {

struct ShellExecuteInfo {
  std::string verb{};        // "open", "runas", or empty for the default verb (open)
  std::string file{};        // the program: Windows path, host path or bare name
  std::string parameters{};  // its arguments as command-line text
  std::string directory{};   // working folder; empty: this process's current folder
};

// Starts the program. "runas" asks for no other rights here: the program simply starts again with the
// caller's. Null with the last error set when it cannot start; ERROR_NO_ASSOCIATION for other verbs.
std::unique_ptr<Process> ShellExecuteEx(const ShellExecuteInfo& info);

}  // namespace win
