#include "runtime/diagnostics/Logger.h"
#include "runtime/diagnostics/LogFileName.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/core/files/MachineRoot.h"
#include "runtime/files/FileUtil.h"
#include "tests/support/MachineRootTest.h"

namespace rt {
namespace {

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (auto end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
  return lines;
}

std::string HostText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class LoggerTest : public quenor::test::MachineRootTest {
 protected:
  void SetUp() override {
    MachineRootTest::SetUp();
    SetLogCallback([this](std::string_view line) {
      std::lock_guard guard(lock_);
      received_.emplace_back(line);
    });
  }
  void TearDown() override {
    StopLogger();
    SetLogCallback(nullptr);
    MachineRootTest::TearDown();
  }
  std::vector<std::string> Received() {
    std::lock_guard guard(lock_);
    return received_;
  }

  std::mutex lock_;
  std::vector<std::string> received_;
};

TEST(LogLineTest, HasTimeThreadAndIndentation) {
  win::TDateTime time = win::EncodeDateTime(2024, 3, 5, 7, 8, 9, 45);
  EXPECT_EQ(FormatLogLine(time, 420, 2, "text"), "05/03/2024 07:08:09:045(  1A4):  text");
  EXPECT_EQ(FormatLogLine(time, 0x12345, 0, "E"), "05/03/2024 07:08:09:045(12345):E");
}

TEST_F(LoggerTest, FourThreadsWriteEveryLineInOrderWithTheExactFormat) {
  EXPECT_EQ(LogFileName(), "");
  StartLogger("C:\\Logs", "test.log");
  EXPECT_EQ(LogFileName(), "C:\\Logs\\test.log");
  constexpr int kThreads = 4;
  constexpr int kLines = 500;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) LogFmt("T%d %d", {t, i});
    });
  for (auto& thread : threads) thread.join();
  Log("last", 1);
  StopLogger();
  EXPECT_EQ(LogFileName(), "");

  auto lines = SplitLines(ReadFile("C:\\Logs\\test.log"));
  ASSERT_EQ(lines.size(), kThreads * kLines + 1u);
  std::regex pattern(R"(^\d\d/\d\d/\d{4} \d\d:\d\d:\d\d:\d{3}\(([ 0-9A-F]{5})\):  T(\d) (\d+)$)");
  std::map<int, int> next;
  std::map<int, std::string> threadIds;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    std::smatch match;
    ASSERT_TRUE(std::regex_match(lines[i], match, pattern)) << lines[i];
    int t = std::stoi(match[2]);
    EXPECT_EQ(std::stoi(match[3]), next[t]++) << "per-thread order";
    if (threadIds.count(t)) {
      EXPECT_EQ(threadIds[t], match[1].str());
    }
    threadIds[t] = match[1];
  }
  EXPECT_EQ(threadIds.size(), 4u);
  EXPECT_TRUE(lines.back().ends_with("): last")) << lines.back();
  // Only the level-1 line reached the callback, as the formatted line, once written.
  EXPECT_EQ(Received(), std::vector<std::string>{lines.back()});
}

TEST_F(LoggerTest, TextGoesToTheCallbackBareBeforeStartAndAfterStop) {
  Log("before", 2);
  StartLogger("C:\\Logs", "x.log");
  Log("during", 2);
  StopLogger();
  Log("after", 2);
  EXPECT_EQ(Received(), (std::vector<std::string>{"before", "after"}));
  auto lines = SplitLines(ReadFile("C:\\Logs\\x.log"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].ends_with("):  during"));
}

TEST_F(LoggerTest, AppendsAcrossRuns) {
  WriteFile("C:\\Logs\\x.log", "old line\r\n");
  StartLogger("C:\\Logs", "x.log");
  Log("new");
  StopLogger();
  auto lines = SplitLines(ReadFile("C:\\Logs\\x.log"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "old line");
}

TEST_F(LoggerTest, FlushLogReturnsWithEveryLineSoFarInTheFile) {
  StartLogger("C:\\Logs", "x.log");
  Log("step one");
  FlushLog();
  EXPECT_EQ(SplitLines(ReadFile("C:\\Logs\\x.log")).size(), 1u);
  Log("step two");
  Log("question");
  FlushLog();
  const auto lines = SplitLines(ReadFile("C:\\Logs\\x.log"));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines[2].ends_with("question"));
}

// Two installers started at once log into one file: each batch reaches it whole, none overwrites another,
// and each process's lines stay in their order.
TEST_F(LoggerTest, TwoProcessesLoggingIntoOneFileLoseNoLine) {
  constexpr int kProcesses = 2, kLines = 5000;
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  std::vector<pid_t> children;
  for (int process = 0; process < kProcesses; ++process) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(go[1]);
      char none;
      // Both start once the test closes its end, so that their batches meet.
      while (::read(go[0], &none, 1) > 0) {
      }
      StartLogger("C:\\Logs", "shared.log");
      for (int i = 0; i < kLines; ++i) {
        LogFmt("P%d line %d", {process, i});
        if (i % 20 == 0) FlushLog();
      }
      StopLogger();
      ::_exit(0);
    }
    children.push_back(pid);
  }
  ::close(go[0]);
  ::close(go[1]);
  for (const pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  const std::regex whole(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d:\d{3}\( *[0-9A-F]+\):  P(\d) line (\d+))");
  std::vector<int> next(kProcesses, 0);
  std::size_t broken = 0;
  for (const auto& line : SplitLines(ReadFile("C:\\Logs\\shared.log"))) {
    std::smatch match;
    if (!std::regex_match(line, match, whole) || std::stoi(match[1]) >= kProcesses) {
      if (++broken <= 3) ADD_FAILURE() << "a line not whole: " << line;
      continue;
    }
    int& expected = next[static_cast<std::size_t>(std::stoi(match[1]))];
    if (std::stoi(match[2]) != expected && ++broken <= 3)
      ADD_FAILURE() << "P" << match[1] << " line " << match[2] << " where line " << expected << " was due";
    expected = std::stoi(match[2]) + 1;
  }
  EXPECT_EQ(broken, 0u);
  EXPECT_EQ(next, std::vector<int>(kProcesses, kLines)) << "the last line of each process";
}

// A caller's flush must not wait for a whole removal's worth of lines: a burst goes out while it is logged.
TEST_F(LoggerTest, ABurstIsWrittenBeforeThePeriodEndsAndAFewLinesWaitForIt) {
  StartLogger("C:\\Logs", "x.log");
  for (int i = 0; i < 5000; ++i) Log("Deleting file " + std::to_string(i));
  const auto linesInFile = [this] {
    const std::string text = std::filesystem::exists(Host("C:\\Logs\\x.log")) ? ReadFile("C:\\Logs\\x.log") : "";
    std::size_t count = 0;
    for (auto at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++count;
    return count;
  };
  // Well inside the 3-second period.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(2000);
  while (linesInFile() < 4096 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  EXPECT_GE(linesInFile(), 4096u);
  FlushLog();
  ASSERT_EQ(linesInFile(), 5000u);
  Log("one more");
  EXPECT_EQ(linesInFile(), 5000u) << "a single line waits for the period";
}

TEST_F(LoggerTest, AnUnwritableFolderNeitherHangsTheStopNorRaises) {
  WriteFile("C:\\Blocked", "a file where the folder should be");
  StartLogger("C:\\Blocked\\Logs", "x.log");
  for (int i = 0; i < 10; ++i) Log("lost", 0);
  StopLogger();
  Log("after");
  EXPECT_EQ(Received(), std::vector<std::string>{"after"});
}

// The log is written only into its own folder and only into a file of its own: a file with a second name
// (any file of the machine or the host) is left byte for byte and a new log started, which the log and the
// error stream say; a link at the log's name or on its folder's way, or a FIFO at its name, gets no line,
// and the error stream says where the lines could not go.
TEST_F(LoggerTest, TheLogIsAppendedOnlyToAFileOfItsOwnInItsOwnFolder) {
  const auto outside = Outside();
  std::ofstream(outside / "host.txt") << "host file\n";
  std::filesystem::create_directories(Host("C:\\Users\\Own"));
  std::ofstream(Host("C:\\Users\\Own\\x.log")) << "the user's own\n";
  struct TCase {
    const char* Name;
    std::function<void()> Plant;
    std::vector<std::filesystem::path> Kept;  // files that must stay as they were
    const char* Told;                         // what the error stream hears
    bool Written;                             // whether the lines reach a new log of the log's own
  };
  const auto log = Host("C:\\Logs\\x.log");
  const TCase cases[] = {
      {"hard link to a host file", [&] { std::filesystem::create_hard_link(outside / "host.txt", log); },
       {outside / "host.txt"}, "had a second name", true},
      {"hard link to a file of the machine",
       [&] { std::filesystem::create_hard_link(Host("C:\\Users\\Own\\x.log"), log); },
       {Host("C:\\Users\\Own\\x.log")}, "had a second name", true},
      {"link at the name", [&] { std::filesystem::create_symlink(Host("C:\\Users\\Own\\x.log"), log); },
       {Host("C:\\Users\\Own\\x.log")}, "a link stands at its name", false},
      {"FIFO at the name", [&] { ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0); }, {}, "a FIFO stands at its name", false},
      {"the folder a link inside the machine",
       [&] { std::filesystem::create_directory_symlink(Host("C:\\Users\\Own"), log.parent_path()); },
       {Host("C:\\Users\\Own\\x.log")}, "C:\\Logs is a link or no folder", false},
      {"the folder a link out", [&] { std::filesystem::create_directory_symlink(outside, log.parent_path()); },
       {outside / "host.txt"}, "C:\\Logs is a link or no folder", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove_all(log.parent_path());
    if (!std::string_view(c.Name).starts_with("the folder")) std::filesystem::create_directories(log.parent_path());
    c.Plant();
    std::map<std::filesystem::path, std::string> before;
    for (const auto& kept : c.Kept) before[kept] = HostText(kept);
    ::testing::internal::CaptureStderr();
    StartLogger("C:\\Logs", "x.log");
    Log("a line", 0);
    FlushLog();
    Log("another line", 0);
    StopLogger();
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(told, ::testing::HasSubstr(c.Told));
    EXPECT_EQ(told.find(c.Told), told.rfind(c.Told)) << "told once: " << told;
    for (const auto& kept : c.Kept) EXPECT_EQ(HostText(kept), before[kept]) << kept;
    if (!c.Written) continue;
    const auto lines = SplitLines(ReadFile("C:\\Logs\\x.log"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_THAT(lines[0], ::testing::HasSubstr("x.log: The log had a second name"));
    EXPECT_TRUE(lines[2].ends_with("):another line")) << lines[2];
    EXPECT_EQ(std::filesystem::hard_link_count(log), 1u);
  }
}

// The program never calls StopLogger: its end must still write the queued lines and end the writer.
TEST_F(LoggerTest, AProgramThatEndsWithoutStoppingTheLoggerWritesItsLines) {
  // A fresh process logs and ends; it writes into this test's folder, which it finds in the environment.
  const char* inherited = std::getenv("QUENOR_TEST_EXIT_LOG");
  const std::string folder = inherited ? inherited : (Root() / "exit-log").string();
  setenv("QUENOR_TEST_EXIT_LOG", folder.c_str(), 1);
  std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::filesystem::remove_all(Root());  // the fresh process's own machine
        // It logs on this test's machine, where the folder lies: off its machine the host is read-only.
        win::MachineRoot::Set(std::filesystem::path(folder).parent_path());
        StartLogger(folder, "exit.log");
        Log("written at exit");
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, style);
  unsetenv("QUENOR_TEST_EXIT_LOG");
  std::ifstream file(std::filesystem::path(folder) / "exit.log", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  auto lines = SplitLines(text);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].ends_with("):  written at exit")) << lines[0];
}

TEST_F(LoggerTest, LogExceptionNamesTheClassAndWrapsTheMessage) {
  try {
    throw ESanityCheck("boom");
  } catch (...) {
    LogException("TInstallationManager.Install");
  }
  try {
    throw std::out_of_range("index");
  } catch (const std::exception&) {
    LogException("Other", 0);
  }
  EXPECT_EQ(Received(), (std::vector<std::string>{"TInstallationManager.Install|ESanityCheck|<clRed>boom<endcolor>",
                                                  "Other|out_of_range|<clRed>index<endcolor>"}));
}

TEST_F(LoggerTest, LogPairAndLastError) {
  LogPair("a", "b");
  win::SetLastError(win::ERROR_FILE_NOT_FOUND);
  LogLastError("Open");
  EXPECT_EQ(Received(), (std::vector<std::string>{"a|b", "Open|The system cannot find the file specified."}));
}

class LogRotationTest : public quenor::test::MachineRootTest {
 protected:
  // count lines of `length` bytes each (line end included), each starting with its number; the last one
  // is `extra` bytes longer. The file is sparse: only the numbers and line ends are written.
  void WriteLog(int count, std::size_t length, std::size_t extra) {
    auto path = Host("C:\\Logs\\big.log");
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).close();
    std::filesystem::resize_file(path, count * length + extra);
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    for (int i = 1; i <= count; ++i) {
      std::size_t start = (i - 1) * length;
      std::size_t end = start + length + (i == count ? extra : 0);
      out.seekp(static_cast<std::streamoff>(start));
      out << i << ":";
      out.seekp(static_cast<std::streamoff>(end - 2));
      out << "\r\n";
    }
  }
  static constexpr std::size_t kLine = 1 << 20;
};

TEST_F(LogRotationTest, AFileAtTheLimitIsLeftAlone) {
  WriteLog(50, kLine, 0);
  RotateLogFile("C:\\Logs\\big.log");
  EXPECT_EQ(std::filesystem::file_size(Host("C:\\Logs\\big.log")), 52'428'800u);
}

TEST_F(LogRotationTest, OneByteMoreKeepsTheLinesEndingWithinTheLast25MiB) {
  WriteLog(50, kLine, 1);
  RotateLogFile("C:\\Logs\\big.log");
  // Line 25 ends exactly 25 MiB + 1 byte before the end; lines 26 to 50 remain.
  EXPECT_EQ(std::filesystem::file_size(Host("C:\\Logs\\big.log")), 25 * kLine + 1);
  std::ifstream in(Host("C:\\Logs\\big.log"), std::ios::binary);
  std::string first;
  std::getline(in, first, ':');
  EXPECT_EQ(first, "26");
  EXPECT_FALSE(std::filesystem::exists(Host("C:\\Logs\\big.old")));
}

}  // namespace
}  // namespace rt
