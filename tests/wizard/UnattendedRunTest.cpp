// The real installer program on the demo product, unattended, each test on a fresh machine: the entry's
// relaunch, its arguments and exit codes, start-ups that fail or race, the single-instance guard,
// installation, update through the patch, removal from the setup file and from the installed copy, and a
// configuration file's features.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/files/MachineRoot.h"
#include "platform/core/files/RunFolder.h"
#include "platform/core/files/WinPath.h"
#include "platform/core/process/CommandLine.h"
#include "platform/core/process/NamedMutex.h"
#include "platform/core/process/Process.h"
#include "platform/core/text/Text.h"
#include "tests/support/MachineRootTest.h"
#include "tests/support/ProgramRuns.h"
#include "tests/support/RegistryText.h"
#include "tests/wizard/DemoSetup.h"
#include "tests/wizard/ProductPlaces.h"

namespace quenor::wizard::test {
namespace {

namespace fs = std::filesystem;
using quenor::test::RunProgram;
using quenor::test::TProgramRun;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kBuilds = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Quenor\\Builds";
constexpr const char* kTemp = "C:\\Users\\User\\AppData\\Local\\Temp";

class UnattendedRunTest : public quenor::test::MachineRootTest {
 protected:
  static std::string Setup(int build) { return DemoSetup(build); }
  std::string Log() const { return fs::exists(Host(kInstallerLog)) ? ReadFile(kInstallerLog) : std::string(); }
  static std::string Export(const char* key) { return quenor::test::ExportedKey(key); }
  static std::string InstalledID() {
    std::smatch match;
    const std::string builds = Export(kBuilds);
    return std::regex_search(builds, match, std::regex("\"UniqueID\"=\"(\\{[0-9A-F-]+\\})\"")) ? std::string(match[1]) : "";
  }
  // Whether the lines appear in the log in this order.
  static void ExpectInOrder(const std::string& log, const std::vector<std::string>& lines) {
    std::size_t at = 0;
    for (const auto& line : lines) {
      const std::size_t found = log.find(line, at);
      ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << log;
      at = found + line.size();
    }
  }
  // The names of the run folders in the user's temporary folder.
  std::set<std::string> RunFolders() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(Host(kTemp)))
      if (win::IsRunFolderName(entry.path().filename().string())) names.insert(entry.path().filename().string());
    return names;
  }
  void Install() {
    const TProgramRun run = RunProgram({Setup(1), "-UI:None"});
    ASSERT_EQ(run.ExitCode, 0) << run.Output << Log();
  }
  // How many lines of a run's output tell an error.
  static int ErrorLineCount(const std::string& Output) {
    const std::regex error("(^|\n)ERROR: ");
    return static_cast<int>(std::distance(std::sregex_iterator(Output.begin(), Output.end(), error), std::sregex_iterator()));
  }
};

TEST_F(UnattendedRunTest, InstallsWithoutAWindowLoggingEachStepInOrder) {
  Install();
  ExpectInOrder(Log(), {"================= Installer started =================", "Installation mode: Install",
                        "Command line: ", "-RunAsInvoker", "Product: Quenor Studio", "Version: 24.1.0.1",
                        "Starting wizard", "Total downloaded: ", "Exit code: 0",
                        "================= Installer finished ================="});
  // The setup lies outside the machine root: its packages are named in the host's form alone.
  const std::string cache = (fs::path(Setup(1)).parent_path() / "Quenor Cache").string();
  EXPECT_THAT(Log(), HasSubstr("LocatorParams: " + cache));
  EXPECT_THAT(Log(), HasSubstr("Opening archive " + cache + "/"));
  EXPECT_THAT(Log(), Not(HasSubstr("/\\")));
  EXPECT_THAT(ReadFile(std::string(kDefaultPrograms) + "\\QuenorStudio.exe"), HasSubstr("Quenor Studio 24.1.0.1"));
  EXPECT_TRUE(fs::exists(Host(std::string(kDefaultPrograms) + "\\System\\Installation\\QuenorInstaller.exe")));
  EXPECT_THAT(Export(kBuilds), HasSubstr("\"FullBuild\"=\"24.1.0.1\""));
}

// A setup started by a path from the current folder finds its packages beside it, as one started whole does.
TEST_F(UnattendedRunTest, ASetupNamedFromTheCurrentFolderFindsItsPackages) {
  const fs::path relative = fs::relative(Setup(1));
  ASSERT_TRUE(relative.is_relative());
  const TProgramRun run = RunProgram({relative.string(), "-UI:None"});
  ASSERT_EQ(run.ExitCode, 0) << run.Output << Log();
  EXPECT_THAT(Log(), HasSubstr("LocatorParams: " + (fs::path(Setup(1)).parent_path() / "Quenor Cache").string()));
}

TEST_F(UnattendedRunTest, TheLauncherPassesExitCodesAndTheSwitchRunsInPlace) {
  // 2: nothing to remove; 1: an unknown UI type; 0 above. Each through the relaunched copy.
  TProgramRun run = RunProgram({Setup(1), "-Uninstall", "-UI:None"});
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_THAT(Log(), HasSubstr("ERROR: Product not found."));
  run = RunProgram({Setup(1), "-UI:Fancy"});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_THAT(run.Output, HasSubstr("Wrong UI type value: Fancy"));
  fs::remove(Host(kInstallerLog));
  run = RunProgram({QUENOR_INSTALLER, "/runasinvoker", "-DebugSetup:" + Setup(1), "-Uninstall", "-UI:None"});
  EXPECT_EQ(run.ExitCode, 2);
  const std::string log = Log();
  EXPECT_THAT(log, HasSubstr("Command line: "));
  EXPECT_THAT(log, Not(HasSubstr("-RunAsInvoker")));
}

// The launcher hands its arguments to the copy: every one that is not an elevation switch arrives as it
// was given, and the copy's log shows none of the secrets among them, however they are quoted or spelt: it
// keeps the values of the known switches that carry none, and masks every other value.
TEST_F(UnattendedRunTest, TheCopyGetsEachArgumentAsGivenAndLogsNoSecret) {
  struct TCase {
    const char* Name;
    std::vector<std::string> Arguments;
    std::vector<std::string> Logged;   // what the log's command line shows of them
    std::vector<std::string> Secrets;  // never in the log nor on the console
  };
  const TCase cases[] = {
      {"password-that-would-close-its-quote",
       {R"(-Password:s3cr3t\-RunAsInvoker" -Modify -NGenWait)"},
       {"-Password:***"},
       {"s3cr3t", "NGenWait"}},
      {"switch-name-inside-a-folder",
       {R"(-Programs:C:\My-RunAsAdmin Folder)", "-RunAsAdmin"},
       {R"(-Programs:C:\My-RunAsAdmin Folder)"},
       {}},
      {"secrets-quoted-every-way",
       {"-password:two words", R"(-SessionID:"q\"uo\te\\")", R"(-Password:tail\)", "-SessionID:"},
       {"-password:***", "-SessionID:***", "-Password:***", "-SessionID:***"},
       {"two words", "uo\\te", "tail\\"}},
      {"secrets-spelt-every-way",
       {"-Pasword:Xq1", "/Password:Xq2", "-Password=Xq3", "-Password", "Xq4", "-Note:Xq5"},
       {"-Pasword:***", "/Password:***", "-Password=***", "-Password", "***", "-Note:***"},
       {"Xq1", "Xq2", "Xq3", "Xq4", "Xq5"}},
      {"empty-and-backslashes",
       {"", "-Schema:", R"(-Schema:\\server\share\)", R"(-Schema:a\\"b)"},
       {"***", "-Schema:", R"(-Schema:\\server\share\)", R"(-Schema:a\\"b)"},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove(Host(kInstallerLog));
    std::vector<std::string> arguments{Setup(1), "-Uninstall", "-UI:None"};
    arguments.insert(arguments.end(), c.Arguments.begin(), c.Arguments.end());
    const TProgramRun run = RunProgram(arguments);
    EXPECT_EQ(run.ExitCode, 2) << run.Output;
    const std::string log = Log();
    const std::size_t at = log.find("Command line: ");
    ASSERT_NE(at, std::string::npos) << log;
    std::string line = log.substr(at + 14, log.find('\n', at) - at - 14);
    if (line.ends_with('\r')) line.pop_back();
    auto logged = win::SplitCommandLine(line);
    ASSERT_FALSE(logged.empty());
    logged.erase(logged.begin());
    // The setup file is a script that names itself to the program first.
    std::vector<std::string> expected{"-RunAsInvoker", "-DebugSetup:" + Setup(1), "-Uninstall", "-UI:None"};
    expected.insert(expected.end(), c.Logged.begin(), c.Logged.end());
    EXPECT_EQ(logged, expected) << line;
    for (const auto& secret : c.Secrets) {
      EXPECT_THAT(log, Not(HasSubstr(secret)));
      EXPECT_THAT(run.Output, Not(HasSubstr(secret)));
      for (const auto& entry : fs::recursive_directory_iterator(Root())) {
        if (!entry.is_regular_file()) continue;
        std::stringstream text;
        text << std::ifstream(entry.path(), std::ios::binary).rdbuf();
        EXPECT_THAT(text.str(), Not(HasSubstr(secret))) << entry.path();
      }
    }
  }
}

// A start-up that fails before the main window exists ends with its exit code and says why.
TEST_F(UnattendedRunTest, AStartThatFailsBeforeTheWindowEndsWithItsCodeNotAnAbort) {
  WriteFile("C:\\ProgramData\\Quenor", "a file where the common settings folder goes");
  const TProgramRun run = RunProgram({Setup(1), "-UI:None"});
  EXPECT_EQ(run.ExitCode, 1) << run.Output;
  EXPECT_THAT(run.Output, Not(HasSubstr("terminate called")));
  EXPECT_THAT(run.Output, HasSubstr("C:\\ProgramData\\Quenor"));
  ExpectInOrder(Log(), {"ERROR: ", "Exit code: 1"});
}

// A user who double-clicks twice: both installers make the same folders on a fresh machine, and each ends
// as it would alone.
TEST_F(UnattendedRunTest, TwoInstallersStartedAtOnceOnAFreshMachineBothEndNormally) {
  for (int round = 0; round < 4; ++round) {
    const fs::path machine = Root() / ("round" + std::to_string(round));
    fs::create_directories(machine);
    win::ProcessOptions options;
    options.output = win::StreamTarget::Capture;
    options.errorOutput = win::StreamTarget::Output;
    options.environment = {{"QT_QPA_PLATFORM", "offscreen"}, {"QUENOR_MACHINE_ROOT", machine.string()}};
    std::unique_ptr<win::Process> runs[2];
    for (auto& run : runs) run = win::Process::Start({Setup(1), "-Uninstall", "-UI:None"}, options);
    for (auto& run : runs) {
      ASSERT_NE(run, nullptr);
      run->Wait();
      EXPECT_EQ(run->ExitCode(), 2u) << "round " << round << ": " << run->Output();
      EXPECT_THAT(run->Output(), Not(HasSubstr("terminate called")));
    }
  }
}

TEST_F(UnattendedRunTest, AnotherRunningCopyEndsTheStartAfterASecond) {
  auto mutex = win::CreateMutex("Quenor Studio.{F6510E19-C651-4B00-8C3E-6FFF1C33C699}", false);
  ASSERT_TRUE(mutex);
  ASSERT_EQ(mutex->Wait(0), win::WAIT_OBJECT_0);
  EXPECT_EQ(RunProgram({Setup(1), "-UI:None"}).ExitCode, 1);
  EXPECT_THAT(Log(), HasSubstr("ERROR: Another copy of Quenor Studio installation is running."));
  fs::remove(Host(kInstallerLog));
  EXPECT_EQ(RunProgram({Setup(1), "-UI:Full"}).ExitCode, 1);
  EXPECT_THAT(Log(), HasSubstr("Warning: Another copy of Quenor Studio installation is running."));
  mutex->Release();
  EXPECT_FALSE(fs::exists(Host(kDefaultPrograms)));
}

TEST_F(UnattendedRunTest, AConfigurationInstallsItsFeaturesAndTheRequiredOnes) {
  const fs::path config = Root() / "unattended.xml";
  std::ofstream(config) << "<installationConfiguration><settings><uiType>None</uiType></settings><features>"
                           "<feature name=\"Studio\"/></features></installationConfiguration>";
  const TProgramRun run = RunProgram({Setup(1), "-Config:" + config.string()});
  ASSERT_EQ(run.ExitCode, 0) << run.Output << Log();
  EXPECT_TRUE(fs::exists(Host(std::string(kDefaultPrograms) + "\\Bin\\Core.dll")));
  EXPECT_FALSE(fs::exists(Host("C:\\Users\\Public\\Documents\\Quenor Studio\\Examples\\Readme.txt")));
}

TEST_F(UnattendedRunTest, Build2UpdatesThroughThePatchAndRemovalLeavesNothing) {
  Install();
  const std::string id = InstalledID();
  ASSERT_FALSE(id.empty());
  TProgramRun run = RunProgram({Setup(2), "-UI:None", "-Update", "-UniqueID:" + id});
  ASSERT_EQ(run.ExitCode, 0) << run.Output << Log();
  EXPECT_THAT(Log(), HasSubstr("Patch found: Patch-Quenor-Studio-24.1.0.1-24.1.0.2"));
  EXPECT_THAT(ReadFile(std::string(kDefaultPrograms) + "\\QuenorStudio.exe"), HasSubstr("Quenor Studio 24.1.0.2"));
  EXPECT_THAT(Export(kBuilds), HasSubstr("\"FullBuild\"=\"24.1.0.2\""));

  run = RunProgram({Setup(2), "-Uninstall", "-UI:None", "-UniqueID:" + id});
  ASSERT_EQ(run.ExitCode, 0) << run.Output << Log();
  EXPECT_THAT(Log(),
              HasSubstr("Installation found: Quenor Studio, version 24.1.0.2 (Installed) - this run removes it"));
  EXPECT_FALSE(fs::exists(Host(std::string(kDefaultPrograms) + "\\QuenorStudio.exe")));
  EXPECT_THAT(Export(kBuilds), Not(HasSubstr(id)));
}

// The lines of the output that start so.
std::vector<std::string> LinesStarting(const std::string& Output, const std::string& Start) {
  std::vector<std::string> lines;
  std::istringstream in(Output);
  for (std::string line; std::getline(in, line);)
    if (line.starts_with(Start)) lines.push_back(line.ends_with('\r') ? line.substr(0, line.size() - 1) : line);
  return lines;
}

// Regular files below a host folder, links not followed.
std::size_t FilesBelow(const fs::path& Folder) {
  std::size_t count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(Folder)) count += entry.is_regular_file() ? 1 : 0;
  return count;
}

// The machine root is a wall both ways. The install wrote through a program folder linked to a host folder,
// and the removal left all of it without a word: the install is refused before it writes anything there,
// and a removal that meets such a folder (linked after the install) leaves it and says so.
TEST_F(UnattendedRunTest, AProgramFolderThatLeadsOutOfTheMachineIsRefusedAndTheRemovalSaysItStays) {
  const fs::path outside = Outside();
  fs::create_directories(Host("C:\\Program Files"));
  fs::create_directory_symlink(outside, Host(kDefaultPrograms));
  TProgramRun run = RunProgram({Setup(1), "-UI:None"});
  EXPECT_NE(run.ExitCode, 0);
  EXPECT_THAT(LinesStarting(run.Output, "ERROR: "),
              ::testing::ElementsAre("ERROR: Cannot install into \"" + std::string(kDefaultPrograms) +
                                     "\": it leads out of the machine, to " + outside.string() +
                                     ". Choose another folder, or remove the link \"" + kDefaultPrograms + "\"."))
      << run.Output;
  EXPECT_TRUE(fs::is_empty(outside));
  EXPECT_THAT(Export(kBuilds), Not(HasSubstr("UniqueID")));

  fs::remove(Host(kDefaultPrograms));
  Install();
  const std::string id = InstalledID();
  fs::remove(outside);
  fs::rename(Host(kDefaultPrograms), outside);
  fs::create_directory_symlink(outside, Host(kDefaultPrograms));
  const std::size_t files = FilesBelow(outside);
  ASSERT_GT(files, 0u);
  run = RunProgram({Setup(1), "-Uninstall", "-UI:None", "-UniqueID:" + id});
  EXPECT_EQ(run.ExitCode, 0) << run.Output << Log();
  EXPECT_THAT(LinesStarting(run.Output, "WARNING: "),
              ::testing::ElementsAre("WARNING: " + std::string(kDefaultPrograms) + " was left as it is: it leads out of the "
                                     "machine, to " + outside.string() + "."))
      << run.Output;
  EXPECT_EQ(FilesBelow(outside), files);
}

std::string ReadHostFile(const fs::path& File) {
  std::ostringstream text;
  text << std::ifstream(File, std::ios::binary).rdbuf();
  return text.str();
}

// A host folder's entries and what each holds, links not followed.
std::map<std::string, std::string> HostTree(const fs::path& Folder) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(Folder)) {
    const std::string name = fs::relative(entry.path(), Folder).string();
    tree[name] = entry.is_symlink() ? "link" : entry.is_directory() ? "folder" : ReadHostFile(entry.path());
  }
  return tree;
}

// A link or another file's second name at the single-instance guard's lock file is no copy that runs: the run
// ends with one ERROR naming the file and what to remove, and the host file behind it keeps its bytes.
TEST_F(UnattendedRunTest, ALinkAtTheGuardsLockFileIsNamedNotTakenForAnotherCopy) {
  const std::string guard = "Quenor Studio.{F6510E19-C651-4B00-8C3E-6FFF1C33C699}";
  const fs::path lock = Root() / "system" / "mutexes" / "Quenor%20Studio.{F6510E19-C651-4B00-8C3E-6FFF1C33C699}.lock";
  const fs::path host = Outside() / "host.txt";
  const std::string name = "Quenor%20Studio.{F6510E19-C651-4B00-8C3E-6FFF1C33C699}.lock";
  const struct {
    const char* what;
    void (*plant)(const fs::path& host, const fs::path& at);
    std::string fault;
  } cases[] = {
      {"a link", [](const fs::path& h, const fs::path& at) { fs::create_symlink(h, at); },
       "a link stands at its name. Remove it; it is made anew."},
      {"a second name", [](const fs::path& h, const fs::path& at) { fs::create_hard_link(h, at); },
       "it has a second name, another file's. A backup made with hard links (\"cp -al\") or another program shares "
       "it. Give it a copy of its own, which loses nothing: \"cp -p '" + name + "' '" + name + ".own' && mv '" + name +
           ".own' '" + name + "'\" in its folder, or remove it: it holds nothing and is made anew."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(host) << "the host's own";
    fs::create_directories(lock.parent_path());
    fs::remove(lock);
    c.plant(host, lock);
    const TProgramRun run = RunProgram({Setup(1), "-UI:None"});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_THAT(LinesStarting(run.Output, "ERROR: "),
                ::testing::ElementsAre("ERROR: Cannot tell whether another copy of Quenor Studio installation is running: "
                                       "The lock file system\\mutexes\\Quenor%20Studio.{F6510E19-C651-4B00-8C3E-6FFF1C33C699}"
                                       ".lock of the mutex \"" + guard + "\" in the machine root is not used: " + c.fault))
        << run.Output;
    EXPECT_EQ(ReadHostFile(host), "the host's own");
    fs::remove(lock);
  }
  EXPECT_FALSE(fs::exists(Host(kDefaultPrograms)));
}

// Another program's second name for a host file at the registry store's log or index, or the store a link
// out: the run ends with one ERROR naming the file and what to do, and the host file keeps its bytes with
// nothing made beside it.
TEST_F(UnattendedRunTest, NoRunWritesTheRegistryStoreThroughALinkOrAnotherName) {
  const fs::path outside = Outside();
  const fs::path host = outside / "host.bin";
  const fs::path store = Root() / "system";
  const struct {
    std::string name;
    bool symbolic;
    std::string fault;
  } cases[] = {
      {"registry.db-wal", false, "it has a second name, another file's. A backup made with hard links"},
      {"registry.db-shm", false, "it has a second name, another file's. A backup made with hard links"},
      {"registry.db", true, "a link stands at its name. Move the file the link leads to into its place"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The store made, then this process's own connection to it closed while another machine is looked at.
    Export(kBuilds);
    const fs::path elsewhere = Root() / "elsewhere";
    fs::create_directories(elsewhere);
    win::MachineRoot::Set(elsewhere);
    Export(kBuilds);
    fs::remove(store / "registry.db-wal");
    fs::remove(store / "registry.db-shm");
    std::ofstream(host) << "the host's own bytes";
    if (c.symbolic) {
      fs::rename(store / c.name, outside / "store.db");
      fs::create_symlink(outside / "store.db", store / c.name);
    } else {
      fs::create_hard_link(host, store / c.name);
    }
    const auto before = HostTree(outside);

    const TProgramRun run = RunProgram({Setup(1), "-UI:None"});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_THAT(LinesStarting(run.Output, "ERROR: "),
                ::testing::ElementsAre(::testing::StartsWith("ERROR: The registry store's file system\\" + c.name +
                                                             " in the machine root is not written: " + c.fault)))
        << run.Output;
    EXPECT_EQ(HostTree(outside), before);

    fs::remove(store / c.name);
    if (c.symbolic) fs::rename(outside / "store.db", store / c.name);
    win::MachineRoot::Set(Root());
  }
}

// A backup of the machine root made with hard links ("cp -al") gives the store's files and the lock files
// second names: the run refuses them with words that name what happened and a remedy that loses nothing. Done
// as they say, the next run works on the registry whole: the installed build found and repaired.
TEST_F(UnattendedRunTest, AfterABackupMadeWithHardLinksTheWordsLeadToAWholeRegistry) {
  Install();
  const std::string id = InstalledID();
  ASSERT_FALSE(id.empty());
  const fs::path system = Root() / "system", backup = Outside() / "backup";
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(system))
    if (entry.is_regular_file()) files.push_back(entry.path());
  for (const auto& file : files) {
    const fs::path copy = backup / fs::relative(file, system);
    fs::create_directories(copy.parent_path());
    // A file of the store's own connection may go as the backup is made.
    std::error_code gone;
    fs::create_hard_link(file, copy, gone);
  }
  const TProgramRun refused = RunProgram({Setup(1), "-UI:None"});
  EXPECT_EQ(refused.ExitCode, 1);
  const auto errors = LinesStarting(refused.Output, "ERROR: ");
  ASSERT_EQ(errors.size(), 1u) << refused.Output;
  EXPECT_THAT(errors[0], HasSubstr("it has a second name, another file's. A backup made with hard links "
                                   "(\"cp -al\") or another program shares it."));
  EXPECT_THAT(errors[0], HasSubstr("Give it a copy of its own, which loses nothing"));
  EXPECT_THAT(errors[0], Not(HasSubstr("Remove it (the store")));
  // What the words say, for every file of the folder that has a second name.
  for (const auto& entry : fs::recursive_directory_iterator(system))
    if (entry.is_regular_file() && fs::hard_link_count(entry.path()) > 1) {
      const fs::path own = entry.path().string() + ".own";
      fs::copy_file(entry.path(), own);
      fs::rename(own, entry.path());
    }
  const TProgramRun again = RunProgram({Setup(1), "-UI:None"});
  EXPECT_EQ(again.ExitCode, 0) << again.Output << Log();
  EXPECT_EQ(InstalledID(), id);
  EXPECT_THAT(Export(kBuilds), HasSubstr("\"FullBuild\"=\"24.1.0.1\""));
}

// Every place a run writes is held to the machine root: a link to a host folder (or file) planted at the
// log, its folders, the common settings folder or Temp refuses the install with one ERROR line naming the
// place and where it leads, and a removal with it refused or, for the settings folder, leaves it and says
// so. The host folder, with a canary and a killed run's folders, stays byte for byte.
TEST_F(UnattendedRunTest, NoRunWritesOrSweepsThroughALinkOutOfTheMachine) {
  const fs::path outside = Outside();
  std::ofstream(outside / "canary.txt") << "host's own";
  std::ofstream(outside / "host.log") << "a host file, 23 bytes\n";
  const std::string killed = "{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}.ai";
  fs::create_directories(outside / killed);
  std::ofstream(outside / killed / ".quenor-run");
  std::ofstream(outside / killed / "held.txt") << "held";
  fs::create_directories(outside / "{11111111-2222-3333-4444-555555555555}.tmp");
  const auto before = HostTree(outside);
  const std::string logs = "C:\\Users\\Public\\Documents\\Quenor\\Logs";
  struct TCase {
    std::string Place;    // replaced by a link
    fs::path Target;      // where the link leads
    std::string Refused;  // the place the ERROR line names, with where it leads
    fs::path LeadsTo;
    std::string Purpose;  // what the run would do there, as the ERROR line begins
    enum { InstallOnly, RemovalRefused, RemovalLeaves } Removal;  // and whether a removal is tried, with what end
  };
  const std::string log = "Cannot write the installer's log in";
  const TCase cases[] = {
      {kInstallerLog, outside / "host.log", kInstallerLog, outside / "host.log", "Cannot write the installer's log",
       TCase::InstallOnly},
      {logs, outside, logs, outside, log, TCase::InstallOnly},
      {"C:\\Users\\Public\\Documents\\Quenor", outside, logs, outside / "Logs", log, TCase::InstallOnly},
      {kTemp, outside, kTemp, outside, "Cannot use the temporary folder", TCase::RemovalRefused},
      {"C:\\ProgramData\\Quenor", outside, "C:\\ProgramData\\Quenor", outside, "Cannot keep the product's settings in",
       TCase::RemovalLeaves},
  };
  const auto plant = [&](const TCase& c) {
    const fs::path place = Host(c.Place);
    fs::create_directories(place.parent_path());
    if (fs::exists(fs::symlink_status(place))) fs::rename(place, place.string() + ".aside");
    if (c.Target == outside) fs::create_directory_symlink(c.Target, place);
    else fs::create_symlink(c.Target, place);
  };
  const auto unplant = [&](const TCase& c) {
    const fs::path place = Host(c.Place);
    fs::remove(place);
    if (fs::exists(place.string() + ".aside")) fs::rename(place.string() + ".aside", place);
  };
  const auto expectRefused = [&](const TProgramRun& run, const TCase& c) {
    EXPECT_NE(run.ExitCode, 0) << run.Output;
    EXPECT_THAT(LinesStarting(run.Output, "ERROR: "),
                ::testing::ElementsAre("ERROR: " + c.Purpose + " \"" + c.Refused + "\": it leads out of the machine, to " +
                                       c.LeadsTo.string() + ". Remove the link \"" + c.Place + "\"."))
        << run.Output;
    // One line for one refusal: the logger says nothing more of the log's place.
    EXPECT_THAT(run.Output, Not(HasSubstr("WARNING: The log's lines"))) << run.Output;
    EXPECT_EQ(HostTree(outside), before);
  };
  // The removal's cases, after an install (a removal checks the same places as an install before it writes).
  for (const auto& c : cases) {
    SCOPED_TRACE("install, " + c.Place);
    plant(c);
    expectRefused(RunProgram({Setup(1), "-UI:None"}), c);
    unplant(c);
  }
  EXPECT_THAT(Export(kBuilds), Not(HasSubstr("UniqueID")));

  Install();
  const std::string id = InstalledID();
  for (const auto& c : cases) {
    if (c.Removal == TCase::InstallOnly) continue;
    SCOPED_TRACE("removal, " + c.Place);
    plant(c);
    const std::string settings = "Quenor Studio " + id;
    // The build's settings folder moved behind the link, as someone would to have the removal delete there.
    if (c.Removal == TCase::RemovalLeaves) fs::rename(Host(c.Place + ".aside\\" + settings), outside / settings);
    const auto behind = HostTree(outside);
    const TProgramRun run = RunProgram({Setup(1), "-Uninstall", "-UI:None", "-UniqueID:" + id});
    if (c.Removal == TCase::RemovalLeaves) {
      EXPECT_EQ(run.ExitCode, 0) << run.Output;
      EXPECT_THAT(LinesStarting(run.Output, "WARNING: "),
                  ::testing::ElementsAre("WARNING: " + c.Place + "\\" + settings +
                                         " was left as it is: it leads out of the machine, to " +
                                         (outside / settings).string() + "."))
          << run.Output;
      EXPECT_EQ(HostTree(outside), behind);
      fs::remove_all(outside / settings);
    } else {
      expectRefused(run, c);
      EXPECT_THAT(Export(kBuilds), HasSubstr(id));
    }
    unplant(c);
  }
  EXPECT_THAT(Export(kBuilds), Not(HasSubstr(id)));
}

// The portal's table cache is no part of what is installed: what stands at its folder's name (a FIFO, a file,
// a dangling link) or another program's lock on it keeps no install or removal from its end. The run goes on
// without the cache and says so, naming the folder, and no markup reaches the log.
TEST_F(UnattendedRunTest, ACacheFolderThatCannotBeHadKeepsNoProductFromBeingInstalledOrRemoved) {
  const std::string cache = "C:\\ProgramData\\Quenor2004\\PortalTableCache";
  const struct {
    const char* Name;
    std::string Place;
    std::function<void(const fs::path&)> Plant;
    std::string Reason;
  } cases[] = {
      {"FIFO", cache, [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, cache + " is no folder"},
      {"file", "C:\\ProgramData\\Quenor2004", [](const fs::path& at) { std::ofstream(at) << "x"; },
       "C:\\ProgramData\\Quenor2004 is no folder"},
      {"dangling link", cache, [](const fs::path& at) { fs::create_directory_symlink(at.parent_path() / "gone", at); },
       cache + " is a link"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const fs::path place = Host(c.Place);
    fs::remove_all(Host("C:\\ProgramData\\Quenor2004"));
    fs::create_directories(place.parent_path());
    c.Plant(place);
    const std::string warning = "WARNING: Going on without the portal's table cache \"" + cache + "\": " + c.Reason + ".";
    TProgramRun run = RunProgram({Setup(1), "-UI:None"});
    ASSERT_EQ(run.ExitCode, 0) << run.Output << Log();
    EXPECT_THAT(LinesStarting(run.Output, "WARNING: "), ::testing::Contains(warning)) << run.Output;
    run = RunProgram({Setup(1), "-Uninstall", "-UI:None", "-UniqueID:" + InstalledID()});
    ASSERT_EQ(run.ExitCode, 0) << run.Output << Log();
    EXPECT_THAT(LinesStarting(run.Output, "WARNING: "), ::testing::Contains(warning)) << run.Output;
    EXPECT_TRUE(fs::exists(fs::symlink_status(place)));
    EXPECT_THAT(Log(), Not(HasSubstr("<endcolor>")));
  }

  // Another program's exclusive lock on the folder, held through the run: the start waits a bounded time.
  fs::remove_all(Host("C:\\ProgramData\\Quenor2004"));
  fs::create_directories(Host(cache));
  const int held = ::open(Host(cache).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  const TProgramRun run = RunProgram({Setup(1), "-UI:None"});
  ::close(held);
  ASSERT_EQ(run.ExitCode, 0) << run.Output << Log();
  EXPECT_THAT(LinesStarting(run.Output, "WARNING: "),
              ::testing::Contains("WARNING: Going on without the portal's table cache \"" + cache +
                                  "\": another program has held it locked for 5 seconds."))
      << run.Output;
}

TEST_F(UnattendedRunTest, TheInstalledCopyHandsTheRemovalToADetachedCopyThatRemovesItself) {
  Install();
  const std::string id = InstalledID();
  const std::string installed = Host(std::string(kDefaultPrograms) + "\\System\\Installation\\QuenorInstaller.exe").string();
  const TProgramRun run = RunProgram({installed, "-Uninstall", "-UI:None", "-UniqueID:" + id});
  ASSERT_EQ(run.ExitCode, 0) << run.Output << Log();
  ASSERT_TRUE(quenor::test::WaitForProcessesWithArgument("-SelfRemove", 120000));
  EXPECT_THAT(Log(), HasSubstr("Starting uninstaller from temporary folder"));
  EXPECT_FALSE(fs::exists(Host(std::string(kDefaultPrograms) + "\\QuenorStudio.exe")));
  EXPECT_THAT(Export(kBuilds), Not(HasSubstr(id)));
  // The copy and its private folder are gone.
  const fs::path temp = Host("C:\\Users\\User\\AppData\\Local\\Temp");
  EXPECT_FALSE(fs::exists(temp / "QuenorInstaller" / "QuenorInstaller.exe"));
  EXPECT_FALSE(fs::exists(temp / "QuenorInstaller"));
}

TEST_F(UnattendedRunTest, ThePayloadsThemeMayBeMissingButABrokenLayoutEndsTheStart) {
  struct TCase {
    const char* Name;
    std::function<void(const fs::path&)> Edit;
    int ExitCode;
    std::vector<std::string> Logged;
  };
  // The broken one first: the product is not installed yet.
  const TCase cases[] = {
      {"broken-layout",
       [](const fs::path& payload) {
         std::ofstream(payload / "Theme" / "Form_InstallManager.layout", std::ios::trunc)
             << "object InstallerForm: TInstallerForm\r\n  ClientHeight = 570\r\n  ClientWidth = wide\r\nend\r\n";
       },
       1,
       {"ERROR: ", " on line 3 in ", "\\Theme\\Form_InstallManager.layout", "Exit code: 1"}},
      {"no-theme", [](const fs::path& payload) { fs::remove_all(payload / "Theme"); }, 0, {"Exit code: 0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove(Host(kInstallerLog));
    const TProgramRun run = RunProgram({DemoSetupWithPayload(c.Name, c.Edit), "-UI:None"});
    EXPECT_EQ(run.ExitCode, c.ExitCode) << run.Output << Log();
    ExpectInOrder(Log(), c.Logged);
    EXPECT_EQ(fs::exists(Host(std::string(kDefaultPrograms) + "\\QuenorStudio.exe")), c.ExitCode == 0);
  }
}

// The destination is taken as Windows takes it, once: the files and the uninstall entry name the same folder.
TEST_F(UnattendedRunTest, ADestinationWithSlashesAndDotsIsTakenAsWindowsTakesIt) {
  const TProgramRun run = RunProgram({Setup(1), "-UI:None", "-Programs:C:/Test/../../Escape/"});
  ASSERT_EQ(run.ExitCode, 0) << run.Output << Log();
  EXPECT_TRUE(fs::exists(Host("C:\\Escape\\QuenorStudio.exe")));
  const std::string entries = Export("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall");
  EXPECT_THAT(entries, HasSubstr("\"InstallLocation\"=\"C:\\\\Escape\"")) << entries;
  EXPECT_THAT(entries, Not(HasSubstr(".."))) << entries;
}

// A host name may hold "\\", which a Windows name shows as its stand-in: a destination below such a name is
// installed and removed as any other.
TEST_F(UnattendedRunTest, ADestinationBelowANameHoldingAHostBackslashIsRemovedWhole) {
  const std::string parent = "C:\\Program Files\\a" + std::string(win::kHostBackslash) + "b";
  const std::string programs = parent + "\\Q";
  fs::create_directories(Host("C:\\Program Files"));
  TProgramRun run = RunProgram({Setup(1), "-UI:None", "-Programs:" + programs});
  ASSERT_EQ(run.ExitCode, 0) << run.Output << Log();
  ASSERT_TRUE(fs::exists(Root() / "drive_c" / "Program Files" / "a\\b" / "Q" / "QuenorStudio.exe"));
  run = RunProgram({Setup(1), "-Uninstall", "-UI:None", "-UniqueID:" + InstalledID()});
  ASSERT_EQ(run.ExitCode, 0) << run.Output << Log();
  EXPECT_THAT(Log(), Not(HasSubstr("Access is denied")));
  EXPECT_FALSE(fs::exists(Root() / "drive_c" / "Program Files" / "a\\b" / "Q"));
  EXPECT_FALSE(fs::exists(Root() / "drive_c" / "Program Files" / "a\\b")) << "made by the installation";
  EXPECT_TRUE(fs::exists(Host("C:\\Program Files")));
}

// The install made the folder above its destination and its documents folder: the removal takes them once
// they are empty, and they stay, named in the log, while they hold a user's file. The log names no folder
// that went.
TEST_F(UnattendedRunTest, RemovalTakesTheFoldersTheInstallMadeAndNamesOnlyThoseThatStay) {
  const std::string maker = "C:\\Program Files\\Maker";
  const std::string documents = kDefaultDocuments;
  const struct {
    const char* name;
    std::vector<std::string> planted;  // and so kept, with the folders that hold them
    std::vector<std::string> stay;
  } cases[] = {
      {"nothing of a user's", {}, {}},
      {"a user's files", {maker + "\\notes.txt", documents + "\\My Design.txt"}, {maker, documents}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    TProgramRun run = RunProgram({Setup(1), "-UI:None", "-Programs:" + maker + "\\Quenor Studio"});
    ASSERT_EQ(run.ExitCode, 0) << run.Output << Log();
    ASSERT_TRUE(fs::exists(Host(documents)));
    for (const auto& file : c.planted) WriteFile(file, "mine");
    fs::remove(Host(kInstallerLog));
    run = RunProgram({Setup(1), "-Uninstall", "-UI:None", "-UniqueID:" + InstalledID()});
    ASSERT_EQ(run.ExitCode, 0) << run.Output << Log();
    const std::string log = Log();
    for (const auto& file : c.planted) EXPECT_EQ(ReadFile(file), "mine");
    for (const auto& folder : {maker, documents}) {
      const bool stays = std::find(c.stay.begin(), c.stay.end(), folder) != c.stay.end();
      EXPECT_EQ(fs::exists(Host(folder)), stays) << folder;
      EXPECT_EQ(log.find("Leaving folder " + folder + " in place") != std::string::npos, stays) << log;
    }
    EXPECT_FALSE(fs::exists(Host(maker + "\\Quenor Studio")));
    EXPECT_TRUE(fs::exists(Host("C:\\Program Files")));
    // Every folder the log says stays is there.
    const std::regex leaving("Leaving folder (.*) in place");
    for (auto line = std::sregex_iterator(log.begin(), log.end(), leaving); line != std::sregex_iterator(); ++line)
      EXPECT_TRUE(fs::exists(Host((*line)[1].str()))) << (*line)[0];
  }
}

// The programs and documents folders side by side in one folder the install made: the removal of the first
// finds that folder holding the other, which goes next, so it is named only if it still stays at the end,
// and only then.
TEST_F(UnattendedRunTest, AFolderAboveBothOfTheBuildsFoldersIsNamedOnlyIfItStays) {
  const std::string above = "C:\\QS\\K";
  for (const bool usersFile : {false, true}) {
    SCOPED_TRACE(usersFile ? "a user's file beside them" : "nothing of a user's");
    TearDown();
    SetUp();
    TProgramRun run = RunProgram({Setup(1), "-UI:None", "-Programs:" + above + "\\Programs",
                                  "-Documents:" + above + "\\Documents"});
    ASSERT_EQ(run.ExitCode, 0) << run.Output << Log();
    if (usersFile) WriteFile(above + "\\notes.txt", "mine");
    fs::remove(Host(kInstallerLog));
    run = RunProgram({Setup(1), "-Uninstall", "-UI:None", "-UniqueID:" + InstalledID()});
    ASSERT_EQ(run.ExitCode, 0) << run.Output << Log();
    const std::string log = Log();
    EXPECT_EQ(fs::exists(Host(above)), usersFile);
    EXPECT_EQ(fs::exists(Host("C:\\QS")), usersFile);
    const std::regex leaving("Leaving folder (.*) in place");
    std::vector<std::string> named;
    for (auto line = std::sregex_iterator(log.begin(), log.end(), leaving); line != std::sregex_iterator(); ++line)
      named.push_back((*line)[1].str());
    EXPECT_EQ(named, usersFile ? std::vector<std::string>{above} : std::vector<std::string>{}) << log;
  }
}

// Another program (any user may: the log folder is public) holds the log with an exclusive flock and a
// whole-file write lock all through the run: the run logs every line, having never waited for the log.
TEST_F(UnattendedRunTest, AnotherProgramsLocksOnTheLogLoseNoLine) {
  WriteFile(kInstallerLog, "");
  const int log = ::open(Host(kInstallerLog).c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(log, 0);
  struct flock whole = {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  ASSERT_EQ(::flock(log, LOCK_EX), 0);
  ASSERT_EQ(::fcntl(log, F_SETLK, &whole), 0);
  Install();
  ::close(log);
  ExpectInOrder(Log(), {"================= Installer started =================", "Installation mode: Install",
                        "Starting wizard", "Total downloaded: ", "Exit code: 0",
                        "================= Installer finished ================="});
}

// A first installation stopped before its uninstaller, with what a kill or damage adds: the same command
// again completes, or names what stays in the folder (what the recovery cannot prove its run made) and
// what to do, and completes once that is done.
TEST_F(UnattendedRunTest, AStoppedInstallationLeavesNoFolderThatNoRunMayUse) {
  const std::string description = std::string(kDefaultPrograms) + "\\System\\Installation\\Installation.Release";
  const struct {
    const char* name;
    std::function<void(const std::string& id)> damage;
    std::string refusal;  // none: the run completes
  } cases[] = {
      // What a kill in the rewrite of the description leaves.
      {"a writer's temporary of the description",
       [&](const std::string&) { WriteFile(description + ".0123456789abcdef.~new", "<Installation"); }, ""},
      {"an emptied journal",
       [&](const std::string& id) { std::ofstream(Root() / "system" / "runs" / (id + ".journal"), std::ios::trunc); },
       std::string("ERROR: ") + kNotEmpty +
           "\nIt holds QuenorStudio.exe, Bin\\Core.dll, Bin\\Schematic.dll and more: remove them, or choose another folder.\n"
           "Selected documents install location is not empty. Modify the path to install this product.\n"
           "It holds Examples\\Readme.txt: choose another folder for the product's documents.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    const TProgramRun stopped = RunProgram({Setup(1), "-UI:None"}, {{"QUENOR_STOP_AT_STEP", "uninstaller-copy"}});
    ASSERT_NE(stopped.ExitCode, 0) << stopped.Output;
    const std::string id = InstalledID();
    ASSERT_FALSE(id.empty()) << Log();
    c.damage(id);
    TProgramRun again = RunProgram({Setup(1), "-UI:None"});
    if (!c.refusal.empty()) {
      EXPECT_EQ(again.ExitCode, 1);
      EXPECT_THAT(again.Output, HasSubstr(c.refusal)) << Log();
      fs::remove_all(Host(kDefaultPrograms));
      fs::remove_all(Host(kDefaultDocuments));
      again = RunProgram({Setup(1), "-UI:None"});
    }
    ASSERT_EQ(again.ExitCode, 0) << again.Output << Log();
    EXPECT_THAT(ReadFile(std::string(kDefaultPrograms) + "\\QuenorStudio.exe"), HasSubstr("Quenor Studio 24.1.0.1"));
    EXPECT_FALSE(fs::exists(Host(description + ".0123456789abcdef.~new")));
  }
}

// The installer's own log in the chosen programs folder is no person's to remove: the refusal says the folder
// holds it, never names its file as one to delete, and offers another folder.
TEST_F(UnattendedRunTest, AFolderHoldingTheInstallersLogIsRefusedWithoutAskingItsRemoval) {
  const TProgramRun run = RunProgram({Setup(1), "-UI:None", "-Programs:C:\\Users\\Public\\Documents"});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_THAT(run.Output,
              HasSubstr(std::string("ERROR: ") + kNotEmpty + "\nIt holds the installer's log: choose another folder.\n"));
  EXPECT_THAT(run.Output, Not(HasSubstr("QuenorInstaller.log")));
}

// A run killed half way leaves its unpacked setup and its download folder in the user's temporary folder:
// the next run removes them, and leaves a user's folder of the same form and one of a similar name.
TEST_F(UnattendedRunTest, ARunRemovesTheTemporaryFoldersOfAKilledOne) {
  const fs::path temp = Host(kTemp);
  const TProgramRun killed = RunProgram({Setup(1), "-UI:None"}, {{"QUENOR_STOP_AT_STEP", "file-copy"}});
  ASSERT_NE(killed.ExitCode, 0) << killed.Output;
  const std::set<std::string> left = RunFolders();
  ASSERT_EQ(left.size(), 2u) << "the unpacked setup and the downloads";
  const std::string users = "{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}.ai";
  fs::create_directories(temp / users);
  std::ofstream(temp / users / "notes.txt") << "mine";
  fs::create_directories(temp / (*left.begin() + ".old"));

  Install();
  EXPECT_EQ(RunFolders(), std::set<std::string>{users});
  EXPECT_TRUE(fs::exists(temp / users / "notes.txt"));
  EXPECT_TRUE(fs::exists(temp / (*left.begin() + ".old")));
  for (const std::string& name : left)
    EXPECT_THAT(Log(), HasSubstr("Removed temporary folder C:\\Users\\User\\AppData\\Local\\Temp\\" + name));
}

// A first installation stopped once registered, before the user's values, and a run killed before its
// journal's first line: the same command completes the first and removes what the second left, and its log
// tells it truly, naming things as everywhere: the build it completes is no incompatible one, and the
// journal shows without the machine's place on the host.
TEST_F(UnattendedRunTest, TheRunThatCompletesAStoppedInstallationLogsWhatItDoes) {
  const TProgramRun killed = RunProgram({Setup(1), "-UI:None"}, {{"QUENOR_STOP_AT_STEP", "record-registered"}});
  ASSERT_NE(killed.ExitCode, 0) << killed.Output;
  const std::string abandoned = "{00000000-0000-4000-8000-0000000000A1}.journal";
  const fs::path journals = win::MachineRoot::StateFolder() / "runs";
  fs::create_directories(journals);
  std::ofstream(journals / abandoned).flush();
  fs::remove(Host(kInstallerLog));

  Install();
  const std::string log = Log();
  EXPECT_THAT(log, HasSubstr("Removed the empty journal " + abandoned + ", left by a run that was stopped"));
  EXPECT_FALSE(fs::exists(journals / abandoned));
  EXPECT_THAT(log, HasSubstr("Installation found: Quenor Studio, version 24.1.0.1 (Installed) - its first "
                             "installation was stopped; this run completes it"));
  EXPECT_THAT(log, Not(HasSubstr("incompatible")));
  EXPECT_THAT(log, Not(HasSubstr(Root().string())));
  EXPECT_THAT(Export("HKEY_CURRENT_USER"), HasSubstr("ProductImprovementProgram"));
  EXPECT_THAT(Export(kBuilds), Not(HasSubstr("FirstInstallPending")));
}

// An unattended setup run over the build in its folder updates that build unless the build is later than
// the setup: run again it updates it in place, run over an earlier build it updates it, run over a later one
// it says so, naming both versions, and leaves that build installed. The log says so of the build, never
// that the build is incompatible.
TEST_F(UnattendedRunTest, ASetupRunOverItsBuildLogsWhatItDoesWithIt) {
  const struct {
    int build;
    std::string said;
    const char* fullBuild;
    int exitCode;
  } runs[] = {
      {1, "Installation found: Quenor Studio, version 24.1.0.1 (Installed) - already this version; this run updates "
          "it in place",
       "24.1.0.1", 0},
      {2, "Installation found: Quenor Studio, version 24.1.0.1 (Installed)\r\n", "24.1.0.2", 0},
      {1, "ERROR: Quenor Studio 24.1.0.2 is installed in C:\\Program Files\\Quenor Studio, newer than this setup's "
          "version 24.1.0.1. It stays installed: an older version replaces it only when chosen in the setup's window.",
       "24.1.0.2", 1},
  };
  Install();
  for (const auto& run : runs) {
    fs::remove(Host(kInstallerLog));
    const TProgramRun done = RunProgram({Setup(run.build), "-UI:None"});
    ASSERT_EQ(done.ExitCode, run.exitCode) << done.Output << Log();
    EXPECT_EQ(ErrorLineCount(done.Output), run.exitCode) << done.Output;
    EXPECT_THAT(Log(), HasSubstr(run.said));
    EXPECT_THAT(Log(), Not(HasSubstr("incompatible")));
    EXPECT_THAT(Export(kBuilds), HasSubstr(std::string("\"FullBuild\"=\"") + run.fullBuild + "\""));
  }
  EXPECT_THAT(ReadFile(std::string(kDefaultPrograms) + "\\QuenorStudio.exe"), HasSubstr("Quenor Studio 24.1.0.2"));
}

// A folder standing at a product file's name when the setup is run again over its build: the one ERROR says
// a folder stands there, never that some process holds the file open; the folder is left as it was.
TEST_F(UnattendedRunTest, AFolderAtAFilesNameIsToldAsAFolderWhenTheBuildIsMended) {
  Install();
  const std::string file = std::string(kDefaultPrograms) + "\\Bin\\Core.dll";
  fs::remove(Host(file));
  WriteFile(file + "\\kept.txt", "a folder in the file's place");
  const TProgramRun run = RunProgram({Setup(1), "-UI:None"}, {{"QUENOR_RETRY_PAUSE_MS", "0"}});
  EXPECT_EQ(run.ExitCode, 1) << run.Output;
  const auto errors = LinesStarting(run.Output, "ERROR: ");
  ASSERT_EQ(errors.size(), 1u) << run.Output;
  EXPECT_THAT(errors[0], HasSubstr("Cannot update \"" + file + "\": a folder stands in its place. Move the folder "
                                   "elsewhere."));
  EXPECT_THAT(run.Output + Log(), Not(HasSubstr("opened by some process")));
  EXPECT_EQ(ReadFile(file + "\\kept.txt"), "a folder in the file's place");
}

// The program folder on a disk of its own (a mount without a drive letter) without room for the build: the one
// ERROR names the folder as the folder it is, never "disk C:\Program Files\...".
TEST_F(UnattendedRunTest, AFolderOnADiskOfItsOwnWithoutRoomIsNamedAsAFolder) {
  const fs::path programs = Host("C:\\Program Files");
  fs::create_directories(programs);
  if (::mount("quenor-small", programs.c_str(), "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "no tmpfs mount here";
  struct TMounted {
    fs::path at;
    ~TMounted() { ::umount2(at.c_str(), MNT_DETACH); }
  } mounted{programs};
  const TProgramRun run = RunProgram({Setup(1), "-UI:None"});
  EXPECT_EQ(run.ExitCode, 1) << run.Output;
  EXPECT_THAT(LinesStarting(run.Output, "ERROR: "),
              ::testing::ElementsAre(::testing::MatchesRegex(
                  "ERROR: [0-9.]+ KB is required on the disk of the folder C:\\\\Program Files\\\\Quenor Studio, "
                  "and only 64 KB is available.")))
      << run.Output;
  EXPECT_FALSE(fs::exists(programs / "Quenor Studio"));
}

// Run again over its build, the setup mends it: a file deleted and another changed in one byte come back from
// their package, the log says how many, and the build stays recorded once. Without that package beside the
// setup the run ends 1 with one ERROR naming the file it cannot put back and the package, and leaves the build
// as it found it.
TEST_F(UnattendedRunTest, ASetupRunAgainPutsBackWhatIsMissingOrChanged) {
  Install();
  const std::string core = std::string(kDefaultPrograms) + "\\Bin\\Core.dll";
  const std::string exe = std::string(kDefaultPrograms) + "\\QuenorStudio.exe";
  const std::string coreBytes = ReadFile(core), exeBytes = ReadFile(exe);
  std::string changed = exeBytes;
  changed[changed.size() / 2] ^= 0x20;
  fs::remove(Host(core));
  WriteFile(exe, changed);
  // The same setup with its packages but the one that holds both files.
  const fs::path setup = fs::path(Setup(1));
  const fs::path bare = Outside() / "bare";
  fs::create_directories(bare / "Quenor Cache");
  fs::copy_file(setup, bare / setup.filename());
  for (const auto& entry : fs::directory_iterator(setup.parent_path() / "Quenor Cache"))
    if (!entry.path().filename().string().starts_with("Program_"))
      fs::copy_file(entry.path(), bare / "Quenor Cache" / entry.path().filename());

  // Unattended, the absent package is tried again five times: without the pauses between the tries.
  TProgramRun run = RunProgram({(bare / setup.filename()).string(), "-UI:None"}, {{"QUENOR_RETRY_PAUSE_MS", "0"}});
  EXPECT_EQ(run.ExitCode, 1) << run.Output;
  EXPECT_EQ(ErrorLineCount(run.Output), 1) << run.Output;
  // The changed file is found by the digest its install kept, without the package.
  EXPECT_THAT(run.Output, HasSubstr("ERROR: Cannot put back " + exe + " (its content differs) and 1 more files: "
                                    "package \"Program\" (file identifier Program-24.1.0.1) is not in \"" +
                                    (bare / "Quenor Cache").string() + "\"."));
  EXPECT_FALSE(fs::exists(Host(core)));
  EXPECT_EQ(ReadFile(exe), changed);
  EXPECT_THAT(Export(kBuilds), HasSubstr("\"Installed\"=\"True\""));

  fs::remove(Host(kInstallerLog));
  run = RunProgram({Setup(1), "-UI:None"});
  ASSERT_EQ(run.ExitCode, 0) << run.Output << Log();
  EXPECT_EQ(ReadFile(core), coreBytes);
  EXPECT_EQ(ReadFile(exe), exeBytes);
  const std::string log = Log();
  EXPECT_THAT(log, HasSubstr("File to put back: " + core + " (missing)"));
  EXPECT_THAT(log, HasSubstr("File to put back: " + exe + " (its content differs)"));
  EXPECT_THAT(log, HasSubstr("Files of the build put back: 2"));
  const std::string builds = Export(kBuilds);
  const std::regex id("\"UniqueID\"=\"(\\{[0-9A-F-]+\\})\"");
  EXPECT_EQ(std::distance(std::sregex_iterator(builds.begin(), builds.end(), id), std::sregex_iterator()), 1) << builds;
  EXPECT_THAT(builds, HasSubstr("\"Installed\"=\"True\""));
}

// Build 2 ships its program package only as a patch, so a run of its setup over it cannot compare the files with
// their package. The update keeps the digest of each file it wrote (a patched one too) with the build's
// description, and the run again checks the content by it: a file changed within its size is named, never called
// whole. A description written before the digests were kept names the files it could not check, with exit code 3.
TEST_F(UnattendedRunTest, ABuildThatCameByPatchRunAgainChecksTheContentByTheDigestsKept) {
  Install();
  const std::string id = InstalledID();
  TProgramRun run = RunProgram({Setup(2), "-UI:None", "-Update", "-UniqueID:" + id});
  ASSERT_EQ(run.ExitCode, 0) << run.Output << Log();
  const std::string description = std::string(kDefaultPrograms) + "\\System\\Installation\\Installation.Release";
  const std::string kept = ReadFile(description);
  EXPECT_TRUE(std::regex_search(kept, std::regex("path=\"Bin\\\\Core.dll\" fileSize=\"[0-9]+\" "
                                                 "(dateTime=\"[^\"]+\" )?md5=\"[0-9A-F]{32}\"")))
      << kept;
  const std::string core = std::string(kDefaultPrograms) + "\\Bin\\Core.dll";
  std::string changed = ReadFile(core);
  changed[changed.size() / 2] ^= 0x20;
  WriteFile(core, changed);

  run = RunProgram({Setup(2), "-UI:None"}, {{"QUENOR_RETRY_PAUSE_MS", "0"}});
  EXPECT_EQ(run.ExitCode, 1) << run.Output;
  EXPECT_EQ(ErrorLineCount(run.Output), 1) << run.Output;
  EXPECT_THAT(run.Output, HasSubstr("ERROR: Cannot put back " + core + " (its content differs): package \"Program\""));
  EXPECT_EQ(ReadFile(core), changed);

  // The same description as written before the digests were kept.
  WriteFile(description, std::regex_replace(kept, std::regex(" md5=\"[0-9A-F]{32}\"(/>)"), "$1"));
  fs::remove(Host(kInstallerLog));
  run = RunProgram({Setup(2), "-UI:None"});
  EXPECT_EQ(run.ExitCode, 3) << run.Output << Log();
  EXPECT_EQ(ErrorLineCount(run.Output), 0) << run.Output;
  EXPECT_THAT(run.Output, HasSubstr("could not be checked: neither their package nor a checksum of them is at hand. "
                                    "Not checked: "));
  EXPECT_THAT(run.Output, HasSubstr(core));
  EXPECT_THAT(Log(), HasSubstr("File not checked: " + core));
  EXPECT_THAT(Log(), Not(HasSubstr("found whole")));
  EXPECT_THAT(Log(), HasSubstr("Exit code: 3"));
}

// One bad number, or one byte that makes the installed description no XML, is named with the file, the element
// and the attribute; the setup of the same build, which carries the description, mends the build and writes it
// back, and its removal removes the build.
TEST_F(UnattendedRunTest, AnUnreadableInstalledDescriptionIsNamedAndTheSameBuildsSetupMendsOrRemovesIt) {
  Install();
  const std::string id = InstalledID();
  const std::string description = std::string(kDefaultPrograms) + "\\System\\Installation\\Installation.Release";
  const std::string whole = ReadFile(description);
  const std::regex size("(path=\"Bin\\\\Core.dll\" fileSize=\")[0-9]+");
  ASSERT_TRUE(std::regex_search(whole, size)) << whole;
  WriteFile(description, std::regex_replace(whole, size, "$011e30", std::regex_constants::format_first_only));

  // Another build's setup cannot stand in: the words name the file, the element, the attribute and the remedy.
  TProgramRun run = RunProgram({Setup(2), "-UI:None", "-Update", "-UniqueID:" + id});
  EXPECT_EQ(run.ExitCode, 1) << run.Output;
  EXPECT_EQ(ErrorLineCount(run.Output), 1) << run.Output;
  EXPECT_THAT(run.Output, HasSubstr("ERROR: Cannot load schema from " + description +
                                    ": '1e30' is not a valid integer value (element \"file\" for \"Bin\\Core.dll\" "
                                    "of package \"Program\", attribute \"fileSize\")"));
  EXPECT_THAT(run.Output, HasSubstr("The setup of Quenor Studio 24.1.0.1 puts it back when run again over the build."));

  run = RunProgram({Setup(1), "-UI:None"});
  ASSERT_EQ(run.ExitCode, 0) << run.Output << Log();
  EXPECT_THAT(Log(), HasSubstr("this setup's own description of the same build stands in for it"));
  EXPECT_THAT(ReadFile(description), Not(HasSubstr("1e30")));

  // One byte that makes it no XML: the removal by the build's own setup still removes the build.
  std::string broken = ReadFile(description);
  broken[broken.find("<packages>") + 1] = '!';
  WriteFile(description, broken);
  run = RunProgram({Setup(1), "-Uninstall", "-UI:None", "-UniqueID:" + id});
  ASSERT_EQ(run.ExitCode, 0) << run.Output << Log();
  EXPECT_FALSE(fs::exists(Host(std::string(kDefaultPrograms) + "\\QuenorStudio.exe")));
  EXPECT_THAT(Export(kBuilds), Not(HasSubstr(id)));
}

// A disk without room for what the install writes is refused before anything is written, saying how much is
// needed and how little there is. What the run writes into the machine itself counts too: a disk with room for the
// product's files alone (about 150 KB) failed only at the registry store's last commit.
TEST_F(UnattendedRunTest, ADiskWithoutRoomIsRefusedBeforeAnythingIsWritten) {
  for (const auto& [free, shown] : {std::pair<const char*, const char*>{"12288", "12 KB"}, {"409600", "400 KB"}}) {
    SCOPED_TRACE(free);
    const TProgramRun run = RunProgram({Setup(1), "-UI:None"}, {{"QUENOR_DISK_FREE_BYTES", free}});
    EXPECT_EQ(run.ExitCode, 1) << run.Output;
    EXPECT_EQ(ErrorLineCount(run.Output), 1) << run.Output;
    EXPECT_TRUE(std::regex_search(run.Output, std::regex(std::string("ERROR: [0-9.]+ [KM]B is required on disk C, and "
                                                                     "only ") + shown + " is available\\.")))
        << run.Output;
    EXPECT_FALSE(fs::exists(Host(kDefaultPrograms)));
    EXPECT_THAT(Export(kBuilds), Not(HasSubstr("UniqueID")));
  }
}

// A file the stopped run made and its user then edited in place is no longer the run's: the recovery
// leaves it and says so, and takes the run's other files.
TEST_F(UnattendedRunTest, ARecoveryLeavesAFileTheStoppedRunMadeThatItsUserEditedSince) {
  const TProgramRun killed = RunProgram({Setup(1), "-UI:None"}, {{"QUENOR_STOP_AT_STEP", "uninstaller-copy"}});
  ASSERT_NE(killed.ExitCode, 0) << killed.Output;
  const std::string edited = std::string(kDefaultPrograms) + "\\QuenorStudio.exe";
  const std::string untouched = std::string(kDefaultPrograms) + "\\Bin\\Core.dll";
  ASSERT_TRUE(fs::exists(Host(untouched))) << Log();
  std::ofstream(Host(edited), std::ios::binary | std::ios::app) << "my words";
  const std::string words = ReadFile(edited);

  RunProgram({Setup(1), "-UI:None"});
  EXPECT_EQ(ReadFile(edited), words);
  EXPECT_THAT(Log(), HasSubstr("Leaving " + edited + " in place: it changed since the run made it"));
  EXPECT_THAT(Log(), HasSubstr("Deleting file " + untouched));
}

// A run killed in its own clean-up, with all of its unpacked setup gone but the mark: the next run takes
// the folder, also one that ends before it unpacks anything.
TEST_F(UnattendedRunTest, ARunKilledInItsOwnCleanUpLeavesItsMarkForARunThatEndsEarly) {
  const fs::path temp = Host(kTemp);
  const TProgramRun killed = RunProgram({Setup(1), "-UI:None"}, {{"QUENOR_STOP_AT_STEP", "payload-folder-emptied"}});
  ASSERT_NE(killed.ExitCode, 0) << killed.Output;
  const std::set<std::string> left = RunFolders();
  const auto payload = std::find_if(left.begin(), left.end(), [](const std::string& name) { return name.ends_with(".ai"); });
  ASSERT_NE(payload, left.end());
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(temp / *payload)) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{".quenor-run"});

  fs::remove(Host(kInstallerLog));
  EXPECT_EQ(RunProgram({Setup(1), "-Uninstall", "-UI:None"}).ExitCode, 2);
  ExpectInOrder(Log(), {"Removed temporary folder C:\\Users\\User\\AppData\\Local\\Temp\\" + *payload,
                        "ERROR: Product not found."});
  EXPECT_TRUE(RunFolders().empty());
}

TEST_F(UnattendedRunTest, ModifyThenTheUninstallEntrysOwnCommandLine) {
  Install();
  const std::string id = InstalledID();
  const std::string entries = Export("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall");
  EXPECT_THAT(entries, HasSubstr("\"DisplayName\"=\"Quenor Studio 24\""));
  EXPECT_THAT(entries, HasSubstr("-Modify -UniqueID:\\\"" + id + "\\\""));
  TProgramRun run = RunProgram({Setup(1), "-Modify", "-UniqueID:" + id, "-UI:None"});
  ASSERT_EQ(run.ExitCode, 0) << run.Output << Log();
  EXPECT_THAT(Log(), HasSubstr("Installation mode: Modify"));
  EXPECT_THAT(Log(),
              HasSubstr("Installation found: Quenor Studio, version 24.1.0.1 (Installed) - this run modifies it"));

  // The entry's command line, with its Windows path, starts the installed copy.
  std::smatch match;
  ASSERT_TRUE(std::regex_search(entries, match, std::regex("\"UninstallString\"=\"(.*)\"\r?\n")));
  const std::string commandLine = std::regex_replace(std::string(match[1]), std::regex("\\\\(.)"), "$1");
  auto arguments = win::SplitCommandLine(commandLine);
  ASSERT_EQ(arguments.size(), 3u) << commandLine;
  arguments[0] = win::ToHostPath(arguments[0]).string();
  arguments.push_back("-UI:None");
  run = RunProgram(arguments);
  ASSERT_EQ(run.ExitCode, 0) << run.Output << Log();
  ASSERT_TRUE(quenor::test::WaitForProcessesWithArgument("-SelfRemove", 120000));
  EXPECT_THAT(Export(kBuilds), Not(HasSubstr(id)));
  EXPECT_FALSE(fs::exists(Host(std::string(kDefaultPrograms) + "\\QuenorStudio.exe")));
}

}  // namespace
}  // namespace quenor::wizard::test
