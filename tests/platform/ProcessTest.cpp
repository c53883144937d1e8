#include "platform/core/process/Process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <span>
#include <stdexcept>
#include <thread>

#include "platform/core/files/BeneathError.h"
#include "platform/core/process/CommandLine.h"
#include "platform/core/process/Job.h"
#include "platform/core/process/ProcessSnapshot.h"
#include "platform/core/process/ProgramLookup.h"
#include "platform/core/process/ShellExecute.h"
#include "tests/support/FakeProgram.h"
#include "tests/support/HelperProgram.h"
#include "tests/support/MachineRootTest.h"
#include "tests/support/PosedHostPrograms.h"

namespace win {
namespace {

using quenor::test::FakeProgram;
using quenor::test::MachineRootTest;
using quenor::test::StartHelper;
using Arguments = std::vector<std::string>;

class ProcessTest : public MachineRootTest {
 protected:
  // Puts a folder with executable files of these names in front of the host's PATH for this test.
  void PrependHostPath(const Arguments& names) {
    auto folder = Root() / "hostbin";
    fs::create_directories(folder);
    for (const auto& name : names) {
      std::ofstream(folder / name) << "#!/bin/sh\n";
      fs::permissions(folder / name, fs::perms::owner_all);
    }
    savedPath_ = std::getenv("PATH");
    setenv("PATH", (folder.string() + ":" + savedPath_).c_str(), 1);
  }
  void TearDown() override {
    if (!savedPath_.empty()) setenv("PATH", savedPath_.c_str(), 1);
    MachineRootTest::TearDown();
  }

  std::unique_ptr<Process> StartCapturing(const Arguments& arguments, ProcessOptions options = {}) {
    options.output = StreamTarget::Capture;
    return Process::Start(arguments, options);
  }

 private:
  std::string savedPath_;
};

TEST_F(ProcessTest, StartsSystemProgramsByBareNameWithOrWithoutExe) {
  struct Case {
    const char* placed;
    const char* startedAs;
  } cases[] = {{"ngen.exe", "ngen.exe"}, {"ngen.exe", "ngen"}, {"ngen.exe", "NGEN.EXE"}, {"net", "net.exe"}};
  for (const auto& test : cases) {
    FakeProgram program(test.placed, 3);
    auto process = Process::Start({test.startedAs, "install", "C:\\a b\\x.dll"});
    ASSERT_NE(process, nullptr) << test.startedAs;
    EXPECT_EQ(process->Wait(), WAIT_OBJECT_0);
    EXPECT_EQ(process->ExitCode(), 3u);
    EXPECT_EQ(program.Calls().back(), (Arguments{"install", "C:\\a b\\x.dll"})) << test.startedAs;
    fs::remove(program.HostPath());
  }
}

TEST_F(ProcessTest, StartsFromWindowsCommandLine) {
  const std::string folder = "C:\\Windows\\Microsoft.NET\\Framework64\\v4.0.30319";
  FakeProgram ngen("ngen.exe", 0, {}, folder);
  auto process =
      CreateProcess("\"" + folder + "\\ngen.exe\" install \"C:\\Program Files\\A b\\x.dll\" /NoDependencies");
  ASSERT_NE(process, nullptr);
  EXPECT_EQ(WaitForSingleObject(*process, INFINITE), WAIT_OBJECT_0);
  DWORD code = STILL_ACTIVE;
  EXPECT_TRUE(GetExitCodeProcess(*process, code));
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(ngen.Calls(), (std::vector<Arguments>{{"install", "C:\\Program Files\\A b\\x.dll", "/NoDependencies"}}));
}

TEST_F(ProcessTest, LooksInSystemProgramFoldersAfterSystem32AndUnderDebianNames) {
  // Programs of the same names earlier on the caller's PATH are never taken.
  PrependHostPath({"xdelta3", "7zz", "tool"});
  const fs::path usr = Root() / "host-usr-bin";
  const fs::path bin = Root() / "host-bin";
  quenor::test::PosedHostPrograms posed({usr, bin});
  const auto place = [](const fs::path& folder, const char* name, fs::perms mode = fs::perms::owner_all) {
    fs::create_directories(folder);
    std::ofstream(folder / name) << "#!/bin/sh\n";
    fs::permissions(folder / name, mode);
    return folder / name;
  };
  const fs::path xdelta = place(bin, "xdelta3");
  const fs::path sevenZip = place(usr, "7zz");
  place(bin, "7zz");
  place(usr, "readonly", fs::perms::owner_read);
  EXPECT_EQ(FindProgram("xdelta"), xdelta);
  EXPECT_EQ(FindProgram("xdelta.exe"), xdelta);
  EXPECT_EQ(FindProgram("7za"), sevenZip) << "the first folder wins";
  EXPECT_EQ(FindProgram("readonly"), std::nullopt) << "not executable";
  EXPECT_EQ(FindProgram("tool.exe"), std::nullopt);
  EXPECT_EQ(FindProgram("missing-tool"), std::nullopt);
  FakeProgram systemTool("tool.exe");
  EXPECT_EQ(FindProgram("tool"), systemTool.HostPath());
  EXPECT_EQ(FindProgram("C:\\Windows\\System32\\tool"), systemTool.HostPath());
}

TEST_F(ProcessTest, CapturesOutputToStringsCallbacksAndFiles) {
  auto both = StartCapturing({QUENOR_HELPER_PROGRAM, "write", "out", "err", "7"},
                             {.errorOutput = StreamTarget::Capture});
  ASSERT_NE(both, nullptr);
  EXPECT_EQ(both->Wait(), WAIT_OBJECT_0);
  EXPECT_EQ(both->Output(), "out");
  EXPECT_EQ(both->ErrorOutput(), "err");
  EXPECT_EQ(both->ExitCode(), 7u);

  std::string streamed;
  auto merged = StartCapturing({QUENOR_HELPER_PROGRAM, "write", "out", "err", "0"},
                               {.errorOutput = StreamTarget::Output,
                                .onOutput = [&streamed](std::string_view chunk) { streamed += chunk; }});
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->Wait(), WAIT_OBJECT_0);
  EXPECT_EQ(streamed, "outerr");
  EXPECT_EQ(merged->Output(), "");

  auto toFiles = Process::Start({QUENOR_HELPER_PROGRAM, "write", "out", "err", "0"},
                                {.output = StreamTarget::File,
                                 .outputFile = "C:\\Logs\\out.txt",
                                 .errorOutput = StreamTarget::File,
                                 .errorFile = "C:\\Logs\\err.txt"});
  EXPECT_EQ(toFiles, nullptr);  // the folder does not exist, as CreateFile says of such a file
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  fs::create_directories(Host("C:\\Logs"));
  toFiles = Process::Start({QUENOR_HELPER_PROGRAM, "write", "out", "err", "0"},
                           {.output = StreamTarget::File,
                            .outputFile = "C:\\Logs\\out.txt",
                            .errorOutput = StreamTarget::File,
                            .errorFile = "C:\\Logs\\err.txt"});
  ASSERT_NE(toFiles, nullptr);
  EXPECT_EQ(toFiles->Wait(), WAIT_OBJECT_0);
  EXPECT_EQ(ReadFile("C:\\Logs\\out.txt"), "out");
  EXPECT_EQ(ReadFile("C:\\Logs\\err.txt"), "err");
}

TEST_F(ProcessTest, RunsInWorkFolderWithAddedEnvironment) {
  fs::create_directories(Host("C:\\Work Folder"));
  auto pwd = StartCapturing({"pwd"}, {.workFolder = "c:\\work folder"});
  ASSERT_NE(pwd, nullptr);
  EXPECT_EQ(pwd->Wait(), WAIT_OBJECT_0);
  EXPECT_EQ(pwd->Output(), fs::canonical(Host("C:\\Work Folder")).string() + "\n");

  auto printenv = StartCapturing({"printenv", "QUENOR_ADDED", "QUENOR_MACHINE_ROOT"},
                                 {.environment = {{"QUENOR_ADDED", "yes"}}});
  ASSERT_NE(printenv, nullptr);
  EXPECT_EQ(printenv->Wait(), WAIT_OBJECT_0);
  EXPECT_EQ(printenv->Output(), "yes\n" + Root().string() + "\n");

  EXPECT_EQ(Process::Start({"pwd"}, {.workFolder = "C:\\Missing"}), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_DIRECTORY);
}

TEST_F(ProcessTest, ReportsWhyProgramsCannotStart) {
  WriteFile("C:\\Tools\\text.exe", "not a program");
  WriteFile("C:\\Tools\\garbage.exe", "not a program either");
  fs::permissions(Host("C:\\Tools\\garbage.exe"), fs::perms::owner_all);
  fs::create_directories(Host("C:\\Tools\\folder.exe"));
  struct Case {
    Arguments arguments;
    DWORD error;
  } cases[] = {
      {{"C:\\Tools\\missing.exe"}, ERROR_FILE_NOT_FOUND},
      {{"no-such-program-anywhere"}, ERROR_FILE_NOT_FOUND},
      {{}, ERROR_INVALID_PARAMETER},
      {{"C:\\Tools\\text.exe"}, ERROR_ACCESS_DENIED},
      {{"C:\\Tools\\garbage.exe"}, ERROR_BAD_EXE_FORMAT},
      {{"C:\\Tools\\folder.exe"}, ERROR_FILE_NOT_FOUND},
  };
  for (const auto& test : cases) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(Process::Start(test.arguments), nullptr);
    EXPECT_EQ(GetLastError(), test.error) << (test.arguments.empty() ? "" : test.arguments[0]);
  }
}

// Another program links C:\Windows, a program's own name or a work folder out of the machine, to host files
// of the same names that leave a mark: none of them runs, and the start says that the path leads out. A link
// that stays on the machine is followed.
TEST_F(ProcessTest, AProgramOnTheMachineStartsOnlyFromBeneathTheWall) {
  const fs::path outside = Outside();
  const fs::path mark = outside / "ran";
  const auto plantOutside = [&](const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "#!/bin/sh\ntouch '" << mark.string() << "'\n";
    fs::permissions(file, fs::perms::owner_all);
  };
  plantOutside(outside / "icacls.exe");
  plantOutside(outside / "Windows" / "System32" / "msiexec.exe");
  FakeProgram tool("tool.exe");
  fs::create_symlink(outside / "icacls.exe", Host("C:\\Windows\\System32\\icacls.exe"));
  fs::create_directory_symlink(outside, Host("C:\\Work"));
  FakeProgram net("net.exe", 2, {}, "C:\\Tools");
  fs::create_symlink(net.HostPath(), Host("C:\\Windows\\System32\\net.exe"));

  struct Case {
    Arguments arguments;
    std::string workFolder;
  } refused[] = {
      {{"icacls.exe", "C:\\Data", "/grant:r", "Everyone:(OI)(CI)M"}, ""},
      {{"C:\\Windows\\System32\\icacls.exe"}, ""},
      {{"tool.exe"}, "C:\\Work"},
      {{"msiexec.exe", "/i", "C:\\x.msi"}, ""},  // with C:\Windows itself a link out, below
      {{"C:\\Windows\\System32\\msiexec.exe"}, ""},
  };
  const auto expectRefused = [&](const Case& test) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(Process::Start(test.arguments, {.workFolder = test.workFolder}), nullptr) << test.arguments[0];
    EXPECT_EQ(GetLastError(), kLeadsOutError) << test.arguments[0];
  };
  for (const auto& test : std::span(refused).first(3)) expectRefused(test);
  auto followed = Process::Start({"net.exe", "user"});
  ASSERT_NE(followed, nullptr);
  EXPECT_EQ(followed->Wait(), WAIT_OBJECT_0);
  EXPECT_EQ(followed->ExitCode(), 2u);
  EXPECT_EQ(net.Calls(), (std::vector<Arguments>{{"user"}}));

  fs::rename(Host("C:\\Windows"), Host("C:\\Windows.aside"));
  fs::create_directory_symlink(outside / "Windows", Host("C:\\Windows"));
  for (const auto& test : std::span(refused).last(2)) expectRefused(test);
  EXPECT_FALSE(fs::exists(mark));
  EXPECT_TRUE(tool.Calls().empty());
}

// The machine itself reached through a link (a home folder that is one, say): a link on the machine to a
// program on it is still followed, though the kernel tells the program's place by the machine's real path.
TEST_F(ProcessTest, ALinkToAProgramOnTheMachineIsFollowedWhenTheMachineLiesBehindALink) {
  FakeProgram net("net.exe", 2, {}, "C:\\Tools");
  fs::create_directories(Host("C:\\Windows\\System32"));
  fs::create_symlink(net.HostPath(), Host("C:\\Windows\\System32\\net.exe"));
  const fs::path machine = Outside() / "machine";
  fs::create_directory_symlink(Root(), machine);
  MachineRoot::Set(machine);
  auto started = Process::Start({"net.exe", "user"});
  MachineRoot::Set(Root());
  ASSERT_NE(started, nullptr) << GetLastError();
  EXPECT_EQ(started->Wait(), WAIT_OBJECT_0);
  EXPECT_EQ(started->ExitCode(), 2u);
  EXPECT_EQ(net.Calls(), (std::vector<Arguments>{{"user"}}));
}

// The name a snapshot gives a process started from the machine, or "" when it lists none of that id.
std::string SnapshotName(DWORD id) {
  auto snapshot = CreateToolhelp32Snapshot();
  PROCESSENTRY32 entry;
  for (bool more = snapshot && Process32First(*snapshot, entry); more; more = Process32Next(*snapshot, entry))
    if (entry.th32ProcessID == id) return entry.szExeFile;
  return {};
}

// A compiled program started from the machine bears its file's name, as a Windows process does, and holds no
// descriptor of its file or folder: only a script, whose interpreter reads it through one, is given one.
TEST_F(ProcessTest, AProgramStartedFromTheMachineBearsItsNameAndHoldsNothingOfTheStart) {
  const fs::path copy = Host("C:\\Tools\\helper.exe");
  fs::create_directories(copy.parent_path());
  fs::copy_file(QUENOR_HELPER_PROGRAM, copy);
  auto process = Process::Start({"C:\\Tools\\helper.exe", "sleep", "60000"});
  ASSERT_NE(process, nullptr);
  const fs::path proc = "/proc/" + std::to_string(process->Id());
  EXPECT_EQ(fs::read_symlink(proc / "exe"), copy);
  // Started from its file's descriptor, it is named after the file whatever the kernel calls it.
  EXPECT_EQ(SnapshotName(process->Id()), "helper.exe");
  for (const auto& entry : fs::directory_iterator(proc / "fd")) {
    std::error_code ec;
    const fs::path target = fs::read_symlink(entry.path(), ec);
    EXPECT_TRUE(target != copy && target != copy.parent_path()) << entry.path() << " " << target;
  }
  EXPECT_TRUE(process->Terminate(1));
  EXPECT_EQ(process->Wait(), WAIT_OBJECT_0);
}

TEST_F(ProcessTest, TimesOutThenTerminates) {
  auto process = Process::Start({QUENOR_HELPER_PROGRAM, "sleep", "10000"});
  ASSERT_NE(process, nullptr);
  EXPECT_TRUE(IsProcessRunning(process->Id()));
  EXPECT_EQ(process->Wait(20), WAIT_TIMEOUT);
  EXPECT_EQ(process->ExitCode(), STILL_ACTIVE);
  EXPECT_TRUE(TerminateProcess(*process, 5));
  EXPECT_EQ(process->Wait(), WAIT_OBJECT_0);
  EXPECT_EQ(process->ExitCode(), 5u);
  EXPECT_FALSE(process->Terminate(6));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(IsProcessRunning(process->Id()));
}

TEST_F(ProcessTest, WaitsForProcessOpenedById) {
  auto process = Process::Start({QUENOR_HELPER_PROGRAM, "sleep", "10000"});
  ASSERT_NE(process, nullptr);
  auto opened = OpenProcess(process->Id());
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(WaitForSingleObject(*opened, 20), WAIT_TIMEOUT);
  EXPECT_EQ(opened->ExitCode(), STILL_ACTIVE);
  process->Terminate(1);
  EXPECT_EQ(opened->Wait(), WAIT_OBJECT_0);
  DWORD code = 0;
  EXPECT_FALSE(GetExitCodeProcess(*opened, code));  // known only to the parent
  EXPECT_EQ(process->Wait(), WAIT_OBJECT_0);
  EXPECT_EQ(process->ExitCode(), 1u);

  EXPECT_EQ(OpenProcess(0x7FFFFFF0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(ProcessTest, ChildLeftRunningIsReapedWhenItEnds) {
  DWORD id = 0;
  {
    auto process = Process::Start({QUENOR_HELPER_PROGRAM, "sleep", "30"});
    ASSERT_NE(process, nullptr);
    id = process->Id();
  }
  EXPECT_TRUE(quenor::test::EndsSoon(id));
  // Reaped, not a zombie: the id is gone from the process table.
  for (int i = 0; i < 500 && fs::exists("/proc/" + std::to_string(id)); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_FALSE(fs::exists("/proc/" + std::to_string(id)));
}

TEST_F(ProcessTest, ShellExecuteStartsProgramsForOpenAndRunas) {
  FakeProgram setup("setup.exe", 4, {}, "C:\\Temp\\Setup Copy");
  for (const char* verb : {"runas", "open", ""}) {
    auto process = ShellExecuteEx({.verb = verb,
                                   .file = "C:\\Temp\\Setup Copy\\setup.exe",
                                   .parameters = "-RunAsInvoker  -Uninstall  \"-Config:C:\\a b.cfg\" "});
    ASSERT_NE(process, nullptr) << verb;
    EXPECT_EQ(process->Wait(), WAIT_OBJECT_0);
    EXPECT_EQ(process->ExitCode(), 4u);
  }
  EXPECT_EQ(setup.Calls().size(), 3u);
  EXPECT_EQ(setup.Calls().front(), (Arguments{"-RunAsInvoker", "-Uninstall", "-Config:C:\\a b.cfg"}));

  EXPECT_EQ(ShellExecuteEx({.verb = "print", .file = "C:\\Temp\\Setup Copy\\setup.exe"}), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NO_ASSOCIATION);
}

TEST(ThreadIdTest, EachThreadKeepsItsOwnSmallNumber) {
  DWORD mine = GetCurrentThreadId();
  DWORD other = 0;
  std::thread([&] { other = GetCurrentThreadId(); }).join();
  EXPECT_EQ(GetCurrentThreadId(), mine);
  EXPECT_NE(other, mine);
  EXPECT_EQ(mine % 4, 0u);
  EXPECT_EQ(other % 4, 0u);
}

TEST_F(ProcessTest, WindowsExitCodesKeepAllTheirBits) {
  for (int code : {0, 1, 1603, 3010, 1641}) {
    FakeProgram program("setup.exe", code);
    auto process = Process::Start({"setup.exe"});
    ASSERT_NE(process, nullptr);
    ASSERT_EQ(process->Wait(), WAIT_OBJECT_0);
    EXPECT_EQ(process->ExitCode(), static_cast<DWORD>(code));
  }
  // A code file that does not match the host's 8 bits is not believed.
  auto process = Process::Start({"/bin/sh", "-c", "printf 3010 > \"$QUENOR_EXIT_CODE_FILE\"; exit 3"});
  ASSERT_NE(process, nullptr);
  process->Wait();
  EXPECT_EQ(process->ExitCode(), 3u);

  // The code file lies in a folder only this user can enter, so nobody can plant a link in its place.
  ProcessOptions capture;
  capture.output = StreamTarget::Capture;
  auto shown = Process::Start({"/bin/sh", "-c", "stat -c '%a %u' \"$(dirname \"$QUENOR_EXIT_CODE_FILE\")\""}, capture);
  ASSERT_NE(shown, nullptr);
  shown->Wait();
  EXPECT_EQ(shown->Output(), "700 " + std::to_string(getuid()) + "\n");
}

// Copies of this process: one whose entry reads its own command line, one whose entry throws, and the
// refusal once a second thread runs.
bool CopiesRunTheirEntries() {
  const Arguments arguments{"/opt/setup dir/QuenorInstaller", "-RunAsInvoker", "-UI:None"};
  auto copy = Process::StartCopy(arguments, [] {
    return GetCommandLine() == R"("/opt/setup dir/QuenorInstaller" -RunAsInvoker -UI:None)" ? DWORD{1223} : DWORD{9};
  });
  bool ok = copy && copy->Wait() == WAIT_OBJECT_0 && copy->ExitCode() == 1223u;
  // No command line carries a quote in the program name: it is left out, as for a started program.
  auto quoted =
      Process::StartCopy({R"(/opt/a"b/setup)", "-x"}, [] { return DWORD{GetCommandLine() == "/opt/ab/setup -x"}; });
  ok = ok && quoted && quoted->Wait() == WAIT_OBJECT_0 && quoted->ExitCode() == 1u;
  // An exception that escapes the entry ends the copy as it would end a program, never the parent.
  auto failing = Process::StartCopy(arguments, []() -> DWORD { throw std::runtime_error("broken"); });
  ok = ok && failing && failing->Wait() == WAIT_OBJECT_0 && failing->ExitCode() == 128u + SIGABRT;
  // The second thread runs on until the copy is refused: one that had ended would no longer count.
  std::promise<void> refused;
  std::thread other([ended = refused.get_future()] { ended.wait(); });
  ok = ok && !Process::StartCopy(arguments, [] { return DWORD{0}; }) && GetLastError() == ERROR_NOT_SUPPORTED;
  refused.set_value();
  other.join();
  return ok;
}

// A copy made by a process whose starter of children that die with it was copied too (a fork of this test
// process): the copy has none of the parent's threads and ends as its entry returns, never waiting at its exit
// for a thread that is not there.
TEST_F(ProcessTest, ACopyMadeAfterAChildThatDiesWithThisProcessEnds) {
  Job job{JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE};
  auto child = Process::Start({"/bin/true"}, {.job = &job});
  ASSERT_NE(child, nullptr);
  child->Wait();
  EXPECT_EXIT(
      {
        auto copy = Process::StartCopy({"/opt/setup"}, [] { return DWORD{7}; });
        if (!copy) std::_Exit(2);
        // A copy stuck at its exit is ended, so that the failure is reported rather than waited for.
        if (copy->Wait(60000) != WAIT_OBJECT_0) copy->Terminate(3);
        std::_Exit(copy->ExitCode() == 7u ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(ProcessTest, ACopyOfThisProgramRunsItsEntryOnItsOwnCommandLine) {
  // In a child process of its own, since only a process with one thread may copy itself.
  EXPECT_EXIT(std::_Exit(CopiesRunTheirEntries() ? 0 : 1), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace win
