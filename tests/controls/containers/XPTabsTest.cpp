// The light page control: tab sizes and places, one question and one change report per page change by
// click, arrow key, Ctrl+Tab and accelerator, vetoes, hidden tabs, refused children and the tab pixels.
#include "controls/containers/tabs/XPTabs.h"
#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/simple/XPUpDown.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "runtime/diagnostics/Exception.h"
#include "tests/controls/basic/OffscreenFormTest.h"

namespace xp {
namespace {

using namespace vcl;

// Checks the tab arithmetic without a control. The height is the higher of text and image plus 4:
// 11 gives 15, and an image of 16 gives 20. The width adds padding that grows with the height: 24
// for heights 15 and 16, 28 for 20 and 12 for 4, so the image case is 40 + 20 + 28 = 88.
TEST(XPTabGeometry, SizeAndOverlapFollowTheCaption) {
  struct Case {
    TSize text;
    int imageWidth, imageHeight;
    TSize expected;
  };
  const Case cases[] = {
      {{40, 11}, 0, 0, {64, 15}},   // cy 15, c 7, r 1
      {{40, 12}, 0, 0, {64, 16}},   // even height: c 8, no middle row
      {{40, 11}, 18, 16, {88, 20}}, // the image widens by its width + 2 and may be higher than the text
      {{0, 0}, 0, 0, {12, 4}},
  };
  for (const Case& c : cases) {
    // The gap of 2 belongs to the image, so without an image the width passed is 0 and not 2.
    TSize size = XPTabSizeFromText(c.text, c.imageWidth ? c.imageWidth + 2 : 0, c.imageHeight);
    EXPECT_EQ(size.cx, c.expected.cx) << c.text.cx << "x" << c.text.cy;
    EXPECT_EQ(size.cy, c.expected.cy) << c.text.cx << "x" << c.text.cy;
  }
  // An odd height and the even one above it overlap alike, as they also share the same padding.
  // With zero sizes an overlap of 1 remains, and with overlapping off it is 0.
  EXPECT_EQ(XPTabOverlap(true, 3, 15), 6);
  EXPECT_EQ(XPTabOverlap(true, 3, 16), 6);
  EXPECT_EQ(XPTabOverlap(true, 0, 0), 1);
  EXPECT_EQ(XPTabOverlap(false, 3, 15), 0);
}

// Fixture with a page control of three pages on a shown form. Its two handlers count how often a
// change is asked about and reported, and veto decides the answer. TabCentre and PixelAt turn tab
// rectangles into mouse points and painted colours.
class XPTabsTest : public test::OffscreenFormTest {
 protected:
  void SetUp() override {
    OffscreenFormTest::SetUp();
    form.SetBounds(0, 0, 400, 300);
    pages.SetParent(&form);
    // Tab sizes come from the caption's measurements, so the font is fixed here and not inherited
    // from the form.
    pages.SetParentFont(false);
    pages.Font().SetName("DejaVu Sans");
    pages.Font().SetHeight(-11);
    pages.SetBounds(10, 10, 300, 200);
    pages.SetTabStop(true);
    // The ampersands set the accelerators O, T and H. Alt+T therefore means the second page,
    // although the third caption also starts with a T.
    for (const char* caption : {"&One", "&Two", "T&hree"}) AddPage(caption);
    form.Show();
    // Hooked up last, so that adding the pages and showing the form does not count as a change.
    pages.OnChanging = [this](TObject*, bool& allow) {
      ++asked;
      allow = !veto;
    };
    pages.OnChange = [this](TObject*) { ++changed; };
  }

  TXPTabSheet& AddPage(const char* caption) {
    auto& page = form.NewComponent<TXPTabSheet>();
    page.SetCaption(caption);
    // Joining the page control this way also appends the page's tab, so the index follows the
    // order of the calls.
    page.SetPageControl(&pages);
    return page;
  }

  TPoint TabCentre(int index) {
    // Tab rectangles are relative to the page control while clicks are given in form coordinates,
    // hence the added offset.
    TRect r = pages.TabRect(index);
    return {pages.Left() + (r.Left + r.Right) / 2, pages.Top() + (r.Top + r.Bottom) / 2};
  }

  TColor PixelAt(int x, int y) {
    // Paints the whole control afresh on each call, so the pixel shows the present state. The
    // coordinates are the control's own.
    TBitmap bitmap;
    PaintControlToBitmap(pages, bitmap);
    return bitmap.Canvas().Pixel(x, y);
  }

  TXPPageControl pages;
  int asked = 0, changed = 0;
  bool veto = false;
};

TEST_F(XPTabsTest, TabsStartAtTheMarginAndOverlapTheirNeighbours) {
  // The expectations are built from the measured height, so they hold whatever the font yields.
  const int h = pages.TabSize(0).cy;
  TRect first = pages.TabRect(0), second = pages.TabRect(1);
  EXPECT_EQ(first.Left, 5);
  EXPECT_EQ(first.Top, 0);
  EXPECT_EQ(first.Bottom, h);
  EXPECT_EQ(second.Left, first.Right - XPTabOverlap(true, 3, h));
  pages.SetOverlapTabs(false);
  EXPECT_EQ(pages.TabRect(1).Left, pages.TabRect(0).Right);
  // The sheet fills the page rectangle: below the strip, inside the one-pixel frame.
  EXPECT_EQ(pages.Pages(0)->BoundsRect(), Rect(1, h + 1, 299, 199));
  pages.SetTabPosition(tpBottom);
  // At the bottom the strip ends at 199 and starts h pixels higher, which is also where the sheet
  // now ends.
  EXPECT_EQ(pages.TabRect(0).Top, 200 - h - 1);
  EXPECT_EQ(pages.TabRect(0).Bottom, 199);
  EXPECT_EQ(pages.Pages(0)->BoundsRect(), Rect(1, 1, 299, 200 - h - 1));
  pages.SetTabsVisible(false);
  EXPECT_EQ(pages.Pages(0)->BoundsRect(), Rect(1, 1, 299, 199));
}

TEST_F(XPTabsTest, EveryChangeAsksOnceAndReportsOnce) {
  struct Case {
    const char* input;
    bool refuse;
    int expectedTab;
  };
  // Every path starts on tab 0 of three. Forward moves lead to 1, and Ctrl+Shift+Tab wraps round
  // to the last, 2. A refused change leaves tab 0 in place.
  const Case cases[] = {
      {"click", false, 1},     {"click", true, 0},     {"right arrow", false, 1}, {"right arrow", true, 0},
      {"Ctrl+Tab", false, 1},  {"Ctrl+Tab", true, 0},  {"Ctrl+Shift+Tab", false, 2},
      {"accelerator", false, 1}, {"accelerator", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.input) + (c.refuse ? " refused" : ""));
    // The order matters: the veto of the previous case would refuse the return to tab 0, and that
    // return is itself a change, so the counters are cleared after it and the new veto is set
    // last.
    veto = false;
    pages.SetTabIndex(0);
    // The key cases need the focus on the page control.
    pages.SetFocus();
    asked = changed = 0;
    veto = c.refuse;
    std::string input = c.input;
    if (input == "click") {
      TPoint p = TabCentre(1);
      Click(form, p.X, p.Y);
    } else if (input == "right arrow") {
      Key(form, Qt::Key_Right);
    } else if (input == "Ctrl+Tab") {
      Key(form, Qt::Key_Tab, {}, Qt::ControlModifier);
    } else if (input == "Ctrl+Shift+Tab") {
      // Qt reports Tab with Shift held as a key of its own, Backtab.
      Key(form, Qt::Key_Backtab, {}, Qt::ControlModifier | Qt::ShiftModifier);
    } else {
      Key(form, Qt::Key_T, "t", Qt::AltModifier);
    }
    // Asked once even when refused; a refusal only suppresses the report. Tab index and page index
    // are both checked, since they must not drift apart.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(changed, c.refuse ? 0 : 1);
    EXPECT_EQ(pages.TabIndex(), c.expectedTab);
    EXPECT_EQ(pages.ActivePageIndex(), c.expectedTab);
  }
}

TEST_F(XPTabsTest, HidingEveryTabLeavesNoActivePage) {
  // The active tab is among those hidden, so the control has to move on each time until nothing is
  // left to move to. The pages still exist, but TabCount counts only the tabs that show.
  for (int i = 0; i < 3; ++i) pages.Pages(i)->SetTabVisible(false);
  EXPECT_EQ(pages.TabIndex(), -1);
  EXPECT_EQ(pages.ActivePage(), nullptr);
  EXPECT_EQ(pages.TabCount(), 0);
}

TEST_F(XPTabsTest, ScrollButtonsAppearWhenTheTabsDoNotFit) {
  EXPECT_FALSE(pages.ScrollButtons().Visible());
  // Makes eleven tabs in all, so the last index is 10.
  for (int i = 0; i < 8; ++i) AddPage("A long caption");
  EXPECT_TRUE(pages.ScrollButtons().Visible());
  const int h = pages.TabSize(0).cy;
  // Two buttons, each as wide as the strip is high, sit at the right edge of the 300 pixels.
  EXPECT_EQ(pages.ScrollButtons().BoundsRect(), Rect(300 - 2 * h, 0, 300, h));
  pages.SetTabIndex(10);
  // Selecting the last tab scrolls it fully into view, left of the buttons. The tabs scrolled off
  // at the start then have an empty rectangle.
  EXPECT_GT(pages.StartTab(), 0);
  EXPECT_LT(pages.TabRect(10).Right, pages.ScrollButtons().Left());
  EXPECT_TRUE(pages.TabRect(0).IsEmpty());
}

TEST_F(XPTabsTest, ForeignChildrenAndContainersAreRefused) {
  TXPUpDown stranger;
  try {
    stranger.SetParent(&pages);
    FAIL() << "no exception";
  } catch (const rt::Exception& e) {
    EXPECT_STREQ(e.what(), "TXPUpDown can't be inserted into TXPPageControl.");
  }
  auto& sheet = form.NewComponent<TXPTabSheet>();
  try {
    sheet.SetParent(&form);
    FAIL() << "no exception";
  } catch (const rt::Exception& e) {
    EXPECT_STREQ(e.what(), "TXPTabSheet can be inserted only in TXPCustomPageControl.");
  }
  // The refusal comes before any link is made, so the sheet is left without a parent.
  EXPECT_EQ(sheet.Parent(), nullptr);
}

TEST_F(XPTabsTest, TabsArePaintedInTheirColoursAndCustomDrawingKeepsTheCaption) {
  pages.Colors().SetActiveTabColor(clRed);
  pages.Colors().SetInactiveTabColor(clLime);
  // Keeps a hover colour from standing in for the two colours set above.
  pages.SetHotTrack(false);
  // The first and the last tab are taken because their outer corners have no neighbour overlapping
  // them.
  TRect active = pages.TabRect(0), inactive = pages.TabRect(2);
  // Near the bottom corners of the trapezoid, clear of the captions.
  EXPECT_EQ(PixelAt(active.Left + active.Height() / 2 + 1, active.Bottom - 2), clRed);
  EXPECT_EQ(PixelAt(inactive.Right - inactive.Height() / 2 - 2, inactive.Bottom - 2), clLime);
  // The active tab opens into the page: no frame line under it.
  EXPECT_EQ(PixelAt((active.Left + active.Right) / 2, active.Bottom), clRed);
  int drawn = 0;
  // Fills the whole tab with one colour, so any other colour found there afterwards was painted on
  // top of the handler's work.
  pages.OnDrawTab = [&](TObject*, TCanvas& canvas, bool, bool, const TRect& r) {
    ++drawn;
    canvas.Brush().SetColor(clYellow);
    canvas.FillRect(r);
  };
  TBitmap bitmap;
  PaintControlToBitmap(pages, bitmap);
  // One paint calls the handler once for each of the three tabs.
  EXPECT_EQ(drawn, 3);
  bool captionInk = false;
  for (int x = active.Left; x < active.Right; ++x)
    for (int y = active.Top; y < active.Bottom; ++y)
      if (bitmap.Canvas().Pixel(x, y) != clYellow) captionInk = true;
  EXPECT_TRUE(captionInk);
}

}  // namespace
}  // namespace xp
