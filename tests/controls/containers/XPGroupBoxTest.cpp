// The group box: its five looks probed by pixels (frame edges, the gap kept for the caption, the header
// strip), where children start, a disabled header caption and the caption's accelerator.
#include "controls/containers/panels/XPGroups.h"
#include "controls/basic/core/XPLook.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "platform/vcl/controls/ThemeServices.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "tests/controls/basic/OffscreenFormTest.h"

namespace xp {
namespace {

using namespace vcl;

// Paints a group box into a bitmap and probes single pixels to tell its looks apart, then checks
// where an aligned child is placed and where the accelerator sends the focus. The box is 200 by
// 120, so its outermost pixels are 199 across and 119 down. The theme switch and UseXPLook are
// global and are set back after every test.
class XPGroupBoxTest : public test::OffscreenFormTest {
 protected:
  void SetUp() override {
    OffscreenFormTest::SetUp();
    form.SetBounds(0, 0, 300, 200);
    box.SetParent(&form);
    // The box must not follow the form's font: the frame's height is tied to the text height,
    // which the probes work out from this font.
    box.SetParentFont(false);
    box.Font().SetName("DejaVu Sans");
    box.Font().SetHeight(-12);
    box.SetBounds(10, 10, 200, 120);
    box.SetCaption("&Group");
    form.Show();
  }
  void TearDown() override {
    UseXPLook = true;
    SetThemeActive(true);
    OffscreenFormTest::TearDown();
  }
  // Paints afresh on every call, so a probe sees the state the box has at that moment.
  TColor Pixel(int x, int y) {
    TBitmap bitmap;
    PaintControlToBitmap(box, bitmap);
    return bitmap.Canvas().Pixel(x, y);
  }
  int TextHeight() {
    TBitmap bitmap;
    bitmap.Canvas().Font().Assign(box.Font());
    return bitmap.Canvas().TextHeight("0");
  }

  TXPGroupBox box;
};

TEST_F(XPGroupBoxTest, EachLookDrawsItsFrameAroundTheCaption) {
  const TColor back = ColorToRGB(clBtnFace);
  // The top edge of the frame runs through the middle of the caption's line, or one pixel higher
  // in some looks, hence half and half - 1 in the probes.
  const int half = TextHeight() / 2;
  const int inGap = GroupCaptionIndent() - 2;  // on the frame's top row, in the gap left of the caption
  struct Probe {
    int x, y;
    TColor expected;
  };
  struct Case {
    const char* look;
    std::function<void()> pose;
    std::vector<Probe> probes;
  };
  const std::vector<Case> cases = {
      {"classic",
       [] { SetThemeActive(false); },
       {{0, half + 10, ColorToRGB(clBtnShadow)}, {1, half + 10, ColorToRGB(clBtnHighlight)},
        {30, 60, back}, {inGap, half, back}, {199, half + 10, ColorToRGB(clBtnHighlight)}}},
      {"own XP look",
       [] {
         test::PoseAsWindows("5.0");
         SetThemeActive(true);
         UseXPLook = true;
       },
       {{0, half - 1 + 10, ColorToRGB(XPShadowColor)}, {0, half - 1, back}, {2, half - 1, ColorToRGB(XPShadowColor)},
        {inGap, half - 1, back}}},
      {"style services", [] { test::PoseAsWindows("10.0"); }, {{0, half + 10, RGB(0xDC, 0xDC, 0xDC)}, {inGap, half, back}, {30, 60, back}}},
      {"flat frame",
       [this] { box.SetLookAndFeel(xlfCustom); },
       {{0, half - 1 + 10, ColorToRGB(clBtnShadow)}, {199, half + 10, ColorToRGB(clBtnShadow)},
        {inGap, half - 1, back}}},
      {"header",
       [this] {
         // The header strip fills rows 0 to 21, with a different colour on its last row; row 22 is
         // already the background.
         box.SetLookAndFeel(xlfCustom);
         box.SetOptions({xgbHeaderCaption});
       },
       {{2, 5, 0xF5F2F0}, {150, 10, 0xF5F2F0}, {150, 21, 0xE7E4E2}, {150, 22, back}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.look);
    // Only the look and the options are reset between cases. The theme state carries over, so the
    // order of the table matters: the style services case relies on the theme switched on by the
    // case before it.
    box.SetLookAndFeel(xlfNative);
    box.SetOptions({});
    c.pose();
    for (const Probe& p : c.probes) EXPECT_EQ(Pixel(p.x, p.y), p.expected) << p.x << "," << p.y;
  }
}

TEST_F(XPGroupBoxTest, WithoutCaptionTheClassicFrameStartsAtTheTop) {
  SetThemeActive(false);
  box.SetCaption("");
  // Without a caption the edge moves from half the text height up to row 0.
  EXPECT_EQ(Pixel(30, 0), ColorToRGB(clBtnShadow));
}

TEST_F(XPGroupBoxTest, ChildrenStartBelowTheCaptionOrTheHeader) {
  TXPBitBtn child;
  child.SetParent(&box);
  child.SetAlign(alClient);
  EXPECT_EQ(child.BoundsRect(), Rect(2, TextHeight(), 198, 118));
  // Setting the option must lay out the children again, as the child itself is not touched before
  // its top is read.
  box.SetOptions({xgbHeaderCaption});
  EXPECT_EQ(child.Top(), 22);
  // The box belongs to the fixture and outlives this local child, so the child is detached first.
  child.SetParent(nullptr);
}

TEST_F(XPGroupBoxTest, ADisabledHeaderCaptionTurnsToTheShadowColour) {
  box.SetLookAndFeel(xlfCustom);
  box.SetOptions({xgbHeaderCaption});
  box.Font().SetHeight(-16);
  auto count = [this](TColor colour) {
    TBitmap bitmap;
    PaintControlToBitmap(box, bitmap);
    int n = 0;
    // Counts exact matches over the left 100 pixels of the 22-row strip, where the caption is.
    for (int x = 0; x < 100; ++x)
      for (int y = 0; y < 22; ++y) n += bitmap.Canvas().Pixel(x, y) == colour;
    return n;
  };
  EXPECT_GT(count(0x404040), 0);
  box.SetEnabled(false);
  EXPECT_EQ(count(0x404040), 0);
  EXPECT_GT(count(ColorToRGB(XPShadowColor)), 0);
}

TEST_F(XPGroupBoxTest, TheAcceleratorFocusesTheFirstChild) {
  TXPBitBtn first, second;
  first.SetParent(&box);
  second.SetParent(&box);
  first.SetBounds(10, 30, 75, 25);
  second.SetBounds(100, 30, 75, 25);
  // The focus starts on the other child, so finding it on the first proves that Alt+G, from the
  // "&G" in the caption, moved it.
  second.SetFocus();
  Key(form, Qt::Key_G, "g", Qt::AltModifier);
  EXPECT_TRUE(first.Focused());
  first.SetParent(nullptr);
  second.SetParent(nullptr);
}

}  // namespace
}  // namespace xp
