/*
 * Starts documents and programs through the platform's shell and process calls, and turns their
 * outcomes into the three styles callers expect: a flag, a WinExec-style number, or an exit code
 * with an exception on failure.
 */
#include "runtime/files/ShellHelpers.h"

#include "platform/core/process/Process.h"
#include "platform/core/process/ShellExecute.h"
#include "platform/core/text/Text.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/files/PathError.h"
#include "runtime/files/ProductLayout.h"

namespace rt {

bool ShellOpenFile(std::string_view file) {
  // Compares whole paths without regard to case, so a bare file name does not match.
  if (win::SameText(file, GetModulePath())) return false;
  win::ShellExecuteEx({.verb = "open", .file = std::string(file)});
  return true;
}

unsigned RunProgram(std::string_view commandLine, int) {
  // 33 stands for any success, as callers test for more than 31.
  if (win::CreateProcess(commandLine)) return 33;
  switch (win::GetLastError()) {
    case win::ERROR_FILE_NOT_FOUND: return 2;
    case win::ERROR_PATH_NOT_FOUND:
    case win::ERROR_DIRECTORY: return 3;
    case win::ERROR_BAD_EXE_FORMAT: return 11;
    default: return 0;
  }
}

win::DWORD RunAsDesktopUser(std::string_view file, std::string_view parameters, bool wait, std::string_view folder) {
  auto process = win::ShellExecuteEx(
      {.verb = "open", .file = std::string(file), .parameters = std::string(parameters), .directory = std::string(folder)});
  // Raising here keeps the code below from using an empty process.
  if (!process) RaiseProgramStartError(file, folder);
  if (!wait) return 0;
  process->Wait(win::INFINITE);
  return process->ExitCode().value_or(0);
}

}  // namespace rt
