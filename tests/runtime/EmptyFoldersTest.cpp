// Taking away folders and registry keys that were made for a product once nothing is left in them.
#include "runtime/files/EmptyFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/core/files/Files.h"
#include "platform/core/settings/TRegistry.h"
#include "runtime/host/RegistryUtils.h"
#include "tests/support/MachineRootTest.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// Gives the tests a look at the posed machine's files through their host paths.
class EmptyFoldersTest : public quenor::test::MachineRootTest {
 protected:
  // Asks about the name itself and does not follow a link, so a link counts as present even when
  // its target is gone. The two link cases need this, as they expect the link to be left in place.
  bool Exists(std::string_view path) { return fs::exists(fs::symlink_status(Host(path))); }
};

TEST_F(EmptyFoldersTest, EmptyFoldersGoUpToTheBaseAndAnythingInOneKeepsItAndItsParents) {
  struct TCase {
    const char* name;
    std::function<void()> pose;
    const char* folder;
    // The result expected of the call, which also covers a folder that was already gone: that case
    // expects true although there was nothing to take away.
    bool removed;
    std::vector<const char*> gone, kept;
  };
  const char* build = "C:\\ProgramData\\Maker\\Build {1}";
  const TCase cases[] = {
      {"empty", [] {}, build, true, {"C:\\ProgramData\\Maker"}, {"C:\\ProgramData"}},
      {"a user file in the build's folder",
       [&] { WriteFile(std::string(build) + "\\notes.txt", "mine"); },
       build, false, {}, {"C:\\ProgramData\\Maker\\Build {1}\\notes.txt"}},
      {"another build beside it",
       [&] { WriteFile("C:\\ProgramData\\Maker\\Build {2}\\a.txt", "b"); },
       build, true, {build}, {"C:\\ProgramData\\Maker\\Build {2}\\a.txt"}},
      {"the build's folder already gone", [&] { fs::remove(Host(build)); }, build, true,
       {"C:\\ProgramData\\Maker"}, {"C:\\ProgramData"}},
      {"the maker's folder is a link",
       [&] {
         // The plain folder has to go first, because a link cannot be made under a name that is
         // taken.
         fs::remove_all(Host("C:\\ProgramData\\Maker"));
         fs::create_directories(Host("C:\\Elsewhere\\Build {1}"));
         // A failed ASSERT returns from this lambda alone, so the rest of the case still runs and
         // reports its own failures.
         ASSERT_TRUE(win::CreateSymbolicLink("C:\\ProgramData\\Maker", "C:\\Elsewhere", true));
       },
       build, false, {}, {"C:\\ProgramData\\Maker", "C:\\Elsewhere\\Build {1}"}},
      {"the folder is a link",
       [&] {
         // This remove takes only an empty folder, which the build's folder still is at this
         // point.
         fs::remove(Host(build));
         fs::create_directories(Host("C:\\Elsewhere\\Empty"));
         ASSERT_TRUE(win::CreateSymbolicLink(build, "C:\\Elsewhere\\Empty", true));
       },
       build, false, {}, {build, "C:\\Elsewhere\\Empty"}},
      {"a name that climbs out", [] {}, "C:\\ProgramData\\Maker\\..\\..\\Windows\\Temp\\Empty", false, {},
       {"C:\\Windows\\Temp\\Empty", "C:\\ProgramData\\Maker"}},
      {"not below the base", [] {}, "C:\\Windows\\Temp\\Empty", false, {}, {"C:\\Windows\\Temp\\Empty"}},
      {"a protected folder", [] {}, "C:\\ProgramData", false, {}, {"C:\\ProgramData"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Ends and starts the fixture between cases. The calls stay paired: the first TearDown answers
    // the framework's SetUp, and the last SetUp is answered by the framework's TearDown.
    TearDown();
    SetUp();
    fs::create_directories(Host(build));
    fs::create_directories(Host("C:\\Windows\\Temp\\Empty"));
    // Comes after the standard folders are made, since some poses remove or replace them.
    c.pose();
    const std::string base = std::string(c.folder) == "C:\\ProgramData" ? "C:\\" : "C:\\ProgramData";
    EXPECT_EQ(RemoveFolderAndEmptyParents(c.folder, base), c.removed);
    for (const char* path : c.gone) EXPECT_FALSE(Exists(path)) << path;
    for (const char* path : c.kept) EXPECT_TRUE(Exists(path)) << path;
  }
}

TEST_F(EmptyFoldersTest, EmptyRegistryKeysGoUpToTheBaseAndAValueOrSubKeyKeepsOne) {
  // Making, looking and deleting all use this one view. Under SOFTWARE the 32-bit and 64-bit views
  // are separate, so a key made in one could be missed in the other.
  const win::REGSAM view = win::KEY_WOW64_64KEY;
  auto keyExists = [&](std::string_view key) {
    win::TRegistry registry(win::KEY_READ | view);
    registry.SetRootKey(win::HKEY_LOCAL_MACHINE);
    return registry.KeyExists(key);
  };
  // Creates the key with its parents. An empty value name leaves it without a value, which makes
  // it a candidate for deletion.
  auto pose = [&](std::string_view key, std::string_view value) {
    win::TRegistry registry(win::KEY_ALL_ACCESS | view);
    registry.SetRootKey(win::HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.OpenKey(key, true));
    if (!value.empty()) registry.WriteString(value, "1");
  };

  pose("SOFTWARE\\Maker\\Builds", "");
  pose("SOFTWARE\\Maker\\Other", "Setting");
  // The leading backslash is accepted although the base has none. Builds goes, while Maker stays
  // because Other is still below it.
  DeleteEmptyRegistryKeys(win::HKEY_LOCAL_MACHINE, "\\SOFTWARE\\Maker\\Builds", "SOFTWARE", view);
  EXPECT_FALSE(keyExists("SOFTWARE\\Maker\\Builds"));
  EXPECT_TRUE(keyExists("SOFTWARE\\Maker\\Other"));

  // Builds now has a sub-key, so it stays even when it is the key asked for.
  pose("SOFTWARE\\Maker\\Builds\\Build {1}", "");
  DeleteEmptyRegistryKeys(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Maker\\Builds", "SOFTWARE", view);
  EXPECT_TRUE(keyExists("SOFTWARE\\Maker\\Builds\\Build {1}"));

  // A key already gone counts as deleted; the base stays however empty.
  pose("SOFTWARE\\Lone", "");
  // Gone was never made, so the walk moves up to Lone at once and stops there, as Lone is the
  // base. With SOFTWARE as the base, the next call takes Lone away too.
  DeleteEmptyRegistryKeys(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Lone\\Gone", "SOFTWARE\\Lone", view);
  EXPECT_TRUE(keyExists("SOFTWARE\\Lone"));
  DeleteEmptyRegistryKeys(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Lone\\Gone", "SOFTWARE", view);
  EXPECT_FALSE(keyExists("SOFTWARE\\Lone"));
  // A key not below the base is left.
  pose("SOFTWARE\\Maker\\Empty", "");
  // The base is a prefix of the key's text but not one of its parents, so it has to be compared by
  // whole key names.
  DeleteEmptyRegistryKeys(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Maker\\Empty", "SOFTWARE\\Mak", view);
  EXPECT_TRUE(keyExists("SOFTWARE\\Maker\\Empty"));
}

}  // namespace
}  // namespace rt
