#include "wizard/utils/ConsoleError.h"

#include <iostream>

#include "runtime/diagnostics/Logger.h"
#include "runtime/text/Trim.h"

namespace quenor::wizard {

namespace {

// A reason of several lines is written with the Windows line breaks its texts carry; a terminal shows
// their carriage returns as stray characters or overwritten lines.
std::string ConsoleLines(std::string_view Text) {
  std::string lines;
  lines.reserve(Text.size());
  for (std::size_t i = 0; i < Text.size(); ++i)
    if (!(Text[i] == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n')) lines += Text[i];
  return lines;
}

}  // namespace

void ReportErrorOnConsole(std::string_view Message) {
  // Texts collected line by line (the SOAP client's, one per address) end with a line break of their own.
  const std::string line = rt::Trim(Message);
  rt::LogFmt("ERROR: %s", {line});
  // One write for the whole line: the logger's thread may warn on the same stream at that moment.
  std::cerr << "ERROR: " + ConsoleLines(line) + "\n" << std::flush;
}

void ReportWarningOnConsole(std::string_view Message) {
  rt::LogFmt("WARNING: %s", {std::string(Message)});
  std::cerr << "WARNING: " + std::string(Message) + "\n" << std::flush;
}

void TUnattendedFailure::Note(std::string_view Reason) {
  if (FReason.empty()) FReason = Reason;
}

void TUnattendedFailure::Add(std::string_view More) {
  if (More.empty()) return;
  FReason += FReason.empty() ? std::string(More) : "\r\n\r\n" + std::string(More);
}

void TUnattendedFailure::Withdraw(std::string_view Reason) {
  if (FReason == Reason) FReason.clear();
}

void TUnattendedFailure::Tell() const { ReportErrorOnConsole(FReason); }

}  // namespace quenor::wizard
