// The journal of a run and the undoing of a killed run by it: only what the run made, and still has the
// identity it made it with, goes; whatever else stands at its names or in its folders stays.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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
#include "runtime/diagnostics/Logger.h"
#include "tests/support/MachineRootTest.h"

namespace quenor::engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using ::testing::Contains;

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
  // A journal another program wrote: the file at the path, of any spelling, with its identity.
  void Claims(const std::string& path) {
    win::FileIdentity found;
    ASSERT_TRUE(win::GetFileIdentity(path, found)) << path;
    journal_->MadeFile(path, found);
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

  std::vector<std::string> LoggedDuring(const std::function<void()>& act) {
    std::vector<std::string> lines;
    rt::SetLogCallback([&](std::string_view line) { lines.emplace_back(line); });
    act();
    rt::SetLogCallback({});
    return lines;
  }
  static fs::path Place() { return TRunJournal::PlaceOf(kID); }
  // A host folder beside the machine root.
  fs::path Theirs() const { return beyond_ / "runs"; }
  // A fresh machine where another program then put something in the place of the run's journal.
  void PoseAtPlace(const std::function<void()>& pose) {
    TearDown();
    SetUp();
    journal_.reset();
    fs::remove(Place());
    pose();
  }
  // The journals' folder replaced by a link to a host folder that holds a file of the journal's name.
  static void LinkJournalsFolderTo(const fs::path& folder, const std::string& content) {
    fs::create_directories(folder);
    std::ofstream(folder / Place().filename()) << content;
    fs::remove_all(Place().parent_path());
    fs::create_directory_symlink(folder, Place().parent_path());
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
      {"a user's new file at the inode of a file the run had named but not closed, where the file system keeps "
       "no birth time",
       [this] {
         WriteFile("C:\\Docs\\Readme.txt", "mine");
         win::FileIdentity reused;
         ASSERT_TRUE(win::GetFileIdentity("C:\\Docs\\Readme.txt", reused));
         AppendToJournal("whole\t" + std::to_string(reused.device) + "\t" + std::to_string(reused.inode) +
                         "\t0\t5\t1000000000\tC:\\Docs\\Readme.txt\n");
       },
       {},
       {"C:\\Docs\\Readme.txt"}},
      {"a file the run had named but not closed, rewritten by its user in place",
       [this] {
         RunMakes("C:\\App\\a.txt", "run's", false);
         std::ofstream(Host("C:\\App\\a.txt"), std::ios::binary | std::ios::app) << " and mine";
       },
       {},
       {"C:\\App\\a.txt"}},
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

    ReadBack().Undo({{"C:\\App", ""}, {"C:\\Docs", ""}});
    for (const auto& path : c.gone) EXPECT_FALSE(fs::exists(fs::symlink_status(Host(path)))) << path;
    EXPECT_EQ(Snapshot(kept), before);
  }
}

// A journal is a file any program of the user's can write: a name outside the record's folders, or one
// that climbs or links out of them, stays whatever identity the journal gives it, and the log says why.
TEST_F(RunJournalTest, UndoActsOnlyOnNamesInsideTheRecordsFolders) {
  const std::string host = (beyond_ / "victim.txt").string();
  const std::string victim = "C:\\Outside\\victim.txt";
  const struct {
    const char* name;
    std::function<void()> pose;
    std::string kept;
    std::string logged;
  } cases[] = {
      {"a host path",
       [&] {
         std::ofstream(host) << "victim";
         Claims(host);
       },
       host, "Leaving " + host + " alone: it lies outside the folders the recovery may touch"},
      {"a path of the machine outside the folders", [&] { Claims(victim); }, Host(victim).string(),
       "Leaving C:\\Outside\\victim.txt alone: it lies outside the folders the recovery may touch"},
      {"a name that climbs out", [&] { Claims("C:\\App\\..\\Outside\\victim.txt"); }, Host(victim).string(),
       "Leaving C:\\App\\..\\Outside\\victim.txt alone: its name leads out of its folder"},
      {"a name that climbs out by the other separator", [&] { Claims("C:\\App/Bin/../../Outside/victim.txt"); },
       Host(victim).string(), "Leaving C:\\App/Bin/../../Outside/victim.txt alone: its name leads out of its folder"},
      {"a name through a link in the folder to elsewhere in the machine",
       [&] {
         ASSERT_TRUE(win::CreateSymbolicLink("C:\\App\\Linked", "C:\\Outside", true));
         Claims("C:\\App\\Linked\\victim.txt");
       },
       Host(victim).string(), "Not entering C:\\App\\Linked: it leads out of C:\\App"},
      {"a name below a link in the folder",
       [&] {
         WriteFile("C:\\Outside\\Deeper\\victim.txt", "victim");
         ASSERT_TRUE(win::CreateSymbolicLink("C:\\App\\Sub", "C:\\Outside", true));
         Claims("C:\\App\\Sub\\Deeper\\victim.txt");
       },
       Host("C:\\Outside\\Deeper\\victim.txt").string(),
       "Not entering C:\\App\\Sub\\Deeper: the link C:\\App\\Sub leads out of C:\\App"},
      {"a folder of the machine outside the folders",
       [&] {
         fs::create_directories(Host("C:\\Outside\\Empty"));
         journal_->WillMakeFolder("C:\\Outside\\Empty");
       },
       Host("C:\\Outside\\Empty").string(),
       "Leaving C:\\Outside\\Empty alone: it lies outside the folders the recovery may touch"},
      {"a host folder",
       [&] {
         fs::create_directories(beyond_ / "Empty");
         journal_->WillMakeFolder((beyond_ / "Empty").string());
       },
       (beyond_ / "Empty").string(),
       "Leaving " + (beyond_ / "Empty").string() + " alone: it lies outside the folders the recovery may touch"},
  };
  // All posed in one journal, among the run's own file, which goes.
  WriteFile(victim, "victim");
  RunMakes("C:\\App\\a.txt");
  std::vector<fs::path> kept;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.pose();
    kept.push_back(c.kept);
  }
  const auto before = Snapshot(kept);
  const auto logged = LoggedDuring([&] { ReadBack().Undo({{"C:\\App", ""}}); });
  EXPECT_FALSE(fs::exists(Host("C:\\App\\a.txt")));
  EXPECT_EQ(Snapshot(kept), before);
  for (const auto& c : cases) EXPECT_THAT(logged, Contains(c.logged)) << c.name;
}

// The journal is input like any file found on disk: a name planted in it shows only as what it is, on its
// own line, never as a forged line of the log nor turned round by a right-to-left override.
TEST_F(RunJournalTest, ANamePlantedInTheJournalForgesNoLogLine) {
  const std::string separated = "C:\\App\\line\xe2\x80\xa8" "sep";
  RunMakesFolder(separated);
  AppendToJournal("file\tC:\\Outside\\a%0D%0AERROR: forged\n");
  AppendToJournal("folder\tC:\\Outside\\b%0AERROR: forged\n");
  AppendToJournal("file\tC:\\Outside\\evil\xe2\x80\xaetxt.exe\n");
  const auto logged = LoggedDuring([&] { ReadBack().Undo({{"C:\\App", ""}}); });
  const std::string outside = " alone: it lies outside the folders the recovery may touch";
  for (const std::string& line :
       {"Leaving C:\\Outside\\a\\x0D\\x0AERROR: forged" + outside, "Leaving C:\\Outside\\b\\x0AERROR: forged" + outside,
        "Leaving C:\\Outside\\evil\\xE2\\x80\\xAEtxt.exe" + outside,
        std::string("Deleting directory C:\\App\\line\\xE2\\x80\\xA8sep")})
    EXPECT_THAT(logged, Contains(line));
  for (const std::string& line : logged) {
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    EXPECT_EQ(line.find("\xe2\x80"), std::string::npos) << line;
  }
  EXPECT_FALSE(fs::exists(Host(separated)));
}

// The folders the build's first run made on the way to the record's folder go once empty, up to where it
// began; a special folder, a link or a file at a folder's name and a folder that holds anything stay, and
// the log says which of these each is.
TEST_F(RunJournalTest, UndoTakesTheFoldersTheRunMadeOnTheWayAndSaysWhyOneStays) {
  const std::string base = "C:\\Base", product = "C:\\Base\\Product", sub = "C:\\Base\\Product\\Sub";
  const std::string outside = "Leaving C:\\Base alone: it lies outside the folders the recovery may touch";
  const struct {
    const char* name;
    std::string folder, madeBelow;
    std::function<void()> pose;
    std::vector<std::string> gone, kept;
    std::string logged;
  } cases[] = {
      {"made from the drive down", product, "C:\\", [] {}, {sub, product, base}, {}, "Deleting directory C:\\Base"},
      {"made below a folder that stood", product, base, [] {}, {sub, product}, {base}, outside},
      {"a record that does not say where its run began", product, "", [] {}, {sub, product}, {base}, outside},
      {"a special folder on the way", "C:\\Program Files\\Product", "C:",
       [this] {
         RunMakesFolder("C:\\Program Files");
         RunMakesFolder("C:\\Program Files\\Product");
       },
       {"C:\\Program Files\\Product"}, {"C:\\Program Files"},
       "Leaving folder C:\\Program Files in place: it is a special folder"},
      {"a folder of the run's replaced by a link", product, "C:",
       [&] {
         fs::remove(Host(sub));
         WriteFile("C:\\Outside\\victim.txt", "victim");
         ASSERT_TRUE(win::CreateSymbolicLink(sub, "C:\\Outside", true));
       },
       {}, {sub, product, base}, "Leaving C:\\Base\\Product\\Sub in place: it is a link, not the folder the run made"},
      {"a file at a folder's name", product, "C:",
       [&] {
         fs::remove(Host(sub));
         WriteFile(sub, "mine");
       },
       {}, {sub, product, base}, "Leaving C:\\Base\\Product\\Sub in place: it is a file, not the folder the run made"},
      {"a folder that holds a user's file", product, "C:", [&] { WriteFile(sub + "\\notes.txt", "mine"); }, {},
       {sub, product, base}, "Leaving folder C:\\Base\\Product\\Sub in place: it holds files changed or not made by this run"},
      {"a folder that holds a file of the run's that the user changed", product, "C:",
       [&] {
         RunMakes(sub + "\\a.dll");
         WriteFile(sub + "\\a.dll", "the user's edit");
       },
       {}, {sub, product, base},
       "Leaving folder C:\\Base\\Product\\Sub in place: it holds files changed or not made by this run"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    for (const std::string& folder : {base, product, sub}) RunMakesFolder(folder);
    c.pose();
    std::vector<fs::path> kept;
    for (const auto& path : c.kept) kept.push_back(Host(path));
    const auto before = Snapshot(kept);

    const auto logged = LoggedDuring([&] { ReadBack().Undo({{c.folder, c.madeBelow}}); });
    for (const auto& path : c.gone) EXPECT_FALSE(fs::exists(fs::symlink_status(Host(path)))) << path;
    EXPECT_EQ(Snapshot(kept), before);
    EXPECT_THAT(logged, Contains(c.logged));
  }
}

// What stands at the journal's place is read only when it is a file of the user's own, not through a
// link, within a journal's size: anything else is refused at once, logged, and read back as a damaged
// journal that names nothing. Its place is cleared only in the machine's own folder.
TEST_F(RunJournalTest, AJournalIsReadOnlyFromAFileOfItsOwnAndNeverWaits) {
  const std::string named = "file\tC:\\App\\a.txt\n";
  const struct {
    const char* name;
    std::function<void()> pose;
    std::string reason;
  } cases[] = {
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(Place().c_str(), 0600), 0); }, "it is not a file"},
      {"a link to a device", [&] { fs::create_symlink("/dev/zero", Place()); }, "it is a link"},
      {"a link to a journal",
       [&] {
         std::ofstream(beyond_ / "other.journal") << named;
         fs::create_symlink(beyond_ / "other.journal", Place());
       },
       "it is a link"},
      {"a folder",
       [&] {
         fs::create_directories(Place() / "inner");
         std::ofstream(Place() / "inner" / "x") << named;
       },
       "it is not a file"},
      {"a file larger than a journal can be",
       [&] {
         std::ofstream(Place()) << named;
         fs::resize_file(Place(), std::uintmax_t{1} << 30);
       },
       "it is larger than a run's journal can be"},
      {"its folder a link to a host folder that holds a journal", [&] { LinkJournalsFolderTo(Theirs(), named); },
       "its folder is a link or a file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PoseAtPlace(c.pose);
    const fs::path place = Place();
    std::optional<TJournaledRun> run;
    const auto logged = LoggedDuring([&] { run = TJournaledRun::Read(place); });
    ASSERT_TRUE(run);
    EXPECT_TRUE(run->Damaged());
    EXPECT_TRUE(run->FilesNamed().empty());
    EXPECT_THAT(logged, Contains("Not reading the journal of the run " + place.filename().string() + ": " + c.reason));
  }
  // Only through the machine's own folder is the place cleared.
  TRunJournal::Remove(Place());
  std::ifstream in(Theirs() / Place().filename());
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), named);

  fs::remove(Place().parent_path());
  EXPECT_FALSE(TJournaledRun::Read(Place()));
}

// A run's journal is a new file of its own in a folder of the machine's own: a link in the folder's place
// is replaced, never followed (the host folder it led to keeps its mode and its files), and whatever
// stood at the journal's place goes as what it is, never opened: a hard link's other name keeps its
// content, a pipe does not hold the run, a folder goes whole.
TEST_F(RunJournalTest, AJournalStartsAsANewFileInAFolderOfTheMachinesOwn) {
  const struct {
    const char* name;
    std::function<void()> pose;
  } cases[] = {
      {"its folder a link to a host folder",
       [&] {
         LinkJournalsFolderTo(Theirs(), "theirs");
         fs::permissions(Theirs(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
       }},
      {"a hard link to a host file",
       [&] {
         std::ofstream(beyond_ / "victim.txt") << "victim";
         fs::create_hard_link(beyond_ / "victim.txt", Place());
       }},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(Place().c_str(), 0600), 0); }},
      {"a folder that holds files",
       [&] {
         fs::create_directories(Place() / "inner");
         std::ofstream(Place() / "inner" / "x") << "x";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PoseAtPlace(c.pose);
    const fs::path place = Place(), theirs = Theirs();
    const auto hostFiles = Snapshot({theirs / place.filename(), beyond_ / "victim.txt"});
    const auto hostMode = fs::exists(theirs) ? fs::status(theirs).permissions() : fs::perms::none;

    journal_.emplace(place);
    RunMakes("C:\\App\\a.txt");
    EXPECT_EQ(ReadBack().FilesNamed(), std::vector<std::string>{"C:\\App\\a.txt"});
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(place.parent_path())));
    EXPECT_EQ(fs::status(place.parent_path()).permissions(), fs::perms::owner_all);
    EXPECT_EQ(Snapshot({theirs / place.filename(), beyond_ / "victim.txt"}), hostFiles);
    EXPECT_EQ(fs::exists(theirs) ? fs::status(theirs).permissions() : fs::perms::none, hostMode);
  }
}

// The journal is proved its place's own as it is made and then held, in a folder no other user reaches:
// a name the user's own program gives it since is not looked for again at each line. The run's lines stay
// in the file it holds: a second name shows them too, and at its place the journal reads back whole; moved
// away, nothing stands at its place, and nothing is undone on its word.
TEST_F(RunJournalTest, AJournalGivenAnotherNameSinceKeepsItsLinesInTheFileHeld) {
  const struct {
    const char* name;
    void (*give)(const fs::path& place, const fs::path& other);
    bool atPlace;
  } cases[] = {
      {"a hard link out of the machine", [](const fs::path& place, const fs::path& other) { fs::create_hard_link(place, other); }, true},
      {"moved out of the machine", [](const fs::path& place, const fs::path& other) { fs::rename(place, other); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PoseAtPlace([] {});
    journal_.emplace(Place());
    RunMakes("C:\\App\\a.txt");
    const fs::path other = beyond_ / "copy.journal";
    c.give(Place(), other);

    RunMakes("C:\\App\\b.txt");
    const std::vector<std::string> both = {"C:\\App\\a.txt", "C:\\App\\b.txt"};
    EXPECT_EQ(TJournaledRun::Parse(ReadHost(other)).FilesNamed(), both);
    const auto atPlace = TJournaledRun::Read(Place());
    EXPECT_EQ(atPlace.has_value(), c.atPlace);
    if (atPlace) {
      EXPECT_EQ(atPlace->FilesNamed(), both);
    }
    fs::remove(other);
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

  // A whole line short of a field, or with garbage in one, names no identity either.
  EXPECT_FALSE(TJournaledRun::Parse("whole\t" + identity + "\t0\t5\tC:\\App\\a.txt\n").MadeFile("C:\\App\\a.txt"));
  EXPECT_FALSE(TJournaledRun::Parse("whole\t" + identity + "\t0\tx\t1\tC:\\App\\a.txt\n").MadeFile("C:\\App\\a.txt"));

  // What the writer wrote reads back, names with separators included.
  const std::string odd = "C:\\App\\100% sure\r.txt";
  RunMakes(odd);
  EXPECT_TRUE(ReadBack().MadeFile(odd));
}

// A run killed before its first line leaves an empty journal that no record may name: the next run takes
// it once no live run holds it, and nothing else in the journals' folder.
TEST_F(RunJournalTest, AnEmptyJournalGoesOnceItsRunIsGone) {
  const fs::path folder = Place().parent_path();
  const fs::path abandoned = TRunJournal::PlaceOf("{00000000-0000-4000-8000-000000000001}");
  const fs::path written = TRunJournal::PlaceOf("{00000000-0000-4000-8000-000000000002}");
  const fs::path linked = TRunJournal::PlaceOf("{00000000-0000-4000-8000-000000000003}");
  const fs::path inFolder = TRunJournal::PlaceOf("{00000000-0000-4000-8000-000000000004}");
  // Runs killed before their first line, and after their first line.
  { TRunJournal run(abandoned); }
  {
    TRunJournal run(written);
    run.WillMakeFolder("C:\\App");
  }
  std::ofstream(beyond_ / "empty.txt").flush();
  fs::create_symlink(beyond_ / "empty.txt", linked);
  fs::create_directories(inFolder);
  std::ofstream(folder / "notes.journal").flush();

  // The run of Place() still lives: its empty journal is held.
  EXPECT_EQ(TRunJournal::RemoveAbandonedEmpty(), std::vector<fs::path>{abandoned});
  for (const fs::path& kept : {Place(), written, linked, inFolder, folder / "notes.journal", beyond_ / "empty.txt"})
    EXPECT_TRUE(fs::exists(fs::symlink_status(kept))) << kept;
  journal_.reset();
  EXPECT_EQ(TRunJournal::RemoveAbandonedEmpty(), std::vector<fs::path>{Place()});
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
