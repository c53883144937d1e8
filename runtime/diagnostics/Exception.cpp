/*
 * Builds operating-system error messages and throws them as EOSError, which keeps the code beside
 * the text.
 */
#include "runtime/diagnostics/Exception.h"

#include "runtime/text/Format.h"

namespace rt {

std::string OSErrorMessage(win::DWORD code) {
  if (code == 0) return "A call to an OS function failed";
  return Format("System Error.  Code: %d.\r\n%s", {code, win::SysErrorMessage(code)});
}

EOSError::EOSError(win::DWORD code) : Exception(OSErrorMessage(code)), ErrorCode(code) {}

// The code is read before the message is built, since later calls could replace it.
void RaiseLastOSError() { RaiseLastOSError(win::GetLastError()); }

void RaiseLastOSError(win::DWORD code) { throw EOSError(code); }

}  // namespace rt
