/*
 * Tests how Start menu shortcuts are created, named and removed for builds of the product.
 * Creation puts one link in the Start menu itself and one in the maker's folder below it. Removal
 * takes a link only when both its name and its target fit the build, so the tests plant links that
 * fail one of the two. The files are read back through the fixture's helpers.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "extension/Manage_Shortcuts.h"
#include "platform/core/files/ShellLink.h"
#include "tests/extension/ExtensionTestSupport.h"
#include "tests/support/MachineRootTest.h"

namespace quenor::extension {
namespace {

using test::kStartMenu;
using test::MakeBuild;

constexpr const char* kQuenorMenu = "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Quenor";

class ShortcutsTest : public test::MachineRootTest {
 protected:
  bool Exists(const std::string& file) { return std::filesystem::exists(Host(file)); }
  // Joins target and working folder so that one comparison checks both. The bar can't occur in a
  // Windows path, and a link that fails to load gives a text no expected value equals.
  std::string Target(const std::string& file) {
    win::ShellLink link;
    return link.Load(file) ? link.GetPath() + "|" + link.GetWorkingDirectory() : "<unreadable>";
  }
};

TEST_F(ShortcutsTest, CreatesBothShortcutsAndNamesASecondBuildsAfterItsFolder) {
  const auto first = MakeBuild("C:\\Program Files\\Quenor\\Studio 24");
  // The first folder's path is the beginning of this one, so comparing the two without the closing
  // backslash would take this build's links for the first build's.
  const auto second = MakeBuild("C:\\Program Files\\Quenor\\Studio 24 Beta");
  CreateStartMenuShortcuts(first, "Q.exe");
  CreateStartMenuShortcuts(second, "Q.exe");
  for (std::string folder : {kStartMenu, kQuenorMenu}) {
    EXPECT_EQ(Target(folder + "\\Quenor Studio 24.lnk"),
              "C:\\Program Files\\Quenor\\Studio 24\\Q.exe|C:\\Program Files\\Quenor\\Studio 24\\");
    // The plain name is already taken by a link to the other build, so the last part of this
    // build's folder is added to tell them apart.
    EXPECT_EQ(Target(folder + "\\Quenor Studio 24 (in Studio 24 Beta).lnk"),
              "C:\\Program Files\\Quenor\\Studio 24 Beta\\Q.exe|C:\\Program Files\\Quenor\\Studio 24 Beta\\");
  }
  // Reinstalling the first build overwrites its own shortcut under the plain name.
  CreateStartMenuShortcuts(first, "Q.exe");
  EXPECT_FALSE(Exists(std::string(kStartMenu) + "\\Quenor Studio 24 (in Studio 24).lnk"));

  // Only the plain name goes. The second build's links begin with the same display name but lead
  // to another folder.
  RemoveStartMenuShortcuts(first);
  for (std::string folder : {kStartMenu, kQuenorMenu}) {
    EXPECT_FALSE(Exists(folder + "\\Quenor Studio 24.lnk"));
    EXPECT_TRUE(Exists(folder + "\\Quenor Studio 24 (in Studio 24 Beta).lnk"));
  }
}

TEST_F(ShortcutsTest, RemovalSparesRenamedForeignAndSubFolderShortcuts) {
  const auto build = MakeBuild("C:\\Q");
  CreateStartMenuShortcuts(build, "Q.exe");
  auto save = [](const std::string& file, const std::string& target) {
    win::ShellLink link;
    link.SetPath(target);
    ASSERT_TRUE(link.Save(file));
  };
  save(std::string(kStartMenu) + "\\My Studio.lnk", "C:\\Q\\Q.exe");                 // renamed by the user
  save(std::string(kStartMenu) + "\\Quenor Studio 24 Tools.lnk", "C:\\Q\\Sub\\T.exe");  // sub-folder target
  // Its name fits, but no target can be read from it, so nothing proves that it belongs to the
  // build.
  WriteFile(std::string(kStartMenu) + "\\Quenor Studio 24 broken.lnk", "not a link");

  // An empty display name is the beginning of every file name. Removal must then take nothing,
  // even though the link's target fits.
  auto nameless = build;
  nameless.DisplayName.clear();
  RemoveStartMenuShortcuts(nameless);
  EXPECT_TRUE(Exists(std::string(kStartMenu) + "\\Quenor Studio 24.lnk"));

  RemoveStartMenuShortcuts(build);
  EXPECT_FALSE(Exists(std::string(kStartMenu) + "\\Quenor Studio 24.lnk"));
  EXPECT_FALSE(Exists(std::string(kQuenorMenu) + "\\Quenor Studio 24.lnk"));
  EXPECT_TRUE(Exists(std::string(kStartMenu) + "\\My Studio.lnk"));
  EXPECT_TRUE(Exists(std::string(kStartMenu) + "\\Quenor Studio 24 Tools.lnk"));
  EXPECT_TRUE(Exists(std::string(kStartMenu) + "\\Quenor Studio 24 broken.lnk"));
  // The maker's folder held only the build's shortcut; the Start menu's own folders stay.
  EXPECT_FALSE(Exists(kQuenorMenu));
  EXPECT_TRUE(std::filesystem::is_directory(Host(std::string(kStartMenu) + "\\Programs")));
}

TEST_F(ShortcutsTest, LongNamesAreNotCut) {
  const auto build = MakeBuild("C:\\" + std::string(200, 'q'), std::string(120, 'N'));
  CreateStartMenuShortcuts(build, "Q.exe");
  // The link's name has 124 characters and its target 209. A cut name would leave no file at this
  // path, and a target cut inside the folder's name would no longer belong to the build.
  EXPECT_TRUE(IsShortcutOfInstallation(build, std::string(kQuenorMenu) + "\\" + std::string(120, 'N') + ".lnk"));
}

}  // namespace
}  // namespace quenor::extension
