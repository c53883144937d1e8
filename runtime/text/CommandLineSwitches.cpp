/*
 * Splits the process's command line into arguments and looks for a switch among them.
 */
#include "runtime/text/CommandLineSwitches.h"

#include "platform/core/process/CommandLine.h"
#include "platform/core/text/Text.h"

namespace rt {

std::vector<std::string> ProgramArguments() {
  auto arguments = win::SplitCommandLine(win::GetCommandLine());
  // The first element is the program itself; an empty list has nothing to erase.
  if (!arguments.empty()) arguments.erase(arguments.begin());
  return arguments;
}

bool FindCmdLineSwitch(const std::vector<std::string>& arguments, std::string_view name) {
  for (const auto& argument : arguments) {
    // A lone "-" or "/" is no switch, and "-name=1" does not match "name" because the whole rest
    // is compared.
    if (argument.size() > 1 && (argument[0] == '-' || argument[0] == '/') &&
        win::SameText(std::string_view(argument).substr(1), name))
      return true;
  }
  return false;
}

bool FindCmdLineSwitch(std::string_view name) { return FindCmdLineSwitch(ProgramArguments(), name); }

}  // namespace rt
