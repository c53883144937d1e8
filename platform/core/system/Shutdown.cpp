/*
 * Records a shutdown request as decimal numbers: flags 2 with reason 0x00040002 give "2 262146". A
 * failed append becomes access denied.
 */
#include "platform/core/system/Shutdown.h"

#include <string>

#include "platform/core/files/StateFileLine.h"
#include "platform/core/system/LastError.h"

namespace win {

bool ExitWindowsEx(std::uint32_t flags, std::uint32_t reason) {
  if (AppendStateFileLine("shutdown-requests", std::to_string(flags) + ' ' + std::to_string(reason))) return true;
  SetLastError(ERROR_ACCESS_DENIED);
  return false;
}

}  // namespace win
