/*
 * Checks how console tools are run and how their results are judged. Judge feeds posed output
 * files to AnalyzeOutput without starting anything, while other tests start fake programs or pack
 * real archives through RunConsoleCommand and the 7-Zip helpers. The tool's name, taken from the
 * command line, selects its time limit, its success and error texts, and whether its exit code
 * counts.
 */
#include "engine/installation/RunCmd64.h"

#include <gtest/gtest.h>

#include "engine/archives/Archive7zip.h"
#include "engine/archives/ZipFile.h"
#include "runtime/files/ProductLayout.h"
#include "tests/engine/ArchiveTestSupport.h"
#include "tests/support/FakeProgram.h"
#include "tests/support/MachineRootTest.h"

namespace quenor::engine {
namespace {

namespace fs = std::filesystem;

class RunCmd64Test : public quenor::test::MachineRootTest {
 protected:
  void SetUp() override {
    MachineRootTest::SetUp();
    // The folder of this path, C:\Setup, is where the installer's own 7za.exe is looked for.
    rt::SetModulePathForTesting("C:\\Setup\\QuenorInstaller.exe");
  }
  void TearDown() override {
    rt::SetModulePathForTesting("");
    MachineRootTest::TearDown();
  }

  // Judges a run whose outputs were these; empty when it counts as a success.
  std::string Judge(const std::string& command, const std::string& stdOut, const std::string& stdErr, int exitCode,
                    bool ran = true) {
    WriteFile("C:\\t\\out.txt", stdOut);
    WriteFile("C:\\t\\err.txt", stdErr);
    // The command is never started here; it only tells the run which tool's rules to apply.
    TRunCmd64 run(command, "", nullptr, NORMAL_PRIORITY_CLASS);
    try {
      run.AnalyzeOutput("C:\\t\\out.txt", "C:\\t\\err.txt", ran, "Cannot start.", exitCode);
      return {};
    } catch (const std::exception& e) {
      return e.what();
    }
  }
};

TEST_F(RunCmd64Test, EachToolIsJudgedItsOwnWay) {
  struct Case {
    const char* command;
    const char* stdOut;
    const char* stdErr;
    int exitCode;
    const char* failure;  // empty: success
  };
  const Case cases[] = {
      // 7za needs its success text and no error text outside the lines it names while working.
      {"7za a x.7z", "Extracting  a Error b\nEverything is Ok\n", "", 0, ""},
      {"7za a x.7z", "7-Zip (a) Copyright (c) 1999-2024\n\nsomething ERROR here\n", "", 0, "something ERROR here"},
      {"7za a x.7z", "7-Zip COPYRIGHT line\nScanning\n\nNothing done\n", "", 2, "Scanning\r\nNothing done"},
      {"7za a x.7z", "Compressing  a Failed b\nEverything is OK\n", "", 1, ""},
      // net, icacls and xdelta go by their exit code and report their error output.
      {"net use X: \\\\s\\x", "", "System error 53 has occurred.\n\nThe network path was not found.\n", 2,
       "Exit Code : 2\r\nSystem error 53 has occurred.\r\n\r\nThe network path was not found.\r\n"},
      {"net use X: \\\\s\\x", "Error stays unread", "warning\n", 0, ""},
      {"icacls C:\\x /grant U:F", "", "access denied\n", 5, "Exit Code : 5\r\naccess denied\r\n"},
      {"C:\\Tools\\xdelta.exe -d", "", "", 1, "Exit Code : 1\r\n"},
      // Others fail only on an error text without a success text.
      {"gsec -user x", "user x not found\n", "", 0, "user x not found"},
      {"appcmd list site", "Operation Failed here\n", "", 0, "Operation Failed here"},
      {"mytool run", "Failed to start but succeeded\n", "", 0, "Failed to start but succeeded"},
      {"mytool run", "all fine\n", "anything\n", 3, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Judge(c.command, c.stdOut, c.stdErr, c.exitCode), c.failure) << c.command << " / " << c.stdOut;

  // With a tool that did not start, the start error comes first and both outputs follow it,
  // whatever they say.
  EXPECT_EQ(Judge("mytool run", "out\n", "err\n", 0, false), "Cannot start. StdErr=err\r\n, StdOut=out\r\n");
}

TEST_F(RunCmd64Test, TheToolTableGivesNamesLimitsAndTexts) {
  struct Case {
    const char* command;
    const char* exeName;
    int maxWait;
    bool usesStdErr;
    const char* displayName;
    const char* success;
  };
  // The name loses its folder and .exe but keeps its letter case. Known tools are shown in
  // capitals, while an unknown one such as robocopy is shown as written and gets the general limit
  // of 30000. Limits are in milliseconds, so 7za may work for half an hour.
  const Case cases[] = {
      {"NET use", "NET", 10000, true, "NET", "The command completed successfully."},
      {"icacls.exe C:\\x", "icacls", 10000, true, "ICACLS", "Successfully processed"},
      {"C:\\Tools\\7za.exe a", "7za", 30 * 60 * 1000, false, "7ZA", "Everything is Ok"},
      {"xdelta -e", "xdelta", 30000, true, "XDELTA", ""},
      {"appcmd list", "appcmd", 20000, false, "APPCMD", ""},
      {"gsec -user", "gsec", 10000, false, "GSEC", ""},
      {"robocopy a b", "robocopy", 30000, false, "robocopy", ""},
  };
  for (const auto& c : cases) {
    TRunCmd64 run(c.command, "", nullptr, NORMAL_PRIORITY_CLASS);
    EXPECT_EQ(run.GetExeName(), c.exeName);
    EXPECT_EQ(run.CmdMaxWait(), c.maxWait) << c.command;
    EXPECT_EQ(run.CmdUsesStdErrOut(), c.usesStdErr) << c.command;
    EXPECT_EQ(run.CmdDisplayName(), c.displayName);
    EXPECT_EQ(run.SuccessSignature(), c.success);
  }
  // A quoted, comma-separated list in which the spaces matter: " Failed" is found in "Operation
  // Failed here", but a longer word that merely contains the letters does not match.
  EXPECT_EQ(TRunCmd64("gsec", "", nullptr, 0).ErrorSignature(),
            "\"Error \",\" Error\",\"Failed \",\" Failed\",\"Not Supported\",\"not found\"");
}

TEST_F(RunCmd64Test, ARunCapturesTheOutputAndStartsWindowsToolsOnlyFromSystem32) {
  // Stands in for the Windows tool, prints the success text and records its arguments.
  quenor::test::FakeProgram net("net.exe", 0, "The command completed successfully.\n");
  win::TStringList lines;
  std::string error;
  EXPECT_TRUE(RunConsoleCommand("net use X: \"\\\\server\\share name\"", "", error, NORMAL_PRIORITY_CLASS, &lines));
  EXPECT_EQ(lines.Text(), "The command completed successfully.\r\n");
  ASSERT_EQ(net.Calls().size(), 1u);
  // The quotes group the share name into one argument and are not passed on; the space inside it
  // is kept.
  EXPECT_EQ(net.Calls()[0], (std::vector<std::string>{"use", "X:", "\\\\server\\share name"}));

  // No icacls.exe was posed, so the start fails. Nothing ran, and both outputs in the message are
  // empty.
  EXPECT_FALSE(RunConsoleCommand("icacls C:\\x /grant U:F", "", error, NORMAL_PRIORITY_CLASS, nullptr));
  EXPECT_EQ(error, "icacls C:\\x /grant U:F failed. The system cannot find the file specified. StdErr=, StdOut=");
  // mytool does not exist either, but the missing home folder is what gets reported.
  EXPECT_FALSE(RunConsoleCommand("mytool", "C:\\nowhere", error, NORMAL_PRIORITY_CLASS, nullptr));
  EXPECT_EQ(error, "mytool failed. Specified home path \"C:\\nowhere\" does not exist!");
}

// The limit of a real tool is seconds; the same rule with a shorter one.
class QuickRun : public TRunCmd64 {
 public:
  using TRunCmd64::TRunCmd64;
  // In milliseconds, well below the five seconds the fake tool takes.
  int CmdMaxWait() const override { return 300; }
};

TEST_F(RunCmd64Test, AToolThatOutlivesItsLimitIsEnded) {
  quenor::test::FakeProgram slow("mytool.exe");
  slow.SetDelaySeconds(5);
  QuickRun run("mytool go", "", nullptr, NORMAL_PRIORITY_CLASS);
  EXPECT_FALSE(run.Run());
  // The two spaces before "StdErr" belong to the expected text: the time-out message ends in one
  // of its own.
  EXPECT_EQ(run.Error, "mytool go failed. Wait on the process timed out.  StdErr=, StdOut=");
}

// No fake 7za is set up here: the archives are really packed and then opened with the engine's own
// readers, which shows that their entry names are relative to the work folder.
TEST_F(RunCmd64Test, SevenZipPacksAListAndAFolderFromTheWorkFolder) {
  WriteFile("C:\\work\\src\\a.txt", "alpha");
  WriteFile("C:\\work\\src\\sub\\b.txt", "beta");
  WriteFile("C:\\work\\src\\skip.log", "skipped");
  win::TStringList list{"a.txt", "sub\\b.txt"};
  ASSERT_TRUE(Run7zaAddFileList("C:\\work\\src\\", "C:\\work\\list.7z", list));
  TSzArchive archive;
  ASSERT_TRUE(archive.OpenArchive("C:\\work\\list.7z", 0));
  EXPECT_EQ(archive.Files.Count(), 2);

  win::TStringList exclude{"*.log"};
  ASSERT_TRUE(Run7zaZipDirectory("C:\\work\\src\\", "C:\\work\\tree.zip", &exclude));
  TZipFile zip;
  zip.Open("C:\\work\\tree.zip", TZipMode::zmRead);
  // Only presence is checked, so neither the order of the entries nor extra ones for folders
  // matter.
  EXPECT_GE(zip.IndexOf("sub\\b.txt"), 0);
  EXPECT_GE(zip.IndexOf("a.txt"), 0);
  EXPECT_EQ(zip.IndexOf("skip.log"), -1);

  // A listed file that does not exist makes the whole call fail, even though 7za itself could
  // start.
  EXPECT_FALSE(Run7zaAddFileList("C:\\work\\src", "C:\\work\\bad.7z", win::TStringList{"missing.txt"}));
}

TEST_F(RunCmd64Test, TheInstallersOwnSevenZipComesFirstAndTheListFileGoes) {
  // Placed beside the installer's module path from SetUp, which is where the call has to find it.
  // The fake packs nothing, so a.txt need not exist.
  quenor::test::FakeProgram own("7za.exe", 0, "Everything is Ok\n", "C:\\Setup");
  fs::create_directories(Host("C:\\work"));
  win::TStringList list{"a.txt"};
  ASSERT_TRUE(Run7zaAddFileList("C:\\work\\", "C:\\work\\x.7z", list));
  auto calls = own.Calls();
  ASSERT_EQ(calls.size(), 1u);
  const auto& arguments = calls[0];
  ASSERT_EQ(arguments.size(), 5u);
  // The fifth argument is left out of this comparison: it names a list file whose path the test
  // cannot know in advance.
  EXPECT_EQ(std::vector<std::string>(arguments.begin(), arguments.begin() + 4),
            (std::vector<std::string>{"a", "-bd", "-y", "C:\\work\\x.7z"}));
  EXPECT_TRUE(arguments[4].starts_with("@C:\\")) << arguments[4];
  // Dropping the leading @ gives the path of the list file, which must be gone once the call has
  // returned.
  EXPECT_FALSE(fs::exists(Host(arguments[4].substr(1))));
}

}  // namespace
}  // namespace quenor::engine
