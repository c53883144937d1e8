#pragma once
// A failure that nobody can be shown in a window (-UI:None, or no display): logged as "ERROR: <text>" and
// written on the console's error stream, so that whoever ran the program reads why it failed.
#include <string>
#include <string_view>

namespace quenor::wizard {

void ReportErrorOnConsole(std::string_view Message);
// What a run that succeeded left undone, logged as "WARNING: <text>" and written on the error stream.
void ReportWarningOnConsole(std::string_view Message);

// Why a run without a window fails. Its failures take many roads (a warning or an error nobody sees, a
// retry nobody can answer, a start that cannot go on); each notes its reason here, and the end of the
// failed run tells the first one noted: what fails after it mostly follows from it.
class TUnattendedFailure {
 public:
  // Kept unless a reason is kept already; an empty one is none.
  void Note(std::string_view Reason);
  // Said below the reason kept (or kept, when none is): what the failure left that whoever ran it must know.
  void Add(std::string_view More);
  // A failure that is tried again is no reason yet: forgotten when it is the one kept.
  void Withdraw(std::string_view Reason);
  const std::string& Reason() const { return FReason; }
  // At the end of the failed run, once: the reason kept, reported on the console.
  void Tell() const;

 private:
  std::string FReason;
};

}  // namespace quenor::wizard
