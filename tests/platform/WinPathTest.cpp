/*
 * Checks the mapping between Windows paths and host paths below a temporary machine root, in both
 * directions. Drives become drive_x folders unless one is mapped elsewhere, and network shares go
 * below unc. Names already on disk are matched without regard to case, and a host path outside the
 * root is passed through unchanged.
 */
#include "platform/core/files/WinPath.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/files/Files.h"
#include "platform/core/files/FindFiles.h"
#include "platform/core/files/MachineRoot.h"
#include "tests/support/MachineRootTest.h"

namespace win {
namespace {

using quenor::test::MachineRootTest;

class WinPathTest : public MachineRootTest {};

TEST_F(WinPathTest, MapsWindowsFormsToHostPaths) {
  const auto c = Root() / "drive_c";
  const auto d = Root() / "drive_d";
  struct Case {
    const char* windows;
    fs::path host;
  } cases[] = {
      {"C:\\Program Files\\Quenor", c / "Program Files" / "Quenor"},
      {"c:/Program Files/Quenor/", c / "Program Files" / "Quenor"},
      {"C:\\", c},
      {"C:", c},
      {"D:\\data\\x.zip", d / "data" / "x.zip"},
      {"\\\\?\\C:\\long\\path", c / "long" / "path"},
      {"\\\\?\\UNC\\server\\share\\f", Root() / "unc" / "server" / "share" / "f"},
      {"\\\\server\\share\\f", Root() / "unc" / "server" / "share" / "f"},
      {"C:\\a\\..\\b\\.\\c", c / "b" / "c"},
      {"C:\\..\\..\\etc", c / "etc"},
      {"\\Windows", c / "Windows"},
      {"/usr/bin/7za", "/usr/bin/7za"},
      {"/opt/app\\System\\Pref.ini", "/opt/app/System/Pref.ini"},
      {"sub\\file.txt", fs::path("sub") / "file.txt"},
      {"", fs::path()},
  };
  // Dots are resolved in the Windows text and stop at the drive's root, so "C:\..\..\etc" gives
  // drive_c/etc and not a place above it.
  for (const auto& test : cases) EXPECT_EQ(ToHostPath(test.windows), test.host) << test.windows;
}

TEST_F(WinPathTest, FindsExistingNamesWithoutRegardToCase) {
  fs::create_directories(Root() / "drive_c" / "Quenor Cache" / "Sub");
  // The two folders exist and take their spelling from disk; Build_10.ZIP does not, so it keeps
  // the caller's.
  EXPECT_EQ(ToHostPath("C:\\QUENOR CACHE\\sub\\Build_10.ZIP"),
            Root() / "drive_c" / "Quenor Cache" / "Sub" / "Build_10.ZIP");
}

TEST_F(WinPathTest, ConfiguredDriveAndReverseMapping) {
  MachineRoot::MapDrive('e', Root() / "media");
  EXPECT_EQ(ToHostPath("E:\\setup.exe"), Root() / "media" / "setup.exe");
  EXPECT_EQ(ToWindowsPath(Root() / "media" / "setup.exe"), "E:\\setup.exe");
  EXPECT_EQ(ToWindowsPath(Root() / "drive_c" / "Users" / "Public"), "C:\\Users\\Public");
  EXPECT_EQ(ToWindowsPath(Root() / "drive_c"), "C:\\");
  EXPECT_EQ(ToWindowsPath(Root() / "unc" / "srv" / "share"), "\\\\srv\\share");
  EXPECT_EQ(ToWindowsPath("/opt/elsewhere"), "/opt/elsewhere");
}

// A host name holding "\\" is one name of its folder to Windows code: listed with a stand-in, it leads
// back to itself, never to the place its text would climb to.
TEST_F(WinPathTest, AHostNameHoldingABackslashStaysOneName) {
  // To the host this is a single file name directly in App. Read as Windows separators, it would
  // climb from App to the drive's root and reach Outside\victim.txt, the sentinel made below.
  const fs::path planted = Root() / "drive_c" / "App" / "..\\..\\Outside\\victim.txt";
  fs::create_directories(planted.parent_path());
  std::ofstream(planted) << "planted";
  fs::create_directories(Root() / "drive_c" / "Outside");
  std::ofstream(Root() / "drive_c" / "Outside" / "victim.txt") << "sentinel";

  FindData data;
  auto find = FindFirstFile("C:\\App\\*.txt", data);
  ASSERT_TRUE(find);
  const std::string name = data.fileName;
  // Each of the three backslashes is listed as the same three-byte character, which ToHostPath
  // turns back.
  EXPECT_EQ(name, "..\xEF\x81\x9C..\xEF\x81\x9COutside\xEF\x81\x9Cvictim.txt");
  EXPECT_EQ(ToHostPath("C:\\App\\" + name), planted);
  EXPECT_EQ(ToWindowsPath(planted), "C:\\App\\" + name);
  ASSERT_TRUE(DeleteFile("C:\\App\\" + name));
  EXPECT_FALSE(fs::exists(planted));
  EXPECT_TRUE(fs::exists(Root() / "drive_c" / "Outside" / "victim.txt"));
}

}  // namespace
}  // namespace win
