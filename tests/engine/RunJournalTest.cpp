// The journal of a run and the undoing of a killed run by it: only what the run made, and still has the
// identity it made it with, goes; whatever else stands at its names or in its folders stays.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/installation/RollbackItems.h"
#include "engine/installation/RunJournal.h"
#include "platform/core/files/Files.h"
#include "tests/support/MachineRootTest.h"

namespace quenor::engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class RunJournalTest : public quenor::test::MachineRootTest {
 protected:
  void SetUp() override {
    MachineRootTest::SetUp();
    beyond_ = Root().string() + "-beyond";
    fs::remove_all(beyond_);
    fs::create_directories(beyond_);
    journal_.emplace(TRunJournal::PlaceOf(kID));
  }
  void TearDown() override {
    journal_.reset();
    fs::remove_all(beyond_);
    MachineRootTest::TearDown();
  }
  // The run makes the file, journaled as the installation does; Finished: the run was done with it.
  void RunMakes(const std::string& path, const std::string& content = "run's", bool Finished = true) {
    WriteFile(path, content);
    win::FileIdentity made;
    ASSERT_TRUE(win::GetFileIdentity(path, made));
    journal_->MadeFile(path, made);
    if (Finished) journal_->FinishedFile(path, made);
  }
  // Lines as another writer left them.
  static void AppendToJournal(const std::string& Text) {
    std::ofstream(TRunJournal::PlaceOf(kID), std::ios::binary | std::ios::app) << Text;
  }
  void RunMakesFolder(const std::string& path) {
    journal_->WillMakeFolder(path);
    fs::create_directories(Host(path));
  }
  static std::string ReadHost(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  TJournaledRun ReadBack() const {
    auto run = TJournaledRun::Read(TRunJournal::PlaceOf(kID));
    EXPECT_TRUE(run);
    return run ? *run : TJournaledRun{};
  }
  // Each path's content, a link's target or its kind.
  std::map<std::string, std::string> Snapshot(const std::vector<fs::path>& paths) const {
    std::map<std::string, std::string> found;
    for (const fs::path& path : paths) {
      const auto status = fs::symlink_status(path);
      std::string& seen = found[path.string()];
      if (fs::is_symlink(status)) seen = "-> " + fs::read_symlink(path).string();
      else if (fs::is_directory(status)) seen = "folder";
      else if (!fs::exists(status)) seen = "missing";
      else seen = ReadHost(path);
    }
    return found;
  }

  static constexpr const char* kID = "{6B1C2D3E-4F50-4A6B-8C7D-9E0F1A2B3C4D}";
  fs::path beyond_;
  std::optional<TRunJournal> journal_;
};

TEST_F(RunJournalTest, UndoTakesOnlyWhatTheRunMadeAndStillHasItsIdentity) {
  const struct {
    const char* name;
    std::function<void()> pose;
    std::vector<std::string> gone;
    std::vector<std::string> kept;
  } cases[] = {
      {"the run's files and folders, one file read-only",
       [this] {
         RunMakesFolder("C:\\App");
         RunMakesFolder("C:\\App\\Bin");
         RunMakes("C:\\App\\a.txt");
         RunMakes("C:\\App\\Bin\\b.dll", "run's", false);
         // Made read-only by the run, as a copy of a read-only file is.
         ASSERT_TRUE(win::SetFileAttributes("C:\\App\\Bin\\b.dll", win::FILE_ATTRIBUTE_READONLY));
         win::FileIdentity made;
         ASSERT_TRUE(win::GetFileIdentity("C:\\App\\Bin\\b.dll", made));
         journal_->FinishedFile("C:\\App\\Bin\\b.dll", made);
       },
       {"C:\\App\\a.txt", "C:\\App\\Bin\\b.dll", "C:\\App\\Bin", "C:\\App"},
       {}},
      {"a user's file put at a name the run made, after the run's went",
       [this] {
         RunMakes("C:\\Docs\\Readme.txt");
         fs::remove(Host("C:\\Docs\\Readme.txt"));
         WriteFile("C:\\Docs\\Readme.txt", "mine");
         ASSERT_TRUE(win::SetFileAttributes("C:\\Docs\\Readme.txt", win::FILE_ATTRIBUTE_READONLY));
       },
       {},
       {"C:\\Docs\\Readme.txt"}},
      {"a name an earlier build's run was about to make when it stopped, a user's file there now",
       [this] {
         AppendToJournal("file\tC:\\Docs\\Examples\\Readme.txt\n");
         WriteFile("C:\\Docs\\Examples\\Readme.txt", "mine");
       },
       {},
       {"C:\\Docs\\Examples\\Readme.txt"}},
      {"a folder the run made that holds a user's file, and one it did not make",
       [this] {
         RunMakesFolder("C:\\App");
         RunMakes("C:\\App\\a.txt");
         WriteFile("C:\\App\\notes.txt", "mine");
         fs::create_directories(Host("C:\\Empty"));
       },
       {"C:\\App\\a.txt"},
       {"C:\\App\\notes.txt", "C:\\App", "C:\\Empty"}},
      {"the run's file, edited in place by its user since the run was done with it",
       [this] {
         RunMakes("C:\\App\\a.txt");
         std::ofstream(Host("C:\\App\\a.txt"), std::ios::binary | std::ios::app) << " and mine";
       },
       {},
       {"C:\\App\\a.txt"}},
      {"the run's file, rewritten to the same size with a later time",
       [this] {
         RunMakes("C:\\App\\a.txt");
         std::ofstream(Host("C:\\App\\a.txt"), std::ios::binary | std::ios::in) << "my_";
         const fs::path host = Host("C:\\App\\a.txt");
         fs::last_write_time(host, fs::last_write_time(host) + std::chrono::seconds(1));
       },
       {},
       {"C:\\App\\a.txt"}},
      {"a user's new file at the inode the run's file had, where the file system keeps no birth time",
       [this] {
         WriteFile("C:\\Docs\\Readme.txt", "mine");
         win::FileIdentity reused;
         ASSERT_TRUE(win::GetFileIdentity("C:\\Docs\\Readme.txt", reused));
         const std::string identity = std::to_string(reused.device) + "\t" + std::to_string(reused.inode);
         AppendToJournal("made\t" + identity + "\t0\tC:\\Docs\\Readme.txt\n" + "done\t" + identity +
                         "\t5\t1000000000\t1000000000\tC:\\Docs\\Readme.txt\n");
       },
       {},
       {"C:\\Docs\\Readme.txt"}},
      {"files the run was still making when it stopped, and those of an earlier build's journal",
       [this] {
         RunMakes("C:\\App\\a.txt", "run's", false);
         WriteFile("C:\\App\\b.txt", "run's");
         win::FileIdentity made;
         ASSERT_TRUE(win::GetFileIdentity("C:\\App\\b.txt", made));
         AppendToJournal("file\tC:\\App\\b.txt\nmade\t" + std::to_string(made.device) + "\t" +
                         std::to_string(made.inode) + "\t0\tC:\\App\\b.txt\n");
       },
       {"C:\\App\\a.txt", "C:\\App\\b.txt"},
       {}},
      {"the run's file that shared its data with another name, which went since",
       [this] {
         WriteFile("C:\\App\\Uninstall.exe", "run's");
         fs::create_hard_link(Host("C:\\App\\Uninstall.exe"), Host("C:\\Payload.exe"));
         win::FileIdentity made;
         ASSERT_TRUE(win::GetFileIdentity("C:\\App\\Uninstall.exe", made));
         journal_->MadeFile("C:\\App\\Uninstall.exe", made);
         journal_->FinishedFile("C:\\App\\Uninstall.exe", made);
         fs::remove(Host("C:\\Payload.exe"));
       },
       {"C:\\App\\Uninstall.exe"},
       {}},
      {"the run's file in place of a link the user put there",
       [this] {
         RunMakes("C:\\App\\a.txt");
         fs::remove(Host("C:\\App\\a.txt"));
         WriteFile("C:\\Outside\\victim.txt", "victim");
         fs::create_symlink(Host("C:\\Outside\\victim.txt"), Host("C:\\App\\a.txt"));
       },
       {},
       {"C:\\App\\a.txt", "C:\\Outside\\victim.txt"}},
      {"a folder the run made, replaced by a link out of the machine root that holds the run's own file",
       [this] {
         RunMakesFolder("C:\\App");
         RunMakes("C:\\App\\a.txt");
         fs::rename(Host("C:\\App\\a.txt"), beyond_ / "a.txt");
         fs::remove(Host("C:\\App"));
         fs::create_directory_symlink(beyond_, Host("C:\\App"));
       },
       {},
       {"C:\\App", "C:\\App\\a.txt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.pose();
    std::vector<fs::path> kept;
    for (const auto& path : c.kept) kept.push_back(Host(path));
    const auto before = Snapshot(kept);

    ReadBack().Undo();
    for (const auto& path : c.gone) EXPECT_FALSE(fs::exists(fs::symlink_status(Host(path)))) << path;
    EXPECT_EQ(Snapshot(kept), before);
  }
}

// A kill or a power cut ends the journal anywhere: a line not ended is not read, a line of garbage is
// skipped, and names with the journal's own separators read back as written.
TEST_F(RunJournalTest, ATornOrDamagedJournalIsReadSafely) {
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> named;
    std::vector<std::string> folders;
  } cases[] = {
      {"a made line cut short", "folder\tC:\\App\nfile\tC:\\App\\a.txt\nmade\t2049\t13\t0", {"C:\\App\\a.txt"}, {"C:\\App"}},
      {"a done line alone, and one of garbage", "done\t1\t2\t3\t4\t5\tC:\\a\ndone\t1\tx\t3\t4\t5\tC:\\b\n", {"C:\\a"}, {}},
      {"a file line cut short", "folder\tC:\\App\nfile\tC:\\App\\b", {}, {"C:\\App"}},
      {"garbage and zeros", "made\tx\t1\tC:\\x\n\0\0\0\nfile\n\tC:\\y\nfile\tC:\\z\n"s, {"C:\\z"}, {}},
      {"names with escapes", "file\tC:\\100%25 a%0Ab\tc\n", {"C:\\100% a\nb\tc"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TJournaledRun run = TJournaledRun::Parse(c.text);
    EXPECT_EQ(run.FilesNamed(), c.named);
    EXPECT_EQ(run.FoldersMade(), c.folders);
  }
  // A made line cut before its end names no identity: the file at the name stays.
  WriteFile("C:\\App\\a.txt", "run's");
  win::FileIdentity made;
  ASSERT_TRUE(win::GetFileIdentity("C:\\App\\a.txt", made));
  const std::string line =
      "made\t" + std::to_string(made.device) + "\t" + std::to_string(made.inode) + "\t0\tC:\\App\\a.txt";
  EXPECT_FALSE(TJournaledRun::Parse(line).MadeFile("C:\\App\\a.txt"));
  EXPECT_TRUE(TJournaledRun::Parse(line + "\n").MadeFile("C:\\App\\a.txt"));
  // So does a done line cut short: the file is judged as one the run was still making.
  const std::string identity = std::to_string(made.device) + "\t" + std::to_string(made.inode);
  EXPECT_TRUE(TJournaledRun::Parse(line + "\ndone\t" + identity + "\t99\t1\t1\tC:\\App\\a.txt").MadeFile("C:\\App\\a.txt"));
  EXPECT_FALSE(TJournaledRun::Parse(line + "\ndone\t" + identity + "\t99\t1\t1\tC:\\App\\a.txt\n").MadeFile("C:\\App\\a.txt"));

  // What the writer wrote reads back, names with separators included.
  const std::string odd = "C:\\App\\100% sure\r.txt";
  RunMakes(odd);
  EXPECT_TRUE(ReadBack().MadeFile(odd));
}

TEST_F(RunJournalTest, OnlyABracedGuidNamesAJournal) {
  EXPECT_EQ(TRunJournal::PlaceOf(kID).filename(), std::string(kID) + ".journal");
  for (const char* id : {"", "..", "..\\..\\x", "{6B1C2D3E-4F50-4A6B-8C7D-9E0F1A2B3C4D}/..", "{6B1C2D3E-4F50-4A6B-8C7D}"})
    EXPECT_TRUE(TRunJournal::PlaceOf(id).empty()) << id;
}

// A backed-up file's place holding a file the run did not make: that file stays and the backup goes;
// the run's own file gives way to the backup.
TEST_F(RunJournalTest, ABackupIsPutBackOnlyInPlaceOfTheRunsOwnFile) {
  RunMakes("C:\\App\\run.txt", "new");
  WriteFile("C:\\App\\$backup$\\run.txt.0", "old");
  WriteFile("C:\\App\\user.txt", "mine");
  WriteFile("C:\\App\\$backup$\\user.txt.0", "old");
  RestoreLeftBackups("C:\\App", ReadBack());
  EXPECT_EQ(ReadFile("C:\\App\\run.txt"), "old");
  EXPECT_EQ(ReadFile("C:\\App\\user.txt"), "mine");
  EXPECT_FALSE(HasLeftBackups("C:\\App"));
}

}  // namespace
}  // namespace quenor::engine
