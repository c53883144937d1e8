#include "platform/core/files/Beneath.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/core/files/MachineRoot.h"
#include "platform/core/files/WinPath.h"
#include "tests/support/MachineRootTest.h"

namespace win {
namespace {

namespace fs = std::filesystem;

class BeneathTest : public quenor::test::MachineRootTest {
 protected:
  // Makes a file through OpenBeneath at the Windows path; the errno of the failure, or 0.
  int MakeFile(std::string_view windowsPath) const {
    UniqueFd fd = OpenBeneath(ToHostPath(windowsPath), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!fd) return errno;
    EXPECT_EQ(::write(fd.Get(), "x", 1), 1);
    return 0;
  }
  bool OutsideIsEmpty() const { return fs::is_empty(Outside()); }
};

TEST_F(BeneathTest, LinksAreFollowedOnlyWhileTheyStayInTheMachine) {
  fs::create_directories(Host("C:\\real\\sub"));
  struct Case {
    const char* what;
    fs::path linkTarget;  // of C:\link
    int errorCode;        // of a file made through the link; 0: made, inside the machine
  } cases[] = {
      {"absolute link inside", Host("C:\\real"), 0},
      {"relative link inside", "real/sub", 0},
      {"link to the machine's state folder", MachineRoot::StateFolder(), 0},
      {"absolute link out", Outside(), kLeadsOutErrno},
      {"relative link climbing out", "../../" + Outside().filename().string(), kLeadsOutErrno},
      {"link to /proc's magic links", "/proc/self/root", kLeadsOutErrno},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::create_directories(Root() / "system");
    fs::create_directory_symlink(c.linkTarget, Host("C:\\link"));
    EXPECT_EQ(MakeFile("C:\\link\\made.txt"), c.errorCode);
    EXPECT_TRUE(OutsideIsEmpty());
    fs::remove(Host("C:\\link"));
  }
  EXPECT_TRUE(fs::exists(Host("C:\\real\\made.txt")));
  EXPECT_TRUE(fs::exists(Host("C:\\real\\sub\\made.txt")));
}

TEST_F(BeneathTest, ALinkAtTheLastNameIsHeldToTheWallToo) {
  fs::create_symlink(Outside() / "target.txt", Host("C:\\name.txt"));
  EXPECT_EQ(MakeFile("C:\\name.txt"), kLeadsOutErrno);
  EXPECT_TRUE(OutsideIsEmpty());
  // Asked not to follow it, the link itself opens: it is the machine's own entry.
  EXPECT_TRUE(OpenBeneath(Host("C:\\name.txt"), O_PATH | O_NOFOLLOW));
}

TEST_F(BeneathTest, APlaceIsItsFolderOpenedBeneathAndItsName) {
  fs::create_directories(Host("C:\\a"));
  PlaceBeneath place = OpenPlaceBeneath(Host("C:\\a\\b.txt"));
  ASSERT_TRUE(place);
  EXPECT_EQ(place.name, "b.txt");
  // The folder stays the one opened, whatever is swapped in at its path afterwards.
  fs::rename(Host("C:\\a"), Host("C:\\moved"));
  fs::create_directory_symlink(Outside(), Host("C:\\a"));
  ASSERT_EQ(::mkdirat(place.folder.Get(), "new", 0755), 0);
  EXPECT_TRUE(fs::is_directory(Host("C:\\moved\\new")));
  EXPECT_TRUE(OutsideIsEmpty());

  fs::create_directory_symlink(Outside(), Host("C:\\out"));
  EXPECT_FALSE(OpenPlaceBeneath(Host("C:\\out\\x.txt")));
  EXPECT_EQ(errno, kLeadsOutErrno);
}

// A folder held is walked from while its hold lives: a folder above it swapped for a link out since its
// making moves nothing made below it, while a link inside it that leads out is refused all the same; the
// hold gone, the path is walked from the wall again.
TEST_F(BeneathTest, BelowAHeldFolderPathsAreWalkedFromIt) {
  fs::create_directories(Host("C:\\Work\\Held"));
  HeldFolder held(Host("C:\\Work\\Held"), UniqueFd(::open(Host("C:\\Work\\Held").c_str(), O_RDONLY | O_DIRECTORY)));
  ASSERT_TRUE(held);
  const fs::path real = Root() / "work.real";
  fs::rename(Host("C:\\Work"), real);
  fs::create_directories(Outside() / "Held");
  fs::create_directory_symlink(Outside(), Root() / "drive_c" / "Work");

  EXPECT_EQ(MakeFile("C:\\Work\\Held\\a.txt"), 0);
  PlaceBeneath place = OpenPlaceBeneath(Root() / "drive_c" / "Work" / "Held" / "Sub");
  ASSERT_TRUE(place);
  EXPECT_EQ(::mkdirat(place.folder.Get(), place.name.c_str(), 0755), 0);
  EXPECT_TRUE(fs::exists(real / "Held" / "a.txt"));
  EXPECT_TRUE(fs::is_directory(real / "Held" / "Sub"));
  EXPECT_TRUE(fs::is_empty(Outside() / "Held"));

  fs::create_directory_symlink(Outside(), real / "Held" / "out");
  EXPECT_EQ(MakeFile("C:\\Work\\Held\\out\\b.txt"), kLeadsOutErrno);

  held = HeldFolder();
  EXPECT_EQ(MakeFile("C:\\Work\\Held\\c.txt"), kLeadsOutErrno);
  EXPECT_TRUE(fs::is_empty(Outside() / "Held"));
}

TEST_F(BeneathTest, AMappedDrivesFolderIsAWallOfItsOwn) {
  const fs::path mapped = Outside() / "drive_d";
  fs::create_directories(mapped / "in");
  MachineRoot::MapDrive('D', mapped);
  fs::create_directory_symlink(Host("C:\\"), mapped / "toC");
  fs::create_directory_symlink(Outside() / "elsewhere", mapped / "out");
  fs::create_directories(Outside() / "elsewhere");
  EXPECT_EQ(MakeFile("D:\\in\\a.txt"), 0);
  EXPECT_EQ(MakeFile("D:\\toC\\b.txt"), 0);
  EXPECT_TRUE(fs::exists(Host("C:\\b.txt")));
  EXPECT_EQ(MakeFile("D:\\out\\c.txt"), kLeadsOutErrno);
  EXPECT_TRUE(fs::is_empty(Outside() / "elsewhere"));
}

// Code above the layer names one entry of a folder it holds, never a path: a name that would reach past the
// folder, or a folder that is none, is refused before anything happens, and a link at the name is never
// followed.
TEST_F(BeneathTest, WorkInAHeldFolderTakesOneNameOfItAndFollowsNoLink) {
  fs::create_directories(Host("C:\\held\\sub"));
  fs::create_directory_symlink(Outside(), Host("C:\\held\\out"));
  const UniqueFd held = OpenBeneath(ToHostPath("C:\\held"), O_RDONLY | O_DIRECTORY);
  ASSERT_TRUE(held);
  const int folder = held.Get();
  struct Case {
    const char* what;
    std::function<bool()> call;
    int error;
  } cases[] = {
      {"a path through a folder",
       [&] { return static_cast<bool>(OpenIn(folder, "sub/f.txt", O_WRONLY | O_CREAT, 0644)); }, EINVAL},
      {"the folder above", [&] { return MakeFolderIn(folder, "..", 0755); }, EINVAL},
      {"the folder itself", [&] { return RemoveIn(folder, ".", true); }, EINVAL},
      {"no name", [&] { return RenameIn(folder, "", folder, "x"); }, EINVAL},
      {"a path as the new name", [&] { return RenameIn(folder, "sub", folder, "sub/again"); }, EINVAL},
      {"the working folder", [] { return static_cast<bool>(OpenIn(AT_FDCWD, "f.txt", O_RDONLY)); }, EBADF},
      {"a link at the name", [&] { return static_cast<bool>(OpenIn(folder, "out", O_RDONLY)); }, ELOOP},
      // Asked for as a folder, the link is refused as no folder: the kernel looks at the kind first.
      {"a link at a folder's name",
       [&] { return static_cast<bool>(OpenIn(folder, "out", O_RDONLY | O_DIRECTORY)); }, ENOTDIR},
  };
  for (const auto& c : cases) {
    errno = 0;
    EXPECT_FALSE(c.call()) << c.what;
    EXPECT_EQ(errno, c.error) << c.what;
  }
  EXPECT_TRUE(OutsideIsEmpty());

  ASSERT_TRUE(MakeFolderIn(folder, "made", 0755));
  UniqueFd made = OpenIn(folder, "made.txt", O_WRONLY | O_CREAT | O_EXCL, 0644);
  ASSERT_TRUE(made);
  ASSERT_TRUE(RenameIn(folder, "made.txt", folder, "named.txt"));
  EXPECT_FALSE(RenameIn(folder, "made", folder, "named.txt", /*mayReplace=*/false));
  // The link goes as the link it is; what it leads to stays.
  EXPECT_TRUE(RemoveIn(folder, "out"));
  EXPECT_TRUE(fs::exists(Outside()));
  EXPECT_TRUE(RemoveIn(folder, "made", /*folderEntry=*/true));
  EXPECT_TRUE(fs::exists(Host("C:\\held\\named.txt")));
}

TEST_F(BeneathTest, AHostPathOutsideTheMachineOpensAsItStandsToBeRead) {
  std::ofstream(Outside() / "tool.txt") << "a tool's";
  EXPECT_TRUE(OpenBeneath(Outside() / "tool.txt", O_RDONLY));
  EXPECT_FALSE(OpenBeneath(Outside() / "tool.txt", O_WRONLY | O_CREAT, 0644));
  EXPECT_EQ(errno, kHostReadOnlyErrno);
  EXPECT_FALSE(OpenBeneath(Outside() / "new.txt", O_WRONLY | O_CREAT, 0644));
  EXPECT_FALSE(fs::exists(Outside() / "new.txt"));
}

}  // namespace
}  // namespace win
