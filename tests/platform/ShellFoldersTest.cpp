/*
 * Checks the paths the special folder lookup returns, then the temp folder and the environment
 * variables. Expected paths are spelled out in full, so the tests rely on the fixture's user being
 * "User". Host turns a C: path into its place on the real file system, which lets a test see
 * whether the folder is really there.
 */
#include "platform/core/files/ShellFolders.h"

#include <gtest/gtest.h>

#include "platform/core/process/Environment.h"
#include "tests/support/MachineRootTest.h"

namespace win {
namespace {

class ShellFoldersTest : public quenor::test::MachineRootTest {};

TEST_F(ShellFoldersTest, FoldersOfA64BitMachine) {
  struct Case {
    int csidl;
    const char* folder;
  } cases[] = {
      {CSIDL_PERSONAL, "C:\\Users\\User\\Documents"},
      {CSIDL_APPDATA, "C:\\Users\\User\\AppData\\Roaming"},
      {CSIDL_LOCAL_APPDATA, "C:\\Users\\User\\AppData\\Local"},
      {CSIDL_COMMON_APPDATA, "C:\\ProgramData"},
      {CSIDL_COMMON_DOCUMENTS, "C:\\Users\\Public\\Documents"},
      {CSIDL_WINDOWS, "C:\\Windows"},
      {CSIDL_SYSTEM, "C:\\Windows\\System32"},
      {CSIDL_PROGRAM_FILES, "C:\\Program Files (x86)"},
      {CSIDL_PROGRAM_FILES_NATIVE, "C:\\Program Files"},
      {CSIDL_COMMON_STARTMENU, "C:\\ProgramData\\Microsoft\\Windows\\Start Menu"},
      {CSIDL_COMMON_PROGRAMS, "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs"},
      {CSIDL_PROGRAMS, "C:\\Users\\User\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs"},
      {0x7777, ""},
  };
  // The last row's number matches no folder and must give an empty string. The number is printed
  // on failure, since the rows carry no names.
  for (const auto& test : cases) EXPECT_EQ(SHGetSpecialFolderPath(test.csidl), test.folder) << test.csidl;
  // A user name passed in takes the place of "User" in the path.
  EXPECT_EQ(SHGetSpecialFolderPath(CSIDL_PERSONAL, false, "Desk"), "C:\\Users\\Desk\\Documents");
}

TEST_F(ShellFoldersTest, TempFolderExistsAndEnvironmentExpands) {
  std::string temp = GetTempPath();
  EXPECT_EQ(temp, "C:\\Users\\User\\AppData\\Local\\Temp\\");
  EXPECT_TRUE(std::filesystem::is_directory(Host(temp)));
  // An unknown name stays as written, percent signs included. The variable's value has no closing
  // backslash, while GetTempPath's result has one.
  EXPECT_EQ(ExpandEnvironmentStrings("%SystemRoot%\\x;%UNKNOWN%;%temp%"),
            "C:\\Windows\\x;%UNKNOWN%;C:\\Users\\User\\AppData\\Local\\Temp");
  SetEnvironmentVariable("QUENOR_HOME", "C:\\Q");
  EXPECT_EQ(GetEnvironmentVariable("quenor_home"), "C:\\Q");
  // Setting nullopt removes the variable, so the lookup then gives no value at all.
  SetEnvironmentVariable("QUENOR_HOME", std::nullopt);
  EXPECT_FALSE(GetEnvironmentVariable("QUENOR_HOME").has_value());
}

}  // namespace
}  // namespace win
