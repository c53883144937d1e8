#pragma once
// Gives each test a fresh, empty machine root in a temporary folder, removed afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

namespace quenor::test {

class MachineRootTest : public ::testing::Test {
 public:
  // Public so that helpers given the test (a walk's machine) reach its files.
  const std::filesystem::path& Root() const { return root_; }
  // Host path of a Windows path on the test machine.
  std::filesystem::path Host(std::string_view windowsPath) const;
  // Writes a file (creating its folders) at a Windows path.
  void WriteFile(std::string_view windowsPath, std::string_view content) const;
  std::string ReadFile(std::string_view windowsPath) const;
  // A host folder out of the machine (beside its root), made empty on first use and removed with the root.
  std::filesystem::path Outside() const;

 protected:
  void SetUp() override;
  void TearDown() override;

 private:
  std::filesystem::path root_;
};

}  // namespace quenor::test
