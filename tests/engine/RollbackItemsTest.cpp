#include "engine/installation/RollbackItems.h"
#include "tests/engine/JournaledRunSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/engine/FormatTestSupport.h"
#include "tests/support/MachineRootTest.h"

namespace quenor::engine {
namespace {

namespace fs = std::filesystem;

class RollbackItemsTest : public quenor::test::MachineRootTest {
 protected:
  std::string Target(TFileBase base) { return base == TFileBase::Programs ? "C:\\App" : "C:\\Data"; }
  TRollbackItems items{[this](TFileBase base) { return Target(base); }};
};

TEST_F(RollbackItemsTest, RollbackRestoresFilesAndFoldersAndLeavesNoBackupFolder) {
  WriteFile("C:\\App\\a.dll", "old a");
  WriteFile("C:\\App\\Bin\\a.dll", "old bin a");
  WriteFile("C:\\Data\\keep.ini", "settings");

  // What an installation does: back up, then overwrite, create or delete.
  auto* first = items.Add(std::make_unique<TFileState>(TFileBase::Programs, "a.dll"));
  WriteFile("C:\\App\\a.dll", "new a");
  auto* second = items.Add(std::make_unique<TFileState>(TFileBase::Programs, "Bin\\a.dll"));
  EXPECT_EQ(first->BackupFileName(), "\\\\?\\C:\\App\\$backup$\\a.dll.0");
  EXPECT_EQ(second->BackupFileName(), "\\\\?\\C:\\App\\$backup$\\Bin\\a.dll.0");
  items.Add(std::make_unique<TDirectoryState>("C:\\App\\New"));
  // A sub-folder made on the way to a file, without an item of its own, goes too once empty.
  items.Add(std::make_unique<TFileState>(TFileBase::Programs, "New\\Deep\\n.txt", true));
  WriteFile("C:\\App\\New\\Deep\\n.txt", "new");
  auto* created = items.Add(std::make_unique<TFileState>(TFileBase::Programs, "fresh.txt"));
  EXPECT_EQ(created->BackupFileName(), "");
  WriteFile("C:\\App\\fresh.txt", "new");
  items.Add(std::make_unique<TFileState>(TFileBase::CommonSettings, "keep.ini"));
  EXPECT_FALSE(fs::exists(Host("C:\\Data\\keep.ini")));
  EXPECT_EQ(items.Count(), 6);

  items.Rollback();
  EXPECT_EQ(items.Count(), 0);
  EXPECT_EQ(ReadFile("C:\\App\\a.dll"), "old a");
  EXPECT_EQ(ReadFile("C:\\App\\Bin\\a.dll"), "old bin a");
  EXPECT_EQ(ReadFile("C:\\Data\\keep.ini"), "settings");
  EXPECT_FALSE(fs::exists(Host("C:\\App\\New")));
  EXPECT_FALSE(fs::exists(Host("C:\\App\\fresh.txt")));
  EXPECT_FALSE(fs::exists(Host("C:\\App\\$backup$")));
  EXPECT_FALSE(fs::exists(Host("C:\\Data\\$backup$")));
}

TEST_F(RollbackItemsTest, CleanDeletesTheBackupsAndKeepsTheChanges) {
  WriteFile("C:\\App\\a.dll", "old");
  items.Add(std::make_unique<TFileState>(TFileBase::Programs, "a.dll"));
  WriteFile("C:\\App\\a.dll", "new");
  items.Add(std::make_unique<TDirectoryState>("C:\\App\\Existing"));
  items.Clean();
  EXPECT_EQ(ReadFile("C:\\App\\a.dll"), "new");
  EXPECT_FALSE(fs::exists(Host("C:\\App\\$backup$")));
  EXPECT_EQ(items.Count(), 0);
}

TEST_F(RollbackItemsTest, AFolderThatExistedIsMadeAgainOnRollback) {
  WriteFile("C:\\App\\Old\\x.txt", "x");
  items.Add(std::make_unique<TFileState>(TFileBase::Programs, "Old\\x.txt"));
  items.Add(std::make_unique<TDirectoryState>("C:\\App\\Old"));
  fs::remove_all(Host("C:\\App\\Old"));
  items.Rollback();
  EXPECT_EQ(ReadFile("C:\\App\\Old\\x.txt"), "x");
}

TEST_F(RollbackItemsTest, AnItemWhoseBackupFailsIsNotKept) {
  WriteFile("C:\\App\\a.dll", "old");
  // A file where the backup folder should be makes the backup fail.
  WriteFile("C:\\App\\$backup$", "in the way");
  EXPECT_NE(test::MessageOf([&] { items.Add(std::make_unique<TFileState>(TFileBase::Programs, "a.dll")); }), "");
  EXPECT_EQ(items.Count(), 0);
  EXPECT_EQ(ReadFile("C:\\App\\a.dll"), "old");
}

TEST_F(RollbackItemsTest, AFailingRestoreKeepsItsItemForTheNextCall) {
  WriteFile("C:\\App\\a.dll", "old");
  auto* state = items.Add(std::make_unique<TFileState>(TFileBase::Programs, "a.dll"));
  items.Add(std::make_unique<TFileState>(TFileBase::Programs, "b.dll"));
  fs::rename(Host(state->BackupFileName()), Host("C:\\App\\aside"));
  EXPECT_NE(test::MessageOf([&] { items.Rollback(); }), "");
  EXPECT_EQ(items.Count(), 1);
  fs::rename(Host("C:\\App\\aside"), Host(state->BackupFileName()));
  items.Rollback();
  EXPECT_EQ(ReadFile("C:\\App\\a.dll"), "old");
}

// Two runs into one new folder at once: the one that fails takes away only what it made, and a folder
// only once it is empty; alone, it leaves nothing of the folder.
TEST_F(RollbackItemsTest, ARollbackLeavesAnotherRunsFilesInAFolderItMade) {
  TRollbackItems other{[this](TFileBase base) { return Target(base); }};
  items.Add(std::make_unique<TDirectoryState>("C:\\App"));
  items.Add(std::make_unique<TDirectoryState>("C:\\App\\Bin"));
  items.Add(std::make_unique<TFileState>(TFileBase::Programs, "Bin\\mine.dll", true));
  WriteFile("C:\\App\\Bin\\mine.dll", "mine");
  // A folder made without an item of its own, as a step that forces a file's folders does.
  WriteFile("C:\\App\\Empty\\Deeper\\.keep", "");
  fs::remove(Host("C:\\App\\Empty\\Deeper\\.keep"));
  // The other run finds the folders there; it puts in a file and replaces one of its own, backed up.
  other.Add(std::make_unique<TFileState>(TFileBase::Programs, "Bin\\theirs.dll", true));
  WriteFile("C:\\App\\Bin\\theirs.dll", "theirs");
  other.Add(std::make_unique<TFileState>(TFileBase::Programs, "theirs.ini", true));
  WriteFile("C:\\App\\theirs.ini", "first");
  auto* replaced = other.Add(std::make_unique<TFileState>(TFileBase::Programs, "theirs.ini"));
  WriteFile("C:\\App\\theirs.ini", "second");

  items.Rollback();
  EXPECT_FALSE(fs::exists(Host("C:\\App\\Bin\\mine.dll")));
  EXPECT_EQ(ReadFile("C:\\App\\Bin\\theirs.dll"), "theirs");
  EXPECT_EQ(ReadFile("C:\\App\\theirs.ini"), "second");
  EXPECT_EQ(ReadFile(replaced->BackupFileName()), "first");
  EXPECT_FALSE(fs::exists(Host("C:\\App\\Empty")));

  other.Rollback();
  EXPECT_FALSE(fs::exists(Host("C:\\App\\Bin\\theirs.dll")));
  EXPECT_FALSE(fs::exists(Host("C:\\App\\$backup$")));
  // The other run found the folders made: they stay, empty, as any folder a run did not make.
  EXPECT_TRUE(fs::is_empty(Host("C:\\App\\Bin")));

  TRollbackItems alone{[this](TFileBase base) { return Target(base); }};
  alone.Add(std::make_unique<TDirectoryState>("C:\\New"));
  WriteFile("C:\\New\\Made\\Below\\.keep", "");
  fs::remove(Host("C:\\New\\Made\\Below\\.keep"));
  alone.Rollback();
  EXPECT_FALSE(fs::exists(Host("C:\\New")));
}

// Two runs install the same files at once. The one that fails takes away the files it made, never one the
// other run put at their places since; where the other replaced a file, the other's stays and the backup
// it made out of date goes.
TEST_F(RollbackItemsTest, ARollbackDeletesOnlyTheFilesItsRunMade) {
  TRollbackItems other{[this](TFileBase base) { return Target(base); }};
  auto made = [this](TFileState* state, const char* file, const char* content) {
    WriteFile(file, content);
    win::FileIdentity identity;
    ASSERT_TRUE(win::GetFileIdentity(file, identity));
    state->Made(identity);
  };
  WriteFile("C:\\App\\old.txt", "before both");
  made(items.Add(std::make_unique<TFileState>(TFileBase::Programs, "a.txt", true)), "C:\\App\\a.txt", "mine");
  made(items.Add(std::make_unique<TFileState>(TFileBase::Programs, "old.txt")), "C:\\App\\old.txt", "mine");
  made(items.Add(std::make_unique<TFileState>(TFileBase::Programs, "only mine.txt", true)),
       "C:\\App\\only mine.txt", "mine");
  // This run fails to write one, which the other run makes meanwhile.
  items.Add(std::make_unique<TFileState>(TFileBase::Programs, "b.txt", true))->Made({});
  other.Add(std::make_unique<TFileState>(TFileBase::Programs, "b.txt", true));
  WriteFile("C:\\App\\b.txt", "theirs");
  // The other run installs the first two as well: it moves this run's aside and puts its own there.
  for (const char* name : {"a.txt", "old.txt"}) {
    other.Add(std::make_unique<TFileState>(TFileBase::Programs, name));
    WriteFile(std::string("C:\\App\\") + name, "theirs");
  }

  items.Rollback();
  EXPECT_EQ(ReadFile("C:\\App\\a.txt"), "theirs");
  EXPECT_EQ(ReadFile("C:\\App\\old.txt"), "theirs");
  EXPECT_EQ(ReadFile("C:\\App\\b.txt"), "theirs");
  EXPECT_FALSE(fs::exists(Host("C:\\App\\only mine.txt")));
  other.Clean();
  EXPECT_FALSE(fs::exists(Host("C:\\App\\$backup$"))) << "the out-of-date backup stayed";
  EXPECT_EQ(ReadFile("C:\\App\\a.txt"), "theirs");
}

// What a killed run leaves: files moved aside (one twice), a delta and a half-copied file.
TEST_F(RollbackItemsTest, ARunsLeftoversAreRestoredOrDiscardedByALaterRun) {
  for (const bool restore : {true, false}) {
    WriteFile("C:\\App\\Bin\\core.dll", "old core");
    WriteFile("C:\\App\\gone.txt", "old gone");
    TRollbackItems run{[this](TFileBase base) { return Target(base); }};
    run.Add(std::make_unique<TFileState>(TFileBase::Programs, "Bin\\core.dll"));
    WriteFile("C:\\App\\Bin\\core.dll", "new core");
    run.Add(std::make_unique<TFileState>(TFileBase::Programs, "Bin\\core.dll"));
    WriteFile("C:\\App\\Bin\\core.dll", "newer core");
    run.Add(std::make_unique<TFileState>(TFileBase::Programs, "gone.txt"));
    WriteFile("C:\\App\\Bin\\util.dll.$patch$", "delta");
    WriteFile("C:\\App\\Setup.exe.5f3a9c0e71d2b846.~new", "half");
    ASSERT_TRUE(HasLeftBackups("C:\\App"));

    if (restore) RestoreLeftBackups("C:\\App", quenor::test::MadeByTheRun(Root() / "runs" / "run.journal", {"C:\\App\\Bin\\core.dll"}));
    else DiscardLeftBackups("C:\\App");
    EXPECT_EQ(ReadFile("C:\\App\\Bin\\core.dll"), restore ? "old core" : "newer core");
    EXPECT_EQ(fs::exists(Host("C:\\App\\gone.txt")), restore);
    EXPECT_FALSE(HasLeftBackups("C:\\App"));
    EXPECT_FALSE(fs::exists(Host("C:\\App\\Bin\\util.dll.$patch$")));
    EXPECT_FALSE(fs::exists(Host("C:\\App\\Setup.exe.5f3a9c0e71d2b846.~new")));
    fs::remove_all(Host("C:\\App"));
  }
}

}  // namespace
}  // namespace quenor::engine
