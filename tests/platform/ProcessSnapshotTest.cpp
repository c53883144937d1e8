/*
 * Checks what can be learned about processes and accounts: the process list with names and
 * parents, sessions, access tokens, user profiles in the registry, and the opening of documents.
 * Fake programs stand in for real ones, either to stay alive while they are examined or to record
 * the arguments they were given. The account of a started process is set through its environment
 * and read back from its token.
 */
#include "platform/core/process/ProcessSnapshot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/files/MachineRoot.h"
#include "platform/core/process/Process.h"
#include "platform/core/process/ShellExecute.h"
#include "platform/core/files/ShellFolders.h"
#include "tests/support/FakeProgram.h"
#include "tests/support/MachineRootTest.h"

namespace win {
namespace {

class ProcessSnapshotTest : public quenor::test::MachineRootTest {};

TEST_F(ProcessSnapshotTest, ListsProcessesWithTheirSessionAndAccount) {
  quenor::test::FakeProgram program("long-program-name.exe");
  // The delay keeps the program alive while it is looked up. The job ends it sooner, also when a
  // failed assertion leaves the test early.
  program.SetDelaySeconds(20);
  Job job(JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE);
  auto child = Process::Start({program.HostPath().string()}, {.environment = {{"QUENOR_USER_NAME", "Desk"}}, .job = &job});
  ASSERT_NE(child, nullptr);

  bool found = false;
  // A new process may not show its final name at once, so fresh snapshots are taken until the name
  // fits. The wait on the child serves as the pause between them.
  for (int attempt = 0; attempt < 1000 && !found; ++attempt) {
    auto snapshot = CreateToolhelp32Snapshot();
    ASSERT_NE(snapshot, nullptr);
    PROCESSENTRY32 entry;
    for (bool more = Process32First(*snapshot, entry); more; more = Process32Next(*snapshot, entry)) {
      // The id alone is not enough, as the entry must also bear the program's name; the capitals
      // check that case is ignored.
      if (entry.th32ProcessID != child->Id() || !SameProcessName(entry.szExeFile, "LONG-PROGRAM-NAME.EXE")) continue;
      found = true;
      EXPECT_EQ(entry.th32ParentProcessID, GetCurrentProcessId());
    }
    if (!found) child->Wait(10);
  }
  ASSERT_TRUE(found);

  DWORD own = 0, theirs = 0;
  ASSERT_TRUE(ProcessIdToSessionId(GetCurrentProcessId(), own));
  ASSERT_TRUE(ProcessIdToSessionId(child->Id(), theirs));
  EXPECT_EQ(own, theirs);

  AccessToken token;
  ASSERT_TRUE(OpenProcessToken(child->Id(), token));
  EXPECT_EQ(token.userName, "Desk");
  EXPECT_EQ(token.domain, GetComputerName());
  ASSERT_TRUE(OpenProcessToken(GetCurrentProcessId(), token));
  EXPECT_EQ(token.userName, MachineRoot::UserName());
  // This id lies far above those Linux gives out, so no process has it.
  EXPECT_FALSE(OpenProcessToken(0x7FFFFFF0, token));
  job.Terminate(1);
}

TEST_F(ProcessSnapshotTest, LoadingAProfileNeedsItsFolder) {
  const AccessToken token{GetComputerName(), "Desk"};
  HKEY key = nullptr;
  EXPECT_FALSE(LoadUserProfile(token, key));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

  // Creating the folder is all that changes between the refused load and the one that succeeds.
  std::filesystem::create_directories(Host("C:\\Users\\Desk"));
  ASSERT_TRUE(LoadUserProfile(token, key));
  HKEY software = nullptr;
  ASSERT_EQ(RegCreateKeyEx(key, "Software\\Quenor", 0, KEY_ALL_ACCESS, &software), ERROR_SUCCESS);
  RegCloseKey(software);
  EXPECT_TRUE(UnloadUserProfile(token, key));
  HKEY check = nullptr;
  // The key was made through the profile's handle and is looked up under the account's SID after
  // unloading, so it must outlast the loaded profile.
  EXPECT_EQ(RegOpenKeyEx(HKEY_USERS, UserSid("Desk") + "\\Software\\Quenor", 0, KEY_READ, &check), ERROR_SUCCESS);
  RegCloseKey(check);
  EXPECT_NE(UserSid("Desk"), UserSid("User"));
  // Account names differing only in case are one account and share a SID.
  EXPECT_EQ(UserSid("desk"), UserSid("DESK"));
}

TEST_F(ProcessSnapshotTest, ShellOpenHandsTheTextToTheOpenerAsOneArgument) {
  quenor::test::FakeProgram opener("xdg-open");
  // A shell would split this text at the space, cut it at the ampersand and run the part in $().
  // It has to arrive as one unchanged argument.
  EXPECT_TRUE(ShellOpenDocument("https://example.test/a b?x=1&y=$(id);"));
  ASSERT_EQ(opener.Calls().size(), 1u);
  EXPECT_EQ(opener.Calls()[0], std::vector<std::string>{"https://example.test/a b?x=1&y=$(id);"});

  SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST);
  EXPECT_TRUE(std::filesystem::exists(MachineRoot::StateFolder() / "shell-notifications.log"));
}

}  // namespace
}  // namespace win
