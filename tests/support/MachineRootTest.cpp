/*
 * Each test gets its own new folder, which SetUp makes the machine root for this process and for
 * the children it starts. The file helpers turn Windows paths into host paths below that root, so
 * they need SetUp to have run first.
 */
#include "tests/support/MachineRootTest.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "platform/core/files/MachineRoot.h"
#include "platform/core/files/WinPath.h"

namespace quenor::test {

void MachineRootTest::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quenor-test-XXXXXX").string();
  // mkdtemp replaces the X's inside the string itself, so root_ can take the name only after this
  // call.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  root_ = pattern;
  win::MachineRoot::Set(root_);
  // Child processes started by a test see the same machine.
  setenv("QUENOR_MACHINE_ROOT", root_.c_str(), 1);
}

void MachineRootTest::TearDown() {
  // Errors land in ec and are dropped, so a failed removal does not throw out of the teardown.
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
  std::filesystem::remove_all(root_.string() + "-outside", ec);
}

std::filesystem::path MachineRootTest::Outside() const {
  const std::filesystem::path outside = root_.string() + "-outside";
  std::filesystem::create_directories(outside);
  return std::filesystem::canonical(outside);
}

std::filesystem::path MachineRootTest::Host(std::string_view windowsPath) const {
  return win::ToHostPath(windowsPath);
}

void MachineRootTest::WriteFile(std::string_view windowsPath, std::string_view content) const {
  auto path = Host(windowsPath);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << content;
}

std::string MachineRootTest::ReadFile(std::string_view windowsPath) const {
  // A file that cannot be opened reads as empty text.
  std::ifstream in(Host(windowsPath), std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

}  // namespace quenor::test
