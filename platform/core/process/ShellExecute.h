#pragma once
// The shell's way of starting a program by verb, opening an address or a document, and hearing that
// associations changed.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/process/Process.h"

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

// The shell's "open" of an address or a document: the desktop's opener "xdg-open", found by the program
// lookup (System32 first), gets the text as its one argument; no shell reads it. The opener is waited
// for a few seconds, as it only hands the text on. False
// with the last error set when the opener cannot start.
bool ShellOpenDocument(std::string_view target);

inline constexpr long SHCNE_ASSOCCHANGED = 0x08000000;
inline constexpr unsigned SHCNF_IDLIST = 0x0000;
// Nothing on this host caches associations; the call is only recorded, as a line "<event> <flags>" in
// the machine's state folder file "shell-notifications.log".
void SHChangeNotify(long eventId, unsigned flags);

}  // namespace win
