// The wizard's pages without a window: where the welcome page starts the wizard, the finish page's texts
// and its end of an unattended run, the retry rule of unattended runs, the install page's connector and
// the page list's lifetime.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "controls/basic/drawing/ColorHelpers.h"
#include "controls/basic/drawing/TextContrast.h"
#include "controls/basic/simple/XPLabels.h"
#include "engine/installation/WizardServices.h"
#include "platform/app/EventLoop.h"
#include "tests/wizard/ChoicePagesSupport.h"
#include "tests/wizard/WizardTestSupport.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "wizard/pages/FinishPage.h"
#include "wizard/pages/PageFrame.h"
#include "wizard/pages/InstallPage.h"
#include "wizard/pages/PageFrames.h"
#include "controls/basic/panels/XPPanels.h"
#include "wizard/pages/PageRegistration.h"
#include "wizard/pages/WelcomePage.h"
#include "wizard/forms/Form_MessageBox.h"
#include "wizard/forms/InstallerWizardServices.h"
#include "platform/core/process/Process.h"
#include "platform/vcl/SimulatedInput.h"
#include "wizard/utils/WizardTiming.h"

namespace quenor::wizard::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Pages other concerns provide, posed by name; each leads on to the install page.
template <int Index>
class TPosedToInstall : public TWizardPageAbstract {
 public:
  using TWizardPageAbstract::TWizardPageAbstract;
  std::string GetTitle() override { return "Posed"; }
  std::string GetSubTitle() override { return ""; }
  std::unique_ptr<TPageFrame_Abstract> CreateFrame(vcl::TCustomForm*) override { return nullptr; }
  int PageIndex() override { return Index; }
  IWizardPage* GoForward() override { return CreateWizardPage("TWizardPageInstall", FData); }
};

// Dialogs whose every question is answered No.
struct TAnswersNo : IPageDialogs {
  void Warning(vcl::TCustomForm*, std::string_view, bool) override {}
  bool ConfirmNoYes(vcl::TCustomForm*, std::string_view, bool, engine::TExtraOption) override { return false; }
  void ShowMessage(vcl::TCustomForm*, std::string_view) override {}
  void HideMessage() override {}
};

class PagesTest : public WizardTest {
 protected:
  void SetUp() override {
    WizardTest::SetUp();
    RegisterInstallerPages();
    RegisterWizardPage("TWizardPageReady", [](TInstallationData* d) { return std::make_unique<TPosedToInstall<6>>(d); });
    RegisterWizardPage("TWizardPageFeatures", [](TInstallationData* d) { return std::make_unique<TPosedToInstall<3>>(d); });
    RegisterWizardPage("TWizardPageUninstallStart",
                       [](TInstallationData* d) { return std::make_unique<TPosedToInstall<0>>(d); });
    engine::SetWizardServices(&services_);
    pages_ = std::make_unique<TWizardPageList>();
    data_ = std::make_unique<TInstallationData>();
  }
  void TearDown() override {
    data_.reset();
    pages_.reset();
    engine::SetWizardServices(nullptr);
    WizardTest::TearDown();
  }
  void LoadDescription(bool hasPreferences = false, const char* locator = "Offline") {
    WizardTest::LoadDescription(Data(), hasPreferences, locator);
  }
  template <class T>
  T& Page(IWizardPage* page) {
    auto* typed = dynamic_cast<T*>(page);
    EXPECT_NE(typed, nullptr);
    return *typed;
  }
  TInstallationData& Data() { return *data_; }

  TInstallerWizardServices services_;
  std::unique_ptr<TWizardPageList> pages_;
  std::unique_ptr<TInstallationData> data_;
};

TEST_F(PagesTest, WhereTheWelcomePageStartsTheWizard) {
  struct TCase {
    TUIType UIType;
    bool AutoInstall;
    TInstallMode Mode;
    bool HasPreferences;
    const char* Expected;  // the class of the first page jumped to, or empty
  };
  using M = TInstallMode;
  const TCase cases[] = {
      {TUIType::uiFull, false, M::imInstall, false, ""},
      {TUIType::uiFull, false, M::imUpdate, true, ""},
      {TUIType::uiSimple, false, M::imInstall, false, "TWizardPageInstall"},
      {TUIType::uiNone, true, M::imUninstall, true, "TWizardPageInstall"},
      {TUIType::uiFull, true, M::imUninstall, true, "TWizardPageReady"},
      {TUIType::uiFull, true, M::imInstall, false, "TWizardPageReady"},
      {TUIType::uiFull, false, M::imModify, false, "TWizardPageFeatures"},
      {TUIType::uiFull, false, M::imUninstall, true, "TWizardPageUninstallStart"},
      {TUIType::uiFull, false, M::imUninstall, false, "TWizardPageReady"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.UIType)) + " " + std::to_string(c.AutoInstall) + " " +
                 std::to_string(static_cast<int>(c.Mode)) + " " + std::to_string(c.HasPreferences));
    TearDown();
    SetUp();
    LoadDescription(c.HasPreferences);
    Data().SetUIType(c.UIType);
    Data().SetAutoInstall(c.AutoInstall);
    Data().InstallManager().SetInstallMode(c.Mode);
    IWizardPage* next = CreateWizardPage("TWizardPageMain", &Data())->InitialGoForward();
    if (!*c.Expected) {
      EXPECT_EQ(next, nullptr);
      continue;
    }
    ASSERT_NE(next, nullptr);
    const int expectedIndex = std::string(c.Expected) == "TWizardPageInstall"  ? 7
                              : std::string(c.Expected) == "TWizardPageReady"  ? 6
                              : std::string(c.Expected) == "TWizardPageFeatures" ? 3
                                                                                 : 0;
    EXPECT_EQ(next->PageIndex(), expectedIndex);
    // Every new page is the engine's connector.
    EXPECT_EQ(Data().InstallManager().GUIConnector().get(), dynamic_cast<engine::IGUIConnector*>(next));
  }
}

TEST_F(PagesTest, AnUnregisteredPageIsClassNotFound) {
  LoadDescription();
  try {
    CreateWizardPage("TWizardPageUnknown", &Data());
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Class TWizardPageUnknown not found");
  }
}

TEST_F(PagesTest, FinishTitlesByMode) {
  struct TCase {
    TInstallMode Mode;
    TUninstallMode Uninstall;
    const char* Title;
    const char* SubTitle;
    bool CanRun;
  };
  using M = TInstallMode;
  using U = TUninstallMode;
  const TCase cases[] = {
      {M::imInstall, U::umUninstall, "Installation Complete", "You have successfully installed Quenor Studio.", true},
      {M::imModify, U::umUninstall, "Installation Complete", "You have successfully installed Quenor Studio.", true},
      {M::imUpdate, U::umUninstall, "Update Complete", "You have successfully updated Quenor Studio.", true},
      {M::imUninstall, U::umUninstall, "Uninstallation Complete", "You have successfully uninstalled Quenor Studio.", false},
      {M::imUninstall, U::umUninstallCompletely, "Uninstallation Complete",
       "You have successfully uninstalled Quenor Studio.", false},
      {M::imUninstall, U::umRemovePreferences, "Preferences Removed", "Quenor Studio preferences were successfully removed.",
       false},
  };
  LoadDescription();
  for (const auto& c : cases) {
    Data().InstallManager().SetInstallMode(c.Mode);
    Data().SetUninstallMode(c.Uninstall);
    auto& page = Page<TWizardPageFinished>(CreateWizardPage("TWizardPageFinished", &Data()));
    EXPECT_EQ(page.GetTitle(), c.Title);
    EXPECT_EQ(page.GetSubTitle(), c.SubTitle);
    EXPECT_EQ(page.CanRun(), c.CanRun);
    EXPECT_TRUE(page.CanFinish());
    EXPECT_FALSE(page.CanCancel());
    EXPECT_EQ(page.PageIndex(), 8);
  }
  // An update over the same build puts it back whole; over a newer one it installs the older in its place (the
  // build the update started over, as the install page took it).
  Data().InstallManager().SetInstallMode(M::imUpdate);
  const std::string version = Data().ProductFullVersion();
  const struct {
    std::string Installed;
    std::string Title, SubTitle;
  } updates[] = {
      {version, "Repair Complete", "You have successfully repaired Quenor Studio."},
      {"99.0.0.1", "Installation Complete",
       "You have successfully installed Quenor Studio " + version + " in place of the newer 99.0.0.1."},
      {"0.0.0.1", "Update Complete", "You have successfully updated Quenor Studio."},
  };
  for (const auto& c : updates) {
    SCOPED_TRACE(c.Installed);
    Data().SetUpdatedFrom(c.Installed);
    auto& page = Page<TWizardPageFinished>(CreateWizardPage("TWizardPageFinished", &Data()));
    EXPECT_EQ(page.GetTitle(), c.Title);
    EXPECT_EQ(page.GetSubTitle(), c.SubTitle);
  }
}

TEST_F(PagesTest, AnUnattendedRunEndsOnTheFinishPageAndARebootAnswerIsKept) {
  LoadDescription();
  TRecordingWizard wizard;
  Data().SetAutoInstall(true);
  IWizardPage* page = CreateWizardPage("TWizardPageFinished", &Data());
  page->CreateControls(&wizard, nullptr);
  EXPECT_TRUE(page->Enter(nullptr));
  EXPECT_THAT(wizard.Calls, ElementsAre("Terminate"));

  // Interactive, a restart needed: the answer (Yes over a hidden window) becomes the engine's flag.
  wizard.Calls.clear();
  Data().SetAutoInstall(false);
  Data().InstallManager().SetNeedReboot(true);
  page = CreateWizardPage("TWizardPageFinished", &Data());
  page->CreateControls(&wizard, nullptr);
  EXPECT_TRUE(page->Enter(nullptr));
  EXPECT_TRUE(Data().InstallManager().NeedReboot());
  EXPECT_THAT(wizard.Calls, ElementsAre("Terminate"));
  std::string status;
  TStatusLink link;
  page->GetStatus(status, link);
  EXPECT_EQ(status, "Please reboot your computer to complete installation.");
}

TEST_F(PagesTest, UnattendedRetriesLastWhileTheCountDoes) {
  LoadDescription();
  Data().SetUIType(TUIType::uiNone);
  auto& page = Page<TWizardPageAbstract>(CreateWizardPage("TWizardPageMain", &Data()));
  std::int32_t count = 5;
  int retries = 0;
  for (bool retry = true; retry;) {
    page.ConfirmRetryUnattended("fetch failed", retry, engine::TExtraOption::xoNone, count);
    if (retry) ++retries;
    // A failure tried again is no reason for the run to fail; the last, not retried, is.
    EXPECT_EQ(Data().UnattendedFailure().Reason(), retry ? "" : "fetch failed");
  }
  EXPECT_EQ(retries, 5);
  EXPECT_EQ(count, 0);
  std::vector<std::string> left;
  for (const auto& line : Logged())
    if (line.find("attempts left") != std::string::npos) left.push_back(line);
  EXPECT_THAT(left, ElementsAre(HasSubstr("(4 attempts left)"), HasSubstr("(3 attempts left)"),
                                HasSubstr("(2 attempts left)"), HasSubstr("(1 attempts left)"),
                                HasSubstr("(0 attempts left)")));
  EXPECT_THAT(Logged(), Contains(HasSubstr("Delay ")));

  // The full UI and the answer No: no retry whatever the count.
  Data().SetUIType(TUIType::uiFull);
  count = 5;
  bool retry = true;
  TAnswersNo no;
  SetPageDialogs(&no);
  page.ConfirmRetryUnattended("fetch failed", retry, engine::TExtraOption::xoNone, count);
  SetPageDialogs(nullptr);
  EXPECT_FALSE(retry);
  EXPECT_EQ(count, 5);
}

// Unattended, every error and every retry nobody answers is a reason for the run to fail: the first is
// kept, as what follows mostly comes of it; with a window, the person saw each one already.
TEST_F(PagesTest, AnUnattendedRunKeepsTheFirstFailureItMeets) {
  struct TCase {
    const char* Page;
    TUIType UI;
    const char* Kept;
  };
  const TCase cases[] = {
      {"TWizardPageMain", TUIType::uiNone, "declined"},
      {"TWizardPageInstall", TUIType::uiNone, "declined"},
      {"TWizardPageMain", TUIType::uiFull, ""},
  };
  TAnswersNo no;
  SetPageDialogs(&no);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Page) + (c.UI == TUIType::uiNone ? " unattended" : " with a window"));
    data_ = std::make_unique<TInstallationData>();
    Data().SetUIType(c.UI);
    auto& page = Page<TWizardPageAbstract>(CreateWizardPage(c.Page, &Data()));
    page.ShowError("");
    bool retry = true;
    page.ConfirmRetry("declined", retry, engine::TExtraOption::xoNone);
    EXPECT_FALSE(retry);
    page.ShowError("later");
    EXPECT_EQ(Data().UnattendedFailure().Reason(), c.Kept);
  }
  SetPageDialogs(nullptr);
}

TEST_F(PagesTest, TheInstallPagesConnectorShowsProgress) {
  LoadDescription(false, "AppRegistry");
  Data().InstallManager().SetLocatorType(engine::TLocatorType::AppRegistry);
  auto& page = Page<TWizardPageInstall>(CreateWizardPage("TWizardPageInstall", &Data()));
  page.PrepareControls();
  EXPECT_EQ(page.View().DownloadStatus, "Downloading files");
  EXPECT_TRUE(page.View().DownloadGroupVisible);
  EXPECT_EQ(page.View().InstallCaption, "Install");

  // Install progress: factor 1 before the run; halves go to the even neighbour; never back unless failed.
  page.UpdateInstallProgress("Installing", "a", 2);
  EXPECT_EQ(page.View().InstallPosition, 2);
  page.UpdateInstallProgress("Installing", "b", 1);
  EXPECT_EQ(page.View().InstallPosition, 2);
  EXPECT_EQ(page.View().InstallSubStatus, "b");

  // Download summary: the first report at once, then at most every 500 ms.
  page.UpdateDownloadProgress(0);
  EXPECT_EQ(page.View().DownloadSubStatus, "0 B/s, 0 B remaining, estimated download time unknown");
  page.UpdateDownloadProgress(1000);
  EXPECT_EQ(page.View().DownloadSubStatus, "0 B/s, 0 B remaining, estimated download time unknown");
  clock.Advance(500);
  page.UpdateDownloadProgress(1000);
  EXPECT_THAT(page.View().DownloadSubStatus, HasSubstr("/s, 0 B remaining"));
}

TEST_F(PagesTest, TheInstallBarGoesBackOnceTheInstallationFailed) {
  LoadDescription();
  auto& engine = Data().InstallManager();
  auto& page = Page<TWizardPageInstall>(CreateWizardPage("TWizardPageInstall", &Data()));
  page.PrepareControls();
  page.UpdateInstallProgress("Installing", "a", 5);
  page.UpdateInstallProgress("Installing", "b", 3);
  EXPECT_EQ(page.View().InstallPosition, 5);

  // A run cancelled before its first file fails; the engine's roll-back then reports position 0 to its
  // connector, the page.
  engine.CancelInstallation();
  engine.StartInstallation();
  engine.WaitForInstallation();
  app::EventLoop::ProcessMessages();
  ASSERT_TRUE(engine.InstallationFailed());
  EXPECT_EQ(page.View().InstallStatus, "Rolling back");
  EXPECT_EQ(page.View().InstallPosition, 0);
}

TEST_F(PagesTest, TheOfflineSourceAndTheRemovalChangeTheInstallPage) {
  LoadDescription();
  Data().InstallManager().SetLocatorType(engine::TLocatorType::Offline);
  auto& offline = Page<TWizardPageInstall>(CreateWizardPage("TWizardPageInstall", &Data()));
  offline.PrepareControls();
  EXPECT_EQ(offline.View().DownloadCaption, "Prepare");
  EXPECT_EQ(offline.View().DownloadStatus, "Preparing files");
  EXPECT_EQ(offline.View().InstallSubStatus, "Waiting for prepare files to finish");
  offline.UpdateDownloadProgress(10);
  EXPECT_EQ(offline.View().DownloadSubStatus, "");

  Data().InstallManager().SetInstallMode(TInstallMode::imUninstall);
  auto& removal = Page<TWizardPageInstall>(CreateWizardPage("TWizardPageInstall", &Data()));
  removal.PrepareControls();
  EXPECT_FALSE(removal.View().DownloadGroupVisible);
  EXPECT_EQ(removal.View().InstallCaption, "Uninstall");
  EXPECT_FALSE(removal.CanCancel());
  EXPECT_EQ(removal.GetTitle(), "Uninstalling Quenor Studio");
}

// The dialogs a page shows, recorded.
struct TRecordingMessages : IPageDialogs {
  void Warning(vcl::TCustomForm*, std::string_view Message, bool) override { Shown.emplace_back(Message); }
  bool ConfirmNoYes(vcl::TCustomForm*, std::string_view Message, bool, engine::TExtraOption) override {
    Shown.emplace_back(Message);
    return Answer;
  }
  void ShowMessage(vcl::TCustomForm*, std::string_view Message) override { Shown.emplace_back(Message); }
  void HideMessage() override { Shown.emplace_back("(hidden)"); }
  std::vector<std::string> Shown;
  bool Answer = true;
};

// Ten seconds pass each time the page looks at the clock.
struct TFastTiming : TWizardTiming {
  std::uint64_t TickCount() override { return now += 10000; }
  win::TDateTime Now() override { return 0; }
  void Sleep(std::uint32_t) override {}
  int Random(int) override { return 0; }
  std::uint64_t now = 1000000;
};

TEST_F(PagesTest, WaitingForTheProductEndsItAfterThirtySeconds) {
  LoadDescription();
  auto& page = Page<TWizardPageInstall>(CreateWizardPage("TWizardPageInstall", &Data()));
  TRecordingMessages dialogs;
  SetPageDialogs(&dialogs);
  TFastTiming timing;
  SetWizardTiming(&timing);
  struct TCase {
    const char* Program;
    bool Ended;  // and reaped before the wait
  };
  for (const TCase& c : {TCase{"true", true}, TCase{"sleep", false}}) {
    SCOPED_TRACE(c.Program);
    dialogs.Shown.clear();
    auto process = win::Process::Start({c.Program, "600"});
    ASSERT_TRUE(process);
    if (c.Ended) process->Wait();
    page.WaitForProcess(process->Id());
    EXPECT_EQ(process->Wait(), win::WAIT_OBJECT_0);  // ended, by itself or by the page
    if (c.Ended) EXPECT_TRUE(dialogs.Shown.empty());  // no such process any more: nothing is shown
    else EXPECT_THAT(dialogs.Shown, ElementsAre("Waiting for Quenor Studio termination...", "(hidden)"));
  }
  SetWizardTiming(nullptr);
  SetPageDialogs(nullptr);
}

TEST_F(PagesTest, NothingToDownloadGoesStraightToTheInstallation) {
  LoadDescription();
  // Its one package has nothing to download.
  std::string description = ReadFile("C:\\Payload\\Installation.Release");
  description.replace(description.find("compressedFilesSize=\"22\""), 24, "compressedFilesSize=\"0\"");
  WriteFile("C:\\Payload\\Installation.Release", description);
  Data().InstallManager().SchemaNew().LoadFromFile("C:\\Payload\\Installation.Release");
  TRecordingTaskbar taskbar;
  struct TListed {
    explicit TListed(ITaskbarList3* list) { TWin7Taskbar::SetTaskbarList(list); }
    ~TListed() { TWin7Taskbar::SetTaskbarList(nullptr); }
  } listed(&taskbar);
  TRecordingWizard wizard;
  auto& page = Page<TWizardPageInstall>(CreateWizardPage("TWizardPageInstall", &Data()));
  page.CreateControls(&wizard, nullptr);
  ASSERT_TRUE(page.Enter(nullptr)) << ::testing::PrintToString(Logged());
  ASSERT_EQ(Data().InstallManager().GetTotalDownloadSize(), 0);
  clock.Advance(100);
  EXPECT_THAT(Logged(), Not(Contains(HasSubstr("Total download size will be"))));
  EXPECT_THAT(Logged(), Contains("Total downloaded: 0 B"));
  EXPECT_EQ(page.View().DownloadPosition, page.View().DownloadMax);
  EXPECT_EQ(page.View().InstallMax, 1000);
  EXPECT_THAT(taskbar.states, ElementsAre(0u, 2u, 4u));
  EXPECT_THAT(wizard.Calls, ElementsAre("Terminate"));
  page.Leave(nullptr);
}

// The install page over a window nobody may be watching, with real retry questions: each box is answered by
// its countdown (the test clock's 30 seconds), or by Enter when a person is to answer it.
class RetryCountdownTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    wizard_.SetBounds(100, 100, 700, 500);
    wizard_.Show();
    AnswerByCountdown();
  }
  // Each box answered by its countdown, or by Enter when a person is to answer it.
  void AnswerByCountdown() {
    TMessageBoxForm::SetShowHook([this](TMessageBoxForm& box) {
      const std::string message = box.Label_Message.Caption();
      Asked.push_back(message.substr(0, message.find("\r\n\r\n")));
      const bool person = std::exchange(PersonAnswers, false);
      app::EventLoop::Queue([this, &box, person, message] {
        if (person) return vcl::input::Key(box, vcl::VK_RETURN);
        for (int second = 0; second < 30 && box.Visible(); ++second) clock.Advance(1000);
        // A box without a countdown waits for whoever comes back; here that is the test, once it has looked.
        if (box.Visible() && box.ModalResult() == vcl::mrNone) {
          Stayed.push_back(message);
          vcl::input::Key(box, vcl::VK_RETURN);
        }
      });
    });
  }
  void TearDown() override {
    TMessageBoxForm::SetShowHook(nullptr);
    PagesTest::TearDown();
  }
  TWizardPageInstall& InstallPage() {
    auto& page = Page<TWizardPageInstall>(CreateWizardPage("TWizardPageInstall", &Data()));
    page.CreateControls(&wizard_, nullptr);
    return page;
  }

  TRecordingWizard wizard_;
  std::vector<std::string> Asked;   // each question's failure, without its details
  std::vector<std::string> Stayed;  // the boxes still shown after their countdown's time, whole
  bool PersonAnswers = false;      // the next question is answered by Enter
};

// A question the countdown answers Yes counts for the run, whatever failed (four packages failing with the
// network down must not wait four times as long). The countdown's third Yes is its last: the next failure is not
// asked about, and its retry is declined. A person who answers a question is there: the count starts again from
// none, and what the person answers stays theirs.
TEST_F(RetryCountdownTest, TheCountdownsYesCountsPerRunUntilAPersonAnswers) {
  LoadDescription();
  auto& page = InstallPage();
  const auto retry = [&](const std::string& message) {
    bool answer = false;
    page.ConfirmRetry(message, answer, engine::TExtraOption::xoOfflineInstaller);
    return answer;
  };
  const std::string a = "Package \"A\" has invalid size.", b = "Package \"B\" is corrupted.",
                    c = "Package \"C\" is corrupted.";
  // Asked by the person's answer, No stays No.
  TMessageBoxForm::SetShowHook([this](TMessageBoxForm& box) {
    Asked.push_back(box.Label_Message.Caption());
    app::EventLoop::Queue([&box] { vcl::input::Key(box, vcl::VK_ESCAPE); });
  });
  EXPECT_FALSE(retry(b));
  EXPECT_EQ(Asked.size(), 1u);
  AnswerByCountdown();
  Asked.clear();
  EXPECT_TRUE(retry(a + "\r\n\r\nA_1.cache holds 3 bytes"));
  EXPECT_TRUE(retry(b));
  // A person's Yes before the third: the countdown's answers count again from none.
  PersonAnswers = true;
  EXPECT_TRUE(retry(c));
  EXPECT_TRUE(retry(a + "\r\n\r\nA_1.cache holds 4 bytes"));
  EXPECT_TRUE(retry(b));
  EXPECT_TRUE(retry(c));
  // The third Yes of the countdown was its last for the run, whatever fails next.
  EXPECT_FALSE(retry(a));
  EXPECT_FALSE(retry(b));
  EXPECT_THAT(Asked, ElementsAre(a, b, c, a, b, c));
  std::vector<std::string> lines;
  for (const auto& line : Logged())
    if (line.starts_with("Retry") || line == "Installation aborted") lines.push_back(line);
  const std::string byItself = "Retry question answered by its countdown", yes = "Retry operation",
                    notAsked = "Retry not asked again: the countdown answered it 3 times", no = "Installation aborted";
  EXPECT_THAT(lines, ElementsAre(no, byItself, yes, byItself, yes, yes, byItself, yes, byItself, yes, byItself, yes,
                                 notAsked, no, notAsked, no));
}

// A damaged package in the offline folder and nobody at the window: the question whether to retry answered Yes
// by itself every 30 seconds and asked again for ever. After the countdown's third Yes the download ends as
// after No, with no further question: the failure, naming the package's file, goes to the console and to a
// box without a countdown, which stays for whoever comes back to the screen; the run ends with exit code 1
// once it is closed.
TEST_F(RetryCountdownTest, ADamagedPackageNobodyAnswersForEndsTheRun) {
  LoadDescription();
  std::string description = ReadFile("C:\\Payload\\Installation.Release");
  description.replace(description.find("compressedFilesSize=\"22\""), 24,
                      "compressedFilesSize=\"100\" uncompressedFilesSize=\"10\"");
  description.replace(description.find("</locatorType>"), 14,
                      "</locatorType><locatorParams>C:\\Setup\\Quenor Cache</locatorParams>");
  WriteFile("C:\\Payload\\Installation.Release", description);
  auto& engine = Data().InstallManager();
  engine.SchemaNew().LoadFromFile("C:\\Payload\\Installation.Release");
  WriteFile("C:\\Setup\\Quenor Cache\\P_P1.cache", "short");
  Data().SetNoPatch(true);
  auto& page = InstallPage();
  ASSERT_TRUE(page.Enter(nullptr)) << ::testing::PrintToString(Logged());
  ::testing::internal::CaptureStderr();
  clock.Advance(100);  // the first beat starts the download
  engine.WaitForDataDownload();
  clock.Advance(100);  // the beat that finds it ended
  const std::string console = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(engine.DataDownloadFailed());
  EXPECT_THAT(Asked, ElementsAre(HasSubstr("Package \"P\" has invalid size."), HasSubstr("has invalid size."),
                                 HasSubstr("has invalid size."), "The installation of Quenor Studio failed."));
  ASSERT_EQ(Stayed.size(), 1u);
  EXPECT_THAT(Stayed[0], HasSubstr("Package \"P\" has invalid size."));
  EXPECT_THAT(Stayed[0], HasSubstr("Nobody answered whether to retry: the countdown answered Yes 3 times."));
  EXPECT_THAT(console, HasSubstr("ERROR: The installation of Quenor Studio failed.\n\nPackage \"P\" has invalid size."));
  EXPECT_THAT(console, HasSubstr("\\Quenor Cache\\P_P1.cache holds 5 bytes where the package has 100."));
  EXPECT_THAT(console, HasSubstr("Nobody answered whether to retry: the countdown answered Yes 3 times."));
  EXPECT_THAT(wizard_.Calls, ElementsAre("Terminate"));
  EXPECT_EQ(Data().ExitCode(), 1);
  page.Leave(nullptr);
}

TEST_F(PagesTest, BackThenNextMakesTwoPagesTheLastBeingTheConnector) {
  LoadDescription();
  auto& install = Page<TWizardPageInstall>(CreateWizardPage("TWizardPageInstall", &Data()));
  const std::size_t before = pages_->Count();
  IWizardPage* back = install.GoBack();
  IWizardPage* next = back->GoForward();
  EXPECT_EQ(pages_->Count(), before + 2);
  EXPECT_NE(next, &install);
  EXPECT_EQ(Data().InstallManager().GUIConnector().get(), dynamic_cast<engine::IGUIConnector*>(next));
}

}  // namespace
}  // namespace quenor::wizard::test

namespace quenor::wizard::test {
namespace {

TEST_F(PagesTest, TheInstallPageVeilsTheRoomAGroupsChildrenTake) {
  LoadDescription();
  vcl::TForm form;
  form.SetBounds(0, 0, 700, 500);
  auto& page = Page<TWizardPageInstall>(CreateWizardPage("TWizardPageInstall", &Data()));
  page.CreateControls(&form, &form);
  form.Show();
  auto& frame = static_cast<TPageFrame_Install&>(*page.Frame());
  vcl::TWinControl& group = *frame.Panel_InstallGroup;
  // Room taken: from the leftmost and topmost child to the rightmost and lowest edge.
  vcl::TRect used{};
  for (int i = 0; i < group.ControlCount(); ++i) {
    vcl::TControl& child = *group.Controls(i);
    used.Left = used.Left == 0 ? child.Left() : std::min(used.Left, child.Left());
    used.Top = used.Top == 0 ? child.Top() : std::min(used.Top, child.Top());
    used.Right = std::max(used.Right, child.Left() + child.Width());
    used.Bottom = std::max(used.Bottom, child.Top() + child.Height());
  }
  ASSERT_GT(used.Right, 0);
  page.SetVeil(&group);
  TVeilWindow* veil = page.Veil();
  ASSERT_NE(veil, nullptr);
  EXPECT_EQ(veil->Margins(), vcl::Rect(used.Left, used.Top, group.Width() - used.Right, group.Height() - used.Bottom));
  vcl::TPoint origin = group.ClientToScreen({used.Left, used.Top});
  EXPECT_EQ(veil->BoundsRect(), vcl::Rect(origin.X, origin.Y, origin.X + used.Width(), origin.Y + used.Height()));
  EXPECT_FALSE(veil->Blur());
  // In the plain look (no theme) a dark veil made the group a black block in the light window: it fades
  // the group towards the window's face, and the group's text keeps 3:1 on what it veils.
  EXPECT_EQ(veil->Color(), vcl::clWindow);
  const double veiled = veil->AlphaBlendValue() / 255.0;
  EXPECT_GT(veiled, 0.3);
  const vcl::TColor text = xp::MixColors(frame.Label_InstallStatus->Font().Color(), veil->Color(), veiled);
  const vcl::TColor face = xp::MixColors(form.Color(), veil->Color(), veiled);
  EXPECT_GE(xp::ContrastRatio(text, face), 3.0);
  EXPECT_TRUE(veil->Visible());
  // The same veil moves to the other group; none is left after removal, and none comes without a UI.
  page.SetVeil(frame.Panel_DownloadGroup);
  EXPECT_EQ(page.Veil(), veil);
  EXPECT_EQ(veil->ControlToVeil(), frame.Panel_DownloadGroup);
  page.SetVeil(nullptr);
  EXPECT_EQ(page.Veil(), nullptr);
  Data().SetUIType(TUIType::uiNone);
  page.SetVeil(&group);
  EXPECT_EQ(page.Veil(), nullptr);
  page.ReleaseControls();
}

}  // namespace
}  // namespace quenor::wizard::test
