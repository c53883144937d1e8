/*
 * Starts programs and opens documents by way of Process, and records change notices as log lines.
 * Both starting functions hand over an argument list whose first element is the program.
 */
#include "platform/core/process/ShellExecute.h"

#include <string>

#include "platform/core/files/StateFileLine.h"
#include "platform/core/process/CommandLine.h"
#include "platform/core/process/ProgramLookup.h"
#include "platform/core/text/Text.h"

namespace win {

namespace {
constexpr DWORD kOpenerWaitMs = 5000;
}  // namespace

std::unique_ptr<Process> ShellExecuteEx(const ShellExecuteInfo& info) {
  if (!info.verb.empty() && !SameText(info.verb, "open") && !SameText(info.verb, "runas"))
    return SetLastError(ERROR_NO_ASSOCIATION), nullptr;
  // The program is one element and is never split, so a path with spaces stays whole; only the
  // parameters text goes through SplitArguments.
  std::vector<std::string> arguments = {info.file};
  for (auto& argument : SplitArguments(info.parameters)) arguments.push_back(std::move(argument));
  return Process::Start(arguments, {.workFolder = info.directory});
}

bool ShellOpenDocument(std::string_view target) {
  const auto opener = FindProgram("xdg-open");
  if (!opener) return SetLastError(ERROR_NO_ASSOCIATION), false;
  auto process = Process::Start({opener->string(), std::string(target)}, {.hidden = true});
  if (!process) return false;
  // The opener hands the text on and ends; one that stays is left running.
  process->Wait(kOpenerWaitMs);
  // The result of the wait is not looked at: true means that the opener started.
  return true;
}

void SHChangeNotify(long eventId, unsigned flags) {
  AppendStateFileLine("shell-notifications.log", std::to_string(eventId) + ' ' + std::to_string(flags));
}

}  // namespace win
