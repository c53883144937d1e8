#pragma once
// Running the system's programs from tests: their exit code and output, and waiting for a program that
// an earlier one left running on its own.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quenor::test {

struct TProgramRun {
  int ExitCode = -1;
  std::string Output;
};

// Runs the program to its end with standard error in the output, offscreen.
TProgramRun RunProgram(const std::vector<std::string>& Arguments);
// The same in an environment of its own: Environment's variables over this process's (an empty value
// counts as unset for the programs here).
TProgramRun RunProgram(const std::vector<std::string>& Arguments, const std::map<std::string, std::string>& Environment);

// Waits for every process of this user whose arguments include Argument to end; false when one still
// runs after TimeoutMs.
bool WaitForProcessesWithArgument(std::string_view Argument, unsigned TimeoutMs);

// A shell script that runs Program with "-DebugSetup:" and its own path first, so that a setup file made
// from it carries the program without its size.
std::string WriteSetupLauncher(const std::string& Folder, const std::string& Program);

}  // namespace quenor::test
