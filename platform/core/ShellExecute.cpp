/*
 * Starts a program by verb: it refuses unknown verbs, splits the parameter text into arguments and
 * passes them to Process::Start after the program's name.
 */
#include "platform/core/ShellExecute.h"

#include "platform/core/CommandLine.h"
#include "platform/core/Text.h"

namespace win {

std::unique_ptr<Process> ShellExecuteEx(const ShellExecuteInfo& info) {
  if (!info.verb.empty() && !SameText(info.verb, "open") && !SameText(info.verb, "runas"))
    return SetLastError(ERROR_NO_ASSOCIATION), nullptr;
  std::vector<std::string> arguments = {info.file};
  for (auto& argument : SplitArguments(info.parameters)) arguments.push_back(std::move(argument));
  return Process::Start(arguments, {.workFolder = info.directory});
}

}  // namespace win
