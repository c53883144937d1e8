// The real installer program while another program holds a lock on the whole of the machine's
// sharing-lock file: a shared one changes nothing of a run, an exclusive one ends it at once, saying why.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/process/Job.h"
#include "tests/support/HelperProgram.h"
#include "tests/support/MachineRootTest.h"
#include "tests/support/ProgramRuns.h"
#include "tests/wizard/DemoSetup.h"
#include "tests/wizard/ProductPlaces.h"

namespace quenor::wizard::test {
namespace {

namespace fs = std::filesystem;
using quenor::test::RunProgram;
using quenor::test::TProgramRun;
using ::testing::HasSubstr;
using ::testing::Not;

// Another program holding a lock of the kind given ("fcntl-rd", "ofd-rd", "fcntl-wr", ...) on the whole
// file until the returned process goes; none when it could not take it.
std::unique_ptr<win::Process> HoldForeignLock(const fs::path& file, const char* kind, win::Job& holders) {
  auto holder = quenor::test::StartHelper({"hold-lock", file.string(), kind}, &holders);
  if (!holder || quenor::test::ReadLines(*holder, 1) != std::vector<std::string>{"held"}) return nullptr;
  return holder;
}

class ForeignLockRunTest : public quenor::test::MachineRootTest {
 public:
  using MachineRootTest::Host;
  fs::path SharingLocks() const {
    fs::create_directories(Root() / "system");
    const fs::path file = Root() / "system" / "sharing.locks";
    std::ofstream(file, std::ios::app).flush();
    return file;
  }
  std::string Log() const { return fs::exists(Host(kInstallerLog)) ? ReadFile(kInstallerLog) : std::string(); }
};

// An install under another program's shared lock of the kind given runs as without it, every line logged.
void ExpectAnInstallUnderASharedLock(const ForeignLockRunTest& test, const char* kind) {
  win::Job holders(win::JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE);
  const auto holder = HoldForeignLock(test.SharingLocks(), kind, holders);
  ASSERT_NE(holder, nullptr);
  const TProgramRun run = RunProgram({DemoSetup(1), "-UI:None"});
  ASSERT_EQ(run.ExitCode, 0) << run.Output << test.Log();
  EXPECT_THAT(test.Log(), HasSubstr("Exit code: 0"));
  EXPECT_THAT(test.Log(), HasSubstr("================= Installer finished ================="));
  EXPECT_THAT(test.Log(), Not(HasSubstr("locked")));
  EXPECT_TRUE(fs::exists(test.Host("C:\\Program Files\\Quenor Studio\\QuenorStudio.exe")));
}

TEST_F(ForeignLockRunTest, AnotherProgramsSharedRecordLockChangesNothingOfARun) {
  ExpectAnInstallUnderASharedLock(*this, "fcntl-rd");
}

TEST_F(ForeignLockRunTest, AnotherProgramsSharedDescriptionLockChangesNothingOfARun) {
  ExpectAnInstallUnderASharedLock(*this, "ofd-rd");
}

// Under another program's exclusive lock no open can take its sharing locks: the run ends, telling the
// user which file which process holds, not that the setup carries no payload, and the log keeps its lines.
TEST_F(ForeignLockRunTest, AnotherProgramsExclusiveLockEndsARunNamingTheFileAndItsHolder) {
  win::Job holders(win::JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE);
  const auto holder = HoldForeignLock(SharingLocks(), "fcntl-wr", holders);
  ASSERT_NE(holder, nullptr);
  const TProgramRun run = RunProgram({DemoSetup(1), "-UI:None"});
  EXPECT_NE(run.ExitCode, 0);
  EXPECT_THAT(run.Output, HasSubstr("The sharing-lock file " + SharingLocks().string() + " is locked by process " +
                                    std::to_string(holder->Id())));
  EXPECT_THAT(run.Output, Not(HasSubstr("No payload found")));
  EXPECT_THAT(Log(), HasSubstr("is locked by process " + std::to_string(holder->Id())));
  EXPECT_THAT(Log(), HasSubstr("Exit code: "));
}

}  // namespace
}  // namespace quenor::wizard::test
