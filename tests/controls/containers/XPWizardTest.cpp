// The wizard panel: button states by page, mask and event, a vetoed page change, the header on the first
// page, caption images, the button row's places, and Enter and Escape typed on the form.
#include "controls/containers/panels/XPWizard.h"
#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPLabels.h"
#include "controls/containers/tabs/XPTabs.h"
#include "platform/vcl/controls/standard/TImage.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCustomImageList.h"
#include "platform/vcl/graphics/TPicture.h"
#include "tests/controls/basic/OffscreenFormTest.h"

namespace xp {
namespace {

using namespace vcl;

// Runs a wizard panel over three pages and checks its buttons, header, focus and events as pages
// change by code, click and key. SetUp gives each page its caption and instructions by index, then
// connects the page control and calls Loaded. The change handler is attached after that, so the
// recorded moves start with the test's own. The form is shown last, with everything in place.
class XPWizardTest : public test::OffscreenFormTest {
 protected:
  void SetUp() override {
    OffscreenFormTest::SetUp();
    form.SetBounds(0, 0, 500, 360);
    wizard.SetParent(&form);
    wizard.SetAlign(alClient);
    pages.SetParent(&form);
    for (int i = 0; i < 3; ++i) {
      auto& page = form.NewComponent<TXPTabSheet>();
      page.SetCaption("Page " + std::to_string(i));
      page.SetPageControl(&pages);
      wizard.PageCaptions().Add("Caption " + std::to_string(i));
      wizard.PageInstructions().Add("Instructions " + std::to_string(i));
    }
    wizard.SetPageControl(&pages);
    // A control read from a form file gets this call once its properties are set. Here the wizard
    // is built in code, so the test makes the call itself.
    wizard.Loaded();
    wizard.OnPageChanged = [this](TObject*, int from, int to) { changes.emplace_back(from, to); };
    form.Show();
  }

  // Holds the enabled state of the three buttons that depend on the page; Cancel is checked apart
  // from them.
  struct States {
    bool back, next, finish;
  };
  States Buttons() const {
    return {wizard.Button_Back->Enabled(), wizard.Button_Next->Enabled(), wizard.Button_Finish->Enabled()};
  }

  // Declared before the wizard and therefore destroyed after it, so the page control given to the
  // wizard outlives it.
  TXPPageControl pages;
  TXPWizard wizard;
  std::vector<std::pair<int, int>> changes;
};

TEST_F(XPWizardTest, ButtonsFollowThePageTheMaskAndTheEvent) {
  struct Case {
    int page;
    bool finishMask;
    bool finishByEvent;
    bool skip;
    States expected;
  };
  // The rows fit one rule for Finish: the event says yes, or the mask allows it and the page is
  // the last or skipping is on. Row five has the mask off and is enabled by the event; row six has
  // the event saying no and is still enabled, so the event can add Finish but not take it away.
  const Case cases[] = {
      {0, true, false, false, {false, true, false}}, {1, true, false, false, {true, true, false}},
      {2, true, false, false, {true, false, true}},  {2, false, false, false, {true, false, false}},
      {0, false, true, false, {false, true, true}},  {1, true, false, true, {true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "page " << c.page << " mask " << c.finishMask << " event "
                                    << c.finishByEvent << " skip " << c.skip);
    wizard.OnFinishedEnabled = [&](TObject*, bool& enabled) { enabled = c.finishByEvent; };
    wizard.SetCanSkipToFinish(c.skip);
    wizard.SetButtonEnabled(wbkFinish, c.finishMask);
    // Comes after the handler, the skip flag and the mask, so the states read next reflect all of
    // them.
    wizard.SetCurrentPage(c.page);
    States s = Buttons();
    EXPECT_EQ(s.back, c.expected.back);
    EXPECT_EQ(s.next, c.expected.next);
    EXPECT_EQ(s.finish, c.expected.finish);
    EXPECT_EQ(wizard.CanFinish(), c.expected.finish);
    EXPECT_EQ(wizard.PageCaptionControl->Caption(), "Caption " + std::to_string(c.page));
    EXPECT_EQ(wizard.PageInstructionControl->Caption(), "Instructions " + std::to_string(c.page));
  }
  EXPECT_TRUE(changes.empty());  // CurrentPage moves without page events
}

TEST_F(XPWizardTest, NextAndBackMoveAndAVetoKeepsThePage) {
  wizard.Button_Next->Click();
  wizard.Button_Next->Click();
  EXPECT_EQ(wizard.CurrentPage(), 2);
  // Next is disabled on the last page, so the focus has moved on to Finish.
  EXPECT_TRUE(wizard.Button_Finish->Focused());
  wizard.Button_Next->Click();  // past the end: nothing
  EXPECT_EQ(wizard.CurrentPage(), 2);
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}}));
  int asked = 0;
  // The target page is passed by reference, and setting it to the current page cancels the move.
  // The handler is asked once, and no change is reported, so the list stays at two entries.
  wizard.OnPageChanging = [&](TObject*, int from, int& to) {
    ++asked;
    to = from;
  };
  wizard.Button_Back->Click();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(wizard.CurrentPage(), 2);
  EXPECT_EQ(changes.size(), 2u);
  // The handler may also redirect the move.
  wizard.OnPageChanging = [](TObject*, int, int& to) { to = 0; };
  // A plain step back would go from 2 to 1. The handler sends it to 0, and the change event
  // reports the page really reached.
  wizard.GoBack();
  EXPECT_EQ(wizard.CurrentPage(), 0);
  EXPECT_EQ(changes.back(), std::make_pair(2, 0));
}

TEST_F(XPWizardTest, WithoutPagesOnlyCancelWorks) {
  // This wizard has neither a page control nor a parent, so it shows page -1 and its default
  // texts.
  TXPWizard bare;
  EXPECT_EQ(bare.CurrentPage(), -1);
  EXPECT_FALSE(bare.Button_Back->Enabled());
  EXPECT_FALSE(bare.Button_Next->Enabled());
  EXPECT_FALSE(bare.Button_Finish->Enabled());
  EXPECT_TRUE(bare.Button_Cancel->Enabled());
  EXPECT_EQ(bare.PageCaptionControl->Caption(), "Page Caption");
  EXPECT_EQ(bare.PageInstructionControl->Caption(), "Page Instructions");
  // Permission to skip is enough to enable Finish, even with no last page to be on.
  bare.SetCanSkipToFinish(true);
  EXPECT_TRUE(bare.Button_Finish->Enabled());
  bare.GoForward();  // no page control: nothing
}

TEST_F(XPWizardTest, HeaderAndCaptionImagesFollowTheFirstPageSetting) {
  // The list is local and the wizard lives longer, so it must be detached before the test ends.
  TCustomImageList images;
  images.SetSize(30, 24);
  for (TColor colour : {clRed, clLime}) {
    TBitmap image;
    image.SetSize(30, 24);
    image.Canvas().Brush().SetColor(colour);
    image.Canvas().FillRect(Rect(0, 0, 30, 24));
    images.Add(&image, nullptr);
  }
  wizard.SetCaptionImages(&images);
  wizard.SetCaptionOnFirstPage(false);
  wizard.SetCurrentPage(0);
  EXPECT_FALSE(wizard.Panel_Top->Visible());
  struct Case {
    int page;
    TColor image;
  };
  // With the header off on the first page, images count from the second: page 1 shows image 0,
  // red, and page 2 shows image 1, lime.
  for (Case c : {Case{1, clRed}, Case{2, clLime}}) {
    wizard.SetCurrentPage(c.page);
    EXPECT_TRUE(wizard.Panel_Top->Visible());
    EXPECT_EQ(wizard.CaptionImage->Picture().Bitmap().Canvas().Pixel(5, 5), c.image) << c.page;
  }
  // Page 2 is still current and is the last, so the header must vanish at once, without a page
  // change.
  wizard.SetCaptionOnLastPage(false);
  EXPECT_FALSE(wizard.Panel_Top->Visible());
  wizard.SetCaptionImages(nullptr);
}

TEST_F(XPWizardTest, ButtonsLineUpFromTheRight) {
  const int width = wizard.Width();
  // Buttons are 75 wide. Counted from the right edge, Finish starts at 83, Next at 166, Back at
  // 243 and Cancel at 326; gaps are 8 pixels, except for 2 between Back and Next.
  EXPECT_EQ(wizard.Button_Finish->Left(), width - 75 - 8);
  EXPECT_EQ(wizard.Button_Next->Left(), width - 75 - 8 - 8 - 75);
  EXPECT_EQ(wizard.Button_Back->Left(), wizard.Button_Next->Left() - 2 - 75);
  EXPECT_EQ(wizard.Button_Cancel->Left(), wizard.Button_Back->Left() - 8 - 75);
  // Without any option the 8-pixel margin on the right goes, and the row is laid out again at
  // once.
  wizard.SetUIOptions({});
  EXPECT_EQ(wizard.Button_Finish->Left(), width - 75);
}

TEST_F(XPWizardTest, EnterClicksTheFocusedMoveButtonAndEscapeCancels) {
  int cancels = 0, finishes = 0;
  wizard.OnCancelClick = [&](TObject* sender) {
    EXPECT_EQ(sender, &wizard);
    ++cancels;
  };
  wizard.OnFinishClick = [&](TObject*) { ++finishes; };
  // Pending messages are handled first so that the focus has settled. The Enter key below acts on
  // Next only if Next holds it.
  Application().ProcessMessages();
  ASSERT_TRUE(wizard.Button_Next->Focused());  // showing the wizard focuses Next
  Key(form, Qt::Key_Return);
  EXPECT_EQ(wizard.CurrentPage(), 1);
  wizard.Button_Cancel->SetFocus();
  Key(form, Qt::Key_Return);  // swallowed: Cancel is not a move button
  EXPECT_EQ(wizard.CurrentPage(), 1);
  EXPECT_EQ(cancels, 0);
  EXPECT_EQ(finishes, 0);
  Key(form, Qt::Key_Escape);
  EXPECT_EQ(cancels, 1);
  // Escape obeys the button mask as well: with Cancel masked out, the count stays at 1.
  wizard.SetButtonEnabled(wbkCancel, false);
  Key(form, Qt::Key_Escape);
  EXPECT_EQ(cancels, 1);
}

}  // namespace
}  // namespace xp
