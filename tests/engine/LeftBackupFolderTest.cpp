// The backup folder a killed run left: its backups go by their naming rule, whatever else is there stays.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/installation/RollbackItems.h"
#include "tests/engine/JournaledRunSupport.h"
#include "platform/core/files/Files.h"
#include "tests/support/MachineRootTest.h"

namespace quenor::engine {
namespace {

namespace fs = std::filesystem;

class LeftBackupFolderTest : public quenor::test::MachineRootTest {};

// Runs the same folder through both recoveries: restoring brings back the .0 backup's content,
// discarding keeps the new file, and both must clear the backups around the user's files.
TEST_F(LeftBackupFolderTest, OnlyTheRunsBackupsGoAndAUsersFilesKeepTheFolder) {
  const std::vector<std::string> users = {"C:\\App\\$backup$\\notes.txt", "C:\\App\\$backup$\\Sub\\plan.txt",
                                          "C:\\App\\$backup$\\Read only.txt"};
  for (const bool restore : {true, false}) {
    SCOPED_TRACE(restore ? "restored" : "discarded");
    // The fixture is set up once per test, so the second pass needs a fresh machine root.
    TearDown();
    SetUp();
    WriteFile("C:\\App\\keep.txt", "new keep");
    WriteFile("C:\\App\\$backup$\\keep.txt.0", "old keep");
    WriteFile("C:\\App\\$backup$\\keep.txt.1", "older keep");
    WriteFile("C:\\App\\$backup$\\Bin\\core.dll.0", "old core");
    // A read-only backup must go too, while the same attribute on a user's file changes nothing.
    ASSERT_TRUE(win::SetFileAttributes("C:\\App\\$backup$\\Bin\\core.dll.0", win::FILE_ATTRIBUTE_READONLY));
    for (const auto& file : users) WriteFile(file, "mine");
    ASSERT_TRUE(win::SetFileAttributes(users[2], win::FILE_ATTRIBUTE_READONLY));

    // The journal records the identity of keep.txt as it stands now, so it is made after the files
    // are written.
    if (restore) RestoreLeftBackups("C:\\App", quenor::test::MadeByTheRun(Root() / "runs" / "run.journal", {"C:\\App\\keep.txt"}));
    else DiscardLeftBackups("C:\\App");
    EXPECT_EQ(ReadFile("C:\\App\\keep.txt"), restore ? "old keep" : "new keep");
    for (const auto& file : users) EXPECT_EQ(ReadFile(file), "mine") << file;
    // Bin held nothing but a backup and goes whole.
    for (const char* backup : {"keep.txt.0", "keep.txt.1", "Bin"})
      EXPECT_FALSE(fs::exists(Host("C:\\App\\$backup$") / backup)) << backup;
  }
}

}  // namespace
}  // namespace quenor::engine
