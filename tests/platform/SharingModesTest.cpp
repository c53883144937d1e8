#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/files/DeleteFilesInFolder.h"
#include "platform/core/files/FileHandle.h"
#include "platform/core/process/Job.h"
#include "platform/core/process/Process.h"
#include "tests/support/HelperProgram.h"
#include "tests/support/MachineRootTest.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's runtime has it; the compiler's sanitizer headers do not declare it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*));
#endif

namespace win {
namespace {

class SharingModesTest : public quenor::test::MachineRootTest {
 public:
  using MachineRootTest::ReadFile;
  using MachineRootTest::WriteFile;

 protected:
  // Another program's lock of the kind given (HelperProgram's hold-lock) on the whole of the layer's own
  // sharing-lock file, held until the job goes.
  std::unique_ptr<Process> LockSharingLockFile(const char* kind, Job& others) {
    CreateFile("C:\\f.log", GENERIC_READ, SRW_, OPEN_ALWAYS).reset();
    auto locker = quenor::test::StartHelper({"hold-lock", (Root() / "system" / "sharing.locks").string(), kind}, &others);
    if (!locker || quenor::test::ReadLines(*locker, 1) != std::vector<std::string>{"held"}) return nullptr;
    return locker;
  }

 private:
  static constexpr DWORD SRW_ = FILE_SHARE_READ | FILE_SHARE_WRITE;
};

constexpr DWORD R = GENERIC_READ, W = GENERIC_WRITE, RW = GENERIC_READ | GENERIC_WRITE;
constexpr DWORD SR = FILE_SHARE_READ, SW = FILE_SHARE_WRITE, SRW = FILE_SHARE_READ | FILE_SHARE_WRITE;

// A second open beside a first one is refused when either's access is one the other's sharing denies.
void ExpectSecondOpensAsTheSharingModesSay(const SharingModesTest& test) {
  struct Case {
    const char* what;
    DWORD firstAccess, firstShare, secondAccess, secondShare;
    bool allowed;
  } cases[] = {
      {"a reader beside the log's writer", W, SR, R, SRW, true},
      {"a second writer beside the log's writer", W, SR, W, SR, false},
      {"a reader that denies writing beside a writer", W, SR, R, SR, false},
      {"two readers that deny writing", R, SR, R, SR, true},
      {"a writer beside a reader that denies writing", R, SR, W, SRW, false},
      {"a reader beside an exclusive reader", R, 0, R, SRW, false},
      {"a writer beside a reader that shares everything", R, SRW, W, SRW, true},
      {"a reader beside an exclusive writer", W, 0, R, SRW, false},
      {"two openers that share everything", RW, SRW, RW, SRW, true},
      {"two writers that share writing only", W, SW, W, SW, true},
      {"a reader beside a writer that shares writing only", W, SW, R, SRW, false},
      {"a reader beside an exclusive reader-writer", RW, 0, R, SRW, false},
      {"an exclusive reader-writer beside a reader that shares everything", R, SRW, RW, 0, false},
      {"two exclusive reader-writers", RW, 0, RW, 0, false},
      {"an exclusive reader-writer beside an open without access", 0, SRW, RW, 0, true},
      {"an open without access beside an exclusive reader-writer", RW, 0, 0, SRW, true},
  };
  test.WriteFile("C:\\f.log", "kept");
  for (const auto& c : cases) {
    auto first = CreateFile("C:\\f.log", c.firstAccess, c.firstShare, OPEN_EXISTING);
    ASSERT_NE(first, nullptr) << c.what;
    SetLastError(ERROR_SUCCESS);
    // CREATE_ALWAYS would empty the file: a refused open changes nothing.
    auto second = CreateFile("C:\\f.log", c.secondAccess, c.secondShare,
                             c.secondAccess & GENERIC_WRITE ? CREATE_ALWAYS : OPEN_EXISTING);
    EXPECT_EQ(second != nullptr, c.allowed) << c.what;
    if (!c.allowed) {
      EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION) << c.what;
      EXPECT_EQ(test.ReadFile("C:\\f.log"), "kept") << c.what;
    }
    second.reset();
    first.reset();
    test.WriteFile("C:\\f.log", "kept");
  }
}

TEST_F(SharingModesTest, ASecondOpenIsRefusedWhereEitherSharingModeDeniesTheOthersAccess) {
  ExpectSecondOpensAsTheSharingModesSay(*this);
}

// Threads that open one file at once, each with an open file description of its own as another process's
// would be: an exclusive open is never held beside another, nor a writer that shares only reading beside a
// second one.
int ClashesOfOpensAtOnce() {
  struct Kind {
    DWORD access, share;
    std::atomic<int> holders{0};
  } kinds[] = {{RW, 0}, {W, SR}, {R, SRW}};
  Kind &exclusive = kinds[0], &writer = kinds[1], &reader = kinds[2];
  std::atomic<int> clashes{0};
  auto open = [&](int first) {
    for (int i = 0; i < 600; ++i) {
      Kind& kind = kinds[(first + i) % 3];
      auto file = CreateFile("C:\\f.log", kind.access, kind.share, OPEN_EXISTING);
      if (!file) continue;
      ++kind.holders;
      const int others = exclusive.holders + writer.holders + reader.holders - 1;
      if ((&kind == &exclusive && others > 0) || exclusive.holders > (&kind == &exclusive ? 1 : 0) ||
          writer.holders > 1)
        ++clashes;
      --kind.holders;
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) threads.emplace_back(open, t);
  for (auto& thread : threads) thread.join();
  return clashes;
}

TEST_F(SharingModesTest, OpensAtOnceNeverHoldConflictingSharingModesTogether) {
  WriteFile("C:\\f.log", "kept");
  EXPECT_EQ(ClashesOfOpensAtOnce(), 0);
  EXPECT_EQ(ReadFile("C:\\f.log"), "kept");
}

// The machine's sharing state made anew behind this process's back (its folder removed) is the one its opens
// count with from then on, as another process's opens do.
TEST_F(SharingModesTest, OpensCountWithTheSharingStateMadeAnew) {
  WriteFile("C:\\Logs\\setup.log", "first line\r\n");
  CreateFile("C:\\Logs\\setup.log", GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING).reset();
  std::filesystem::remove_all(Root() / "system");
  auto holder = quenor::test::StartHelper({"hold-open", Host("C:\\Logs\\setup.log").string(), "40000000", "1"});
  ASSERT_NE(holder, nullptr);
  ASSERT_EQ(quenor::test::ReadLines(*holder, 1), std::vector<std::string>{"held"});
  EXPECT_EQ(CreateFile("C:\\Logs\\setup.log", GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  holder->Terminate(1);
  ASSERT_EQ(holder->Wait(), WAIT_OBJECT_0);
}

// A forked copy of this process, which shares its parent's open file descriptions, opens with locks of its
// own: its parent is refused beside it as beside any other process.
bool ForkedCopyKeepsItsOwnSharing() {
  CreateFile("C:\\f.log", RW, 0, OPEN_EXISTING).reset();
  int held[2], done[2];
  if (pipe(held) != 0 || pipe(done) != 0) return false;
  auto copy = Process::StartCopy({"copy"}, [&]() -> DWORD {
    close(done[1]);
    auto file = CreateFile("C:\\f.log", RW, 0, OPEN_EXISTING);
    char answer = file ? 'y' : 'n';
    // Ended at once: the copy shares the parent's objects, not their threads.
    if (write(held[1], &answer, 1) != 1 || read(done[0], &answer, 1) < 0) std::_Exit(1);
    std::_Exit(0);
  });
  close(done[0]);
  char answer = 0;
  bool ok = copy && read(held[0], &answer, 1) == 1 && answer == 'y' &&
            !CreateFile("C:\\f.log", RW, 0, OPEN_EXISTING) && GetLastError() == ERROR_SHARING_VIOLATION;
  close(done[1]);
  return ok && copy->Wait() == WAIT_OBJECT_0 && copy->ExitCode() == 0u &&
         CreateFile("C:\\f.log", RW, 0, OPEN_EXISTING) != nullptr;
}

TEST_F(SharingModesTest, AForkedCopysOpensCountApartFromItsParents) {
  WriteFile("C:\\f.log", "kept");
  // In a child process of its own, since only a process with one thread may copy itself.
  EXPECT_EXIT(std::_Exit(ForkedCopyKeepsItsOwnSharing() ? 0 : 1), testing::ExitedWithCode(0), "");
}

#if defined(__SANITIZE_ADDRESS__)
thread_local bool countingFrees = false;
int freesCounted = 0;

// The frees the forking thread made from its fork to the end of the copy's handlers, as the copy counts them.
int FreesInAForkedCopysHandlers() {
  // The process keeps a description of the sharing-lock file for its next open.
  CreateFile("C:\\f.log", GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING).reset();
  // Registered after the layer's own handlers: its parts run first at the fork and last in the copy.
  pthread_atfork([] { countingFrees = true; }, [] { countingFrees = false; }, [] { countingFrees = false; });
  if (!__sanitizer_install_malloc_and_free_hooks([](const volatile void*, std::size_t) {},
                                                 [](const volatile void*) { freesCounted += countingFrees; }))
    return -1;
  const pid_t copy = ::fork();
  if (copy == 0) std::_Exit(std::min(freesCounted, 100));
  int status = 0;
  return copy > 0 && ::waitpid(copy, &status, 0) == copy && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#endif

// A forked copy holds its forking thread alone: memory that another thread of its parent was allocating
// at the fork stays locked in the copy, and a handler of the copy's that frees may wait on it for ever (a
// library's copy on its way to start a program hung so on a busy machine). The layer's handler frees
// nothing in the copy.
TEST_F(SharingModesTest, AForkedCopysHandlersFreeNothing) {
#if defined(__SANITIZE_ADDRESS__)
  WriteFile("C:\\f.log", "kept");
  // In a child process of its own: the hooks stay for the life of the process.
  EXPECT_EXIT(std::_Exit(FreesInAForkedCopysHandlers()), testing::ExitedWithCode(0), "");
#else
  GTEST_SKIP() << "the frees are counted through the address sanitizer's hooks";
#endif
}

// Another process's open counts as the system counts it, and its sharing ends with it.
TEST_F(SharingModesTest, AnotherProcesssWriterRefusesASecondWriterUntilItEnds) {
  WriteFile("C:\\Logs\\setup.log", "first line\r\n");
  const std::string host = Host("C:\\Logs\\setup.log").string();
  auto holder = quenor::test::StartHelper({"hold-open", host, "40000000", "1"});
  ASSERT_NE(holder, nullptr);
  ASSERT_EQ(quenor::test::ReadLines(*holder, 1), std::vector<std::string>{"held"});

  EXPECT_EQ(CreateFile("C:\\Logs\\setup.log", GENERIC_WRITE, FILE_SHARE_READ, OPEN_ALWAYS), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  EXPECT_NE(CreateFile("C:\\Logs\\setup.log", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING),
            nullptr);
  EXPECT_EQ(DeleteFilesInFolder("C:\\Logs", {"setup.log"}), std::vector<std::size_t>{0})
      << "a file held open is not deleted";

  holder->Terminate(1);
  ASSERT_EQ(holder->Wait(), WAIT_OBJECT_0);
  EXPECT_NE(CreateFile("C:\\Logs\\setup.log", GENERIC_WRITE, FILE_SHARE_READ, OPEN_ALWAYS), nullptr);
  EXPECT_EQ(ReadFile("C:\\Logs\\setup.log"), "first line\r\n");
}

// A lock another program takes on the file, shared or exclusive, of either kind, is not a sharing mode of
// this layer's: the log's writer opens at once, and this layer's own sharing holds as before.
TEST_F(SharingModesTest, AnotherProgramsLockNeitherRefusesNorDelaysAnOpen) {
  WriteFile("C:\\Logs\\setup.log", "first line\r\n");
  const std::string host = Host("C:\\Logs\\setup.log").string();
  // The other processes end with the test, whatever fails.
  Job others(JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE);
  for (const char* kind : {"flock-sh", "flock-ex", "fcntl-rd", "fcntl-wr", "ofd-wr"}) {
    SCOPED_TRACE(kind);
    auto locker = quenor::test::StartHelper({"hold-lock", host, kind}, &others);
    ASSERT_NE(locker, nullptr);
    ASSERT_EQ(quenor::test::ReadLines(*locker, 1), std::vector<std::string>{"held"});
    // The lock stays taken throughout: an open that had waited for it would have ended refused.
    auto writer = CreateFile("C:\\Logs\\setup.log", GENERIC_WRITE, FILE_SHARE_READ, OPEN_ALWAYS);
    ASSERT_NE(writer, nullptr) << GetLastError();
    ASSERT_TRUE(writer->Seek(0, FILE_END));
    const std::string line = std::string(kind) + "\r\n";
    EXPECT_TRUE(writer->Write(line.data(), line.size()));
    EXPECT_NE(CreateFile("C:\\Logs\\setup.log", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING),
              nullptr);
    EXPECT_EQ(CreateFile("C:\\Logs\\setup.log", GENERIC_WRITE, FILE_SHARE_READ, OPEN_ALWAYS), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    writer.reset();
    // Another process's open through this layer still counts.
    auto holder = quenor::test::StartHelper({"hold-open", host, "40000000", "1"}, &others);
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(quenor::test::ReadLines(*holder, 1), std::vector<std::string>{"held"});
    EXPECT_EQ(CreateFile("C:\\Logs\\setup.log", GENERIC_WRITE, FILE_SHARE_READ, OPEN_ALWAYS), nullptr);
    holder->Terminate(1);
    ASSERT_EQ(holder->Wait(), WAIT_OBJECT_0);
    locker->Terminate(1);
    ASSERT_EQ(locker->Wait(), WAIT_OBJECT_0);
  }
  EXPECT_EQ(ReadFile("C:\\Logs\\setup.log"), "first line\r\nflock-sh\r\nflock-ex\r\nfcntl-rd\r\nfcntl-wr\r\nofd-wr\r\n");
}

// Another program's shared lock on the whole of the layer's own sharing-lock file, of either kind, is no
// sharing mode and keeps no gate: opens are let through and refused as without it, also those of threads
// at once and of another process, while other programs take and give up locks on files of their own (the
// system's list of every lock, read in parts, changes between them).
TEST_F(SharingModesTest, AnotherProgramsSharedLockOnTheSharingLockFileChangesNoOpensOutcome) {
  Job others(JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE);
  std::vector<std::unique_ptr<Process>> churners;
  for (int i = 0; i < 2; ++i) {
    churners.push_back(quenor::test::StartHelper({"churn-locks", Root().string(), "100"}, &others));
    ASSERT_NE(churners.back(), nullptr);
    ASSERT_EQ(quenor::test::ReadLines(*churners.back(), 1), std::vector<std::string>{"churning"});
  }
  for (const char* kind : {"fcntl-rd", "ofd-rd"}) {
    SCOPED_TRACE(kind);
    auto locker = LockSharingLockFile(kind, others);
    ASSERT_NE(locker, nullptr);
    ExpectSecondOpensAsTheSharingModesSay(*this);
    EXPECT_EQ(ClashesOfOpensAtOnce(), 0);
    auto holder = quenor::test::StartHelper({"hold-open", Host("C:\\f.log").string(), "40000000", "1"}, &others);
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(quenor::test::ReadLines(*holder, 1), std::vector<std::string>{"held"});
    EXPECT_EQ(CreateFile("C:\\f.log", W, SR, OPEN_EXISTING), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    EXPECT_NE(CreateFile("C:\\f.log", R, SRW, OPEN_EXISTING), nullptr);
    holder->Terminate(1);
    ASSERT_EQ(holder->Wait(), WAIT_OBJECT_0);
    EXPECT_NE(CreateFile("C:\\f.log", RW, 0, OPEN_EXISTING), nullptr);
    locker->Terminate(1);
    ASSERT_EQ(locker->Wait(), WAIT_OBJECT_0);
  }
}

// Another program's exclusive lock on the whole sharing-lock file keeps every open from taking its own
// locks: opens fail at once, their message naming the file and the process that holds the lock, and open
// again once it goes.
TEST_F(SharingModesTest, AnotherProgramsExclusiveLockOnTheSharingLockFileFailsOpensNamingItsHolder) {
  Job others(JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE);
  for (const char* kind : {"fcntl-wr", "ofd-wr"}) {
    SCOPED_TRACE(kind);
    auto locker = LockSharingLockFile(kind, others);
    ASSERT_NE(locker, nullptr);
    const std::pair<DWORD, DWORD> opens[] = {{R, SRW}, {W, SR}, {RW, 0}};
    for (const auto& [access, share] : opens) {
      EXPECT_EQ(CreateFile("C:\\f.log", access, share, OPEN_EXISTING), nullptr);
      EXPECT_EQ(GetLastError(), ERROR_LOCK_VIOLATION);
      const std::string message = SysErrorMessage(GetLastError());
      EXPECT_NE(message.find((Root() / "system" / "sharing.locks").string() + " is locked by process " +
                             std::to_string(locker->Id()) + " ("),
                std::string::npos)
          << message;
    }
    locker->Terminate(1);
    ASSERT_EQ(locker->Wait(), WAIT_OBJECT_0);
    EXPECT_NE(CreateFile("C:\\f.log", RW, 0, OPEN_EXISTING), nullptr);
  }
}

// A process under the usual limit of 1,024 descriptors holds a thousand files open, and their sharing
// modes still count among each other's.
bool HoldsAThousandFilesUnderTheUsualLimit() {
  const rlimit usual{1024, 1024};
  if (setrlimit(RLIMIT_NOFILE, &usual) != 0) return false;
  std::vector<HFILE> files;
  for (int i = 0; i < 1000; ++i) {
    files.push_back(CreateFile("C:\\many\\" + std::to_string(i) + ".txt", W, SR, CREATE_NEW));
    if (!files.back()) return false;
  }
  return !CreateFile("C:\\many\\500.txt", W, SR, OPEN_EXISTING) && GetLastError() == ERROR_SHARING_VIOLATION &&
         CreateFile("C:\\many\\500.txt", R, SRW, OPEN_EXISTING) != nullptr;
}

TEST_F(SharingModesTest, AThousandFilesStayOpenUnderTheUsualDescriptorLimit) {
  std::filesystem::create_directories(Host("C:\\many"));
  // In a child process of its own, whose limit goes with it.
  EXPECT_EXIT(std::_Exit(HoldsAThousandFilesUnderTheUsualLimit() ? 0 : 1), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace win
