// The installer program stopped at a named step of an installation or an update (as a killed process
// stops), then the same command run again: it completes, and a removal afterwards leaves nothing. And a
// new installation whose extension fails is undone whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>


#include "engine/installation/RunJournal.h"
#include "platform/core/files/Security.h"
#include "platform/core/process/CommandLine.h"
#include "platform/core/process/NamedMutex.h"
#include "platform/core/process/Process.h"
#include "platform/core/settings/TRegistry.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "tests/extension/ExtensionTestSupport.h"
#include "tests/extension/host/ExtensionDemoSetup.h"
#include "tests/support/RegistryText.h"

#if defined(QUENOR_DEMO_PRODUCTS) && defined(QUENOR_INSTALLER)

namespace quenor::extension {
namespace {

namespace fs = std::filesystem;

constexpr const char* kProduct = "C:\\Program Files\\Quenor Studio";
constexpr const char* kLog = "C:\\Users\\Public\\Documents\\Quenor\\Logs\\QuenorInstaller.log";
constexpr const char* kUninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

class InterruptedRunTest : public test::MachineRootTest {
 protected:
  void SetUp() override {
    test::MachineRootTest::SetUp();
    stopped_ = false;
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    if (!installed_.empty()) fs::remove_all(installed_, ec);
    installed_.clear();
    installedID_.clear();
    uninterruptedFiles_.clear();
    uninterruptedValues_.clear();
  }
  // On this fresh machine, .NET posed and build 1 installed unattended: the suite's first call installs it,
  // and every later one copies that machine, so each of its tests starts from the same installation, whose
  // unique ID Build1ID() holds.
  void InstallBuild1() {
    if (!installed_.empty()) {
      fs::copy(installed_, Root(), fs::copy_options::recursive | fs::copy_options::copy_symlinks);
      return;
    }
    test::PoseDotNetRelease(528040);
    ASSERT_EQ(Run({Setup(1), "-UI:None"}), 0) << Report();
    const fs::path installed = Root().string() + "-build1";
    fs::copy(Root(), installed, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    installed_ = installed;
    installedID_ = InstalledID();
  }
  static const std::string& Build1ID() { return installedID_; }
  static std::string Setup(int build) { return test::ExtensionDemoSetup(build); }
  std::string Log() const { return fs::exists(Host(kLog)) ? ReadFile(kLog) : std::string(); }

  // Runs the command to its end, stopped at Step when one is given; its exit code. What it printed stays
  // in Output() for the failure messages.
  int Run(const std::vector<std::string>& arguments, const std::string& step = {}) {
    win::ProcessOptions options{.output = win::StreamTarget::Capture, .errorOutput = win::StreamTarget::Output};
    options.environment["QT_QPA_PLATFORM"] = "offscreen";
    if (!step.empty()) options.environment["QUENOR_STOP_AT_STEP"] = step;
    stopped_ = stopped_ || !step.empty();
    auto process = win::Process::Start(arguments, options);
    if (!process) return -1;
    process->Wait();
    output_ = process->Output();
    return static_cast<int>(process->ExitCode().value_or(255));
  }
  // The log and what the last run printed.
  std::string Report() const { return Log() + "\n--- output ---\n" + output_; }
  static std::string Export(const char* key) { return test::ExportedKey(key); }
  static std::string Builds() { return Export("HKEY_LOCAL_MACHINE\\SOFTWARE\\Quenor\\Builds"); }
  static std::string InstalledID() { return IDIn(Builds()); }
  // The current user's values and the machine's build records, with the build's unique ID masked: those
  // of two installations of the same build compare equal. Where the first folder the installation made
  // was is masked too: a stopped first installation leaves the special folder it made (C:\Program Files,
  // there on every real machine), and the next run finds it standing.
  static std::string WrittenValues() {
    const std::string id = InstalledID();
    std::string values = Export("HKEY_CURRENT_USER") + Export("HKEY_LOCAL_MACHINE\\SOFTWARE\\Quenor");
    if (!id.empty())
      for (auto at = values.find(id); at != std::string::npos; at = values.find(id, at))
        values.replace(at, id.size(), "{ID}");
    return std::regex_replace(values, std::regex("\"ProgramsMadeBelow\"=[^\n]*"), "\"ProgramsMadeBelow\"=");
  }
  static std::string IDIn(const std::string& builds) {
    std::smatch match;
    return std::regex_search(builds, match, std::regex("\"UniqueID\"=\"(\\{[0-9A-F-]+\\})\"")) ? std::string(match[1]) : "";
  }
  // The values of every Uninstall entry of either view.
  static std::vector<std::string> UninstallEntries(const char* value = "DisplayVersion") {
    std::vector<std::string> entries;
    for (win::REGSAM view : {win::KEY_WOW64_32KEY, win::KEY_WOW64_64KEY}) {
      win::TRegistry registry(win::KEY_READ | view);
      registry.SetRootKey(win::HKEY_LOCAL_MACHINE);
      if (!registry.OpenKeyReadOnly(kUninstallKey)) continue;
      for (const auto& name : registry.GetKeyNames()) {
        win::TRegistry entry(win::KEY_READ | view);
        entry.SetRootKey(win::HKEY_LOCAL_MACHINE);
        if (entry.OpenKeyReadOnly(std::string(kUninstallKey) + "\\" + name))
          entries.push_back(entry.ReadString(value));
      }
    }
    return entries;
  }
  // Files below the folder whose names end so.
  std::vector<std::string> FilesEnding(std::string_view windowsFolder, const std::vector<std::string>& endings) const {
    std::vector<std::string> found;
    const fs::path folder = Host(windowsFolder);
    if (!fs::exists(folder)) return found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      for (const auto& ending : endings)
        if (name.ends_with(ending) || (ending == "$backup$" && name == ending)) found.push_back(entry.path().string());
    }
    return found;
  }
  // Every file below the product's folder, by its path there.
  std::set<std::string> ProductFiles() const {
    std::set<std::string> found;
    const fs::path folder = Host(kProduct);
    if (fs::exists(folder))
      for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (!entry.is_directory()) found.insert(fs::relative(entry.path(), folder).string());
    return found;
  }
  std::vector<std::string> Shortcuts() const { return FilesEnding(rt::GetCommonStartMenuFolder(), {".lnk"}); }
  static bool HasDocumentTypes() { return Export("HKEY_CLASSES_ROOT").find("\\.PcbDoc]") != std::string::npos; }

  // Build's files, record, entry and preference file, and nothing a run leaves behind; the build's unique ID.
  std::string ExpectComplete(int build) {
    const std::string version = "24.1.0." + std::to_string(build);
    EXPECT_NE(ReadFile(std::string(kProduct) + "\\QuenorStudio.exe").find("Quenor Studio " + version), std::string::npos);
    const std::string builds = Builds();
    const std::string id = IDIn(builds);
    EXPECT_NE(builds.find("\"FullBuild\"=\"" + version + "\""), std::string::npos) << builds;
    EXPECT_EQ(UninstallEntries(), std::vector<std::string>{version});
    const std::string preferences = ReadFile(std::string(kProduct) + "\\System\\PrefFolder.ini");
    EXPECT_NE(preferences.find("FullBuild=" + version), std::string::npos) << preferences;
    EXPECT_NE(preferences.find("UniqueID=" + id), std::string::npos) << preferences;
    EXPECT_TRUE(FilesEnding(kProduct, {"$backup$", ".$patch$", ".~copy", ".~new"}).empty());
    EXPECT_FALSE(Shortcuts().empty());
    EXPECT_TRUE(HasDocumentTypes());
    return id;
  }
  static bool KeyExists(win::HKEY root, const std::string& key) {
    for (win::REGSAM view : {win::KEY_WOW64_32KEY, win::KEY_WOW64_64KEY}) {
      win::TRegistry registry(win::KEY_READ | view);
      registry.SetRootKey(root);
      if (registry.KeyExists(key)) return true;
    }
    return false;
  }
  void ExpectNothingLeft() {
    EXPECT_FALSE(fs::exists(Host(kProduct)));
    EXPECT_EQ(InstalledID(), "") << Builds();
    EXPECT_TRUE(UninstallEntries().empty());
    EXPECT_TRUE(Shortcuts().empty());
    EXPECT_FALSE(HasDocumentTypes());
    // Nor the folders and keys made for it, while nothing else is in them. The start's cache folder goes
    // at the end of the run that made it: a stopped run leaves it.
    std::vector<std::string> folders{"C:\\ProgramData\\Quenor", rt::GetCommonStartMenuFolder() + "\\Programs\\Quenor"};
    if (!stopped_) folders.push_back("C:\\ProgramData\\Quenor2004");
    for (const std::string& folder : folders) EXPECT_FALSE(fs::exists(Host(folder))) << folder;
    EXPECT_TRUE(fs::exists(Host(rt::GetCommonStartMenuFolder() + "\\Programs")));
    EXPECT_FALSE(KeyExists(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Quenor")) << Export("HKEY_LOCAL_MACHINE\\SOFTWARE");
  }
  struct TStop {
    const char* step;
    bool update;
    // Run after the stop in place of the same command.
    bool thenUpdate = false;
  };
  // Each case on a fresh machine: the command stopped at its step, then run again, ends as an
  // uninterrupted run of it ends, and the removal afterwards leaves nothing.
  void ExpectStoppedRunsComplete(const std::vector<TStop>& cases) {
    ASSERT_NO_FATAL_FAILURE(MeasureUninterruptedRuns());
    for (const auto& [step, update, thenUpdate] : cases) {
      SCOPED_TRACE(std::string(update ? "update stopped at " : "installation stopped at ") + step +
                   (thenUpdate ? ", then updated" : ""));
      TearDown();
      SetUp();
      std::vector<std::string> command{Setup(1), "-UI:None"};
      if (update) {
        ASSERT_NO_FATAL_FAILURE(InstallBuild1());
        command = {Setup(2), "-UI:None", "-Update", "-UniqueID:" + Build1ID()};
      } else {
        test::PoseDotNetRelease(528040);
      }
      EXPECT_NE(Run(command, step), 0);
      // The delta library stops without a log line: the temporary it was about to rename shows where. Its
      // output becomes a file the run names itself: one temporary of that file, never one of a temporary.
      if (std::string_view(step) == "patch-written") {
        const auto temporaries = FilesEnding(kProduct, {".~new"});
        ASSERT_FALSE(temporaries.empty()) << Report();
        for (const auto& temporary : temporaries) EXPECT_EQ(temporary.find(".~new."), std::string::npos) << temporary;
      } else
        ASSERT_NE(Log().find(std::string("Stopping at step ") + step), std::string::npos) << Report();

      if (thenUpdate) command = {Setup(2), "-UI:None", "-Update", "-UniqueID:" + InstalledID()};
      const int build = update || thenUpdate ? 2 : 1;
      ASSERT_EQ(Run(command), 0) << Report();
      const std::string id = ExpectComplete(build);
      EXPECT_EQ(ProductFiles(), uninterruptedFiles_[build]);
      EXPECT_EQ(WrittenValues(), uninterruptedValues_[build]);

      ASSERT_EQ(Run({Setup(build), "-Uninstall", "-UI:None", "-UniqueID:" + id}), 0) << Report();
      ExpectNothingLeft();
    }
  }
  // What an uninterrupted installation of build 1 and its update to build 2 leave in the product's folder
  // and the registry: measured on this machine by the program's first call.
  void MeasureUninterruptedRuns() {
    if (!uninterruptedFiles_.empty()) return;
    ASSERT_NO_FATAL_FAILURE(InstallBuild1());
    const std::set<std::string> installed = ProductFiles();
    const std::string installedValues = WrittenValues();
    ASSERT_EQ(Run({Setup(2), "-UI:None", "-Update", "-UniqueID:" + Build1ID()}), 0) << Report();
    uninterruptedFiles_ = {{1, installed}, {2, ProductFiles()}};
    uninterruptedValues_ = {{1, installedValues}, {2, WrittenValues()}};
  }
  // The Uninstall entry's command with a setup of the product in place of the installed copy, which
  // went with the folder.
  std::vector<std::string> UninstallCommand(int build) {
    const auto commands = UninstallEntries("UninstallString");
    if (commands.size() != 1) return {};
    auto arguments = win::SplitCommandLine(commands[0]);
    arguments[0] = Setup(build);
    arguments.push_back("-UI:None");
    return arguments;
  }

 private:
  std::string output_;
  bool stopped_ = false;
  static inline fs::path installed_;
  static inline std::string installedID_;
  static inline std::map<int, std::set<std::string>> uninterruptedFiles_;
  static inline std::map<int, std::string> uninterruptedValues_;
};

TEST_F(InterruptedRunTest, InstallationsStoppedAtAStepCompleteWhenRepeated) {
  ExpectStoppedRunsComplete({
      {"record-saved", false}, {"file-copy", false}, {"uninstaller-copy", false}, {"extension-preferences", false},
      // Between a file's making and its journal line (the update patches every file it changes).
      {"file-made", false},
      // Registered, the current user's values not yet written.
      {"record-registered", false}, {"record-registered", false, true},
  });
}

TEST_F(InterruptedRunTest, UpdatesStoppedAtAStepCompleteWhenRepeated) {
  ExpectStoppedRunsComplete({
      {"record-saved", true}, {"patching", true}, {"uninstaller-copy", true},
      {"extension-preferences", true}, {"patch-written", true}, {"old-record-deleted", true},
  });
}

// A new installation whose extension fails after the shortcuts and document types were made (the folder
// permissions; unattended, the retries run out) is undone whole.
TEST_F(InterruptedRunTest, ANewInstallationWhoseExtensionFailsLeavesNothing) {
  test::PoseDotNetRelease(528040);
  win::DenySecurityChanges(rt::Path::Combine(rt::GetCommonDocumentsFolder(), "Quenor"));
  EXPECT_NE(Run({Setup(1), "-UI:None"}), 0);
  EXPECT_NE(Log().find("Rollback installation registration"), std::string::npos) << Log();
  ExpectNothingLeft();
}

// A first installation stopped between naming a file and closing it: its user rewrites that file in place
// (the same inode, as a new file given the freed inode would have where no birth time is kept). The next
// run keeps it, and says why.
TEST_F(InterruptedRunTest, AFileNamedButNotClosedWhenTheRunStoppedStaysOnceItsUserChangedIt) {
  test::PoseDotNetRelease(528040);
  const std::vector<std::string> install{Setup(1), "-UI:None"};
  EXPECT_NE(Run(install, "file-named"), 0);
  ASSERT_NE(Log().find("Stopping at step file-named"), std::string::npos) << Report();
  // The writer threads work side by side: the file named is one the journal has whole, not done, at its name.
  std::ifstream journal(engine::TRunJournal::PlaceOf(InstalledID()), std::ios::binary);
  std::set<std::string> whole, done;
  for (std::string line; std::getline(journal, line);) {
    const std::string path = line.substr(line.rfind('\t') + 1);
    if (line.starts_with("whole\t")) whole.insert(path);
    if (line.starts_with("done\t")) done.insert(path);
  }
  std::string named;
  for (const std::string& path : whole)
    if (!done.contains(path) && fs::exists(Host(path))) named = path;
  ASSERT_FALSE(named.empty()) << Report();
  const std::string mine = ReadFile(named) + " and mine";
  std::ofstream(Host(named), std::ios::binary | std::ios::app) << " and mine";

  Run(install);
  EXPECT_EQ(ReadFile(named), mine) << Report();
  EXPECT_NE(Log().find("Leaving " + named + " in place: it changed since the run made it"), std::string::npos)
      << Report();
}

// Among its files, and between taking the record and taking the Uninstall entry.
TEST_F(InterruptedRunTest, AStoppedRemovalCompletesWhenRepeated) {
  for (const char* step : {"removal", "record-deleted"}) {
    SCOPED_TRACE(step);
    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(InstallBuild1());
    const std::vector<std::string> removal{Setup(1), "-Uninstall", "-UI:None", "-UniqueID:" + Build1ID()};
    EXPECT_NE(Run(removal, step), 0);
    ASSERT_NE(Log().find(std::string("Stopping at step ") + step), std::string::npos) << Report();
    ASSERT_EQ(Run(removal), 0) << Report();
    ExpectNothingLeft();
  }
}

TEST_F(InterruptedRunTest, ABuildWhoseFolderWentIsRemovedByItsUninstallEntry) {
  const struct {
    const char* name;
    std::function<void()> loseFolder;
  } cases[] = {
      {"deleted by hand", [this] { fs::remove_all(Host(kProduct)); }},
      {"a removal stopped after it took the folder",
       [this] {
         EXPECT_NE(Run(UninstallCommand(1), "folder-removed"), 0);
         ASSERT_NE(Log().find("Stopping at step folder-removed"), std::string::npos) << Report();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(InstallBuild1());
    c.loseFolder();
    ASSERT_FALSE(fs::exists(Host(kProduct)));
    ASSERT_NE(InstalledID(), "");
    const auto command = UninstallCommand(1);
    ASSERT_FALSE(command.empty());
    ASSERT_EQ(Run(command), 0) << Report();
    EXPECT_NE(Log().find("its removal is finished"), std::string::npos) << Log();
    ExpectNothingLeft();
  }

  // The same path taken by another program before the removal is finished: its files stay, and so does
  // the folder, which the log names.
  TearDown();
  SetUp();
  ASSERT_NO_FATAL_FAILURE(InstallBuild1());
  fs::remove_all(Host(kProduct));
  const std::vector<std::string> others = {std::string(kProduct) + "\\Other.exe",
                                           std::string(kProduct) + "\\Bin\\Other.dll"};
  for (const auto& file : others) WriteFile(file, "theirs");
  ASSERT_EQ(Run(UninstallCommand(1)), 0) << Report();
  for (const auto& file : others) EXPECT_EQ(ReadFile(file), "theirs") << file;
  EXPECT_NE(Log().find(std::string("Leaving folder ") + kProduct + " in place"), std::string::npos) << Log();
  EXPECT_EQ(InstalledID(), "");
}

// Two builds share the documents folder (the second was allowed in: the first installed no documents),
// where a user keeps a file of their own: removing the first takes neither.
TEST_F(InterruptedRunTest, ARemovalLeavesAnotherBuildsAndTheUsersFilesInASharedDocumentsFolder) {
  test::PoseDotNetRelease(528040);
  const std::string documents = "C:\\Users\\Public\\Documents\\Quenor Studio";
  const fs::path config = Root() / "studio-only.xml";
  std::ofstream(config) << "<installationConfiguration><settings><uiType>None</uiType></settings><features>"
                           "<feature name=\"Studio\"/></features></installationConfiguration>";
  ASSERT_EQ(Run({Setup(1), "-Config:" + config.string()}), 0) << Report();
  const std::string first = InstalledID();
  ASSERT_FALSE(fs::exists(Host(documents + "\\Examples")));
  ASSERT_EQ(Run({Setup(1), "-UI:None", "-Programs:C:\\Program Files\\Quenor Studio Beta"}), 0) << Report();
  const std::string readme = ReadFile(documents + "\\Examples\\Readme.txt");
  WriteFile(documents + "\\My Design.txt", "mine");

  ASSERT_EQ(Run({Setup(1), "-Uninstall", "-UI:None", "-UniqueID:" + first}), 0) << Report();
  EXPECT_EQ(ReadFile(documents + "\\Examples\\Readme.txt"), readme);
  EXPECT_EQ(ReadFile(documents + "\\My Design.txt"), "mine");
  EXPECT_NE(Log().find("Leaving folder " + documents + " in place: it holds files this run did not make"),
            std::string::npos)
      << Log();
  EXPECT_FALSE(fs::exists(Host(kProduct)));
}

// A removal takes the folders its installation made for a custom destination, and its files through a
// product folder that is a link, whose target stays.
TEST_F(InterruptedRunTest, ARemovalTakesTheFoldersItsInstallationMadeAndGoesThroughALinkedFolder) {
  const std::string deep = "C:\\Programme\\A\\B\\C\\D\\E\\F\\G\\H\\I\\Quenor Studio";
  const std::string real = "C:\\Real\\Quenor Studio";
  const struct {
    const char* name;
    std::string programs;
    std::function<void()> pose;
    std::string gone;
  } cases[] = {
      {"a custom folder ten deep", deep, [] {}, "C:\\Programme"},
      {"a linked product folder", kProduct,
       [&] {
         fs::create_directories(Host(real));
         fs::create_directory_symlink(Host(real), Host(kProduct));
       },
       kProduct},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    test::PoseDotNetRelease(528040);
    // As on any machine, the special folder is there before the product and stays after it.
    fs::create_directories(Host("C:\\Program Files"));
    c.pose();
    ASSERT_EQ(Run({Setup(1), "-UI:None", "-Programs:" + c.programs}), 0) << Report();
    ASSERT_TRUE(fs::exists(Host(c.programs + "\\System\\PrefFolder.ini")));
    ASSERT_EQ(Run({Setup(1), "-Uninstall", "-UI:None", "-UniqueID:" + InstalledID()}), 0) << Report();
    EXPECT_FALSE(fs::exists(fs::symlink_status(Host(c.gone)))) << Log();
    EXPECT_TRUE(fs::exists(Host("C:\\Program Files")));
    if (fs::exists(Host(real))) {
      EXPECT_TRUE(fs::is_empty(Host(real))) << Log();
    }
  }
}

// The Start menu is a folder the installation writes too: one whose Programs folder leads out of the machine
// refuses the installation before it writes anything, naming the folder, and a removal that meets it linked
// after the installation leaves what lies behind it.
TEST_F(InterruptedRunTest, AStartMenuThatLeadsOutOfTheMachineGetsNoShortcutAndLosesNone) {
  const fs::path outside = Outside();
  const std::string programs = rt::GetCommonStartMenuFolder() + "\\Programs";
  test::PoseDotNetRelease(528040);
  fs::create_directories(Host(programs).parent_path());
  fs::create_directory_symlink(outside, Host(programs));
  EXPECT_NE(Run({Setup(1), "-UI:None"}), 0);
  EXPECT_NE(Report().find("Cannot make the Start menu entries in \"" + programs + "\\Quenor\": it leads out of the machine, to " +
                          (outside / "Quenor").string() + ". Remove the link \"" + programs + "\"."),
            std::string::npos)
      << Report();
  EXPECT_TRUE(fs::is_empty(outside));
  EXPECT_EQ(InstalledID(), "");

  fs::remove(Host(programs));
  ASSERT_EQ(Run({Setup(1), "-UI:None"}), 0) << Report();
  fs::rename(Host(programs + "\\Quenor"), outside / "Quenor");
  fs::remove_all(Host(programs));
  fs::create_directory_symlink(outside, Host(programs));
  const auto behind = FilesEnding(programs, {".lnk"});
  ASSERT_FALSE(behind.empty());
  EXPECT_EQ(Run({Setup(1), "-Uninstall", "-UI:None", "-UniqueID:" + InstalledID()}), 0) << Report();
  EXPECT_EQ(FilesEnding(programs, {".lnk"}), behind);
  EXPECT_EQ(InstalledID(), "");
}

TEST_F(InterruptedRunTest, ARemovalLeavesAnotherBuildAndTheUsersFilesInTheFoldersItMade) {
  const std::string beta = "C:\\Program Files\\Quenor Studio Beta";
  ASSERT_NO_FATAL_FAILURE(InstallBuild1());
  const std::string first = Build1ID();
  ASSERT_EQ(Run({Setup(1), "-UI:None", "-Programs:" + beta, "-Documents:C:\\Users\\Public\\Documents\\Beta"}), 0)
      << Report();
  const std::string builds = Builds();
  std::string second;
  const std::regex id("\"UniqueID\"=\"(\\{[0-9A-F-]+\\})\"");
  for (std::sregex_iterator match(builds.begin(), builds.end(), id), end; match != end; ++match)
    if ((*match)[1] != first) second = (*match)[1];
  ASSERT_NE(second, "") << builds;

  ASSERT_EQ(Run({Setup(1), "-Uninstall", "-UI:None", "-UniqueID:" + first}), 0) << Report();
  EXPECT_FALSE(fs::exists(Host(kProduct)));
  EXPECT_EQ(InstalledID(), second);
  EXPECT_EQ(Shortcuts().size(), 2u);
  const std::string security = "C:\\ProgramData\\Quenor\\Quenor Studio " + second + "_Security";
  EXPECT_TRUE(fs::exists(Host(security)));

  // The user's files in the folders the removal would take, and another program's value beside the builds.
  const std::vector<std::string> planted = {security + "\\notes.txt",
                                            rt::GetCommonStartMenuFolder() + "\\Programs\\Quenor\\notes.txt",
                                            "C:\\ProgramData\\Quenor2004\\PortalTableCache\\notes.txt"};
  for (const auto& file : planted) WriteFile(file, "mine");
  {
    win::TRegistry registry(win::KEY_ALL_ACCESS | win::KEY_WOW64_64KEY);
    registry.SetRootKey(win::HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.OpenKey("SOFTWARE\\Quenor", false));
    registry.WriteString("Other", "mine");
  }
  ASSERT_EQ(Run({Setup(1), "-Uninstall", "-UI:None", "-UniqueID:" + second}), 0) << Report();
  EXPECT_FALSE(fs::exists(Host(beta)));
  EXPECT_EQ(InstalledID(), "");
  for (const auto& file : planted) EXPECT_EQ(ReadFile(file), "mine") << file;
  EXPECT_TRUE(KeyExists(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Quenor"));
  EXPECT_FALSE(KeyExists(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Quenor\\Builds"));
}

TEST_F(InterruptedRunTest, ARunThatLooksUnfinishedIsLeftAloneWhileAnInstallerOfTheProductRuns) {
  test::PoseDotNetRelease(528040);
  const std::vector<std::string> install{Setup(1), "-UI:None"};
  EXPECT_NE(Run(install, "file-copy"), 0);
  const std::string record = Builds();
  ASSERT_NE(record.find("Quenor Studio"), std::string::npos) << record;

  // What the killed run left looks the same as a run still going on; the one going on holds this.
  auto running = win::CreateMutex("Quenor Studio.{F6510E19-C651-4B00-8C3E-6FFF1C33C699}", false);
  ASSERT_TRUE(running && running->Wait(0) == win::WAIT_OBJECT_0);
  EXPECT_EQ(Run(install), 1);
  EXPECT_NE(Log().find("Unfinished installation left as it is"), std::string::npos) << Report();
  EXPECT_NE(Log().find("Another copy of Quenor Studio installation is running."), std::string::npos) << Report();
  EXPECT_EQ(Builds(), record);
  running->Release();

  ASSERT_EQ(Run(install), 0) << Report();
  ExpectComplete(1);
}

// A stopped update with links and a climbing name planted among what it left: the next run completes it
// and every file outside the product's folders, in the machine or beyond its root, stays as it was.
TEST_F(InterruptedRunTest, RecoveryOfAStoppedRunLeavesPlantedLinksTargetsAlone) {
  ASSERT_NO_FATAL_FAILURE(InstallBuild1());
  const std::vector<std::string> update{Setup(2), "-UI:None", "-Update", "-UniqueID:" + Build1ID()};
  EXPECT_NE(Run(update, "patching"), 0);
  ASSERT_TRUE(fs::is_directory(Host(std::string(kProduct) + "\\$backup$"))) << Report();

  const fs::path product = Host(kProduct), beyond = Root().string() + "-beyond";
  const fs::path settings = Host("C:\\ProgramData\\Quenor\\Quenor Studio " + InstalledID());
  for (const fs::path& folder : {Host("C:\\Outside"), beyond}) {
    fs::create_directories(folder);
    for (const char* name : {"victim.txt", "victim.txt.0", "x.~new", "x.$patch$", "x.~copy"})
      std::ofstream(folder / name) << "sentinel";
  }
  std::ofstream(product / "$backup$" / "..\\..\\..\\Outside\\victim.txt.0") << "planted";
  fs::create_directory_symlink(Host("C:\\Outside"), product / "Linked");
  fs::create_directory_symlink(beyond, product / "System" / "Beyond");
  fs::create_directories(settings);
  fs::create_directory_symlink(beyond, settings / "Beyond");
  auto sentinels = [&] {
    std::map<std::string, std::string> found;
    for (const fs::path& folder : {Host("C:\\Outside"), beyond})
      for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        found[entry.path().string()] = std::string(std::istreambuf_iterator<char>(in), {});
      }
    return found;
  };
  const auto before = sentinels();

  ASSERT_EQ(Run(update), 0) << Report();
  EXPECT_EQ(sentinels(), before);
  EXPECT_NE(Log().find("its name leads out of its folder"), std::string::npos) << Report();
  ExpectComplete(2);
  fs::remove_all(beyond);
}

}  // namespace
}  // namespace quenor::extension

#endif
