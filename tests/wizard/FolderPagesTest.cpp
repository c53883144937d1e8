// The destination page (the folders it shows, the live refusal of a folder that holds files or whose disk has
// no room, "Default", when it may be left) and the ready page (its texts, its ways back, and the unattended run
// moving on).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "controls/basic/dialogs/BasicControlsStartup.h"
#include "controls/basic/edits/XPExtEdits.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "platform/vcl/controls/TTimer.h"
#include "tests/wizard/ChoicePagesSupport.h"
#include "tests/wizard/ProductPlaces.h"
#include "wizard/pages/ChoiceFrames.h"
#include "runtime/diagnostics/TestMode.h"
#include "wizard/pages/FolderPages.h"

namespace quenor::wizard::test {
namespace {

namespace fs = std::filesystem;

class FolderPagesTest : public ChoicePagesTest {
 protected:
  void SetUp() override {
    ChoicePagesTest::SetUp();
    LoadDescription(kEditorFeature);
  }
  static std::string Status(IWizardPage& page) {
    std::string status;
    TStatusLink link;
    page.GetStatus(status, link);
    return status;
  }
  std::string Target(engine::TFileBase base) { return Data().InstallManager().GetTargetLocations(base); }
};

TEST_F(FolderPagesTest, TheDestinationRefusesAFolderThatHoldsFiles) {
  auto& page = OpenAs<TWizardPageDestination>("TWizardPageDestination");
  auto& v = dynamic_cast<TPageFrame_Destination&>(*page.Frame());
  EXPECT_EQ(v.Edit_TargetPrograms->Text(), kDefaultPrograms);
  EXPECT_EQ(v.Edit_TargetDocuments->Text(), kDefaultDocuments);
  EXPECT_TRUE(page.CanGoForward());
  EXPECT_EQ(Status(page), "");

  WriteFile(std::string(kDefaultPrograms) + "\\left-over.txt", "x");
  EXPECT_FALSE(page.CanGoForward());
  EXPECT_EQ(Status(page), kNotEmptyLeftOver);
  // Going back always works; forward and closing do not.
  EXPECT_TRUE(page.Leave(CreateWizardPage("TWizardPageEULA", &Data())));
  EXPECT_FALSE(page.Leave(CreateWizardPage("TWizardPageReady", &Data())));
  EXPECT_FALSE(page.Leave(nullptr));

  auto& again = OpenAs<TWizardPageDestination>("TWizardPageDestination");
  auto& w = dynamic_cast<TPageFrame_Destination&>(*again.Frame());
  // Every change reaches the engine, trimmed.
  w.Edit_TargetPrograms->SetText("  C:\\Apps\\Quenor ");
  EXPECT_EQ(Target(engine::TFileBase::Programs), "C:\\Apps\\Quenor");
  EXPECT_TRUE(again.CanGoForward());
  EXPECT_EQ(Status(again), "");
  w.Edit_TargetDocuments->SetText("C:\\Shared");
  EXPECT_EQ(Target(engine::TFileBase::Documents), "C:\\Shared");
  // "Default" restores only its own folder.
  w.Button_InstallProgramsDefault->Click();
  EXPECT_EQ(w.Edit_TargetPrograms->Text(), kDefaultPrograms);
  EXPECT_EQ(Target(engine::TFileBase::Programs), kDefaultPrograms);
  EXPECT_EQ(w.Edit_TargetDocuments->Text(), "C:\\Shared");
  EXPECT_FALSE(again.CanGoForward());
  EXPECT_EQ(Status(again), kNotEmptyLeftOver);
  w.Button_InstallDocumentsDefault->Click();
  EXPECT_EQ(Target(engine::TFileBase::Documents), kDefaultDocuments);

  w.Edit_TargetPrograms->SetText("C:\\Apps\\Quenor");
  ASSERT_TRUE(again.Leave(again.GoForward()));
  // Left, the page no longer passes changes on.
  w.Edit_TargetPrograms->SetText("C:\\Elsewhere");
  EXPECT_EQ(Target(engine::TFileBase::Programs), "C:\\Apps\\Quenor");
}

// One problem at a time was named, every keystroke was logged, and a share that cannot be reached failed
// later as "Cannot create directory \\?": every problem is named at once, and a folder is logged once taken.
TEST_F(FolderPagesTest, EveryUnusableFolderIsNamedAtOnceAndLoggedWhenTaken) {
  WriteFile(std::string(kDefaultPrograms) + "\\left-over.txt", "x");
  WriteFile(std::string(kDefaultDocuments) + "\\left-over.txt", "x");
  const std::string bad = "Cannot install into \"C:\\Quenor|Docs\": it holds characters that no file name may hold.";
  const std::string share =
      "Cannot install into \"\\\\server\\share\\Quenor Studio\": the network share \\\\server\\share cannot be "
      "reached.";
  const std::string docsNotEmpty =
      "Selected documents install location is not empty. Modify the path to install this product.\r\n"
      "It holds left-over.txt: choose another folder for the product's documents.";
  // A folder of the machine that is a link to a host folder holding files: the wall is named, not what
  // lies behind it.
  const fs::path outside = Outside();
  fs::create_directories(outside / "Quenor Studio");
  std::ofstream(outside / "Quenor Studio" / "host.txt") << "the host's";
  fs::create_directory_symlink(outside, Host("C:\\Linked"));
  const std::string leadsOut = "Cannot install into \"C:\\Linked\\Quenor Studio\": it leads out of the machine, to " +
                               (outside / "Quenor Studio").string() +
                               ". Choose another folder, or remove the link \"C:\\Linked\".";
  struct Case {
    const char* name;
    const char* programs;
    const char* documents;
    std::string status;
  } cases[] = {
      {"both not empty", kDefaultPrograms, kDefaultDocuments, kNotEmptyLeftOver + "\r\n" + docsNotEmpty},
      {"not empty and bad characters", kDefaultPrograms, "C:\\Quenor|Docs", bad + "\r\n" + kNotEmptyLeftOver},
      {"a share not reached", "\\\\server\\share\\Quenor Studio", "C:\\Shared", share},
      {"a link out of the machine", "C:\\Linked\\Quenor Studio", "C:\\Shared", leadsOut},
      {"usable", "C:\\Apps\\Quenor", "C:\\Shared", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& page = OpenAs<TWizardPageDestination>("TWizardPageDestination");
    auto& v = dynamic_cast<TPageFrame_Destination&>(*page.Frame());
    const std::size_t before = Logged().size();
    v.Edit_TargetPrograms->SetText("");
    for (const char* typed = c.programs; *typed; ++typed)
      v.Edit_TargetPrograms->SetText(v.Edit_TargetPrograms->Text() + *typed);
    v.Edit_TargetDocuments->SetText(c.documents);
    EXPECT_EQ(page.CanGoForward(), c.status.empty());
    EXPECT_EQ(Status(page), c.status);
    page.Leave(CreateWizardPage("TWizardPageEULA", &Data()));
    std::vector<std::string> targets;
    const auto logged = Logged();
    for (std::size_t i = before; i < logged.size(); ++i)
      if (logged[i].find("SetTargetLocations: ") != std::string::npos) targets.push_back(logged[i]);
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_NE(targets[0].find(std::string("= ") + c.programs), std::string::npos) << targets[0];
    EXPECT_NE(targets[1].find(std::string("= ") + c.documents), std::string::npos) << targets[1];
  }
}

// In test mode the folder picker is a modal dialog like any other: browsing ends the run with its line on
// standard output and exit code 1 before anything shows.
TEST_F(FolderPagesTest, InTestModeBrowsingEndsTheRunWithThePickersLine) {
  auto& page = OpenAs<TWizardPageDestination>("TWizardPageDestination");
  auto& edit = *dynamic_cast<TPageFrame_Destination&>(*page.Frame()).Edit_TargetPrograms;
  xp::InitializeBasicControls();
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        // The line goes to standard output; the death test reads standard error.
        ::dup2(STDERR_FILENO, STDOUT_FILENO);
        rt::TTestMode::Initialize({"-TestMode"});
        edit.ClickButton();
      },
      ::testing::ExitedWithCode(1), "CustomFileDialogExecuteProc - Running modal dialog TFolderDialog ");
  GTEST_FLAG_SET(death_test_style, style);
  xp::FinalizeBasicControls();
}

TEST_F(FolderPagesTest, AnEmptyFolderTakesItsDefaultOnEntry) {
  Data().InstallManager().SetTargetLocations(engine::TFileBase::Programs, "C:\\Kept");
  auto& page = OpenAs<TWizardPageDestination>("TWizardPageDestination");
  auto& v = dynamic_cast<TPageFrame_Destination&>(*page.Frame());
  EXPECT_EQ(v.Edit_TargetPrograms->Text(), "C:\\Kept");
  // An emptied folder is the engine's default again.
  v.Edit_TargetDocuments->SetText("");
  EXPECT_EQ(Target(engine::TFileBase::Documents), kDefaultDocuments);
  ASSERT_TRUE(page.Leave(page.GoForward()));
  auto& again = OpenAs<TWizardPageDestination>("TWizardPageDestination");
  EXPECT_EQ(dynamic_cast<TPageFrame_Destination&>(*again.Frame()).Edit_TargetDocuments->Text(), kDefaultDocuments);
}

TEST_F(FolderPagesTest, WhereTheDestinationAndReadyPagesLead) {
  struct TCase {
    const char* Name;
    TInstallMode Mode;
    bool Selectable;
    bool Updates;
    int DestinationBack;
    int ReadyBack;  // -1: no Back
    const char* Title;
    const char* SubTitle;
  };
  const TCase cases[] = {
      {"install with features", TInstallMode::imInstall, true, false, 3, 5, "Ready To Install",
       "Click Next to begin installation."},
      {"install with updates", TInstallMode::imInstall, false, true, 2, 5, "Ready To Install",
       "Click Next to begin installation."},
      {"plain install", TInstallMode::imInstall, false, false, 1, 5, "Ready To Install",
       "Click Next to begin installation."},
      {"modify", TInstallMode::imModify, true, false, 3, 3, "Ready To Modify", "Click Next to begin installation."},
      {"update", TInstallMode::imUpdate, false, true, 2, 2, "Ready To Update", "Click Next to update application."},
      {"uninstall", TInstallMode::imUninstall, false, false, 1, -1, "Ready To Uninstall",
       "Click Next to uninstall application."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    LoadDescription(kEditorFeature, c.Selectable);
    Data().InstallManager().Installations().Clear();
    if (c.Updates) AddInstalledBuild("{B1}", "24.1.0.1", "C:\\Q1", "C:\\D1");
    Data().SetInstallMode(c.Mode);
    auto* destination = CreateWizardPage("TWizardPageDestination", &Data());
    EXPECT_EQ(destination->GoBack()->PageIndex(), c.DestinationBack);
    EXPECT_EQ(destination->GoForward()->PageIndex(), 6);
    auto& ready = dynamic_cast<TWizardPageReady&>(*CreateWizardPage("TWizardPageReady", &Data()));
    EXPECT_EQ(ready.GetTitle(), c.Title);
    EXPECT_EQ(ready.GetSubTitle(), c.SubTitle);
    EXPECT_EQ(ready.CanGoBack(), c.ReadyBack >= 0);
    if (c.ReadyBack >= 0) {
      EXPECT_EQ(ready.GoBack()->PageIndex(), c.ReadyBack);
    }
    EXPECT_EQ(ready.GoForward()->PageIndex(), 7);
  }
}

TEST_F(FolderPagesTest, AnUnattendedRunMovesOnFromTheReadyPage) {
  for (bool autoInstall : {false, true}) {
    SCOPED_TRACE(autoInstall);
    Data().SetAutoInstall(autoInstall);
    form_->Calls.clear();
    auto& page = OpenAs<TWizardPageReady>("TWizardPageReady");
    EXPECT_TRUE(page.CanGoForward());
    clock.Advance(100);
    EXPECT_EQ(form_->Calls, autoInstall ? std::vector<std::string>{"Next"} : std::vector<std::string>{});
    // Once only.
    clock.Advance(1000);
    EXPECT_EQ(form_->Calls.size(), autoInstall ? 1u : 0u);
    page.ReleaseControls();
  }
  // The refusal shows on the ready page too; the main window's Next then stays.
  WriteFile(std::string(kDefaultPrograms) + "\\left-over.txt", "x");
  auto& page = OpenAs<TWizardPageReady>("TWizardPageReady");
  EXPECT_FALSE(page.CanGoForward());
  EXPECT_EQ(Status(page), kNotEmptyLeftOver);
}

// A destination whose disk has no more room than the install writes there is refused on the page, naming what
// is needed and what there is; the ready page refuses the same. The room is posed as the test's disk.
TEST_F(FolderPagesTest, TheDestinationRefusesADiskWithoutRoomForTheInstall) {
  struct TPosedDisk {
    ~TPosedDisk() { unsetenv("QUENOR_DISK_FREE_BYTES"); }
  } posed;
  // The feature's package writes 2 MB into the program files folder, and the machine's registry store may take
  // 4 MB more on the same disk.
  Data().InstallManager().PreparePackages(true);
  ASSERT_EQ(Data().InstallManager().DiskSpaceToInstall(), 2097152);
  const std::string noRoom =
      "6.0 MB is required on disk C, and only 12 KB is available.\r\nChoose a folder on a disk with more free "
      "space, or make room on that disk.";
  const struct {
    const char* Free;  // null: the real disk's
    std::string Status;
  } cases[] = {
      {nullptr, ""},
      {"12288", noRoom},
      // As much room as is needed is not enough: nothing would be left.
      {"6291456", "6.0 MB is required on disk C, and only 6.0 MB is available.\r\nChoose a folder on a disk with "
                  "more free space, or make room on that disk."},
      {"2097153", noRoom.substr(0, 39) + "2.0 MB is available.\r\nChoose a folder on a disk with more free space, "
                  "or make room on that disk."},
      {"6291457", ""},
  };
  auto& page = OpenAs<TWizardPageDestination>("TWizardPageDestination");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Free ? c.Free : "real");
    if (c.Free) setenv("QUENOR_DISK_FREE_BYTES", c.Free, 1);
    else unsetenv("QUENOR_DISK_FREE_BYTES");
    EXPECT_EQ(page.CanGoForward(), c.Status.empty());
    EXPECT_EQ(Status(page), c.Status);
  }
  setenv("QUENOR_DISK_FREE_BYTES", "12288", 1);
  EXPECT_FALSE(page.Leave(CreateWizardPage("TWizardPageReady", &Data())));
  auto& ready = OpenAs<TWizardPageReady>("TWizardPageReady");
  EXPECT_FALSE(ready.CanGoForward());
  EXPECT_EQ(Status(ready), noRoom);
  // Refused, the page asks for no Next, which waits greyed; once the room is there it does.
  EXPECT_EQ(ready.GetSubTitle(), "What is shown below keeps the installation from beginning.");
  unsetenv("QUENOR_DISK_FREE_BYTES");
  EXPECT_TRUE(ready.CanGoForward());
  EXPECT_EQ(ready.GetSubTitle(), "Click Next to begin installation.");
}

}  // namespace
}  // namespace quenor::wizard::test
