/*
 * Appends one line to a file in the state folder, opening the file relative to the folder's
 * descriptor.
 */
#include "platform/core/files/StateFileLine.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "platform/core/files/Beneath.h"
#include "platform/core/files/BeneathError.h"
#include "platform/core/files/InPlace.h"
#include "platform/core/files/MachineRoot.h"
#include "platform/core/files/UniqueFd.h"
#include "platform/core/system/LastError.h"

namespace win {

bool AppendStateFileLine(std::string_view name, std::string_view line) {
  const UniqueFd folder = MakeFolderBeneath(MachineRoot::StateFolder(), 0755);
  if (!folder) return FailBeneath();
  InPlaceFault fault = InPlaceFault::None;
  bool anew = false;
  const UniqueFd out = OpenInPlaceOrAnew(folder.Get(), std::string(name), O_WRONLY | O_APPEND, 0644, fault, anew);
  // Any fault but Failed is reported as access denied; Failed is a system error, so errno supplies
  // the last error.
  if (!out && fault != InPlaceFault::Failed) return SetLastError(ERROR_ACCESS_DENIED), false;
  if (!out) return FailFromErrno();
  // Joined first so that text and newline go out in one append.
  const std::string text = std::string(line) + '\n';
  if (::write(out.Get(), text.data(), text.size()) != static_cast<ssize_t>(text.size())) return FailFromErrno();
  return true;
}

}  // namespace win
