#pragma once
// The framework's bridges to host services that the message boxes and product folders use. Without a
// host: no product name, the registry test mode, no message handler, no cursor service.
#include <string>
#include <string_view>

#include "runtime/host/Interfaces.h"

namespace rt {

// The host's product name; empty without a host.
std::string GetClientProductName();
// The test mode of TTestMode (a host would answer itself).
bool IsTestMode();
// Flushes standard output and ends the process at once with exitCode, also when flushing fails.
[[noreturn]] void TerminateAfterTestOutput(int exitCode);
// Writes one line to standard output and ends the process with exit code 1.
[[noreturn]] void TerminateWithTestLine(std::string_view line);

// The host's message handler for runs without a user interface; never present here.
class INoGUIMessageHandler {
 public:
  virtual void Error(std::string_view message, std::string_view caption) = 0;
  virtual void Warning(std::string_view message, std::string_view caption) = 0;
  virtual void Information(std::string_view message, std::string_view caption) = 0;
  virtual bool Confirmation(std::string_view message, bool defaultAnswer) = 0;

 protected:
  ~INoGUIMessageHandler() = default;
};
INoGUIMessageHandler* GetNoGUIMessageHandler();

// The host's busy cursor; nothing without a host.
void BeginCursor(int cursor);
void EndCursor();

// Replaces "%PRODUCTNAME%" by GetClientProductName and then "%APPNAME%" by the executable's file name,
// ignoring case.
std::string ExpandProductMacros(std::string_view text);

}  // namespace rt
