#pragma once
// Runs a console tool with its standard output and error captured in temporary files and judges the run
// by the tool's own way of reporting success or failure ("net", "icacls", "7za", "xdelta", "appcmd",
// "gsec", others). The tool starts from an argument list (the command's text after the program split by
// the Windows rules), never through a shell. "7za" and "xdelta" are Debian's programs unless the
// installer or product folder holds its own; the Windows-only tools are looked for in System32 only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/text/TStringList.h"

namespace quenor::engine {

class TRunCmd64 {
 public:
  TRunCmd64(std::string_view aCommand, std::string_view aHomeDir, win::TStringList* aOutputLines,
            std::uint32_t aPriorityClass);
  virtual ~TRunCmd64() = default;

  // The program name or path, a blank, the arguments.
  std::string Command;
  // Working folder; empty: the current folder.
  std::string HomeDir;
  // Set by Run when it fails.
  std::string Error;
  // Receives the captured standard output; not owned, may be null.
  win::TStringList* OutputLines;
  // Accepted for the callers' sake; programs here start at normal priority.
  std::uint32_t PriorityClass;

  // The tool's base name: Command up to its first blank, its file-name part, up to its first ".".
  std::string GetExeName() const;
  // Milliseconds; -1 waits without limit. Virtual so that a test can shorten it.
  virtual int CmdMaxWait() const;
  bool CmdUsesStdErrOut() const;
  std::string CmdDisplayName() const;
  // The error texts as a comma-separated list of quoted items.
  std::string ErrorSignature() const;
  std::string SuccessSignature() const;
  // The tool's own copy beside the installer or in the product's system folder; empty when there is none.
  std::string GetCmdExePath(bool FullPath) const;

  // The program and its arguments; raises when a located program has gone.
  std::vector<std::string> BuildCmdArguments() const;
  // Starts the program hidden with both outputs going to the files and returns its exit code; raises
  // the system's text when it cannot start and "Wait on the process timed out. " after CmdMaxWait.
  std::uint32_t LaunchProcess(const std::vector<std::string>& Arguments, std::string_view aHomeDir,
                              std::string_view StdOut, std::string_view StdErr);
  // Raises with the message that tells what failed.
  void AnalyzeOutput(std::string_view StdOut, std::string_view StdErr, bool CommandRanOk,
                     std::string_view CommandError, int CommandExitCode);
  // True on success; false with Error set.
  bool Run();
};

bool RunConsoleCommand(std::string_view Command, std::string_view HomeDir, std::string& Error,
                       std::uint32_t PriorityClass, win::TStringList* OutputLines);
// Adds the listed files (relative to WorkDir) to ArchiveFile with 7-Zip.
bool Run7zaAddFileList(std::string_view WorkDir, std::string_view ArchiveFile, const win::TStrings& FileList);
// Zips the whole tree below SourceDir with paths relative to it, leaving out the names of ExcludeList.
bool Run7zaZipDirectory(std::string_view SourceDir, std::string_view ZipFile, const win::TStrings* ExcludeList);

inline constexpr std::uint32_t NORMAL_PRIORITY_CLASS = 0x20;

}  // namespace quenor::engine
