// What a killed run left, with links and names planted among it by someone who can write into the
// product's folders: recovering it touches nothing outside the base folder, in the machine or beyond it.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/installation/RollbackItems.h"
#include "tests/engine/JournaledRunSupport.h"
#include "platform/core/files/UniqueFd.h"
#include "runtime/diagnostics/Logger.h"
#include "tests/support/MachineRootTest.h"

namespace quenor::engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBase = "C:\\App";

class LeftBackupsTest : public quenor::test::MachineRootTest {
 protected:
  void SetUp() override {
    MachineRootTest::SetUp();
    beyond_ = Root().string() + "-beyond";
    fs::remove_all(beyond_);
    // The same sentinels in a folder of the machine and in a host folder outside the machine root: files
    // named as the product's, their backups and the leftovers a recovery deletes.
    for (const fs::path& folder : {Host("C:\\Outside"), beyond_})
      for (const char* name : {"victim.txt", "victim.txt.0", "x.~new", "x.1234.~new", "x.$patch$", "x.~copy",
                               "Sub/victim.txt.0", "Sub/y.~new"})
        Write(folder / name, "sentinel " + (folder / name).string());
    WriteFile("C:\\App\\keep.txt", "new keep");
  }
  void TearDown() override {
    fs::remove_all(beyond_);
    MachineRootTest::TearDown();
  }
  static void Write(const fs::path& file, const std::string& content) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
  }
  static void Link(const fs::path& link, const fs::path& target) {
    fs::create_directories(link.parent_path());
    fs::create_symlink(target, link);
  }
  // Every entry of both sentinel folders: a file's content, a link's target, a folder's mark.
  std::map<std::string, std::string> Sentinels() const {
    std::map<std::string, std::string> found;
    for (const fs::path& folder : {Host("C:\\Outside"), beyond_})
      for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::string& seen = found[entry.path().string()];
        if (entry.is_symlink()) seen = "-> " + fs::read_symlink(entry.path()).string();
        else if (entry.is_directory()) seen = "folder";
        else seen = ReadHost(entry.path());
      }
    return found;
  }
  static std::string ReadHost(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path beyond_;
};

TEST_F(LeftBackupsTest, PlantedLinksAndNamesLeaveEverythingOutsideTheBaseAsItWas) {
  const fs::path base = Host(kBase), backup = base / "$backup$";
  const struct {
    const char* name;
    // Whether a backup of the run's own lies beside the plant, to be restored all the same.
    bool ownBackup;
    std::function<void()> plant;
  } cases[] = {
      {"a backup whose name climbs out", true,
       [&] { Write(backup / "..\\..\\Outside\\victim.txt.0", "planted"); }},
      {"a backup whose name climbs into a sub-folder", true,
       [&] { Write(backup / "..\\..\\Outside\\Sub\\victim.txt.0", "planted"); }},
      {"$backup$ a link to a folder of the machine", false, [&] { Link(backup, Host("C:\\Outside")); }},
      {"$backup$ a link out of the machine root", false, [&] { Link(backup, beyond_); }},
      {"a folder link inside $backup$", true, [&] { Link(backup / "Sub", Host("C:\\Outside\\Sub")); }},
      {"a folder link inside $backup$ out of the machine root", true, [&] { Link(backup / "Sub", beyond_ / "Sub"); }},
      {"a backup that is a link to a file", true, [&] { Link(backup / "victim.txt.0", beyond_ / "victim.txt"); }},
      {"a backup restored through a folder link of the product", true,
       [&] {
         Link(base / "Linked", Host("C:\\Outside"));
         Write(backup / "Linked" / "victim.txt.0", "planted");
       }},
      {"a folder link among the product's folders", true, [&] { Link(base / "Linked", Host("C:\\Outside")); }},
      {"a folder link out of the machine root among the product's folders", true,
       [&] { Link(base / "Deep" / "Out", beyond_); }},
      {"leftover names that are links to files", true,
       [&] {
         Link(base / "z.0123456789abcdef.~new", beyond_ / "x.~new");
         Link(base / "z.$patch$", Host("C:\\Outside\\x.$patch$"));
       }},
      {"a leftover whose name climbs out", true, [&] { Write(base / "..\\Outside\\x.~copy", "planted"); }},
  };
  for (const bool restore : {true, false})
    for (const auto& [name, ownBackup, plant] : cases) {
      SCOPED_TRACE(std::string(restore ? "restored: " : "discarded: ") + name);
      const auto before = Sentinels();
      if (ownBackup) Write(backup / "keep.txt.0", "old keep");
      plant();
      ASSERT_TRUE(HasLeftBackups(kBase));

      if (restore) RestoreLeftBackups(kBase, quenor::test::MadeByTheRun(Root() / "runs" / "run.journal", {"C:\\App\\keep.txt"}));
      else DiscardLeftBackups(kBase);
      EXPECT_EQ(Sentinels(), before);
      EXPECT_EQ(ReadFile("C:\\App\\keep.txt"), restore && ownBackup ? "old keep" : "new keep");
      // Nothing of the plant stays to be acted on again by every later run.
      EXPECT_FALSE(HasLeftBackups(kBase));
      EXPECT_FALSE(fs::is_symlink(base / "z.0123456789abcdef.~new"));

      fs::remove_all(base);
      WriteFile("C:\\App\\keep.txt", "new keep");
    }
}

// The clean-up takes the temporaries of the system's writers that no live writer holds, and the run's
// deltas; a user's file that only looks like a temporary stays.
TEST_F(LeftBackupsTest, OnlyAbandonedTemporariesOfTheWritersOwnFormGo) {
  const fs::path base = Host(kBase);
  const struct {
    const char* name;
    bool goes;
  } cases[] = {
      {"bin/core.dll.0123456789abcdef.~new", true},
      {"bin/core.dll.$patch$", true},
      {"settings.ini.my notes.~new", false},
      {"settings.ini.~new", false},
      {"settings.ini.0123456789ABCDEF.~new", false},
      {"settings.ini.0123456789abcde.~new", false},
      {"bin/.0123456789abcdef.~new", false},
      {"notes.~copy", false},
      {"bin/live.dll.fedcba9876543210.~new", false},
  };
  for (const auto& c : cases) Write(base / c.name, "x");
  win::UniqueFd live(::open((base / "bin/live.dll.fedcba9876543210.~new").c_str(), O_RDONLY | O_CLOEXEC));
  ASSERT_EQ(::flock(live.Get(), LOCK_EX | LOCK_NB), 0);
  Write(base / "$backup$" / "keep.txt.0", "old keep");

  DiscardLeftBackups(kBase);
  for (const auto& c : cases) EXPECT_EQ(fs::exists(base / c.name), !c.goes) << c.name;
}

// A name planted among what a run left reaches the log as a name: a line break cannot start a forged line
// and a right-to-left override cannot turn the name around.
TEST_F(LeftBackupsTest, PlantedNamesAreLoggedEscaped) {
  const fs::path base = Host(kBase);
  const std::string planted = "evil\n\u202Etxt.exe";
  Write(base / "$backup$" / (planted + ".0"), "planted");
  Write(base / (planted + ".$patch$"), "planted");
  std::vector<std::string> logged;
  rt::SetLogCallback([&logged](std::string_view line) { logged.emplace_back(line); });
  RestoreLeftBackups(kBase, quenor::test::MadeByTheRun(Root() / "runs" / "run.journal", {}));
  rt::SetLogCallback({});

  const std::string shown = "C:\\App\\evil\\x0A\\xE2\\x80\\xAEtxt.exe";
  for (const std::string& line : {"Restoring " + shown, "Deleting leftover " + shown + ".$patch$"})
    EXPECT_THAT(logged, testing::Contains(line));
  for (const std::string& line : logged) EXPECT_EQ(line.find_first_of("\n\xE2"), std::string::npos) << line;
}

}  // namespace
}  // namespace quenor::engine
