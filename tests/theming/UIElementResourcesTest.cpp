// The theme element resources: defaults without a host, the full load from a test theme, its fallbacks
// and scaling, and a load that fails half-way.
#include <gtest/gtest.h>

#include "controls/basic/core/XPControlManager.h"
#include "platform/core/files/WinPath.h"
#include "platform/vcl/desktop/SystemMetrics.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TFont.h"
#include "platform/vcl/graphics/TPicture.h"
#include "platform/vcl/packs/FilterControlColors.h"
#include "runtime/diagnostics/Exception.h"
#include "tests/theming/ThemingTest.h"
#include "theming/parts/UIElementParts.h"
#include "theming/resources/UIElementResources.h"

namespace theming::test {
namespace {

using R = TUIElementResources;
using namespace vcl;

// The resources are static and would carry one test's theme into the next, so they are cleared on
// both sides. No host is bound here: each test chooses its theme, and must do so before its first
// getter, which starts the load.
class UIElementResourcesTest : public ThemingTest {
 protected:
  void SetUp() override {
    ThemingTest::SetUp();
    R::ResetForTesting();
  }
  void TearDown() override {
    R::ResetForTesting();
    ThemingTest::TearDown();
  }
};

// With no host the load finds nothing, and each getter must still give a usable value. System
// colours come back as their symbolic constants and not as resolved RGB values, so they can still
// follow the user's settings when they are painted.
TEST_F(UIElementResourcesTest, WithoutAHostEveryItemHasItsDefault) {
  // Plain function pointers keep the table short. NCBackColors takes an argument, so its two rows
  // wrap the call in a lambda.
  struct ColorCase {
    const char* name;
    TColor (*get)();
    TColor expected;
  };
  const ColorCase colors[] = {
      {"GridColor", R::GridColor, clWindow},
      {"ScrollBarColor", R::ScrollBarColor, clDefault},
      {"ScrollBarInControlColor", R::ScrollBarInControlColor, clDefault},
      {"ScrollBarHotColor", R::ScrollBarHotColor, clDefault},
      {"ScrollBarBorderColor", R::ScrollBarBorderColor, clDefault},
      {"GridOddRowColor", R::GridOddRowColor, 0xFAFAFA},
      {"GridLineColor", R::GridLineColor, clNone},
      {"GridTextColor", R::GridTextColor, clWindowText},
      {"GridGroupColor", R::GridGroupColor, clBtnFace},
      {"GridHeaderColor", R::GridHeaderColor, clBtnFace},
      {"GridHeaderTextColor", R::GridHeaderTextColor, clBtnText},
      {"GridHeaderHighlightColor", R::GridHeaderHighlightColor, clBtnHighlight},
      {"GridHeaderShadowColor", R::GridHeaderShadowColor, clBtnShadow},
      {"GridHeaderSeparatorColor", R::GridHeaderSeparatorColor, clBtnShadow},
      {"GridGroupByBoxFrameColor", R::GridGroupByBoxFrameColor, clBtnShadow},
      {"GridFilterBoxColor", R::GridFilterBoxColor, clBtnFace},
      {"GridFilterBoxTextColor", R::GridFilterBoxTextColor, clBtnText},
      {"InplaceEditColor", R::InplaceEditColor, clWindow},
      {"ButtonDisabledTextColor", R::ButtonDisabledTextColor, clGrayText},
      {"ButtonTextColor", R::ButtonTextColor, clDefault},
      {"EditColor", R::EditColor, clBtnFace},
      {"EditSelectionColor", R::EditSelectionColor, clHighlight},
      {"EditDisabledColor", R::EditDisabledColor, xp::XPGrayTextColor},
      {"EditFrameColor", R::EditFrameColor, clWindowFrame},
      {"EditTextColor", R::EditTextColor, clWindowText},
      {"EditSelectionTextColor", R::EditSelectionTextColor, clHighlightText},
      {"SearchEmptyTextColor", R::SearchEmptyTextColor, clGrayText},
      {"EditEmptyTextColor", R::EditEmptyTextColor, clGrayText},
      {"PageColor", R::PageColor, clWindow},
      {"PageBorderColor", R::PageBorderColor, clBtnShadow},
      {"PageTextColor", R::PageTextColor, clWindowText},
      {"PageActiveTextColor", R::PageActiveTextColor, clWindowText},
      {"DisabledTextColor", R::DisabledTextColor, clGrayText},
      {"GroupBoxBorderColor", R::GroupBoxBorderColor, clBtnShadow},
      {"TabColor", R::TabColor, clBtnFace},
      {"TabFrameColor", R::TabFrameColor, clWindowFrame},
      {"TabTextColor", R::TabTextColor, clWindowText},
      {"TabActiveTextColor", R::TabActiveTextColor, clBtnText},
      {"TabDisabledTextColor", R::TabDisabledTextColor, clGrayText},
      {"TabInactiveColor", R::TabInactiveColor, clBtnFace},
      {"TabActiveColor", R::TabActiveColor, clWindow},
      {"SelectionColor", R::SelectionColor, clHighlight},
      {"SelectionTextColor", R::SelectionTextColor, clHighlightText},
      {"SelectionInactiveColor", R::SelectionInactiveColor, clBtnFace},
      {"SelectionInactiveTextColor", R::SelectionInactiveTextColor, clBtnText},
      {"SelectionSecondaryColor", R::SelectionSecondaryColor, clHighlight},
      {"SelectionSecondaryTextColor", R::SelectionSecondaryTextColor, clHighlightText},
      {"SelectionInactiveSecondaryColor", R::SelectionInactiveSecondaryColor, clBtnFace},
      {"SelectionInactiveSecondaryTextColor", R::SelectionInactiveSecondaryTextColor, clBtnText},
      {"SearchMatchColor", R::SearchMatchColor, 0x00FFFF},
      {"SearchMatchTextColor", R::SearchMatchTextColor, 0x000000},
      {"MemoColor", R::MemoColor, clWindow},
      {"BorderColor", R::BorderColor, clBtnShadow},
      {"MemoTextColor", R::MemoTextColor, clWindowText},
      {"MemoGutterColor", R::MemoGutterColor, clBtnFace},
      {"MemoLiveSpellColor", R::MemoLiveSpellColor, 0x0000FF},
      {"LinkColor", R::LinkColor, clHotLight},
      {"MemoModifiedColor", R::MemoModifiedColor, 0x00FFFF},
      {"MemoSavedModifiedColor", R::MemoSavedModifiedColor, 0x00FF00},
      {"MemoSpecialLineColor", R::MemoSpecialLineColor, clBtnShadow},
      {"MemoMarginColor", R::MemoMarginColor, clBtnShadow},
      {"MemoDisabledColor", R::MemoDisabledColor, clGrayText},
      {"MemoReadOnlyColor", R::MemoReadOnlyColor, clGrayText},
      {"TrackBarTickColor", R::TrackBarTickColor, clBtnShadow},
      {"ColorMapDefault", R::ColorMapDefault, clWindow},
      {"ColorMapDefaultText", R::ColorMapDefaultText, 0x000000},
      {"ColorMapResword", R::ColorMapResword, 0x0000FF},
      {"ColorMapString", R::ColorMapString, 0x7F0311},
      {"ColorMapComment", R::ColorMapComment, 0x00BF00},
      {"ColorMapInteger", R::ColorMapInteger, 0x000080},
      {"TooltipColor", R::TooltipColor, 0x80FFFF},
      {"TooltipBorderColor", R::TooltipBorderColor, clDefault},
      {"WizardHeaderColor", R::WizardHeaderColor, clWindow},
      {"NCOuterBevelColor", R::NCOuterBevelColor, clActiveBorder},
      {"NCInnerBevelColor", R::NCInnerBevelColor, clActiveBorder},
      {"SplitterNotchColor", R::SplitterNotchColor, clDefault},
      {"SplitterNotchShadowColor", R::SplitterNotchShadowColor, clDefault},
      {"NCBackColors[False]", [] { return R::NCBackColors(false); }, clInactiveBorder},
      {"NCBackColors[True]", [] { return R::NCBackColors(true); }, clActiveBorder},
  };
  // The name is printed on failure, since colour values alone would not tell which row went wrong.
  for (const auto& c : colors) EXPECT_EQ(c.get(), c.expected) << c.name;

  // Booleans are cast to int so that switches and sizes share one table.
  struct NumberCase {
    const char* name;
    int (*get)();
    int expected;
  };
  // Scroll bar and progress sizes fall back to the system's own metrics and are compared with a
  // live reading, not with fixed numbers.
  const NumberCase numbers[] = {
      {"ScrollBarHotTrack", [] { return int(R::ScrollBarHotTrack()); }, 0},
      {"ScrollBarSize", R::ScrollBarSize, GetSystemMetrics(SM_CXVSCROLL)},
      {"ScrollBarSmallSize", R::ScrollBarSmallSize, GetSystemMetrics(SM_CXVSCROLL)},
      {"GridLineStyle", [] { return int(R::GridLineStyle()); }, 0},
      {"ButtonDrawFocusRect", [] { return int(R::ButtonDrawFocusRect()); }, 0},
      {"ButtonShiftPressed", [] { return int(R::ButtonShiftPressed()); }, 0},
      {"ButtonSunkenDisabled", [] { return int(R::ButtonSunkenDisabled()); }, 0},
      {"CheckBoxDrawFocusRect", [] { return int(R::CheckBoxDrawFocusRect()); }, 1},
      {"RadioButtonDrawFocusRect", [] { return int(R::RadioButtonDrawFocusRect()); }, 1},
      {"EditCorner", R::EditCorner, 0},
      {"DropdownDrawFocusRect", [] { return int(R::DropdownDrawFocusRect()); }, 1},
      {"DropdownGlyphMargin", R::DropdownGlyphMargin, 0},
      {"DropdownShadow", [] { return int(R::DropdownShadow()); }, 1},  // Windows 10
      {"ActiveTabDelta", R::ActiveTabDelta, 0},
      {"TrackBarTrackSize", R::TrackBarTrackSize, 1},
      {"TooltipShadow", [] { return int(R::TooltipShadow()); }, 1},
      {"ProgressSize", R::ProgressSize, GetSystemMetrics(SM_CYHSCROLL)},
      {"ProgressPadding", R::ProgressPadding, 2},
      {"ThemeLoaded", [] { return int(R::ThemeLoaded()); }, 0},
  };
  for (const auto& c : numbers) EXPECT_EQ(c.get(), c.expected) << c.name;

// The two item lists are expanded with this macro, so an item added to either is checked here
// without touching the test. Items without a theme are null, and code that draws with them has to
// allow for it.
#define QUENOR_EXPECT_NULL(Name) EXPECT_EQ(R::Name(), nullptr) << #Name;
  QUENOR_UI_BITMAP_ITEMS(QUENOR_EXPECT_NULL)
  QUENOR_UI_STRIP_ITEMS(QUENOR_EXPECT_NULL)
#undef QUENOR_EXPECT_NULL
  EXPECT_EQ(R::GridEditorButtonParts(), nullptr);
  EXPECT_EQ(R::GridFilterCloseGlyph(), nullptr);
  EXPECT_EQ(R::GridHierGlyphs(false), nullptr);
  EXPECT_EQ(R::GridHierGlyphs(true), nullptr);

  // Marlett is the Windows symbol font that holds the scroll arrow glyphs.
  EXPECT_EQ(R::ScrollButtonFont().Name(), "Marlett");
  EXPECT_EQ(R::ScrollButtonFont().Size(), 9);
  EXPECT_EQ(R::WizardCaptionFont().Name(), "Segoe UI");
  EXPECT_EQ(R::WizardCaptionFont().Size(), 10);
  EXPECT_TRUE(R::WizardCaptionFont().Style() == TFontStyles{fsBold});
  EXPECT_EQ(R::WizardInstructionFont().Size(), 8);
  EXPECT_TRUE(R::WizardInstructionFont().Style() == TFontStyles{});
  EXPECT_EQ(R::TooltipFont().Name(), "Segoe UI");
}

// The first getter uses up the one attempt, even when there is no host to load from. A theme bound
// afterwards stays unseen until the resources are reset, so the host has to be in place before
// anything asks for a colour.
TEST_F(UIElementResourcesTest, TheLoadIsTriedOnce) {
  EXPECT_FALSE(R::ThemeLoaded());
  // A host arriving later is not seen.
  BindHost();
  EXPECT_FALSE(R::ThemeLoaded());
  EXPECT_EQ(R::GridColor(), clWindow);
}

// The first getter loads everything in one go; the rest of the test looks at what that load left
// behind.
TEST_F(UIElementResourcesTest, AFullLoadFromTheTestTheme) {
  auto& theme = BindHost();
  EXPECT_EQ(R::GridColor(), 0x2B2B2B);
  EXPECT_TRUE(R::ThemeLoaded());
  // The count is taken after the load. If it stays the same over another getter, values are served
  // from memory and the theme is not asked again.
  int reads = theme.ReadCount();
  EXPECT_EQ(R::SelectionColor(), 0x9E5A26);
  EXPECT_EQ(theme.ReadCount(), reads);

  EXPECT_EQ(R::ScrollBarSize(), 14);
  EXPECT_EQ(R::ScrollBarSmallSize(), 10);
  EXPECT_TRUE(R::ScrollBarHotTrack());
  EXPECT_EQ(R::GridLineStyle(), 2);
  EXPECT_EQ(R::GridLineColor(), 0x3A3A3A);
  EXPECT_FALSE(R::DropdownShadow());
  EXPECT_FALSE(R::TooltipShadow());
  EXPECT_EQ(R::DropdownGlyphMargin(), 4);
  EXPECT_EQ(R::ActiveTabDelta(), 2);
  EXPECT_EQ(R::EditCorner(), 2);
  EXPECT_EQ(R::TrackBarTrackSize(), 4);
  EXPECT_EQ(R::ProgressSize(), 10);
  EXPECT_EQ(R::ProgressPadding(), 2);
  EXPECT_EQ(R::NCBackColors(true), 0x383838);
  EXPECT_EQ(R::TooltipFont().Name(), "DejaVu Sans");
  EXPECT_EQ(R::TooltipFont().Color(), 0xF0F0F0);
  EXPECT_EQ(R::WizardCaptionFont().Size(), 11);
  EXPECT_EQ(R::WizardInstructionFont().Color(), 0xC0C0C0);
  // This table lies outside the resources class, so the load also writes into state that other
  // controls read directly.
  EXPECT_EQ(FilterControlFontColors[static_cast<int>(fcfItem)], 0x80D080);

  // Strips with their part sizes and corner margins: "Button" corner 2 gives 3.
  ASSERT_NE(R::ButtonParts(), nullptr);
  // At 96 pixels per inch the factor is 1, so these are the theme's plain sizes. The high density
  // test below checks the same strip at twice the values.
  EXPECT_EQ(R::ButtonParts()->PartSize(), 18);
  EXPECT_EQ(R::ButtonParts()->NoResSize(), 3);
  // The separator inside the button strip and the standalone button separator are different
  // bitmaps, 1 and 2 pixels wide.
  EXPECT_EQ(R::ButtonParts()->Separator().Width(), 1);
  EXPECT_EQ(R::ButtonSeparator()->Width(), 2);
  EXPECT_EQ(R::ButtonBitmap()->AlphaFormat(), afIgnored);
  EXPECT_EQ(R::CheckBoxParts()->PartSize(), 14);
  EXPECT_EQ(R::RadioButtonParts()->PartSize(), 14);
  EXPECT_EQ(R::GridIndicatorParts()->PartSize(), 12);
  EXPECT_EQ(R::GridEditorGlyphParts()->PartSize(), 16);
  EXPECT_EQ(R::GridEditorButtonParts()->PartSize(), 18);
  // Thumb margin: (14 - 6) / 2 + 3.
  EXPECT_EQ(R::ScrollBarThumbParts()->NoResSize(), 7);
  // The small bar fits the same sum: (10 - 6) / 2 + 3 = 5.
  EXPECT_EQ(R::ScrollBarSmallThumbParts()->NoResSize(), 5);
  EXPECT_EQ(R::ProgressBodyParts()->NoResSize(), 4);
  EXPECT_EQ(R::GridHierGlyphs(false)->Width(), 10);
  EXPECT_EQ(R::CollapseGlyphsRightLeft()->Width(), 40);
  // A complete load can still leave items null, as these two show, so ThemeLoaded alone does not
  // promise that a bitmap is there.
  EXPECT_EQ(R::GridFilterCloseGlyph(), nullptr);
  EXPECT_EQ(R::MemoBookmarkParts(), nullptr);
}

// Scaling happens during the load, so the density is set before the first getter. Pixel sizes
// double, 14 to 28 and 18 to 36, and the button margin becomes (2 + 1) * 2 = 6.
TEST_F(UIElementResourcesTest, SizesDoubleAtHighDensity) {
  SetScreenPpi(192);
  BindHost();
  EXPECT_EQ(R::ScrollBarSize(), 28);
  EXPECT_EQ(R::ButtonParts()->PartSize(), 36);
  EXPECT_EQ(R::ButtonParts()->NoResSize(), 6);
  EXPECT_EQ(R::ActiveTabDelta(), 4);
  // Not everything scales: the progress padding stays at 2 pixels. The font size below is in
  // points, which already allow for the density.
  EXPECT_EQ(R::ProgressPadding(), 2);
  EXPECT_EQ(R::TooltipFont().Size(), 9);
  EXPECT_EQ(R::GridEditorGlyphParts()->PartSize(), 32);
}

// A theme with few entries still counts as loaded. The added lines try special values: "dot" gives
// line style 1, and "x" as a scroll bar size stands for the system's width times the scale, here
// 1.
TEST_F(UIElementResourcesTest, Fallbacks) {
  auto& theme = BindHost("minimal.theme");
  theme.AddLine("attr Grid.Grid - Style = dot");
  theme.AddLine("attr ScrollBar.Size - normal = x");
  theme.AddLine("attr Memo.Bookmarks - image = Bookmarks.bmp");
  EXPECT_EQ(R::GridColor(), 0x202020);
  EXPECT_EQ(R::ScrollBarInControlColor(), 0x202020);
  EXPECT_EQ(R::ScrollBarHotColor(), 0x303030);
  EXPECT_EQ(R::ScrollBarBorderColor(), 0x202020);
  EXPECT_EQ(R::GridLineStyle(), 1);
  EXPECT_EQ(R::ScrollBarSize(), GetSystemMetrics(SM_CXVSCROLL));
  // The strips exist but hold nothing; the button's margin is (0 + 1) x scale.
  ASSERT_NE(R::ButtonParts(), nullptr);
  EXPECT_TRUE(R::ButtonParts()->Parts().Empty());
  EXPECT_EQ(R::ButtonParts()->NoResSize(), 1);
  // The editor glyphs are null where the sort glyphs are not, so the strips do not all fall back
  // in the same way.
  EXPECT_EQ(R::GridEditorGlyphParts(), nullptr);
  EXPECT_NE(R::GridSortGlyphParts(), nullptr);
  // An image name is not enough for bookmarks: with no size line and no file on disk they stay
  // null.
  EXPECT_EQ(R::MemoBookmarkParts(), nullptr);
  EXPECT_TRUE(R::ThemeLoaded());
}

// "Dashed" leaves the style at 0, the same value as with no theme, whereas "dot" above gives 1.
// The system width is multiplied by the scale, so at 192 the "x" gives twice the metric.
TEST_F(UIElementResourcesTest, DashedKeepsTheLineStyleAndXDoublesTheSystemWidth) {
  SetScreenPpi(192);
  auto& theme = BindHost("minimal.theme");
  theme.AddLine("attr Grid.Grid - Style = Dashed");
  theme.AddLine("attr ScrollBar.Size - normal = x");
  EXPECT_EQ(R::GridLineStyle(), 0);
  EXPECT_EQ(R::ScrollBarSize(), 2 * GetSystemMetrics(SM_CXVSCROLL));
}

// The load has no rollback. Items read before the failing entry keep the theme's values, here the
// grid colour, the button strip and the edit colour. The edit text colour and the selection
// colour, which the load had not set, keep their defaults.
TEST_F(UIElementResourcesTest, AThemeFailingMidLoadKeepsWhatItReached) {
  auto& theme = BindHost();
  theme.AddLine("fail color Edit.Font normal");
  // The error comes out of whichever getter starts the load. The getters below no longer throw,
  // because the attempt is spent and is not repeated.
  EXPECT_THROW(R::EditTextColor(), rt::EOleSysError);
  EXPECT_EQ(R::GridColor(), 0x2B2B2B);
  EXPECT_NE(R::ButtonParts(), nullptr);
  EXPECT_EQ(R::EditColor(), 0x262626);
  EXPECT_EQ(R::EditTextColor(), clWindowText);
  EXPECT_EQ(R::SelectionColor(), clHighlight);
  // Themed values can therefore be in use while this is false; it tells only that the load did not
  // reach its end.
  EXPECT_FALSE(R::ThemeLoaded());
}

// Bookmarks need three things together: the image name, the part size and the file in the themes
// folder. All three are in place before the first getter.
TEST_F(UIElementResourcesTest, BookmarksComeFromAThemePartFile) {
  auto& theme = BindHost();
  theme.AddLine("attr Memo.Bookmarks - image = Bookmarks.bmp");
  theme.AddLine("int Memo.Bookmarks - = 16");
  // At 16 pixels a part, a width of 80 makes five bookmarks.
  auto bookmarks = NewSkinBitmap(80, 16);
  // The bitmap is saved without a meaningful alpha channel, since only its sizes are checked.
  bookmarks->SetAlphaFormat(afIgnored);
  std::filesystem::create_directories(win::ToHostPath(kThemes));
  bookmarks->SaveToFile(std::string(kThemes) + "\\Bookmarks.bmp");
  // This getter starts the load, so the file has to be written by now.
  ASSERT_NE(R::MemoBookmarkParts(), nullptr);
  EXPECT_EQ(R::MemoBookmarkParts()->PartSize(), 16);
  EXPECT_EQ(R::MemoBookmarkParts()->Parts().Width(), 80);
}

}  // namespace
}  // namespace theming::test
