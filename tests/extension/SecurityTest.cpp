/*
 * Tests the folder permissions, access-list edits, administrator check and Windows version check
 * on a simulated machine, whose files and registry the fixture's base supplies.
 * SetFolderPermissions is judged by the access list it leaves, or by the command line it falls
 * back to when the list can't be written. EveryoneEntry reads that list back, and PoseVersion sets
 * the registry value that decides which tool the fallback runs. State posed in a test lasts to its
 * end, so the order of steps matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "extension/Manage_Security.h"
#include "platform/core/settings/Registry.h"
#include "platform/core/files/Security.h"
#include "platform/core/files/ShellFolders.h"
#include "platform/core/settings/TRegistry.h"
#include "platform/core/system/WindowsVersion.h"
#include "runtime/diagnostics/Exception.h"
#include "tests/support/FakeProgram.h"
#include "tests/support/MachineRootTest.h"

namespace quenor::extension {
namespace {

class SecurityTest : public test::MachineRootTest {
 protected:
  // Returns the first entry for Everyone. Without one, the result has an empty sid, which the
  // fallback test reads as "nothing was written". The check is EXPECT because ASSERT can't be used
  // in a function that returns a value.
  win::ACE EveryoneEntry(const std::string& folder) {
    win::ACL acl;
    EXPECT_EQ(win::GetNamedSecurityInfo(folder, acl), win::ERROR_SUCCESS);
    for (const auto& entry : acl)
      if (entry.sid == win::kEveryoneSid) return entry;
    return {};
  }
  void PoseVersion(const char* version) {
    win::TRegistry registry(win::KEY_ALL_ACCESS | win::KEY_WOW64_64KEY);
    registry.SetRootKey(win::HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.OpenKey(win::kWindowsCurrentVersionKey, true));
    registry.WriteString("CurrentVersion", version);
  }
};

TEST_F(SecurityTest, CreatesTheFolderAndGivesEveryoneModify) {
  // Given with a trailing backslash and read back without one: both spellings must lead to the
  // same folder.
  SetFolderPermissions("C:\\ProgramData\\Quenor\\New\\");
  EXPECT_TRUE(std::filesystem::is_directory(Host("C:\\ProgramData\\Quenor\\New")));
  const auto entry = EveryoneEntry("C:\\ProgramData\\Quenor\\New");
  EXPECT_TRUE(entry.allow);
  EXPECT_EQ(entry.accessMask, 0xE0010000u);
  EXPECT_EQ(entry.inheritance, win::SUB_CONTAINERS_AND_OBJECTS_INHERIT);
  // Set twice, the entry stays one; host permission bits stay as they were.
  SetFolderPermissions("C:\\ProgramData\\Quenor\\New");
  win::ACL acl;
  // The other letter case and the trailing backslash must still find the same list, as Windows
  // paths ignore case.
  win::GetNamedSecurityInfo("C:\\PROGRAMDATA\\quenor\\new\\", acl);
  EXPECT_EQ(std::count_if(acl.begin(), acl.end(), [](const win::ACE& e) { return e.sid == win::kEveryoneSid; }), 1);
  // The grant lives in the access list alone. It must not open the host's folder to other users.
  EXPECT_EQ(std::filesystem::status(Host("C:\\ProgramData\\Quenor\\New")).permissions() &
                std::filesystem::perms::others_write,
            std::filesystem::perms::none);
}

TEST_F(SecurityTest, AFailedWriteFallsBackToTheCommandWhoseExitCodeDecides) {
  test::FakeProgram icacls("icacls.exe");
  win::DenySecurityChanges("C:\\Data");
  // The write is refused, so the fake icacls.exe runs, and its default exit code lets the call
  // return normally.
  SetFolderPermissions("C:\\Data\\");
  ASSERT_EQ(icacls.Calls().size(), 1u);
  // The folder reaches the tool without the trailing backslash it was given with.
  EXPECT_EQ(icacls.Calls()[0],
            (std::vector<std::string>{"C:\\Data", "/inheritance:e", "/grant:r", "Everyone:(OI)(CI)M", "/C"}));
  // The fake changes no list, so the call above succeeded on the exit code alone.
  EXPECT_TRUE(EveryoneEntry("C:\\Data").sid.empty());

  icacls.SetExitCode(1);
  try {
    SetFolderPermissions("C:\\Data");
    FAIL() << "no failure";
  } catch (const rt::EOSError& error) {
    // The exception carries the error of the refused write, not the tool's exit code 1.
    EXPECT_EQ(error.ErrorCode, win::ERROR_ACCESS_DENIED);
  }

  // Windows XP and Server 2003 have only the older tool.
  PoseVersion("5.1");
  // The fake icacls.exe still exits with 1, so choosing it under version 5.1 would throw here.
  test::FakeProgram cacls("cacls.exe");
  SetFolderPermissions("C:\\Data");
  ASSERT_EQ(cacls.Calls().size(), 1u);
  EXPECT_EQ(cacls.Calls()[0], (std::vector<std::string>{"C:\\Data", "/T", "/E", "/C", "/G", "Everyone:C"}));
}

TEST_F(SecurityTest, AccessListEditsFollowTheirMode) {
  const win::ACL start = {{true, 1, 0, "S-1-5-18"}, {true, 2, 0, win::kEveryoneSid}};
  struct Case {
    win::ACCESS_MODE mode;
    win::ACL expected;
  };
  // Each case applies mask 4 with inheritance 3 to the same start list. Setting replaces
  // Everyone's mask 2 and granting adds a second entry behind it. Denying puts its entry first,
  // since Windows reads a list in order and an earlier allow would win. Revoking drops the entry
  // and ignores the mask.
  const Case cases[] = {
      {win::ACCESS_MODE::SET_ACCESS, {{true, 1, 0, "S-1-5-18"}, {true, 4, 3, win::kEveryoneSid}}},
      {win::ACCESS_MODE::GRANT_ACCESS,
       {{true, 1, 0, "S-1-5-18"}, {true, 2, 0, win::kEveryoneSid}, {true, 4, 3, win::kEveryoneSid}}},
      {win::ACCESS_MODE::DENY_ACCESS,
       {{false, 4, 3, win::kEveryoneSid}, {true, 1, 0, "S-1-5-18"}, {true, 2, 0, win::kEveryoneSid}}},
      {win::ACCESS_MODE::REVOKE_ACCESS, {{true, 1, 0, "S-1-5-18"}}},
  };
  for (const auto& c : cases) {
    win::ACL result;
    ASSERT_EQ(win::SetEntriesInAcl({{4, c.mode, 3, win::kEveryoneSid}}, start, result), win::ERROR_SUCCESS);
    EXPECT_EQ(result, c.expected) << static_cast<int>(c.mode);
  }
  win::ACL acl;
  EXPECT_EQ(win::GetNamedSecurityInfo("C:\\Missing", acl), win::ERROR_FILE_NOT_FOUND);
}

TEST_F(SecurityTest, AdministratorsUnlessTheAccountSaysOtherwise) {
  EXPECT_TRUE(IsUserAdmin());
  win::TRegistry registry;
  registry.SetRootKey(win::HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(registry.OpenKey(std::string(win::kAccountsKey) + "\\" + win::GetUserName(), true));
  // The value belongs to the current user's key only, so "Other", which has none, still counts as
  // an administrator below.
  registry.WriteInteger("Administrator", 0);
  EXPECT_FALSE(IsUserAdmin());
  EXPECT_TRUE(win::IsUserInAdministrators("Other"));
}

TEST_F(SecurityTest, WindowsXPOrLater) {
  // 5.1 is the lowest version that passes, and 5.0 lies just below it. Each pose overwrites the
  // one before.
  const std::pair<const char*, bool> cases[] = {{"5.0", false}, {"5.1", true}, {"5.2", true}, {"6.1", true}};
  for (const auto& [version, expected] : cases) {
    PoseVersion(version);
    EXPECT_EQ(IsWindowsXPOrLater(), expected) << version;
  }
}

}  // namespace
}  // namespace quenor::extension
