/*
 * Checks that a junction leads to its target's files and that an occupied link path or a missing
 * target is refused by name.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/installation/InstallationNtfsUtils.h"
#include "tests/engine/FormatTestSupport.h"
#include "tests/support/MachineRootTest.h"

namespace quenor::engine {
namespace {

class InstallationNtfsUtilsTest : public quenor::test::MachineRootTest {};

TEST_F(InstallationNtfsUtilsTest, JunctionReachesItsTarget) {
  WriteFile("C:\\Extracted\\Programs\\QStudio.exe", "exe");
  CreateJunction("C:\\Quenor\\Home\\Programs", "C:\\Extracted\\Programs");
  EXPECT_EQ(ReadFile("C:\\Quenor\\Home\\Programs\\QStudio.exe"), "exe");
  // On the host the junction is a symbolic link, so the check needs the mapped host path.
  EXPECT_TRUE(std::filesystem::is_symlink(Host("C:\\Quenor\\Home\\Programs")));

  // Repeating the call is refused even though the existing link already has the same target.
  EXPECT_EQ(test::MessageOf([] { CreateJunction("C:\\Quenor\\Home\\Programs", "C:\\Extracted\\Programs"); }),
            "Directory already exists: C:\\Quenor\\Home\\Programs");
  EXPECT_EQ(test::MessageOf([] { CreateJunction("C:\\Quenor\\Home\\Docs", "C:\\Extracted\\Docs"); }),
            "Target directory not found: C:\\Extracted\\Docs");
}

}  // namespace
}  // namespace quenor::engine
