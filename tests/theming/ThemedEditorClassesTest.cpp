// The editor's gutter and popup in the theme: bookmark images from the theme's strip, and hit testing
// over the painted frame band.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/files/WinPath.h"
#include "controls/basic/drawing/CaptionDrawing.h"
#include "platform/vcl/forms/GuiApplication.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCustomImageList.h"
#include "tests/theming/CompanionTestSupport.h"
#include "tests/theming/ThemingTest.h"
#include "theming/companions/ThemedEditorClasses.h"
#include "theming/parts/UIElementParts.h"
#include "theming/resources/UIElementResources.h"

namespace theming::test {
namespace {

using namespace vcl;
using R = TUIElementResources;

// Checks the editor's gutter, popup window and hints, the first two with and without a host theme.
// With one, the gutter cuts its images from a strip that has to be in the themes folder before
// loading, and the popup answers hit tests from its frame band; without one, the gutter loads
// nothing and the popup has no border. The hint tests bind no host: their margins follow the
// screen's density, and their colours are compared as painted pixels.
class ThemedEditorClassesTest : public CompanionTest {
 protected:
  // An 80 x 16 bookmark strip of five coloured parts in the themes folder.
  void WriteBookmarks() {
    auto strip = NewSkinBitmap(80, 16);
    for (int i = 0; i < 5; ++i) {
      // Gives the parts five different greys, from 0x101010 to 0x505050.
      strip->Canvas().Brush().SetColor(static_cast<TColor>(0x101010 * (i + 1)));
      strip->Canvas().FillRect(TRect{i * 16, 0, i * 16 + 16, 16});
    }
    // Set before saving, so the strip counts as opaque whatever the fills left in the alpha
    // channel.
    strip->SetAlphaFormat(afIgnored);
    // The folder has to exist before SaveToFile; the Windows path is turned into a host path for
    // the file system call.
    std::filesystem::create_directories(win::ToHostPath(kThemes));
    strip->SaveToFile(std::string(kThemes) + "\\Bookmarks.bmp");
  }
};

TEST_F(ThemedEditorClassesTest, FiveBookmarkImagesFromAnEightyPixelStrip) {
  WriteBookmarks();
  auto& theme = BindHost();
  theme.AddLine("attr Memo.Bookmarks - image = Bookmarks.bmp");
  // With parts 16 wide, the 80 pixel strip gives 80 / 16 = 5 images.
  theme.AddLine("int Memo.Bookmarks - = 16");
  TCustomImageList list;
  list.SetSize(16, 16);
  TQuenorEditorGutter gutter;
  gutter.LoadBookmarkImages(list);
  ASSERT_EQ(list.Count(), 5);
}

TEST_F(ThemedEditorClassesTest, WithoutAThemeTheGutterLoadsNoBookmarks) {
  TCustomImageList list;
  list.SetSize(16, 16);
  TQuenorEditorGutter gutter;
  gutter.LoadBookmarkImages(list);
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(ThemedEditorClassesTest, ThePopupsFrameBandAnswersAsEdgesAndCorners) {
  BindHost();
  TQuenorEasyPopupWindow popup;
  popup.SetBounds(100, 200, 120, 80);
  // Asserted first because the points below are chosen for a border of this size.
  ASSERT_EQ(popup.Border(), (TSize{4, 4}));
  EXPECT_EQ(popup.Padding().Left(), 4);
  EXPECT_TRUE(popup.AllClientArea());
  // Points are relative to the popup's corner. The band that answers as an edge reaches further in
  // than the 4 pixel border: on the left x = 7 is still the edge and 8 is client, on the right 112
  // = 120 - 8 is client and 113 the edge. Where two bands meet, the corner wins.
  struct Case {
    int x, y;
    LRESULT expected;
  } cases[] = {
      {1, 1, HTTOPLEFT},    {1, 79, HTBOTTOMLEFT},  {1, 40, HTLEFT},   {119, 1, HTTOPRIGHT},
      {119, 79, HTBOTTOMRIGHT}, {119, 40, HTRIGHT}, {60, 1, HTTOP},    {60, 79, HTBOTTOM},
      {60, 40, HTCLIENT},   {8, 8, HTCLIENT},       {7, 40, HTLEFT},   {113, 40, HTRIGHT},  {112, 40, HTCLIENT},
  };
  for (const auto& c : cases)
    EXPECT_EQ(popup.NCHitTest(TPoint{100 + c.x, 200 + c.y}), c.expected) << c.x << "," << c.y;
  // Outside the popup's bounds, which start at (100, 200).
  EXPECT_EQ(popup.NCHitTest(TPoint{50, 50}), HTNOWHERE);
}

TEST_F(ThemedEditorClassesTest, WithoutAThemeThePopupKeepsThePlatformsBehaviour) {
  TQuenorEasyPopupWindow popup;
  popup.SetBounds(100, 200, 120, 80);
  EXPECT_EQ(popup.Border(), (TSize{0, 0}));
  EXPECT_FALSE(popup.AllClientArea());
  // One pixel inside the corner, where the themed popup answers HTTOPLEFT.
  EXPECT_EQ(popup.NCHitTest(TPoint{101, 201}), HTCLIENT);
}

TEST_F(ThemedEditorClassesTest, TheEditorsHintWindowIsThemedWithoutBorderAndSizedWithScaledMargins) {
  TQuenorEasyHint hint;
  struct Case {
    int ppi, extraWidth, extraHeight;
  };
  // Twice the density doubles both margins: 6 and 2 become 12 and 4.
  for (Case c : {Case{96, 6, 2}, Case{192, 12, 4}}) {
    SCOPED_TRACE(c.ppi);
    SetScreenPpi(c.ppi);
    auto window = hint.CreateHintWindow();
    auto* themed = dynamic_cast<TQuenorEasyHintWindow*>(window.get());
    ASSERT_NE(themed, nullptr);
    EXPECT_EQ(themed->ExtraWidth(), c.extraWidth);
    EXPECT_EQ(themed->ExtraHeight(), c.extraHeight);
    TCreateParams params;
    themed->CreateParams(params);
    EXPECT_EQ(params.Style & WS_BORDER, 0u);
    themed->SetBounds(0, 0, 200, 40);
    // Measured with the window's own canvas and font, so the expected sizes hold whichever font is
    // installed.
    TSize line = xp::CalcControlTextSize(themed->Canvas(), TRect{0, 0, 200, 40}, "Completion", 100, epNone, {},
                                         themed->Font());
    // At 96 ppi the hint is the text plus 6 + 2 = 8 across and 2 * 2 = 4 down; at 192 it is 16 and
    // 8.
    TRect rect = themed->CalcHintRect(300, "Completion", nullptr);
    // The text's room is what Paint leaves inside: the extra width at the left, the smaller margin (the
    // extra height) on the other three sides.
    EXPECT_EQ(rect, (TRect{0, 0, line.cx + c.extraWidth + c.extraHeight, line.cy + 2 * c.extraHeight}));
    // A hint of two lines is measured as it is drawn, two lines high.
    TRect twoLines = themed->CalcHintRect(300, "Completion\nCompletion", nullptr);
    EXPECT_EQ(twoLines.Height(), 2 * line.cy + 2 * c.extraHeight);
  }
  // The plain window keeps its border.
  TEasyHintWindow plain;
  // Shows that the border is taken away by the themed class and is not simply missing from its
  // base.
  TCreateParams params;
  plain.CreateParams(params);
  EXPECT_NE(params.Style & WS_BORDER, 0u);
}

TEST_F(ThemedEditorClassesTest, TheEditorsHintPaintsTheTooltipColoursAndInsetsTheTextByTheExtraWidth) {
  TQuenorEasyHintWindow window;
  window.SetBounds(0, 0, 90, 20);
  window.SetCaption("Completion");
  auto surface = Surface(90, 20);
  window.PaintTo(surface->Canvas(), 0, 0);
  // The system colour is resolved to its RGB value first, because the pixels read back are plain
  // colours.
  const TColor fill = 0x80FFFF, frame = ColorToRGB(clWindowFrame);
  EXPECT_EQ(surface->Canvas().Pixel(0, 0), frame);
  EXPECT_EQ(surface->Canvas().Pixel(89, 19), frame);
  // Columns 1 to 5 lie between the frame and the text, which starts at the extra width of 6, so
  // they must be pure fill.
  for (int y = 1; y < 19; ++y)
    for (int x = 1; x < 6; ++x) ASSERT_EQ(surface->Canvas().Pixel(x, y), fill) << x << "," << y;
  bool text = false;
  // Any pixel that differs from the fill counts as text, since the exact glyphs depend on the
  // font. The search stays inside the frame, which would differ too.
  for (int y = 2; y < 18 && !text; ++y)
    for (int x = 6; x < 88 && !text; ++x) text = surface->Canvas().Pixel(x, y) != fill;
  EXPECT_TRUE(text);
}

}  // namespace
}  // namespace theming::test
