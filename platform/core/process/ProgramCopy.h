#pragma once
// Copies of a program made to be started (the installed uninstaller; the removal's hand-over starts a sealed copy
// in memory instead, SealedFile.h): written as new files from the file that runs or the one the run wrote, never
// by a name looked up again.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/files/UniqueFd.h"
#include "platform/core/process/HeldFile.h"

namespace win {

// The program that runs, open to read: its own image, whatever stands at its name by now. Empty with the last
// error set.
UniqueFd OpenRunningProgram();
// A path that names the running program's image itself, for a reader that takes a path (the payload a
// program carries appended to it).
std::string RunningProgramPath();

// Gives the program held at held (HeldFile.h: one the run wrote) a further name at path, its folder reached
// beneath the wall, or where the file system cannot, a copy written there, made unnamed and named only once
// whole; made executable wherever it may be read. What is placed is the file written, whatever stands at its first name by
// now. Fails (ERROR_FILE_EXISTS) when something stands at path. False with the last error set.
bool PlaceHeldProgram(const std::filesystem::path& held, std::string_view path);

}  // namespace win
