#include "platform/core/files/WinPath.h"

#include <gtest/gtest.h>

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
  for (const auto& test : cases) EXPECT_EQ(ToHostPath(test.windows), test.host) << test.windows;
}

TEST_F(WinPathTest, FindsExistingNamesWithoutRegardToCase) {
  fs::create_directories(Root() / "drive_c" / "Quenor Cache" / "Sub");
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

}  // namespace
}  // namespace win
