#include "wizard/utils/ConsoleError.h"

#include <iostream>

#include "runtime/diagnostics/Logger.h"

namespace quenor::wizard {

void ReportErrorOnConsole(std::string_view Message) {
  rt::LogFmt("ERROR: %s", {std::string(Message)});
  std::cerr << "ERROR: " << Message << std::endl;
}

void ReportWarningOnConsole(std::string_view Message) {
  rt::LogFmt("WARNING: %s", {std::string(Message)});
  std::cerr << "WARNING: " << Message << std::endl;
}

void TUnattendedFailure::Note(std::string_view Reason) {
  if (FReason.empty()) FReason = Reason;
}

void TUnattendedFailure::Withdraw(std::string_view Reason) {
  if (FReason == Reason) FReason.clear();
}

void TUnattendedFailure::Tell() const { ReportErrorOnConsole(FReason); }

}  // namespace quenor::wizard
