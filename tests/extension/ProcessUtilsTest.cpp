/*
 * Runs real child processes through CreateProcessObject and checks what reaches the logger. The
 * usual path is Start with a logger, WaitFor for the exit code, then a look at the recorded calls:
 * the begin marker, the command line unless it was suppressed, one entry per output line, and the
 * end marker. Other tests cover time-out, release, cancelling and refusal, where the child must
 * not be left running or must never start. The process snapshot and the line-collecting
 * TStringsLogger are tested here too.
 */
#include "extension/ProcessUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/process/Process.h"
#include "runtime/diagnostics/Exception.h"
#include "tests/support/MachineRootTest.h"

namespace quenor::extension {
namespace {

using Lines = std::vector<std::string>;

// Records every call in order, "Begin" and "End" standing for the two markers.
class RecordingLogger : public rt::TInterfacedObject<ILogger> {
 public:
  void WriteLine(std::string_view line) override { calls.emplace_back(line); }
  void EndOutput() override { calls.emplace_back("<End>"); }
  void BeginOutput() override { calls.emplace_back("<Begin>"); }
  Lines calls;
};

class ProcessUtilsTest : public test::MachineRootTest {
 protected:
  // Runs "/bin/sh -c script" through the runner; the logger's calls without the first two (Begin and
  // the command line).
  Lines Run(const std::string& script, std::uint32_t& exitCode, bool logCommand = true) {
    logger_ = rt::CreateInterfaced<RecordingLogger>();
    // The argument has the opposite sense: true leaves the command line out of the log.
    auto process = CreateProcessObject(!logCommand);
    // The script is placed between double quotes, so it must not contain any itself.
    process->Start("/bin/sh", "-c \"" + script + "\"", true, logger_, {}, {});
    exitCode = process->WaitFor();
    // The whole list is returned, markers included. The first output line is therefore at index 2
    // when the command is logged and at index 1 when it is not.
    return logger_->calls;
  }
  rt::ComPtr<RecordingLogger> logger_;
};

TEST_F(ProcessUtilsTest, SplitsOutputIntoLinesAsTheConsoleBreaksThem) {
  struct Case {
    const char* printf;
    Lines lines;
  };
  // Both "\r\n" and "\n\n" count as one break. In "a\n\n\nb" the first two end "a" and the third
  // ends an empty line, giving "a", "", "b". Two "\r\n" in a row are two breaks and do leave an
  // empty line.
  const Case cases[] = {
      {"a\\r\\nb", {"a", "b"}},
      {"a\\r\\n\\r\\nb", {"a", "", "b"}},
      {"a\\n\\nb", {"a", "b"}},
      {"a\\n\\n\\nb", {"a", "", "b"}},
      {"\\nfirst", {"", "first"}},
      {"tail-without-break", {"tail-without-break"}},
      {"caf\\303\\251\\n", {"caf\xC3\xA9"}},  // UTF-8 stays
      {"caf\\351\\n", {"caf\xC3\xA9"}},       // Windows-1252 otherwise
      {"", {}},
  };
  for (const auto& c : cases) {
    // Starts at a value the script does not return, so an exit code that was never set is noticed.
    std::uint32_t exitCode = 99;
    Lines calls = Run(std::string("printf '") + c.printf + "'; exit 3", exitCode);
    SCOPED_TRACE(c.printf);
    EXPECT_EQ(exitCode, 3u);
    // Even without output there are three calls. Fewer would make the range taken below invalid.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls.front(), "<Begin>");
    EXPECT_EQ(calls[1].rfind("\"/bin/sh\" -c", 0), 0u) << calls[1];
    EXPECT_EQ(calls.back(), "<End>");
    EXPECT_EQ(Lines(calls.begin() + 2, calls.end() - 1), c.lines);
  }
}

TEST_F(ProcessUtilsTest, CommandLineQuotesTheProgramAndCanBeLeftOut) {
  auto logger = rt::CreateInterfaced<RecordingLogger>();
  auto process = CreateProcessObject(false);
  process->Start("/bin/true", "", true, logger, {}, {});
  EXPECT_EQ(process->WaitFor(), 0u);
  EXPECT_EQ(logger->calls, (Lines{"<Begin>", "\"/bin/true\"", "<End>"}));

  std::uint32_t exitCode = 0;
  EXPECT_EQ(Run("echo quiet", exitCode, false), (Lines{"<Begin>", "quiet", "<End>"}));
}

TEST_F(ProcessUtilsTest, ReadsLargeOutputToItsEndAfterTheChildExits) {
  std::uint32_t exitCode = 1;
  // 200 KB in 4000 numbered lines of 50 bytes; the child exits right after writing them.
  Lines calls = Run("i=0; while [ $i -lt 4000 ]; do printf '%049d\\n' $i; i=$((i+1)); done", exitCode);
  EXPECT_EQ(exitCode, 0u);
  ASSERT_EQ(calls.size(), 4000u + 3u);
  EXPECT_EQ(calls[2], std::string(49, '0'));
  EXPECT_EQ(calls[4001], std::string(45, '0') + "3999");
}

TEST_F(ProcessUtilsTest, StandardErrorJoinsTheSameStream) {
  std::uint32_t exitCode = 0;
  // The order is certain because the shell writes one line after the other into a single pipe.
  EXPECT_EQ(Run("echo out; echo err 1>&2", exitCode, false), (Lines{"<Begin>", "out", "err", "<End>"}));
}

TEST_F(ProcessUtilsTest, TimeOutRaisesAndStillEndsTheOutput) {
  auto logger = rt::CreateInterfaced<RecordingLogger>();
  auto process = CreateProcessObject(true);
  // exec puts sleep in the shell's place, so no second process is left behind it.
  process->Start("/bin/sh", "-c \"echo started; exec sleep 30\"", true, logger, {}, {});
  try {
    process->WaitFor(200);
    FAIL() << "no time-out";
  } catch (const rt::Exception& error) {
    EXPECT_STREQ(error.what(), "Process is still active");
  }
  // The end marker must arrive on the failing path as well, or a logger would wait for the end of
  // an output that never comes.
  EXPECT_EQ(logger->calls.back(), "<End>");
}

TEST_F(ProcessUtilsTest, ReleasingARunningProcessEndsItsChild) {
  win::DWORD childId = 0;
  {
    std::vector<std::string> lines;
    auto logger = rt::CreateInterfaced<TStringsLogger>(lines);
    auto process = CreateProcessObject(true);
    // $$ is the shell's process ID, and exec keeps it, so the printed number also names the
    // sleeping process.
    process->Start("/bin/sh", "-c \"echo $$; exec sleep 30\"", true, logger, {}, {});
    // The first line names the child; wait for it without a time limit on the child itself.
    for (int attempt = 0; attempt < 200 && lines.empty(); ++attempt) {
      try {
        // A time-out here means just that the child still runs; the process stays usable and the
        // next attempt waits again. 200 attempts of 25 ms give the first line about five seconds
        // to arrive.
        process->WaitFor(25);
      } catch (const rt::Exception&) {
      }
    }
    ASSERT_FALSE(lines.empty());
    childId = static_cast<win::DWORD>(std::stoul(lines.front()));
    ASSERT_TRUE(win::IsProcessRunning(childId));
  }
  // The block has released the process object. If the child is already gone there may be nothing
  // to open, which is fine too.
  auto opened = win::OpenProcess(childId);
  if (opened) {
    // The limit of 10 seconds is well below the 30 of the sleep, so a child that merely ran to its
    // end would fail this.
    EXPECT_EQ(opened->Wait(10000), win::WAIT_OBJECT_0);
  }
}

TEST_F(ProcessUtilsTest, CancelBeforeStartStartsNothing) {
  auto logger = rt::CreateInterfaced<RecordingLogger>();
  rt::ComPtr<IProcess> process = CreateProcessObject(false);
  process->Cancel();
  process->Start("/bin/true", "", true, logger, {}, {});
  // No child ran, so the 1 is the cancelled state and not an exit code of the program, which would
  // return 0. Not even the begin marker is logged.
  EXPECT_EQ(process->WaitFor(), 1u);
  EXPECT_TRUE(logger->calls.empty());
}

TEST_F(ProcessUtilsTest, StringsLoggerTrimsEachLine) {
  std::vector<std::string> lines;
  auto logger = rt::CreateInterfaced<TStringsLogger>(lines);
  auto process = CreateProcessObject(false);
  process->Start("/bin/sh", "-c \"printf ' KB2670838  \\r\\n\\tKB3140245\\r\\n'\"", true, logger, {}, {});
  EXPECT_EQ(process->WaitFor(), 0u);
  // The command line is entry 0 and the markers add no entry, which leaves the two printed lines
  // at 1 and 2.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "KB2670838");
  EXPECT_EQ(lines[2], "KB3140245");
}

TEST_F(ProcessUtilsTest, SnapshotFindsThisProcess) {
  TToolHelp32SnapShot snapshot;
  bool found = false;
  for (bool more = snapshot.First(); more; more = snapshot.Next())
    if (snapshot.Current().th32ProcessID == win::GetCurrentProcessId()) found = true;
  EXPECT_TRUE(found);
  EXPECT_TRUE(snapshot.RefreshSnapshot());
  // First starts the walk again on the renewed list.
  EXPECT_TRUE(snapshot.First());
}

// A program whose folder leads out of the machine is not started: the refusal names the folder in the wall's
// words, never a bare system error code.
TEST_F(ProcessUtilsTest, AProgramInAFolderThatLeadsOutIsRefusedInTheWallsWords) {
  namespace fs = std::filesystem;
  fs::create_directories(Outside() / "tools");
  fs::copy_file("/bin/true", Outside() / "tools" / "tool.exe");
  // The link lies inside the machine and a working program lies behind it, so the refusal has to
  // come from where the path leads and not from a missing file.
  fs::create_directory_symlink(Outside() / "tools", Host("C:\\Tools"));
  auto process = CreateProcessObject(false);
  try {
    process->Start("C:\\Tools\\tool.exe", "", true, nullptr, {}, {});
    ADD_FAILURE() << "started";
  } catch (const std::exception& error) {
    const std::string text = error.what();
    EXPECT_EQ(text.rfind("Cannot start a program from \"C:\\Tools\": it leads out of the machine", 0), 0u) << text;
    EXPECT_EQ(text.find("System Error"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace quenor::extension
