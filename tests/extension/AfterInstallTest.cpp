/*
 * Runs the extension's AfterInstall on a posed machine and checks what it leaves there: registry
 * entries, shortcuts, the preference file, folder permissions and the programs it started. The
 * fixture registers a build and selects it through SetVariables, so each test poses only what
 * differs. Fake programs supply exit codes and record their arguments. The answers queue replies
 * to the extension's questions in order, and the recording installer's statuses, shown messages
 * and log are read afterwards. Where no .NET release is posed, the step turns to the .NET set-up
 * first, so those tests either supply a fake one or expect the failure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "extension/Manage_FileTypes.h"
#include "platform/core/settings/IniFile.h"
#include "platform/core/files/Security.h"
#include "platform/core/files/ShellLink.h"
#include "platform/core/settings/TRegistry.h"
#include "runtime/files/FSUtils.h"
#include "tests/extension/ExtensionTestSupport.h"
#include "tests/support/FakeProgram.h"
#include "tests/support/ScopedCommaLocale.h"

namespace quenor::extension {
namespace {

using test::ClassesDefault;
using test::FakeProgram;
using test::MakeBuild;
using Lines = std::vector<std::string>;

constexpr const char* kPrograms = "C:\\Program Files\\Quenor\\Studio 24";
constexpr const char* kInstallation = "C:\\Program Files\\Quenor\\Studio 24\\System\\Installation";
constexpr const char* kNetSetup = "C:\\Program Files\\Quenor\\Studio 24\\System\\Installation\\ndp48-x86-x64-allos-enu.exe";
// Ends with a backslash, since the tests append file names to it directly.
constexpr const char* kTemp = "C:\\Users\\User\\AppData\\Local\\Temp\\";

class AfterInstallTest : public test::ExtensionTest {
 protected:
  // The order matters: the base class makes the machine that the fake program and the registry
  // record live on, and SetVariables finds only a build that is already registered.
  void SetUp() override {
    test::ExtensionTest::SetUp();
    // Takes the place of the desktop's opener, so a log the extension opens shows up as a recorded
    // call.
    opener_ = std::make_unique<FakeProgram>("xdg-open");
    build_ = MakeBuild(kPrograms);
    // The fraction is there for the locale check: with a decimal comma this would be written
    // 45292,75.
    build_.ReleaseDate = 45292.75;
    Register(build_);
    ASSERT_TRUE(SetVariables(build_.UniqueID));
  }
  // The mask must match exactly; an entry granting more or less does not count. A folder whose
  // access list cannot be read also answers false.
  bool HasEveryoneModify(const std::string& folder) {
    win::ACL acl;
    if (win::GetNamedSecurityInfo(folder, acl) != win::ERROR_SUCCESS) return false;
    for (const auto& entry : acl)
      if (entry.sid == win::kEveryoneSid && entry.accessMask == 0xE0010000) return true;
    return false;
  }
  // Built from build_ on each call, so the expected folders follow the record the extension was
  // given.
  Lines PermissionFolders() const {
    return {"C:\\Users\\Public\\Documents\\Quenor", build_.DocumentsInstallPath,
            "C:\\ProgramData\\" + build_.ApplicationSettingsLocation, "C:\\ProgramData\\" + build_.SecuritySettingsLocation};
  }

  engine::TQuenorProductInstallation build_{true};
  // Made once the test's machine exists.
  std::unique_ptr<FakeProgram> opener_;
};

TEST_F(AfterInstallTest, RegistersTheBuildOnTheMachine) {
  // With this release on record the step logs that .NET 4.8 is already installed, so no set-up
  // program has to be posed.
  PoseDotNetRelease(528040);
  // Stale sits in the section the extension rewrites and must vanish; Keep sits in another section
  // and must survive.
  WriteFile(std::string(kPrograms) + "\\System\\PrefFolder.ini", "[Preference Location]\nStale=1\n[Other]\nKeep=1\n");
  test::ScopedCommaLocale comma(Root() / "locale");
  EXPECT_TRUE(extension_->AfterInstall());

  // Compares the whole list, so the order of the steps counts too. The .NET status appears even
  // though its installation is then skipped.
  EXPECT_EQ(installer_->statuses,
            (Lines{"Installing Microsoft .NET 4.8. Please wait.|", "Creating Start menu entries|",
                   "Registering file associations|", "Updating preferences|", "Setting permissions|"}));
  EXPECT_TRUE(installer_->Logged("Microsoft .NET 4.8 already installed, skipping"));
  EXPECT_TRUE(installer_->shown.empty());

  for (const auto& type : DocumentFileTypes()) EXPECT_EQ(ClassesDefault("." + type.Extension), type.ProgID);
  EXPECT_EQ(ClassesDefault("QuenorPCBProject\\shell\\open\\command"), "\"" + std::string(kPrograms) + "\\Quenor.exe\" \"%1\"");
  EXPECT_EQ(ClassesDefault("QZV\\shell\\open\\command"), "\"" + std::string(kPrograms) + "\\Quenor.exe\" \"%1\"");
  EXPECT_EQ(ClassesDefault("QZVProcess"), "URL:QZV Process Protocol");

  // The shortcut is expected twice: at the top of the Start menu and in the product's own folder
  // under Programs.
  for (const char* folder : {"C:\\ProgramData\\Microsoft\\Windows\\Start Menu",
                             "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Quenor"}) {
    win::ShellLink link;
    ASSERT_TRUE(link.Load(std::string(folder) + "\\Quenor Studio 24.lnk")) << folder;
    EXPECT_EQ(link.GetPath(), std::string(kPrograms) + "\\Quenor.exe");
  }

  const std::string ini = std::string(kPrograms) + "\\System\\PrefFolder.ini";
  // The section is compared as a whole, which proves that Stale is gone, and ReleaseDate keeps its
  // point despite the comma locale.
  EXPECT_EQ(win::GetPrivateProfileSection("Preference Location", ini),
            (Lines{"DocumentsInstallPath=" + build_.DocumentsInstallPath, "Name=Quenor Studio 24", "Version=24.0",
                   "Application=" + build_.ApplicationSettingsLocation, "Security=" + build_.SecuritySettingsLocation,
                   "Build=24.1.0.100", "FullBuild=24.1.0.100", "UniqueID={Studio 24}", "ReleaseDate=45292.75"}));
  EXPECT_EQ(win::GetPrivateProfileString("Other", "Keep", "", ini), "1");

  for (const auto& folder : PermissionFolders()) EXPECT_TRUE(HasEveryoneModify(folder)) << folder;
}

TEST_F(AfterInstallTest, AStandardUserSetsNoPermissions) {
  PoseDotNetRelease(528041);
  win::TRegistry registry;
  registry.SetRootKey(win::HKEY_LOCAL_MACHINE);
  registry.OpenKey(std::string(win::kAccountsKey) + "\\User", true);
  // Marks the account as a standard user. The step still succeeds but ends after the preferences,
  // with the permissions status never shown.
  registry.WriteInteger("Administrator", 0);
  EXPECT_TRUE(extension_->AfterInstall());
  EXPECT_EQ(installer_->statuses.back(), "Updating preferences|");
  for (const auto& folder : PermissionFolders()) EXPECT_FALSE(HasEveryoneModify(folder)) << folder;
}

TEST_F(AfterInstallTest, ADeniedAccessListFallsBackToTheTool) {
  PoseDotNetRelease(528040);
  FakeProgram icacls("icacls.exe");
  // The folder has to exist before changes to its security can be denied.
  rt::ForceFolders(build_.DocumentsInstallPath);
  win::DenySecurityChanges(build_.DocumentsInstallPath);
  EXPECT_TRUE(extension_->AfterInstall());
  // Only one folder refuses its access list, so the tool runs once; the other folders need no
  // fallback.
  ASSERT_EQ(icacls.Calls().size(), 1u);
  EXPECT_EQ(icacls.Calls()[0][0], build_.DocumentsInstallPath);

  // Now the tool fails as well, and so does the step. The error shown carries system code 5, not
  // the tool's exit code 1.
  icacls.SetExitCode(1);
  EXPECT_FALSE(extension_->AfterInstall());
  ASSERT_FALSE(installer_->shown.empty());
  EXPECT_TRUE(installer_->shown.back().starts_with("Error: System Error.  Code: 5.")) << installer_->shown.back();
  EXPECT_TRUE(installer_->LoggedStarting("TQuenorStudioExt.AfterInstall|EOSError|<clRed>System Error."));
}

// No .NET release is posed, so the set-up runs. Exit code 3010 counts as success with a restart
// pending, which needReboot passes on.
TEST_F(AfterInstallTest, DotNetSetupThatAsksForARestart) {
  FakeProgram setup("ndp48-x86-x64-allos-enu.exe", 3010, "", kInstallation);
  EXPECT_TRUE(extension_->AfterInstall());
  ASSERT_EQ(setup.Calls().size(), 1u);
  // The log name is the set-up's file name without .exe, then "_" and the build's unique ID.
  EXPECT_EQ(setup.Calls()[0],
            (Lines{"/norestart", "/q", "/log", std::string(kTemp) + "ndp48-x86-x64-allos-enu_{Studio 24}"}));
  EXPECT_TRUE(installer_->needReboot);
  EXPECT_TRUE(installer_->Logged("Microsoft .NET Framework installed successfully (exit code: 3010)"));
}

TEST_F(AfterInstallTest, FailedDotNetSetupOpensItsLogAndMayBeIgnored) {
  FakeProgram setup("ndp48-x86-x64-allos-enu.exe", 1603, "", kInstallation);
  // The set-up is given this path without ".html"; the extension has to add the ending to find the
  // log it opens.
  const std::string htmlLog = std::string(kTemp) + "ndp48-x86-x64-allos-enu_{Studio 24}.html";
  WriteFile(htmlLog, "<html/>");
  FakeProgram msiexec("msiexec.exe");
  const std::string package = std::string(kInstallation) + "\\TeighaX_Setup_x64_4.0.0.msi";
  WriteFile(package, "msi");
  installer_->answers = {false, true};  // no retry, then ignore
  // Ignoring the .NET failure lets the step go on, so the TeighaX package is still installed and
  // the result is true.
  EXPECT_TRUE(extension_->AfterInstall());

  // The question and the log keep these line breaks; in the closing warning they have become a
  // single space.
  const std::string failure = "Microsoft .NET Framework installation failed with exit code 1603. See log file for "
                              "details.\r\n\r\nFramework redistributable: " + std::string(kNetSetup);
  ASSERT_GE(installer_->shown.size(), 2u);
  EXPECT_EQ(installer_->shown[0], "Query: " + failure + "\r\n\r\nDo you want to retry?");
  EXPECT_TRUE(installer_->Logged("TQuenorStudioExt.InstallNetFramework|Exception|<clRed>" + failure + "<endcolor>"));
  ASSERT_EQ(opener_->Calls().size(), 1u);
  EXPECT_EQ(opener_->Calls()[0][0], htmlLog);
  EXPECT_FALSE(installer_->needReboot);

  ASSERT_EQ(msiexec.Calls().size(), 1u);
  EXPECT_EQ(msiexec.Calls()[0], (Lines{"/i", package, "/norestart", "/q", "/log",
                                       std::string(kTemp) + "TeighaX_Setup_x64_4.0.0_{Studio 24}"}));
  EXPECT_TRUE(installer_->Logged("Installing TeighaX: " + package));
  // Whoever reads the run's end learns what it went on without.
  EXPECT_NE(std::find(installer_->shown.begin(), installer_->shown.end(),
                      "Warning: Microsoft .NET Framework 4.8 was not installed: Microsoft .NET Framework installation "
                      "failed with exit code 1603. See log file for details. Framework redistributable: " +
                          std::string(kNetSetup)),
            installer_->shown.end());
}

// A program the wall keeps from starting (C:\Windows a link out of the machine, to a folder holding an
// msiexec.exe) is refused in the wall's words and offered only for ignoring, since trying again cannot mend it;
// once ignored, a warning says what was not installed. The program planted outside never runs.
TEST_F(AfterInstallTest, AProgramStartTheWallRefusesIsOnlyOfferedForIgnoringAndLeavesAWarning) {
  // With .NET in place, the TeighaX package is the only program left to start, so any question
  // comes from that refusal.
  PoseDotNetRelease(528040);
  const std::string package = std::string(kInstallation) + "\\TeighaX_Setup_x64_4.0.0.msi";
  WriteFile(package, "msi");
  const std::filesystem::path planted = Outside() / "Windows" / "System32" / "msiexec.exe";
  std::filesystem::create_directories(planted.parent_path());
  // The planted script leaves a file named "ran", so even a single start of it would be noticed.
  std::ofstream(planted) << "#!/bin/sh\ntouch '" << (Outside() / "ran").string() << "'\n";
  std::filesystem::permissions(planted, std::filesystem::perms::owner_all);
  std::filesystem::create_directories(Host("C:\\Windows"));
  // The real folder is moved aside first, because the link cannot be created while its name is
  // taken.
  std::filesystem::rename(Host("C:\\Windows"), Host("C:\\Windows.aside"));
  std::filesystem::create_directory_symlink(Outside() / "Windows", Host("C:\\Windows"));
  // One answer is enough: were a retry offered first, this true would accept it instead of
  // ignoring the error.
  installer_->answers = {true};  // ignore
  EXPECT_TRUE(extension_->AfterInstall());

  EXPECT_FALSE(std::filesystem::exists(Outside() / "ran"));
  const auto questions = std::count_if(installer_->shown.begin(), installer_->shown.end(),
                                       [](const std::string& line) { return line.starts_with("Query: "); });
  EXPECT_EQ(questions, 1);
  const std::string refusal = "Cannot start a program from \"C:\\Windows\\System32\": it leads out of the machine";
  const auto question = std::find_if(installer_->shown.begin(), installer_->shown.end(),
                                     [](const std::string& line) { return line.starts_with("Query: "); });
  ASSERT_NE(question, installer_->shown.end());
  // Only the start and the end are compared, leaving room for further detail between the refusal
  // and the question.
  EXPECT_TRUE(question->starts_with("Query: " + refusal)) << *question;
  EXPECT_TRUE(question->ends_with("\r\n\r\nDo you want to ignore the error and continue installation?")) << *question;
  EXPECT_NE(std::find_if(installer_->shown.begin(), installer_->shown.end(),
                         [&](const std::string& line) {
                           return line.starts_with("Warning: TeighaX was not installed: " + refusal);
                         }),
            installer_->shown.end());
}

TEST_F(AfterInstallTest, MissingDotNetSetupRefusedTwiceFailsTheStep) {
  // The first false declines the retry, the second declines to ignore the error, and the step
  // fails.
  installer_->answers = {false, false};
  EXPECT_FALSE(extension_->AfterInstall());
  EXPECT_EQ(installer_->shown.back(), "Error: Microsoft .NET Framework installation not found.\r\n\r\nFramework "
                                      "redistributable: " + std::string(kNetSetup));
  // The .NET status stands alone, so none of the later steps began.
  EXPECT_EQ(installer_->statuses, Lines{"Installing Microsoft .NET 4.8. Please wait.|"});
}

TEST_F(AfterInstallTest, CadPackageFollowsTheExitCodeRule) {
  PoseDotNetRelease(528040);
  // A 32-bit build installs the older package.
  auto build32 = build_;
  build32.IsWin64 = false;
  // SetVariables looks builds up by this ID, so the copy needs its own to be selected instead of
  // the fixture's build.
  build32.UniqueID = "{Studio 24 x86}";
  Register(build32);
  ASSERT_TRUE(SetVariables(build32.UniqueID));
  const std::string package = std::string(kInstallation) + "\\TeighaX_Setup_3.9.0.msi";
  // A missing package is no error: the step succeeds and logs no TeighaX installation.
  EXPECT_TRUE(extension_->AfterInstall());
  EXPECT_FALSE(installer_->LoggedStarting("Installing TeighaX"));

  WriteFile(package, "msi");
  FakeProgram msiexec("msiexec.exe", 1603);
  // The first run fails and true retries it; the second fails too, and the two false answers
  // decline another retry and ignoring. That makes two msiexec calls and a failed step.
  installer_->answers = {true, false, false};  // retry once, then give up
  EXPECT_FALSE(extension_->AfterInstall());
  EXPECT_EQ(msiexec.Calls().size(), 2u);
  EXPECT_EQ(installer_->shown.back(),
            "Error: TeighaX installation failed with exit code 1603.\r\n\r\nTeigha redistributable: " + package);

  // The same rule as for .NET: 3010 is a success that asks for a restart, so no answers are
  // needed.
  msiexec.SetExitCode(3010);
  EXPECT_TRUE(extension_->AfterInstall());
  EXPECT_TRUE(installer_->needReboot);
}

}  // namespace
}  // namespace quenor::extension
