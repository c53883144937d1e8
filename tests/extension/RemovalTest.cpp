/*
 * Tests what an uninstall removes and, above all, what it must leave. Two builds with similar
 * names are registered for each test; a test picks one with SetVariables, plants files, folders
 * and registry keys, and runs the removal steps in the installer's order: BeforeUninstall,
 * AfterUninstall, then RemovePreferences if the preferences should go too. Results are read from
 * the disk, the registry and the recording installer. A derived fixture adds a fake desktop shell
 * of another user, because preferences belong to whoever sits at the desktop and not necessarily
 * to the caller.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "extension/ShellUser.h"
#include "platform/core/process/Job.h"
#include "platform/core/process/Process.h"
#include "platform/core/settings/Registry.h"
#include "platform/core/files/ShellLink.h"
#include "platform/core/settings/TRegistry.h"
#include "tests/extension/ExtensionTestSupport.h"
#include "tests/support/FakeProgram.h"

namespace quenor::extension {
namespace {

using test::ClassesDefault;
using test::FakeProgram;
using test::kStartMenu;
using test::MakeBuild;

using Lines = std::vector<std::string>;

class RemovalTest : public test::ExtensionTest {
 protected:
  void SetUp() override {
    test::ExtensionTest::SetUp();
    PoseDotNetRelease(528040);
    build_ = Register(MakeBuild("C:\\Program Files\\Quenor\\Studio 24"));
    // The second folder starts with the full text of the first one, so code that compares folders
    // or names by prefix would mix the two builds up.
    other_ = MakeBuild("C:\\Program Files\\Quenor\\Studio 24 Beta");
    Register(other_);
  }
  bool Exists(const std::string& path) const { return std::filesystem::exists(Host(path)); }
  // The build's preference folders of a user, each with a file, a sub-folder and "Extensions".
  Lines PosePreferences(const std::string& user, const engine::TQuenorProductInstallation& build) {
    // The roaming folder comes first and the local one second; callers rely on this order when
    // they use an index.
    Lines folders = {"C:\\Users\\" + user + "\\AppData\\Roaming\\" + build.ApplicationSettingsLocation,
                     "C:\\Users\\" + user + "\\AppData\\Local\\" + build.ApplicationSettingsLocation};
    for (const auto& folder : folders) PoseFolder(folder);
    win::TRegistry registry(win::KEY_ALL_ACCESS | win::KEY_WOW64_64KEY);
    registry.SetRootKey(win::HKEY_USERS);
    // A user's settings lie under HKEY_USERS by security ID, which lets a test pose them for
    // someone other than the caller.
    registry.OpenKey(win::UserSid(user) + "\\Software\\" + build.ApplicationSettingsLocation, true);
    registry.WriteString("Layout", "1");
    return folders;
  }
  void PoseFolder(const std::string& folder) {
    WriteFile(folder + "\\prefs.xml", "x");
    WriteFile(folder + "\\Layouts\\a.xml", "x");
    // Lower case here, "Extensions" in other tests: on Windows both spellings name one folder.
    WriteFile(folder + "\\extensions\\plugin.dll", "x");
  }
  static bool UserKeyExists(const std::string& user, const engine::TQuenorProductInstallation& build) {
    win::TRegistry registry(win::KEY_READ | win::KEY_WOW64_64KEY);
    registry.SetRootKey(win::HKEY_USERS);
    return registry.KeyExists(win::UserSid(user) + "\\Software\\" + build.ApplicationSettingsLocation);
  }
  engine::TQuenorProductInstallation build_{true};
  engine::TQuenorProductInstallation other_{true};
};

TEST_F(RemovalTest, BeforeUninstallRemovesOnlyTheBuildsOwnEntries) {
  ASSERT_TRUE(SetVariables(build_.UniqueID));
  ASSERT_TRUE(extension_->AfterInstall());
  ASSERT_TRUE(SetVariables(other_.UniqueID));
  ASSERT_TRUE(extension_->AfterInstall());
  // The first build takes the document types back.
  ASSERT_TRUE(SetVariables(build_.UniqueID));
  // The document types belong to the build that ran AfterInstall last. Without this third run they
  // would point at the other build, and removing the first would rightly leave them.
  ASSERT_TRUE(extension_->AfterInstall());
  ASSERT_TRUE(Exists(std::string(kStartMenu) + "\\Quenor Studio 24 (in Studio 24 Beta).lnk"));

  installer_->statuses.clear();
  EXPECT_TRUE(extension_->BeforeUninstall());
  // Two steps and no more: shortcuts and file associations. The URL protocol is not among them,
  // hence the last check.
  EXPECT_EQ(installer_->statuses, (Lines{"Removing Start menu entries|", "Unregistering file associations|"}));
  EXPECT_FALSE(Exists(std::string(kStartMenu) + "\\Quenor Studio 24.lnk"));
  // Both shortcuts begin with "Quenor Studio 24", so the removal has to tell them apart by more
  // than the start of the name.
  EXPECT_TRUE(Exists(std::string(kStartMenu) + "\\Quenor Studio 24 (in Studio 24 Beta).lnk"));
  EXPECT_EQ(ClassesDefault(".PcbDoc"), "<none>");
  EXPECT_EQ(ClassesDefault("QZV"), "URL:QZV Protocol");
}

TEST_F(RemovalTest, AfterUninstallRemovesTheBuildsFoldersOnceEmpty) {
  const std::string settings = "C:\\ProgramData\\" + build_.ApplicationSettingsLocation;
  // The installer took the build's documents; their folders are left.
  std::filesystem::create_directories(Host(build_.DocumentsInstallPath + "\\Examples\\Boards"));
  // The Extensions folder goes with its content, unlike the settings file beside it, which belongs
  // to the preferences and waits for RemovePreferences.
  WriteFile(settings + "\\Extensions\\x\\e.dll", "x");
  WriteFile(settings + "\\Machine.ini", "x");
  ASSERT_TRUE(SetVariables(build_.UniqueID));
  EXPECT_TRUE(extension_->AfterUninstall());
  EXPECT_FALSE(Exists(build_.DocumentsInstallPath));
  EXPECT_FALSE(Exists(settings + "\\Extensions"));
  EXPECT_TRUE(Exists(settings + "\\Machine.ini"));
  EXPECT_EQ(installer_->statuses, Lines{"Removing folders|"});
}

// Whatever else the documents folder holds keeps it: two builds may share it, and a user keeps work there.
TEST_F(RemovalTest, AfterUninstallLeavesTheDocumentsFolderWithAnythingElseInIt) {
  const std::string documents = build_.DocumentsInstallPath;
  const std::string outside = "C:\\Outside";
  const struct {
    const char* name;
    std::function<void()> pose;
    std::string kept;  // what must still be there
  } cases[] = {
      {"a user's file", [&] { WriteFile(documents + "\\My Design.txt", "mine"); }, documents + "\\My Design.txt"},
      {"another build's file", [&] { WriteFile(documents + "\\Examples\\Readme.txt", "theirs"); },
       documents + "\\Examples\\Readme.txt"},
      {"a link planted there",
       [&] {
         // The sentinel lies behind the link. A removal that followed the link would delete it.
         WriteFile(outside + "\\victim.txt", "sentinel");
         std::filesystem::create_directory_symlink(Host(outside), Host(documents + "\\Linked"));
       },
       outside + "\\victim.txt"},
      {"a read-only file of the user's",
       [&] {
         WriteFile(documents + "\\Locked\\Board.PcbDoc", "mine");
         // Takes away the right to write, to show that the file is left alone even in this state.
         std::filesystem::permissions(Host(documents + "\\Locked\\Board.PcbDoc"),
                                      std::filesystem::perms::owner_read);
       },
       documents + "\\Locked\\Board.PcbDoc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one machine, so each starts by clearing what the last one planted.
    // remove_all deletes a link but not its target, which is why the outside folder is cleared
    // separately.
    std::filesystem::remove_all(Host(documents));
    std::filesystem::remove_all(Host(outside));
    std::filesystem::create_directories(Host(documents + "\\Empty"));
    c.pose();
    installer_->log.clear();
    ASSERT_TRUE(SetVariables(build_.UniqueID));
    // Keeping a folder is a normal outcome: the step succeeds and the reason goes to the log.
    EXPECT_TRUE(extension_->AfterUninstall());
    EXPECT_TRUE(Exists(c.kept));
    // Empty branches are still cleared, even where something beside them keeps the folder itself.
    EXPECT_FALSE(Exists(documents + "\\Empty"));
    EXPECT_TRUE(installer_->Logged("Leaving folder " + documents + " in place: it holds files this run did not make"));
  }
}

// The installation names a build's preference folders after its unique ID. A record that names others
// (forged, or damaged) may name anyone's folder: nothing of it is deleted, "Extensions" included.
TEST_F(RemovalTest, PreferenceFoldersNotNamedForTheBuildAreLeftWhole) {
  // The third name follows the pattern of a real settings folder but carries a different ID in the
  // braces, so the pattern alone must not be enough.
  for (const char* location : {"Quenor", "Microsoft\\Crypto", "Quenor\\Quenor Studio {Someone Else}"}) {
    SCOPED_TRACE(location);
    auto forged = MakeBuild("C:\\Program Files\\Quenor\\Forged");
    forged.ApplicationSettingsLocation = location;
    // Both locations are changed, as either one may lead to a deletion.
    forged.SecuritySettingsLocation = location;
    Register(forged);
    const std::string machine = "C:\\ProgramData\\" + std::string(location);
    PoseFolder(machine);
    WriteFile(machine + "\\Extensions\\x\\e.dll", "x");
    installer_->log.clear();
    ASSERT_TRUE(SetVariables(forged.UniqueID));
    // The steps report success here because these locations are well formed and merely not the
    // build's own. Malformed ones, tested further down, are errors.
    EXPECT_TRUE(extension_->RemovePreferences(true));
    EXPECT_TRUE(extension_->AfterUninstall());
    for (const char* file : {"prefs.xml", "Layouts\\a.xml", "extensions\\plugin.dll", "Extensions\\x\\e.dll"})
      EXPECT_TRUE(Exists(machine + "\\" + file)) << file;
    EXPECT_TRUE(installer_->Logged("Leaving folder " + machine + " in place: its name is not the build's"));
  }
}

TEST_F(RemovalTest, AFolderThatCannotGoIsRetriedTenTimes) {
  auto damaged = MakeBuild("C:\\Program Files\\Quenor\\Damaged");
  damaged.DocumentsInstallPath = "C:\\Users\\Public\\Documents";  // a special folder: never deleted
  Register(damaged);
  WriteFile("C:\\Users\\Public\\Documents\\Shared.txt", "x");
  ASSERT_TRUE(SetVariables(damaged.UniqueID));
  EXPECT_FALSE(extension_->AfterUninstall());
  // The number counts the tries that remain. The first try and the retries from 9 down to 1 make
  // ten, after which the operation is reported as failed.
  EXPECT_TRUE(installer_->Logged("Retrying... 9"));
  EXPECT_TRUE(installer_->Logged("Retrying... 1"));
  EXPECT_TRUE(installer_->Logged("Operation TQuenorStudioExt.CleanInstallation failed"));
  EXPECT_TRUE(installer_->LoggedStarting("TQuenorStudioExt.AfterUninstall|"));
  EXPECT_TRUE(Exists("C:\\Users\\Public\\Documents"));
}

TEST_F(RemovalTest, RemovePreferencesKeepsExtensionsUnlessUninstalling) {
  const std::string machine = "C:\\ProgramData\\" + build_.ApplicationSettingsLocation;
  const std::string security = "C:\\ProgramData\\" + build_.SecuritySettingsLocation;
  PoseFolder(machine);
  PoseFolder(security);
  const Lines userFolders = PosePreferences("User", build_);
  // The other build's settings are there to show that the registry key is removed by its full name
  // and not by the common parent.
  PosePreferences("User", other_);
  ASSERT_TRUE(SetVariables(build_.UniqueID));

  // Without the uninstall flag everything in the folders goes except the extensions, and the
  // user's registry key goes as a whole.
  EXPECT_TRUE(extension_->RemovePreferences(false));
  for (const auto& folder : Lines{machine, security, userFolders[0], userFolders[1]}) {
    EXPECT_TRUE(Exists(folder + "\\extensions\\plugin.dll")) << folder;
    EXPECT_FALSE(Exists(folder + "\\prefs.xml")) << folder;
    EXPECT_FALSE(Exists(folder + "\\Layouts")) << folder;
  }
  EXPECT_FALSE(UserKeyExists("User", build_));
  EXPECT_TRUE(UserKeyExists("User", other_));

  EXPECT_TRUE(extension_->RemovePreferences(true));
  for (const auto& folder : Lines{machine, security, userFolders[0], userFolders[1]}) EXPECT_FALSE(Exists(folder));
  // Nothing left to remove is no failure.
  EXPECT_TRUE(extension_->RemovePreferences(true));
  EXPECT_TRUE(installer_->shown.empty());
}

TEST_F(RemovalTest, ADamagedSettingsLocationIsRefusedBeforeAnythingGoes) {
  // Appended to C:\ProgramData, the empty name, the backslash and the blank-padded dot would mean
  // that folder itself, the names with ".." climb out of it, and "C:\Windows" is a path of its
  // own. Each must be refused by its text, before any path built from it is used.
  for (const char* location : {"", "\\", "..\\..\\Windows", "Quenor\\..\\..", "C:\\Windows", " . "}) {
    auto damaged = MakeBuild("C:\\Program Files\\Quenor\\Damaged");
    damaged.ApplicationSettingsLocation = location;
    Register(damaged);
    WriteFile(damaged.DocumentsInstallPath + "\\a.txt", "x");
    // A neighbour under ProgramData, which would be the first victim if an empty location were
    // taken literally.
    WriteFile("C:\\ProgramData\\Keep\\a.txt", "x");
    ASSERT_TRUE(SetVariables(damaged.UniqueID));
    installer_->shown.clear();
    EXPECT_FALSE(extension_->RemovePreferences(true)) << location;
    // The settings location is not needed to find the documents folder, yet a bad one stops this
    // step too, and the documents file below is still there.
    EXPECT_FALSE(extension_->AfterUninstall()) << location;
    EXPECT_EQ(installer_->shown.back(), std::string("Error: Invalid settings location \"") + location + "\"");
    EXPECT_TRUE(Exists("C:\\ProgramData\\Keep\\a.txt"));
    EXPECT_TRUE(Exists(damaged.DocumentsInstallPath + "\\a.txt"));
  }
}

TEST_F(RemovalTest, TheMakersFoldersAndKeyGoWithTheLastBuildUnlessSomethingIsLeftInThem) {
  const std::string programs = std::string(kStartMenu) + "\\Programs\\Quenor";
  const std::string machine = "C:\\ProgramData\\Quenor";
  const std::string roaming = "C:\\Users\\User\\AppData\\Roaming\\Quenor";
  const std::string local = "C:\\Users\\User\\AppData\\Local\\Quenor";
  const std::string settings = "C:\\ProgramData\\" + build_.ApplicationSettingsLocation;
  const std::string security = "C:\\ProgramData\\" + build_.SecuritySettingsLocation;
  const std::string makersKey = win::UserSid("User") + "\\Software\\Quenor";
  // The maker's key is a registry path, so it cannot be looked up with Exists like the folders.
  auto makersKeyExists = [&] {
    win::TRegistry registry(win::KEY_READ | win::KEY_WOW64_64KEY);
    registry.SetRootKey(win::HKEY_USERS);
    return registry.KeyExists(makersKey);
  };
  auto plant = [this](const Lines& folders) {
    // The folder list is copied into the returned function. The function runs later, when the list
    // passed to plant no longer exists.
    return [this, folders] {
      for (const auto& folder : folders) WriteFile(folder + "\\notes.txt", "mine");
    };
  };
  // gone and kept may hold the registry key among file paths; the checks at the end of the loop
  // recognise it by comparing with makersKey.
  const struct {
    const char* name;
    bool completely;  // the preferences go too
    std::function<void()> pose;
    Lines gone, kept;
  } cases[] = {
      {"the last build", true, [] {}, {programs, machine, roaming, local, makersKey}, {}},
      {"the last build, its preferences kept", false, [] {}, {programs, security},
       {settings + "\\prefs.xml", "C:\\Users\\User\\AppData\\Roaming\\" + build_.ApplicationSettingsLocation + "\\prefs.xml", makersKey}},
      {"a user file in each folder", true, plant({programs, machine, roaming, local}), {makersKey},
       {programs + "\\notes.txt", machine + "\\notes.txt", roaming + "\\notes.txt", local + "\\notes.txt"}},
      {"a user file in the security folder, the preferences kept", false, plant({security}), {programs},
       {security + "\\notes.txt"}},
      {"another build beside it", true,
       [this] {
         // Choosing the other build here changes the extension's current build, which is why the
         // loop chooses the first one again after posing.
         ASSERT_TRUE(SetVariables(other_.UniqueID));
         ASSERT_TRUE(extension_->AfterInstall());
         PoseFolder("C:\\ProgramData\\" + other_.ApplicationSettingsLocation);
         PosePreferences("User", other_);
       },
       {settings, security},
       {programs + "\\Quenor Studio 24 (in Studio 24 Beta).lnk", "C:\\ProgramData\\" + other_.ApplicationSettingsLocation + "\\prefs.xml",
        "C:\\Users\\User\\AppData\\Roaming\\" + other_.ApplicationSettingsLocation + "\\prefs.xml",
        "C:\\Users\\User\\AppData\\Local\\" + other_.ApplicationSettingsLocation + "\\prefs.xml", makersKey}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs an untouched machine. The framework has already run SetUp once and will run
    // TearDown at the end, so tearing down first keeps the calls paired.
    TearDown();
    SetUp();
    ASSERT_TRUE(SetVariables(build_.UniqueID));
    ASSERT_TRUE(extension_->AfterInstall());
    PoseFolder(settings);
    // The security folder is left empty, so it can go even when the preferences are kept, unless a
    // case plants a file in it.
    std::filesystem::create_directories(Host(security));
    PosePreferences("User", build_);
    c.pose();
    // What the installer calls for a removal.
    ASSERT_TRUE(SetVariables(build_.UniqueID));
    EXPECT_TRUE(extension_->BeforeUninstall());
    EXPECT_TRUE(extension_->AfterUninstall());
    // The preferences are the last thing inside the maker's folders, so when they are to go, those
    // folders can become empty only with this step.
    if (c.completely) {
      EXPECT_TRUE(extension_->RemovePreferences(true));
    }
    EXPECT_TRUE(installer_->shown.empty());
    for (const auto& path : c.gone) EXPECT_FALSE(path == makersKey ? makersKeyExists() : Exists(path)) << path;
    for (const auto& path : c.kept) EXPECT_TRUE(path == makersKey ? makersKeyExists() : Exists(path)) << path;
    // The clean-up climbs from the build's entries to the maker's folder and must stop there: the
    // folder above belongs to Windows.
    EXPECT_TRUE(Exists(std::string(kStartMenu) + "\\Programs"));
  }
}

class ShellUserRemovalTest : public RemovalTest {
 protected:
  // Starts a fake desktop shell of another user; in a session of its own when asked.
  void StartShell(const std::string& user, bool newSession) {
    // A name of this test's own, so that tests running at the same time do not see each other's shell.
    shellName_ = "qsh" + std::to_string(getpid()) + ".exe";
    win::TRegistry registry;
    registry.SetRootKey(win::HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.OpenKey(kWinLogonKey, true));
    // Winlogon's Shell value names the program that counts as the desktop shell, so the fake
    // becomes the shell for the code under test.
    registry.WriteString("Shell", shellName_);
    shell_ = std::make_unique<FakeProgram>(shellName_, 0, "", "C:\\Windows");
    shell_->SetDelaySeconds(20);
    std::vector<std::string> arguments = {shell_->HostPath().string()};
    // setsid starts the process in a new session, which plays the part of another Windows session.
    if (newSession) arguments.insert(arguments.begin(), "setsid");
    // The environment variable makes the process count as that user's. The job ties the process to
    // the fixture's lifetime.
    process_ = win::Process::Start(arguments, {.environment = {{"QUENOR_USER_NAME", user}}, .job = &job_});
    ASSERT_NE(process_, nullptr);
    // Running once its name is the shell's.
    for (int i = 0; i < 1000 && FindShell() < 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_GT(FindShell(), 0);
  }
  void TearDown() override {
    // The shell and its sleeping child: a child left over would hold the test's output open.
    if (const long pid = FindShell(); pid > 0) {
      // A negative ID addresses the process group led by the shell, as setsid creates it, and so
      // reaches the sleeping child too. The second call is for a shell that leads no group.
      kill(-static_cast<pid_t>(pid), SIGKILL);
      kill(static_cast<pid_t>(pid), SIGKILL);
    }
    // The processes must end before the base class tears down the machine they were started from.
    job_.Terminate(1);
    RemovalTest::TearDown();
  }
  // The fake shell in any session.
  long FindShell() const {
    auto snapshot = win::CreateToolhelp32Snapshot();
    win::PROCESSENTRY32 entry;
    // A failed snapshot skips the loop and gives -1. The empty name is ruled out because TearDown
    // also calls this when StartShell was never reached.
    for (bool more = snapshot && win::Process32First(*snapshot, entry); more; more = win::Process32Next(*snapshot, entry))
      if (!shellName_.empty() && win::SameProcessName(entry.szExeFile, shellName_))
        return static_cast<long>(entry.th32ProcessID);
    return -1;
  }

  std::string shellName_;
  // The limit ends the processes when the job is closed, even if TearDown did not get that far.
  win::Job job_{win::JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE};
  std::unique_ptr<FakeProgram> shell_;
  std::unique_ptr<win::Process> process_;
};

TEST_F(ShellUserRemovalTest, TheDesktopUsersPreferencesGoInsteadOfTheCallers) {
  StartShell("Desk", false);
  EXPECT_FALSE(IsShellUserCurrentUser());
  // Both users get the same preferences for the same build, so what is left at the end shows whose
  // were chosen.
  const Lines deskFolders = PosePreferences("Desk", build_);
  const Lines ownFolders = PosePreferences("User", build_);
  ASSERT_TRUE(SetVariables(build_.UniqueID));
  EXPECT_TRUE(extension_->RemovePreferences(true));
  for (const auto& folder : deskFolders) EXPECT_FALSE(Exists(folder)) << folder;
  EXPECT_FALSE(UserKeyExists("Desk", build_));
  for (const auto& folder : ownFolders) EXPECT_TRUE(Exists(folder)) << folder;
  EXPECT_TRUE(UserKeyExists("User", build_));
}

TEST_F(ShellUserRemovalTest, AShellUserWithoutAProfileCostsOnlyALogLine) {
  StartShell("Nobody", false);
  const Lines ownFolders = PosePreferences("User", build_);
  // Without the profile folder the shell user's preferences cannot be found, though the shell
  // itself still runs.
  std::filesystem::remove_all(Host("C:\\Users\\Nobody"));
  ASSERT_TRUE(SetVariables(build_.UniqueID));
  EXPECT_TRUE(extension_->RemovePreferences(true));
  EXPECT_TRUE(installer_->LoggedStarting("DeletePreferences failed for the shell user: "));
  // There is no falling back to the caller: the failure is logged, the step succeeds, and the
  // caller's folders stay.
  EXPECT_TRUE(Exists(ownFolders[0]));
}

TEST_F(ShellUserRemovalTest, AShellInAnotherSessionIsIgnored) {
  StartShell("Desk", true);
  // StartShell has already found the process with its search over all sessions, so -1 here means
  // that the shell was passed over for its session and not that it is absent.
  EXPECT_EQ(FindShellProcessId(), -1);
  EXPECT_TRUE(IsShellUserCurrentUser());
  const Lines deskFolders = PosePreferences("Desk", build_);
  const Lines ownFolders = PosePreferences("User", build_);
  ASSERT_TRUE(SetVariables(build_.UniqueID));
  EXPECT_TRUE(extension_->RemovePreferences(true));
  // With no shell in this session the caller counts as the desktop user, so the outcome is the
  // reverse of the first test's.
  for (const auto& folder : ownFolders) EXPECT_FALSE(Exists(folder)) << folder;
  EXPECT_FALSE(UserKeyExists("User", build_));
  EXPECT_TRUE(Exists(deskFolders[0]));
}

}  // namespace
}  // namespace quenor::extension
