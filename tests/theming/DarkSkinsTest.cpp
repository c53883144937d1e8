// The Dark generator's skins: their sizes at scale 1 and 2, the order of their parts, and what a theme
// without a value gives.
#include <gtest/gtest.h>

#include <functional>

#include "platform/vcl/graphics/TBitmap.h"
#include "tests/theming/ThemingTest.h"
#include "theming/generators/DarkLayoutGenerator.h"

namespace theming::test {
namespace {

// The skins are asked of the generator directly, with a theme object passed in, so no host is
// bound here. Both are made anew for each test, and a line that a test adds to its theme can't
// reach the next one.
class DarkSkinsTest : public ThemingTest {
 protected:
  void SetUp() override {
    ThemingTest::SetUp();
    theme_ = quenor::test::FakeUITheme::Load("dark.theme");
  }
  rt::ComPtr<quenor::test::FakeUITheme> theme_;
  TDarkUIThemeLayoutGenerator dark_;
};

// One row of the size table. The first pair of sizes is expected at scale 1 and the second at
// scale 2, both for the whole strip and not for one part.
struct SizeCase {
  const char* name;
  // The skin methods take different arguments, so each row wraps its call in a lambda that fixes
  // them and leaves just the generator and the theme open. The skin is also made when the row is
  // run, after the scale has been set, and not when the table is built.
  std::function<TSkin(TDarkUIThemeLayoutGenerator&, IUITheme&)> make;
  int width1, height1, width2, height2;
};

// A strip's size is its part size times its number of parts. The check box strip is 14 wide and
// 252 high, which is 18 parts of 14, and the grid checks with false are 84 wide, which is 6 parts.
// The last row stays 32 by 8 at both scales, because its arrow size of 8 is given by the caller
// and isn't scaled.
TEST_F(DarkSkinsTest, EverySkinHasItsSizeAtScaleOneAndTwo) {
  // Sizes follow dark.theme: check boxes 14, radio 14, scroll bar 14 (in control 10), arrows 8 and 6.
  const SizeCase cases[] = {
      {"ButtonTab", [](auto& g, auto& t) { return g.GetSkin_ButtonTab(t, true); }, 54, 18, 108, 36},
      {"CheckBox", [](auto& g, auto& t) { return g.GetSkin_CheckBox(t, true); }, 14, 252, 28, 504},
      {"GridChecksFalse", [](auto& g, auto& t) { return g.GetSkin_GridChecks(t, false, true); }, 84, 14, 168, 28},
      {"GridChecksTrue", [](auto& g, auto& t) { return g.GetSkin_GridChecks(t, true, true); }, 252, 14, 504, 28},
      {"CollapseBottomTop", [](auto& g, auto& t) { return g.GetSkin_CollapseGlyph(t, {sideBottom, sideTop}, true); }, 40, 10, 80, 20},
      {"Dropdown", [](auto& g, auto& t) { return g.GetSkin_Dropdown(t, true, true); }, 18, 72, 36, 144},
      {"DropdownButton", [](auto& g, auto& t) { return g.GetSkin_DropdownButton(t, true); }, 8, 32, 16, 64},
      {"DropdownGlyphTrue1", [](auto& g, auto& t) { return g.GetSkin_DropdownGlyph(t, true, 1, true); }, 8, 8, 16, 16},
      {"EditorQuickButton", [](auto& g, auto& t) { return g.GetSkin_EditorQuickButton(t, true); }, 54, 18, 108, 36},
      {"EllipsisGlyph", [](auto& g, auto& t) { return g.GetSkin_EllipsisGlyph(t, true); }, 12, 48, 24, 96},
      {"GridDragging", [](auto& g, auto& t) { return g.GetSkin_GridDragging(t, true); }, 22, 11, 44, 22},
      {"GridEditorGlyphs", [](auto& g, auto& t) { return g.GetSkin_GridEditorGlyphs(t, true); }, 64, 64, 128, 128},
      {"GridFilterGlyph", [](auto& g, auto& t) { return g.GetSkin_GridFilterGlyph(t, true); }, 24, 12, 48, 24},
      {"GridIndicators", [](auto& g, auto& t) { return g.GetSkin_GridIndicators(t, true); }, 120, 24, 240, 48},
      {"GridSizeGrip", [](auto& g, auto& t) { return g.GetSkin_GridSizeGrip(t, true); }, 12, 12, 24, 24},
      {"GridSortGlyph", [](auto& g, auto& t) { return g.GetSkin_GridSortGlyph(t, true); }, 16, 8, 32, 16},
      {"HierarchyFalse0", [](auto& g, auto& t) { return g.GetSkin_HierarchyGlyphs(t, false, 0, true); }, 10, 10, 20, 20},
      {"HierarchyTrue", [](auto& g, auto& t) { return g.GetSkin_HierarchyGlyphs(t, true, -1, true); }, 40, 10, 80, 20},
      {"HierarchyFalse3", [](auto& g, auto& t) { return g.GetSkin_HierarchyGlyphs(t, false, 3, true); }, 10, 10, 20, 20},
      {"InplaceEdit", [](auto& g, auto& t) { return g.GetSkin_InplaceEdit(t, true); }, 18, 18, 36, 36},
      {"PanelCaptionGlyphs", [](auto& g, auto& t) { return g.GetSkin_PanelCaptionGlyphs(t, true); }, 120, 12, 240, 24},
      {"ProgressBar", [](auto& g, auto& t) { return g.GetSkin_ProgressBar(t, true); }, 6, 6, 12, 12},
      {"ProgressBody", [](auto& g, auto& t) { return g.GetSkin_ProgressBody(t, true); }, 10, 10, 20, 20},
      {"PushButtonNormal", [](auto& g, auto& t) { return g.GetSkin_PushButton(t, pbkNormal, true); }, 108, 18, 216, 36},
      {"PushButtonSelect", [](auto& g, auto& t) { return g.GetSkin_PushButton(t, pbkSelect, true); }, 108, 18, 216, 36},
      {"PushButtonSeparatorTrue", [](auto& g, auto& t) { return g.GetSkin_PushButtonSeparator(t, true, true); }, 2, 25, 4, 50},
      {"PushButtonSeparatorFalse", [](auto& g, auto& t) { return g.GetSkin_PushButtonSeparator(t, false, true); }, 1, 25, 2, 50},
      {"Radio", [](auto& g, auto& t) { return g.GetSkin_Radio(t, true); }, 14, 168, 28, 336},
      {"ScrollArrowsFalse", [](auto& g, auto& t) { return g.GetSkin_ScrollArrows(t, false, true); }, 8, 128, 16, 256},
      {"ScrollArrowsTrue", [](auto& g, auto& t) { return g.GetSkin_ScrollArrows(t, true, true); }, 6, 96, 12, 192},
      {"ScrollThumbFalse", [](auto& g, auto& t) { return g.GetSkin_ScrollThumb(t, false, true); }, 112, 14, 224, 28},
      {"ScrollThumbTrue", [](auto& g, auto& t) { return g.GetSkin_ScrollThumb(t, true, true); }, 80, 10, 160, 20},
      {"SearchCancel", [](auto& g, auto& t) { return g.GetSkin_SearchCancelGlyph(t, true); }, 20, 10, 40, 20},
      {"SideBarArrow", [](auto& g, auto& t) { return g.GetSkin_SideBarArrow(t, true); }, 20, 10, 40, 20},
      {"SpinArrows", [](auto& g, auto& t) { return g.GetSkin_SpinArrows(t, true); }, 8, 16, 16, 32},
      {"TabTrue", [](auto& g, auto& t) { return g.GetSkin_Tab(t, "Tab", true, true); }, 54, 18, 108, 36},
      {"PanelTabFalse", [](auto& g, auto& t) { return g.GetSkin_Tab(t, "PanelTab", false, true); }, 54, 18, 108, 36},
      {"TextBox", [](auto& g, auto& t) { return g.GetSkin_TextBox(t, true, true); }, 18, 72, 36, 144},
      {"TrackBar", [](auto& g, auto& t) { return g.GetSkin_TrackBar(t, true); }, 6, 6, 12, 12},
      {"TrackThumbTrue", [](auto& g, auto& t) { return g.GetSkin_TrackThumb(t, true, true); }, 36, 18, 72, 36},
      {"TriangleArrow8Right", [](auto& g, auto& t) { return g.GetSkin_TriangleArrows(t, 8, sideRight, true); }, 32, 8, 32, 8},
  };
  for (int scale : {1, 2}) {
    // Scale 2 is reached at 144 pixels per inch already, and the skins then double instead of
    // growing by half: a check box part of 14 becomes 28, not 21. Expected sizes for a new row
    // must follow that.
    SetScreenPpi(scale == 1 ? 96 : 144);
    for (const auto& c : cases) {
      auto skin = c.make(dark_, *theme_);
      EXPECT_EQ(skin->Width(), scale == 1 ? c.width1 : c.width2) << c.name << " at scale " << scale;
      EXPECT_EQ(skin->Height(), scale == 1 ? c.height1 : c.height2) << c.name << " at scale " << scale;
      // The format must carry an alpha channel, since rounded corners and empty glyph cells are
      // told from the rest by their alpha alone.
      EXPECT_EQ(skin->PixelFormat(), vcl::pf32bit) << c.name;
    }
  }
}

// The order matters because a part is found by its number: check state times 6 plus visual state.
// Hover of a checked box is 1 * 6 + 1 = 7. A generator that changed the order would still pass the
// size test and fail here.
TEST_F(DarkSkinsTest, CheckStripsFollowTheTriStateOrder) {
  // Vertical, check-state major: unchecked 0..5, checked 6..11, undefined 12..17. The mark of a checked
  // part is light on the dark body; an unchecked part has none.
  auto strip = dark_.GetSkin_CheckBox(*theme_, true);
  // Gives the lightest value in the inner 8 by 8 pixels of a part, read from the lowest colour
  // byte. The outer 3 pixels are skipped so that a light border doesn't count as a mark. For part
  // 6 the rows are 87 to 94.
  auto markAt = [&](int part) {
    int lightest = 0;
    for (int y = part * 14 + 3; y < part * 14 + 11; ++y)
      for (int x = 3; x < 11; ++x) lightest = std::max<int>(lightest, PixelArgb(*strip, x, y) & 0xFF);
    return lightest;
  };
  // The two limits, 0x60 and 0xA0, lie well apart, so smoothed edges or a small change of a theme
  // colour don't turn a part without a mark into one with a mark.
  for (int part : {0, 1, 2, 4, 5}) EXPECT_LT(markAt(part), 0x60) << part;
  for (int part : {6, 7, 12, 13}) EXPECT_GT(markAt(part), 0xA0) << part;

  // Horizontal, visual-state major: normal (unchecked, checked, undefined), then hover.
  auto grid = dark_.GetSkin_GridChecks(*theme_, false, true);
  // The same measure with the parts side by side: part 3 covers the columns 45 to 52, and the rows
  // are 3 to 10 for each part.
  auto gridMark = [&](int part) {
    int lightest = 0;
    for (int y = 3; y < 11; ++y)
      for (int x = part * 14 + 3; x < part * 14 + 11; ++x) lightest = std::max<int>(lightest, PixelArgb(*grid, x, y) & 0xFF);
    return lightest;
  };
  // Here a part's number is visual state times 3 plus check state. Part 1 is normal and checked,
  // so it has a mark; in the order of the vertical strip it would be an unchecked hover part
  // without one. Part 3 starts the hover group and is unchecked again.
  EXPECT_LT(gridMark(0), 0x60);
  EXPECT_GT(gridMark(1), 0xA0);
  EXPECT_GT(gridMark(2), 0xA0);
  EXPECT_LT(gridMark(3), 0x60);
}

TEST_F(DarkSkinsTest, PushButtonPartsTakeTheirStateColours) {
  auto strip = dark_.GetSkin_PushButton(*theme_, pbkNormal, true);
  // Body centres: normal 3C, hover 47, pressed 2C, disabled 33, active 40, active-hover 47.
  const std::uint32_t bodies[] = {0x3C, 0x47, 0x2C, 0x33, 0x40, 0x47};
  // Each part is 18 wide, so part 2 is read at column 45. Multiplying by 0x010101 repeats the grey
  // in all three colour bytes, 0x3C becoming 0x3C3C3C, and the 0xFF on top demands a fully opaque
  // body.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(PixelArgb(*strip, i * 18 + 9, 12), 0xFF000000u | bodies[i] * 0x010101u) << i;
  // Corners stay (partly) transparent.
  EXPECT_LT(Alpha(*strip, 0, 0), 255);
  // A simple button's pressed part has the hover border; a normal one's the pressed (blue) border.
  auto simple = dark_.GetSkin_PushButton(*theme_, pbkSimple, true);
  // Row 17 is the last row of the 18 pixel high part, so this reads the bottom border in the
  // middle of the pressed part, where the rounding of the corners doesn't reach.
  EXPECT_EQ(PixelArgb(*simple, 2 * 18 + 9, 17), 0xFF6E6E6Eu);
  EXPECT_EQ(PixelArgb(*strip, 2 * 18 + 9, 17), 0xFFDC8C3Cu);
}

TEST_F(DarkSkinsTest, TabsWithEqualBodyAndBorderAreFlatSquares) {
  auto strip = dark_.GetSkin_Tab(*theme_, "PanelTab", false, true);
  // PanelTab normal: body and border equal, so the whole cell is the body, corners included.
  EXPECT_EQ(PixelArgb(*strip, 0, 0), 0xFF2E2E2Eu);
  // The opposite corner of the first cell. Both corners must be opaque, because a tab drawn with
  // rounding at either end would leave one of them partly transparent.
  EXPECT_EQ(PixelArgb(*strip, 17, 17), 0xFF2E2E2Eu);
  // Its active part is a real tab: rounded bottom corners leave the corner pixel see-through.
  EXPECT_LT(Alpha(*strip, 2 * 18 + 17, 17), 255);
}

TEST_F(DarkSkinsTest, ButtonTabsWithoutGlareHaveNoGlareLine) {
  auto withGlare = dark_.GetSkin_ButtonTab(*theme_, true);
  // Row 1 lies just below the top edge, and column 9 is the middle of the first part. The glare
  // line shows there in its own colour, while a tab without one shows the body colour.
  EXPECT_EQ(PixelArgb(*withGlare, 9, 1), 0xFF383838u);
  // A theme of its own, because the added line changes the theme object for each later read.
  auto bare = quenor::test::FakeUITheme::Load("dark.theme");
  bare->AddLine("fail color Tab.ButtonGlare normal");
  // A read that fails isn't the same as a value the theme lacks. The failure reaches the caller as
  // an exception, whereas the missing glare below merely leaves the line out. Code that catches
  // errors around the glare must keep the two apart.
  EXPECT_THROW(dark_.GetSkin_ButtonTab(*bare, true), rt::EOleSysError);
  auto noGlare = quenor::test::FakeUITheme::Load("noglare.theme");
  auto flat = dark_.GetSkin_ButtonTab(*noGlare, true);
  EXPECT_EQ(PixelArgb(*flat, 9, 1), 0xFF2E2E2Eu);
}

TEST_F(DarkSkinsTest, TheCheckMarkInTheEmptyStateIsEnoughButTheUndefinedMarkIsRequired) {
  auto theme = quenor::test::FakeUITheme::Load("noglare.theme");
  EXPECT_FALSE(dark_.GetSkin_CheckBox(*theme, true)->Empty());
  // The skin made just before from this same theme was not empty, so the exception below comes
  // from the added line alone.
  theme->AddLine("fail color CheckBox.Undefined -");
  EXPECT_THROW(dark_.GetSkin_CheckBox(*theme, true), rt::EOleSysError);
  auto noUndefined = quenor::test::FakeUITheme::Load("nocheckundefined.theme");
  // Without the undefined colour the whole check box skin is given up, not just its six undefined
  // parts. The caller gets an empty bitmap rather than a null or an exception, and so has to ask
  // for Empty().
  EXPECT_TRUE(dark_.GetSkin_CheckBox(*noUndefined, true)->Empty());
}

TEST_F(DarkSkinsTest, GlyphStripsLeaveTheirEmptyCellsTransparent) {
  auto indicators = dark_.GetSkin_GridIndicators(*theme_, true);
  // The strip is 120 by 24, ten cells of 12 in two rows. Kind 2 covers the columns 24 to 35, and
  // both rows are looked at. ASSERT stops at the first wrong pixel, which keeps a broken strip
  // from reporting hundreds of failures.
  for (int kind : {0, 2, 4})
    for (int y = 0; y < 24; ++y)
      for (int x = kind * 12; x < kind * 12 + 12; ++x) ASSERT_EQ(Alpha(*indicators, x, y), 0) << kind;
  // Kind 1, read at column 18, does have a glyph. Without this line a strip that was transparent
  // throughout would pass.
  EXPECT_GT(Alpha(*indicators, 12 + 6, 6), 0);
  // This strip has two cells of 10, and the glyph is in the first one.
  auto cancel = dark_.GetSkin_SearchCancelGlyph(*theme_, true);
  for (int y = 0; y < 10; ++y)
    for (int x = 10; x < 20; ++x) ASSERT_EQ(Alpha(*cancel, x, y), 0);
  EXPECT_GT(Alpha(*cancel, 5, 5), 0);
  // The drop-down button is the downward glyph strip with four states.
  auto button = dark_.GetSkin_DropdownButton(*theme_, true);
  // A state of -1 asks for the strip of all states, 8 by 32, where a state such as 1 gives a
  // single 8 by 8 cell.
  auto glyph = dark_.GetSkin_DropdownGlyph(*theme_, false, -1, true);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(PixelArgb(*button, x, y), PixelArgb(*glyph, x, y));
}

}  // namespace
}  // namespace theming::test
