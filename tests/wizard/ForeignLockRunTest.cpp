// The real installer program while another program holds a lock on the whole of the machine's
// sharing-lock file: a shared one changes nothing of a run, an exclusive one ends it at once, saying why.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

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

// A lock (F_SETLK or F_OFD_SETLK, of the type given) on the whole file, taken by a process of its own and
// held until this object goes.
class ForeignLockHolder {
 public:
  ForeignLockHolder(const fs::path& file, int command, short type) {
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) return;
    const char* name = file.c_str();
    pid_ = ::fork();
    if (pid_ == 0) {
      // System calls only: the copy of a process with threads.
      const int fd = ::open(name, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
      struct flock whole = {};
      whole.l_type = type;
      whole.l_whence = SEEK_SET;
      const char taken = fd >= 0 && ::fcntl(fd, command, &whole) == 0 ? 'y' : 'n';
      if (::write(ready[1], &taken, 1) != 1) ::_exit(1);
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char taken = 0;
    held_ = pid_ > 0 && ::read(ready[0], &taken, 1) == 1 && taken == 'y';
    ::close(ready[0]);
  }
  ~ForeignLockHolder() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  ForeignLockHolder(const ForeignLockHolder&) = delete;
  ForeignLockHolder& operator=(const ForeignLockHolder&) = delete;
  bool Held() const { return held_; }
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  bool held_ = false;
};

class ForeignLockRunTest : public quenor::test::MachineRootTest {
 public:
  using MachineRootTest::Host;
  fs::path SharingLocks() const {
    fs::create_directories(Root() / "system");
    return Root() / "system" / "sharing.locks";
  }
  std::string Log() const { return fs::exists(Host(kInstallerLog)) ? ReadFile(kInstallerLog) : std::string(); }
};

// An install under another program's shared lock of the kind given runs as without it, every line logged.
void ExpectAnInstallUnderASharedLock(const ForeignLockRunTest& test, int command) {
  ForeignLockHolder holder(test.SharingLocks(), command, F_RDLCK);
  ASSERT_TRUE(holder.Held());
  const TProgramRun run = RunProgram({DemoSetup(1), "-UI:None"});
  ASSERT_EQ(run.ExitCode, 0) << run.Output << test.Log();
  EXPECT_THAT(test.Log(), HasSubstr("Exit code: 0"));
  EXPECT_THAT(test.Log(), HasSubstr("================= Installer finished ================="));
  EXPECT_THAT(test.Log(), Not(HasSubstr("locked")));
  EXPECT_TRUE(fs::exists(test.Host("C:\\Program Files\\Quenor Studio\\QuenorStudio.exe")));
}

TEST_F(ForeignLockRunTest, AnotherProgramsSharedRecordLockChangesNothingOfARun) {
  ExpectAnInstallUnderASharedLock(*this, F_SETLK);
}

TEST_F(ForeignLockRunTest, AnotherProgramsSharedDescriptionLockChangesNothingOfARun) {
  ExpectAnInstallUnderASharedLock(*this, F_OFD_SETLK);
}

// Under another program's exclusive lock no open can take its sharing locks: the run ends, telling the
// user which file which process holds, not that the setup carries no payload, and the log keeps its lines.
TEST_F(ForeignLockRunTest, AnotherProgramsExclusiveLockEndsARunNamingTheFileAndItsHolder) {
  ForeignLockHolder holder(SharingLocks(), F_SETLK, F_WRLCK);
  ASSERT_TRUE(holder.Held());
  const TProgramRun run = RunProgram({DemoSetup(1), "-UI:None"});
  EXPECT_NE(run.ExitCode, 0);
  EXPECT_THAT(run.Output, HasSubstr("The sharing-lock file " + SharingLocks().string() + " is locked by process " +
                                    std::to_string(holder.Pid())));
  EXPECT_THAT(run.Output, Not(HasSubstr("No payload found")));
  EXPECT_THAT(Log(), HasSubstr("is locked by process " + std::to_string(holder.Pid())));
  EXPECT_THAT(Log(), HasSubstr("Exit code: "));
}

}  // namespace
}  // namespace quenor::wizard::test
