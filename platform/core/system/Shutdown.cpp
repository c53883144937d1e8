#include "platform/core/system/Shutdown.h"

#include <fstream>

#include "platform/core/files/MachineRoot.h"
#include "platform/core/system/LastError.h"

namespace win {

bool ExitWindowsEx(std::uint32_t flags, std::uint32_t reason) {
  std::error_code error;
  fs::path folder = MachineRoot::StateFolder();
  fs::create_directories(folder, error);
  std::ofstream file(folder / "shutdown-requests", std::ios::app);
  file << flags << ' ' << reason << '\n';
  file.close();
  if (!file) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  return true;
}

}  // namespace win
