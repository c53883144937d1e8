/*
 * Exercises recursive deletes, folder copies, folder walks and the long-path prefix on a test
 * machine whose drives lie under a host folder. Each fixture test starts from the same C:\Tree:
 * two plain files, a link to a folder outside it and a link to a file outside it. The delete tests
 * check that protected folders are refused and that links go while the file behind them keeps its
 * content and read-only attribute. The copy and walk tests use the tree to fix what is visited and
 * in which order.
 */
#include "runtime/files/FileUtil.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/files/Files.h"
#include "platform/core/files/MachineRoot.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileHelpers.h"
#include "runtime/host/MessageBoxes.h"
#include "tests/support/MachineRootTest.h"

namespace rt {
namespace {

class FileUtilTest : public quenor::test::MachineRootTest {
 protected:
  void SetUp() override {
    MachineRootTest::SetUp();
    std::filesystem::create_directories(Host("C:\\"));
    WriteFile("C:\\Outside\\keep.txt", "keep");
    // Set after the write, so that ExpectOutsideKept also notices a delete that reaches through a
    // link and clears the attribute but leaves the file.
    win::SetFileAttributes("C:\\Outside\\keep.txt", win::FILE_ATTRIBUTE_READONLY);
    MakeTree();
  }
  // A tree to delete with links to a folder and a file outside it.
  void MakeTree() {
    WriteFile("C:\\Tree\\a\\f.txt", "x");
    WriteFile("C:\\Tree\\g.txt", "y");
    // A fatal assertion leaves just this helper: the test is marked failed, but its body still
    // runs on.
    ASSERT_TRUE(win::CreateSymbolicLink("C:\\Tree\\a\\link", "C:\\Outside", true));
    ASSERT_TRUE(win::CreateSymbolicLink("C:\\Tree\\filelink", "C:\\Outside\\keep.txt", false));
  }
  void TearDown() override {
    // One test installs a handler that captures its own locals by reference. They are gone by the
    // time this runs, so the headless handler goes back in before the base tears down.
    CreateMessageDialogProc = HeadlessMessageDialog;
    MachineRootTest::TearDown();
  }
  // symlink_status looks at the link itself: a link whose target is gone still exists here, and a
  // deleted link is gone even though its target remains.
  bool Exists(std::string_view path) { return std::filesystem::exists(std::filesystem::symlink_status(Host(path))); }
  // The target keeps its content and its read-only attribute.
  void ExpectOutsideKept() {
    EXPECT_EQ(ReadFile("C:\\Outside\\keep.txt"), "keep");
    EXPECT_NE(win::GetFileAttributes("C:\\Outside\\keep.txt") & win::FILE_ATTRIBUTE_READONLY, 0u);
  }
};

TEST_F(FileUtilTest, ProtectedFoldersAreRefusedInEverySpelling) {
  const char* refused[] = {"",
                           "\\",
                           "C:\\",
                           "d:",
                           "c:\\program files",
                           "\\\\?\\C:\\Program Files\\",
                           "C:\\PROGRAM FILES (X86)\\",
                           "E:\\Users",
                           "C:\\Documents and Settings",
                           "C:\\ProgramData\\",
                           "C:\\Windows",
                           "C:\\Windows\\System32\\",
                           "C:\\Users\\Public\\Documents",
                           "C:\\Program Files\\..\\Users",
                           "C:\\Windows\\..",
                           nullptr};
  // The null pointer ends the list, not the empty string, which is a case of its own and comes
  // first.
  for (const char** folder = refused; *folder; ++folder) EXPECT_FALSE(IsSafeToDelete(*folder)) << *folder;
  // Host paths count as well: the machine's root folder and the folder above it are refused.
  EXPECT_FALSE(IsSafeToDelete(win::MachineRoot::Get().string()));
  EXPECT_FALSE(IsSafeToDelete(win::MachineRoot::Get().parent_path().string()));
  // Protection covers Program Files itself but not a vendor's folder below it.
  EXPECT_TRUE(IsSafeToDelete("C:\\Program Files\\Vendor\\"));
  EXPECT_TRUE(IsSafeToDelete("C:\\Tree"));
}

TEST_F(FileUtilTest, DeleteFolderRecursiveNamesTheRefusedFolder) {
  try {
    DeleteFolderRecursive("c:\\program files", false);
    FAIL();
  } catch (const ESanityCheck& e) {
    // The message keeps the caller's lower-case spelling and adds a trailing separator, whereas
    // ClearFolderContents below repeats its argument unchanged.
    EXPECT_STREQ(e.what(), "Attempt to delete c:\\program files\\ recursively");
  }
  try {
    ClearFolderContents("C:\\Users");
    FAIL();
  } catch (const ESanityCheck& e) {
    EXPECT_STREQ(e.what(), "Cannot clear contents of: C:\\Users");
  }
  WriteFile("C:\\Program Files\\Vendor\\x.dll", "x");
  EXPECT_TRUE(DeleteFolderRecursive("C:\\Program Files\\Vendor", false));
  EXPECT_FALSE(Exists("C:\\Program Files\\Vendor"));
  EXPECT_TRUE(Exists("C:\\Program Files"));
}

// The protected folders are read once for a whole walk, and still checked at every folder it enters: a
// special folder met inside the tree stops each recursive delete there.
TEST_F(FileUtilTest, ASpecialFolderInsideTheTreeStopsEveryRecursiveDelete) {
  const std::function<void()> deletes[] = {
      [] { DeleteFolderRecursive("C:\\Users\\User\\AppData", false); },
      [] { DeleteFolderTree("C:\\Users\\User\\AppData"); },
      [] { DeleteFolderContents("C:\\Users\\User\\AppData"); },
      [] { ClearFolderContents("C:\\Users\\User\\AppData"); },
  };
  for (const auto& remove : deletes) {
    // Written again in each round, so that a delete that went too far in one round cannot leave
    // the next without its folders.
    WriteFile("C:\\Users\\User\\AppData\\Local\\kept.txt", "k");
    WriteFile("C:\\Users\\User\\AppData\\Roaming\\kept.txt", "k");
    bool refused = false;
    try {
      remove();
    } catch (const ESanityCheck& e) {
      refused = true;
      // The dot after AppData stands for the backslash. A child has to be named, which shows that
      // AppData itself was accepted and the walk was stopped inside it; either child will do, so
      // the test does not depend on the order of the walk.
      EXPECT_THAT(e.what(), testing::MatchesRegex(".*AppData.(Local|Roaming).*")) << e.what();
    }
    EXPECT_TRUE(refused);
    EXPECT_TRUE(Exists("C:\\Users\\User\\AppData\\Local") && Exists("C:\\Users\\User\\AppData\\Roaming"));
  }
}

TEST_F(FileUtilTest, EveryRecursiveDeleteRemovesLinksWithoutFollowingThem) {
  EXPECT_TRUE(DeleteFolderRecursive("C:\\Tree", false));
  EXPECT_FALSE(Exists("C:\\Tree"));
  ExpectOutsideKept();

  // The delete above took the tree away, so the next function gets a new one.
  MakeTree();
  DeleteFolderTree("C:\\Tree");
  EXPECT_FALSE(Exists("C:\\Tree"));
  ExpectOutsideKept();

  MakeTree();
  EXPECT_TRUE(ClearFolderContents("C:\\Tree"));
  EXPECT_TRUE(Exists("C:\\Tree"));
  EXPECT_FALSE(Exists("C:\\Tree\\a"));
  ExpectOutsideKept();

  // A link given as the folder itself goes, its target stays whole.
  ASSERT_TRUE(win::CreateSymbolicLink("C:\\Tree\\top", "C:\\Outside", true));
  EXPECT_TRUE(DeleteFolderRecursive("C:\\Tree\\top", false));
  // Planted again because the delete above removed it; DeleteFolderTree is to meet the same case.
  ASSERT_TRUE(win::CreateSymbolicLink("C:\\Tree\\top", "C:\\Outside", true));
  DeleteFolderTree("C:\\Tree\\top");
  EXPECT_FALSE(Exists("C:\\Tree\\top"));
  ExpectOutsideKept();
}

TEST_F(FileUtilTest, CopyFolderTreeHonoursTheFilterAndFailIfExists) {
  WriteFile("C:\\Tree\\skip.log", "s");
  ForceFolders("C:\\Copy");
  // True means copy. The filter sees the path, so skip.log is left out by its ending.
  auto filter = [](std::string_view path) { return !path.ends_with(".log"); };
  EXPECT_TRUE(CopyFolderTree("C:\\Tree", "C:\\Copy", false, filter));
  EXPECT_EQ(ReadFile("C:\\Copy\\a\\f.txt"), "x");
  // What a folder link leads to is not the tree's.
  EXPECT_FALSE(Exists("C:\\Copy\\a\\link"));
  EXPECT_FALSE(Exists("C:\\Copy\\skip.log"));
  // The first copy has already put a\f.txt and g.txt into C:\Copy, so with fail-if-exists set the
  // same call now reports failure.
  EXPECT_FALSE(CopyFolderTree("C:\\Tree", "C:\\Copy", true, filter));
  EXPECT_FALSE(CopyFolderTree("C:\\Missing", "C:\\Copy", false));
}

// Recursive listings and copies never enter a link to a folder.
TEST_F(FileUtilTest, RecursiveListingsAndCopiesDoNotEnterLinks) {
  std::vector<std::string> listed;
  ListFiles("C:\\Tree", true, listed);
  // A folder's own files come before those of its subfolders, hence a\f.txt last. The link to a
  // file is listed like a file, while nothing below a\link appears.
  EXPECT_EQ(listed, (std::vector<std::string>{"C:\\Tree\\filelink", "C:\\Tree\\g.txt", "C:\\Tree\\a\\f.txt"}));
  std::vector<std::string> walked;
  auto onFile = [&](std::string_view name) {
    walked.emplace_back(name);
    return true;
  };
  EXPECT_TRUE(ProcessFilesInFolder("*.txt", "C:\\Tree", true, onFile, true));
  // The mask drops filelink, which has no .txt ending. C:\Outside\keep.txt would match it, so its
  // absence shows that a\link was not entered.
  EXPECT_EQ(walked, (std::vector<std::string>{"C:\\Tree\\g.txt", "C:\\Tree\\a\\f.txt"}));
  ForceFolders("C:\\Copied");
  // CopyFolder answers 0 for success, unlike CopyFolderTree, which answers true.
  EXPECT_EQ(CopyFolder("C:\\Tree", "C:\\Copied", "*.*", nullptr, false, true), 0);
  EXPECT_EQ(ReadFile("C:\\Copied\\a\\f.txt"), "x");
  EXPECT_FALSE(Exists("C:\\Copied\\a\\link"));
  ExpectOutsideKept();
}

TEST_F(FileUtilTest, ProcessFilesInFolderReportsAFailingFileAndStillWalksItsSiblings) {
  WriteFile("C:\\Walk\\one\\bad.txt", "");
  // Lies below the folder whose file fails, and must not be reached in either walk.
  WriteFile("C:\\Walk\\one\\sub\\hidden.txt", "");
  WriteFile("C:\\Walk\\two\\good.txt", "");
  std::vector<std::string> shown;
  CreateMessageDialogProc = [&](const TMessageDialogRequest& request) {
    shown.push_back(request.caption + "|" + request.message);
    return mrOk;
  };
  std::vector<std::string> visited;
  auto onFile = [&](std::string_view name) {
    visited.emplace_back(name);
    return !name.ends_with("bad.txt");
  };
  EXPECT_FALSE(ProcessFilesInFolder("*.txt", "C:\\Walk", true, onFile, false));
  // The failure ends the work in "one", its subfolder included, but the sibling "two" is still
  // walked. The result is false all the same, although good.txt went through.
  EXPECT_EQ(visited, (std::vector<std::string>{"C:\\Walk\\one\\bad.txt", "C:\\Walk\\two\\good.txt"}));
  EXPECT_EQ(shown, std::vector<std::string>{"Error|Error Processing File\r\rC:\\Walk\\one\\bad.txt"});

  visited.clear();
  // With the last argument true the first failure ends the whole walk, so "two" is not reached. No
  // dialog appears either: the single entry in shown is from the first walk.
  EXPECT_FALSE(ProcessFilesInFolder("*.txt", "C:\\Walk", true, onFile, true));
  EXPECT_EQ(visited, std::vector<std::string>{"C:\\Walk\\one\\bad.txt"});
  EXPECT_EQ(shown.size(), 1u);
}

TEST(LongPathTest, PrefixOnlyForLongPaths) {
  // 3 + 245 = 248 characters, which is enough to get the prefix. A path that already carries it
  // must not get a second one.
  std::string longPath = "C:\\" + std::string(245, 'a');
  EXPECT_EQ(AddLongPathPrefixIfNeeded("C:\\short"), "C:\\short");
  EXPECT_EQ(AddLongPathPrefixIfNeeded(longPath), "\\\\?\\" + longPath);
  EXPECT_EQ(AddLongPathPrefixIfNeeded("\\\\?\\" + longPath), "\\\\?\\" + longPath);
}

}  // namespace
}  // namespace rt
