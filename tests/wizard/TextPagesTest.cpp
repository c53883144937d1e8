// The licence and improvement pages: the language list and text, the acceptance and the theme's options,
// the scroll bar over the text, the improvement answer and the exit question.
#include <gtest/gtest.h>

#include "controls/basic/lists/XPCombo.h"
#include "controls/basic/lists/XPScrolls.h"
#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "platform/app/EventLoop.h"
#include "platform/core/process/Process.h"
#include "platform/vcl/SimulatedInput.h"
#include "platform/vcl/forms/FormInput.h"
#include "platform/vcl/richedit/TRichEdit.h"
#include "tests/support/FakeProgram.h"
#include "tests/wizard/ChoicePagesSupport.h"
#include "tests/wizard/DemoSetup.h"
#include "wizard/pages/LicencePage.h"
#include "wizard/pages/PageRegistration.h"
#include "wizard/pages/ProductImprovementPage.h"
#include "wizard/theme/TControlThemeManager.h"
#include "wizard/utils/InstallerUtils.h"

namespace quenor::wizard::test {
namespace {

// The fixture swaps in the installer's own page classes and keeps two posed pages as destinations
// for Leave. A test calls Payload for the agreements, opens a page by its registered name, reaches
// its frame through EULA or Improvement, and checks both the controls and what Leave wrote into
// Data().
class TextPagesTest : public ChoicePagesTest {
 protected:
  void SetUp() override {
    ChoicePagesTest::SetUp();
    RegisterInstallerPages();  // the real text pages, not the fixture's stand-ins
    LoadDescription(kEditorFeature);
    welcome_ = std::make_unique<TPosedPage<0>>(&Data());
    next_ = std::make_unique<TPosedPage<2>>(&Data());
  }
  void TearDown() override {
    // Both posed pages were built on a pointer to Data(), so they are destroyed before the base
    // fixture tears down.
    welcome_.reset();
    next_.reset();
    ChoicePagesTest::TearDown();
  }
  // The payload of the demo setup, whose agreements are English and German.
  std::string Payload() {
    auto& engine = Data().InstallManager();
    // Extracts once: a folder already set is returned as it stands, so files a test has written
    // over the payload survive further calls.
    if (engine.FilesFolder().empty()) engine.ExtractInstallerFiles(DemoSetup(1));
    return engine.FilesFolder();
  }
  // The casts are to references, so a page or frame of another class throws std::bad_cast and
  // fails the test at once.
  static TPageFrame_EULA& EULA(IWizardPage& page) {
    return dynamic_cast<TPageFrame_EULA&>(*dynamic_cast<TWizardPageAbstract&>(page).Frame());
  }
  static TPageFrame_ProductImprovement& Improvement(IWizardPage& page) {
    return dynamic_cast<TPageFrame_ProductImprovement&>(*dynamic_cast<TWizardPageAbstract&>(page).Frame());
  }
  static std::string Shown(TPageFrame_Text& frame) { return frame.Memo_Text->Lines().Text(); }

  // Pages to leave for: back to the welcome page, on to the install mode.
  std::unique_ptr<TPosedPage<0>> welcome_;
  std::unique_ptr<TPosedPage<2>> next_;
};

TEST_F(TextPagesTest, TheChosenLanguageAndTheAcceptanceOutliveThePage) {
  // Called for the extraction alone; the page finds its agreements in the extracted folder when it
  // opens.
  Payload();
  IWizardPage& page = Open("TWizardPageEULA");
  auto& frame = EULA(page);
  auto& combo = *frame.Combo_EULA_Language;
  ASSERT_EQ(combo.Items().Count(), 2);
  EXPECT_EQ(combo.Items().Get(0), "  English");
  EXPECT_EQ(combo.Items().Get(1), "  German");
  EXPECT_EQ(combo.ItemIndex(), 0);
  EXPECT_NE(Shown(frame).find("END-USER LICENSE AGREEMENT"), std::string::npos);
  EXPECT_TRUE(frame.Radio_NotAgree->Checked());
  EXPECT_FALSE(page.CanGoForward());
  EXPECT_FALSE(page.Leave(next_.get()));  // forward needs the acceptance
  EXPECT_FALSE(page.Leave(nullptr));

  // Setting the index from code is enough to swap the text; no click is simulated.
  combo.SetItemIndex(1);
  EXPECT_NE(Shown(frame).find("ENDBENUTZER-LIZENZVERTRAG"), std::string::npos);
  // The two escaped bytes are the UTF-8 form of u with umlaut, so this also checks that the RTF
  // text arrives correctly decoded.
  EXPECT_NE(Shown(frame).find("rechtsg\xC3\xBCltiger"), std::string::npos);
  frame.Radio_Agree->SetChecked(true);
  EXPECT_TRUE(page.CanGoForward());
  EXPECT_TRUE(page.Leave(welcome_.get()));
  // With the controls released, the second opening has to restore the language and the acceptance
  // from Data().
  page.ReleaseControls();
  EXPECT_EQ(Data().LanguageIndex(), 1);
  EXPECT_TRUE(Data().Agreed());

  IWizardPage& again = Open("TWizardPageEULA");
  EXPECT_EQ(EULA(again).Combo_EULA_Language->ItemIndex(), 1);
  EXPECT_NE(Shown(EULA(again)).find("ENDBENUTZER-LIZENZVERTRAG"), std::string::npos);
  EXPECT_TRUE(EULA(again).Radio_Agree->Checked());
  EXPECT_TRUE(again.Leave(next_.get()));
}

TEST_F(TextPagesTest, TheThemesOptionsDecideTheButtonsAndTheSettings) {
  struct TCase {
    // Options is the text put below the section heading of Theme.ini; the other fields are what
    // the page has to show for it.
    const char* Options;
    bool Radios;
    const char* Next;
    bool Settings;
  };
  // Each option touches its own columns only: hiding the agree buttons changes Radios and Next,
  // hiding the settings changes Settings alone.
  const TCase cases[] = {
      {"", true, "&Next", true},
      {"ShowLicenseAgreeButtons=False\n", false, "I Agree", true},
      {"ShowSettings=False\n", true, "&Next", false},
  };
  Payload();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Options);
    MakeTheme({{"Theme.ini", std::string("[Options]\n") + c.Options}});
    TControlThemeManager::Initialize("C:\\Payload\\Theme");
    // The row without buttons leaves the acceptance set. Carried into the next row, it would open
    // the page already accepted, and CanGoForward would be true where false is expected.
    Data().SetAgreed(false);
    IWizardPage& page = Open("TWizardPageEULA");
    EXPECT_EQ(EULA(page).Panel_Checks->Visible(), c.Radios);
    EXPECT_EQ(page.CanGoForward(), !c.Radios);  // without the buttons, accepted on entry
    EXPECT_EQ(Data().Agreed(), !c.Radios);
    EXPECT_EQ(page.GetNextCaption(), c.Next);
    EXPECT_EQ(page.HasSettings(), c.Settings);
    // The controls go while the theme they were built with is still initialised; each row then
    // starts with its own Initialize.
    page.ReleaseControls();
    TControlThemeManager::Finalize();
  }
}

TEST_F(TextPagesTest, AListWithoutUsableLinesLeavesTheTextEmpty) {
  const std::string eula = Payload() + "\\EULA\\RTF\\";
  // Neither line is usable: the first has a file but no language name, the second names a French
  // file while the payload's agreements are English and German. The list has to be in place before
  // Open, which reads it.
  WriteFile(eula + "EULA.ini", "[EULA]\r\n=EULA_ENGLISH.rtf\r\nFrench=EULA_FRENCH.rtf\r\n");
  IWizardPage& page = Open("TWizardPageEULA");
  EXPECT_EQ(EULA(page).Combo_EULA_Language->Items().Count(), 0);
  EXPECT_EQ(Shown(EULA(page)), "");
  EULA(page).Radio_Agree->SetChecked(true);
  // An empty text does not block the way on: the acceptance alone decides.
  EXPECT_TRUE(page.Leave(next_.get()));
}

TEST_F(TextPagesTest, TheScrollBarCoversTheTextAndTheWheelMovesBySmallSteps) {
  std::string rtf = "{\\rtf1\\ansi ";
  for (int i = 1; i <= 1000; ++i) rtf += "Line " + std::to_string(i) + "\\par\n";
  rtf += "}";
  const std::string eula = Payload() + "\\EULA\\RTF\\";
  WriteFile(eula + "EULA.ini", "[EULA]\r\nEnglish=Long.rtf\r\n");
  WriteFile(eula + "Long.rtf", rtf);
  form_->Show();
  IWizardPage& page = Open("TWizardPageEULA");
  auto& frame = EULA(page);
  // The form is shown and its messages are processed before the bar is measured, since the
  // expected range depends on the memo's laid-out height.
  app::EventLoop::ProcessMessages();
  auto& bar = *frame.ScrollBar_Text;
  auto& memo = *frame.Memo_Text;
  EXPECT_EQ(memo.Perform(vcl::EM_GETLINECOUNT), 1000);
  EXPECT_EQ(bar.PageSize(), 250);
  EXPECT_EQ(bar.Position(), 0);
  const int lineHeight = GetTextExtent("bq", memo.Font()).cy;
  EXPECT_EQ(bar.Max(), 1000 + 250 - memo.ClientHeight() / lineHeight);
  EXPECT_EQ(bar.LargeChange(), 10);

  const vcl::TPoint at = memo.ClientToScreen({20, 20});
  // The wheel is dispatched in the form's coordinates, so the memo's point goes through the screen
  // and the form's origin is taken off.
  const vcl::TPoint origin = form_->ClientToScreen({0, 0});
  struct TStep {
    int Delta;
    int FirstLine;
  };
  const int step = bar.SmallChange();
  // A notch is 120, and a negative delta scrolls down. From one step below the top, 240 would go
  // one step above it and stops at 0; a further notch stays there.
  for (const TStep& s : {TStep{-120, step}, TStep{-120, 2 * step}, TStep{120, step}, TStep{240, 0}, TStep{120, 0}}) {
    vcl::detail::DispatchMouseWheel(*form_, {at.X - origin.X, at.Y - origin.Y}, s.Delta, 0);
    EXPECT_EQ(memo.Perform(vcl::EM_GETFIRSTVISIBLELINE), s.FirstLine) << s.Delta;
    EXPECT_EQ(bar.Position(), s.FirstLine) << s.Delta;
  }
  int position = 40;
  bar.OnScroll(&bar, vcl::scTrack, position);
  EXPECT_EQ(memo.Perform(vcl::EM_GETFIRSTVISIBLELINE), 40);
  // Page down moves by LargeChange, not by PageSize: 40 + 10 = 50, where the page of 250 would
  // give 290.
  bar.OnScroll(&bar, vcl::scPageDown, position);
  EXPECT_EQ(memo.Perform(vcl::EM_GETFIRSTVISIBLELINE), 50);
}

// The licence's underlined web address did nothing when clicked; it opens in the browser through the guarded
// opener the sign-in dialog's links use.
TEST_F(TextPagesTest, TheLicencesWebAddressOpensInTheBrowser) {
  // Stands in for the desktop's opener and records the arguments of each call, so it has to exist
  // before the click.
  quenor::test::FakeProgram opener("xdg-open");
  Payload();
  form_->Show();
  IWizardPage& page = Open("TWizardPageEULA");
  app::EventLoop::ProcessMessages();
  auto& frame = EULA(page);
  auto& memo = *frame.Memo_Text;
  // A negative X means not found yet; all three loops test it and stop at the first hit.
  vcl::TPoint link{-1, -1};
  // The address stands further down: the text scrolls until it shows.
  for (int line = 0; line < memo.LineCount() && link.X < 0; ++line) {
    // Probes the visible text on a grid of 4 pixels. A hit is moved 2 pixels right and down, off
    // the edge of the link, and LinkAt is asked again below to confirm the moved point.
    for (int y = 0; y < memo.ClientHeight() && link.X < 0; y += 4)
      for (int x = 0; x < memo.ClientWidth() && link.X < 0; x += 4)
        if (!memo.LinkAt(x, y).empty()) link = {x + 2, y + 2};
    // Scrolls only after a miss, so the point found still fits the view when it is clicked.
    if (link.X < 0) memo.ScrollLines(1);
  }
  ASSERT_GE(link.X, 0);
  EXPECT_EQ(memo.LinkAt(link.X, link.Y), "https://www.quenor.com/legal");
  vcl::input::ClickAt(memo, link);
  ASSERT_TRUE(frame.LinkOpener);
  // The opener runs as a process of its own; its calls are complete only once it has ended.
  frame.LinkOpener->Wait();
  EXPECT_EQ(opener.Calls(), (std::vector<std::vector<std::string>>{{"https://www.quenor.com/legal"}}));
  page.ReleaseControls();
}

// The one-line improvement text fits its box: its bar kept a former range, and its thumb moved over a
// text that did not.
TEST_F(TextPagesTest, AShortTextLeavesTheScrollBarNothingToScroll) {
  Payload();
  form_->Show();
  IWizardPage& page = Open("TWizardPageProductImprovement");
  auto& frame = Improvement(page);
  app::EventLoop::ProcessMessages();
  auto& bar = *frame.ScrollBar_Text;
  auto& memo = *frame.Memo_Text;
  ASSERT_EQ(memo.Perform(vcl::EM_GETLINECOUNT), 1);
  EXPECT_EQ(bar.Max(), 0);
  EXPECT_FALSE(bar.Enabled());
  // Its thumb stood in the track as if it could move: it fills the track between the buttons.
  const xp::TXPScrollLayout layout = bar.Layout();
  EXPECT_EQ(layout.Thumb.Top, layout.StartButton.Bottom);
  EXPECT_EQ(layout.Thumb.Bottom, layout.EndButton.Top);
  int position = 0;
  for (vcl::TScrollCode code : {vcl::scLineDown, vcl::scPageDown, vcl::scBottom}) {
    bar.OnScroll(&bar, code, position);
    EXPECT_EQ(memo.Perform(vcl::EM_GETFIRSTVISIBLELINE), 0);
    EXPECT_EQ(bar.Position(), 0);
  }
  page.ReleaseControls();
}

TEST_F(TextPagesTest, TheImprovementAnswerAndTheExitQuestion) {
  Payload();
  for (bool join : {true, false}) {
    SCOPED_TRACE(join);
    Data().SetJoinProductImprovement(join);
    IWizardPage& page = Open("TWizardPageProductImprovement");
    auto& frame = Improvement(page);
    EXPECT_NE(Shown(frame).find("Help improve Quenor Studio"), std::string::npos);
    EXPECT_EQ(frame.Radio_Agree->Checked(), join);
    EXPECT_EQ(frame.Radio_NotAgree->Checked(), !join);
    // Going back is always allowed and keeps the choice.
    (join ? frame.Radio_NotAgree : frame.Radio_Agree)->SetChecked(true);
    // Without a destination the page refuses to leave, whichever answer is chosen.
    EXPECT_FALSE(page.Leave(nullptr));
    EXPECT_TRUE(page.Leave(welcome_.get()));
    // The choice was flipped after opening, so the stored answer must be the opposite of the one
    // the page started with: true becomes false, and the other way round.
    EXPECT_EQ(Data().JoinProductImprovement(), !join);
    // Cancel returns the answer given to the exit question, so both outcomes are covered by the
    // two rounds.
    dialogs_.Answer = join;
    EXPECT_EQ(page.Cancel(), join);
    page.ReleaseControls();
  }
  // One question for each Cancel and none from Leave.
  EXPECT_EQ(dialogs_.Asked, (std::vector<std::string>{"Exit Quenor Installer?", "Exit Quenor Installer?"}));
}

}  // namespace
}  // namespace quenor::wizard::test
