// Compiled into every test program. The test programs write their pictures and scratch files below their own
// folder in the build (<build>/tests): that folder is a wall the test run chose, as a person names a tool's
// output folder; elsewhere outside the tests' machine roots the host stays read-only to them, as to the installer.
#include <filesystem>
#include <system_error>

#include "platform/core/files/MachineRoot.h"

namespace {

const bool kTestBuildWall = [] {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) win::MachineRoot::AddChosenWall(program.parent_path());
  return true;
}();

}  // namespace
