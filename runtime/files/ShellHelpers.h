#pragma once
// Starting documents and programs the way the shell does.
#include <string>
#include <string_view>

#include "platform/core/system/LastError.h"

namespace rt {

// Opens the file or address with the shell's "open" verb; false, without opening anything, when it is
// this very program. True whatever the shell reports otherwise.
bool ShellOpenFile(std::string_view file);
// Starts a command line (WinExec); above 31 means started, else 0, 2 (file not found), 3 (path not
// found) or 11 (not a program).
unsigned RunProgram(std::string_view commandLine, int show);
// Starts a program as the desktop user, not elevated (this system never elevates, so as the user it
// runs as). With wait, waits without limit and returns the exit code; else 0. A failed start raises
// the system error.
win::DWORD RunAsDesktopUser(std::string_view file, std::string_view parameters, bool wait, std::string_view folder);

}  // namespace rt
