// Deleting a run's listed files and the folders they leave empty, in a folder others use as well.
#include "runtime/files/ListedRemoval.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/core/files/Files.h"
#include "runtime/files/FileUtil.h"
#include "tests/support/MachineRootTest.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// Two levels below C:\Program Files, so the test can tell the removal of this folder from that of
// Maker above it.
constexpr const char* kFolder = "C:\\Program Files\\Maker\\Product";

class ListedRemovalTest : public quenor::test::MachineRootTest {
 protected:
  // Looks at the link itself, so a kept link counts even apart from its target.
  bool Exists(std::string_view path) { return fs::exists(fs::symlink_status(Host(path))); }
  std::string In(std::string_view relative) { return std::string(kFolder) + "\\" + std::string(relative); }
};

// The run's own files go, with a read-only one among them; whatever someone else keeps there stays, and
// so do the folders that hold it.
TEST_F(ListedRemovalTest, OnlyTheListedFilesAndTheFoldersLeftEmptyGo) {
  // The first four are the run's own files. Of the others, ..\Beside.txt and Bin\..\..\Beside.txt
  // both lead to Maker\Beside.txt outside the folder, "Docs" names a folder instead of a file, and
  // the last is an absolute path. None of these may cost a file outside.
  const std::vector<std::string> listed = {"Product.exe", "Bin\\Core.dll", "Bin\\Read only.dll", "Docs\\Guide.pdf",
                                           "Linked\\Victim.txt", "Linked file.txt", "..\\Beside.txt",
                                           "Bin\\..\\..\\Beside.txt", "Docs", "...", "C:\\Outside\\Victim.txt"};
  struct TCase {
    const char* name;
    std::function<void()> pose;
    // Both the expected return value and whether kFolder itself has disappeared.
    bool gone;
    std::vector<std::string> kept;
  };
  const TCase cases[] = {
      {"nothing else", [] {}, true, {}},
      {"a user's file and folder",
       [&] {
         WriteFile(In("notes.txt"), "mine");
         WriteFile(In("My Projects\\plan.txt"), "mine");
       },
       false, {In("notes.txt"), In("My Projects\\plan.txt")}},
      {"another build's file beside a listed one", [&] { WriteFile(In("Bin\\Other build.dll"), "theirs"); }, false,
       {In("Bin\\Other build.dll")}},
      {"a user's read-only file",
       [&] {
         WriteFile(In("Docs\\Kept.pdf"), "mine");
         ASSERT_TRUE(win::SetFileAttributes(In("Docs\\Kept.pdf"), win::FILE_ATTRIBUTE_READONLY));
       },
       false, {In("Docs\\Kept.pdf")}},
      {"a link to a folder where a listed folder would be",
       [&] { ASSERT_TRUE(win::CreateSymbolicLink(In("Linked"), "C:\\Outside", true)); }, false,
       {In("Linked"), "C:\\Outside\\Victim.txt"}},
      {"a link to a file in a listed file's place",
       [&] { ASSERT_TRUE(win::CreateSymbolicLink(In("Linked file.txt"), "C:\\Outside\\Victim.txt", false)); }, false,
       {In("Linked file.txt"), "C:\\Outside\\Victim.txt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a new machine, or files kept by one case would spoil the next. The framework
    // has already called SetUp and will call TearDown at the end, so this order keeps the calls
    // paired.
    TearDown();
    SetUp();
    // "Linked\Victim.txt" and "Linked file.txt" are listed but not made here; they lead somewhere
    // only when a case plants a link. The first case still expects true, so a listed file that is
    // absent does not count as left behind.
    for (const char* relative : {"Product.exe", "Bin\\Core.dll", "Bin\\Read only.dll", "Docs\\Guide.pdf"})
      WriteFile(In(relative), "made by the run");
    ASSERT_TRUE(win::SetFileAttributes(In("Bin\\Read only.dll"), win::FILE_ATTRIBUTE_READONLY));
    WriteFile("C:\\Program Files\\Maker\\Beside.txt", "beside");
    WriteFile("C:\\Outside\\Victim.txt", "victim");
    // Runs after the run's files are in place, so what it plants stands beside them, as
    // Docs\Kept.pdf does beside Docs\Guide.pdf.
    c.pose();

    // False does not mean that nothing was done: in each case the four files of the run must be
    // gone, whatever else was kept.
    EXPECT_EQ(RemoveListedFiles(kFolder, listed, "C:\\Program Files"), c.gone);
    for (const char* relative : {"Product.exe", "Bin\\Core.dll", "Bin\\Read only.dll", "Docs\\Guide.pdf"})
      EXPECT_FALSE(Exists(In(relative))) << relative;
    for (const auto& path : c.kept) EXPECT_TRUE(Exists(path)) << path;
    EXPECT_EQ(ReadFile("C:\\Program Files\\Maker\\Beside.txt"), "beside");
    EXPECT_EQ(ReadFile("C:\\Outside\\Victim.txt"), "victim");
    // The file beside the product keeps the folder above it, and that the one the run was made below.
    EXPECT_TRUE(Exists("C:\\Program Files\\Maker"));
    // The folder stays exactly when something foreign was left in it, a link included.
    EXPECT_EQ(Exists(kFolder), !c.gone);
  }
}

TEST_F(ListedRemovalTest, AProtectedFolderIsRefusedBeforeAnythingIsDeleted) {
  WriteFile("C:\\Program Files\\Product.exe", "someone's");
  // The listed file does exist directly in the protected folder, so its unchanged content shows
  // that the exception came before a delete, not after it.
  EXPECT_THROW(RemoveListedFiles("C:\\Program Files", {"Product.exe"}, ""), ESanityCheck);
  EXPECT_EQ(ReadFile("C:\\Program Files\\Product.exe"), "someone's");
}

}  // namespace
}  // namespace rt
