// The skin cache protocol with the host's theme manager, the cache names, and finding generators.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/files/Files.h"
#include "platform/core/files/WinPath.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/files/Images.h"
#include "tests/theming/ThemingTest.h"
#include "theming/generators/DarkLayoutGenerator.h"
#include "theming/generators/LayoutGenerator.h"

namespace theming::test {
namespace {

// The Dark generator, counting how often it draws a radio or check box strip.
class TCountingGenerator : public TDarkUIThemeLayoutGenerator {
 public:
  // The GetSkin_ methods reach this override when they have to draw, so the count tells a drawn
  // skin from one found in the cache.
  TSkin CreateSkin_Radio(IUITheme& theme) override {
    ++radioCalls;
    return TDarkUIThemeLayoutGenerator::CreateSkin_Radio(theme);
  }
  TSkin CreateSkin_CheckBox(IUITheme& theme, bool vertical, int count, int major) override {
    ++checkCalls;
    return TDarkUIThemeLayoutGenerator::CreateSkin_CheckBox(theme, vertical, count, major);
  }
  int radioCalls = 0;
  int checkCalls = 0;
};

class SkinCacheTest : public ThemingTest {
 protected:
  void SetUp() override {
    ThemingTest::SetUp();
    // The theme comes with the bound host; the fixture keeps only a pointer to it.
    theme_ = &BindHost();
  }
  quenor::test::FakeUITheme* theme_ = nullptr;
  TCountingGenerator generator_;
};

TEST_F(SkinCacheTest, ForcedSkinsAreFreshAndLeaveTheCacheAlone) {
  // The second argument forces a new skin: the cache is neither searched nor filled, as the two
  // zero counts below show. The strip has twelve 14-pixel parts, 168 pixels in height.
  auto first = generator_.GetSkin_Radio(*theme_, true);
  auto second = generator_.GetSkin_Radio(*theme_, true);
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(first->Height(), 12 * 14);
  EXPECT_EQ(generator_.radioCalls, 2);
  EXPECT_EQ(TestHost().Client().FindCount, 0);
  EXPECT_EQ(TestHost().Client().AddCount, 0);
}

TEST_F(SkinCacheTest, TheFirstCallStoresOneEntryAndTheSecondFindsIt) {
  // The first call misses, draws the strip and hands it to the host; the second is answered from
  // the host's copy, so both the draw count and the add count stay at 1.
  auto first = generator_.GetSkin_CheckBox(*theme_);
  ASSERT_EQ(TestHost().Client().Added.size(), 1u);
  EXPECT_EQ(TestHost().Client().Added[0].first, "CheckBox");
  auto second = generator_.GetSkin_CheckBox(*theme_);
  EXPECT_EQ(generator_.checkCalls, 1);
  EXPECT_EQ(TestHost().Client().AddCount, 1);
  EXPECT_EQ(second->Width(), 14);
  EXPECT_EQ(second->Height(), 18 * 14);
  // The second skin has been through a file, which must not cost it its alpha channel: without
  // this format the edges would blend wrongly.
  EXPECT_EQ(second->AlphaFormat(), vcl::afDefined);
  // The cached copy keeps the skin's pixels, alpha included.
  for (auto [x, y] : {std::pair{0, 0}, {7, 7}, {7, 7 + 14 * 6}, {3, 200}})
    EXPECT_EQ(PixelArgb(*first, x, y), PixelArgb(*second, x, y)) << x << "," << y;
}

TEST_F(SkinCacheTest, SkinsOfEachResourceScaleAreCachedApart) {
  auto small = generator_.GetSkin_Radio(*theme_);
  // The resolution function is shared by the whole program. It is put back before the checks, so a
  // failed one cannot leave 192 behind for later tests.
  const auto saved = rt::ScreenPixelsPerInchProc;
  rt::ScreenPixelsPerInchProc = [] { return 192; };
  auto large = generator_.GetSkin_Radio(*theme_);
  rt::ScreenPixelsPerInchProc = saved;
  // Two draws mean that the entry stored at the first scale was not returned for the second.
  EXPECT_EQ(generator_.radioCalls, 2);
  EXPECT_EQ(large->Width(), 2 * small->Width());
}

TEST_F(SkinCacheTest, TheHandedFileIsPrivateAndGoneAfterwards) {
  generator_.GetSkin_Radio(*theme_);
  ASSERT_EQ(TestHost().Client().Added.size(), 1u);
  using std::filesystem::perms;
  // Only the owner may read and write the file. The mode is the one the fake host noted on being
  // handed the file, since by now the file no longer exists.
  EXPECT_EQ(TestHost().Client().AddedModes[0] & perms::all, perms::owner_read | perms::owner_write);
  EXPECT_FALSE(win::FileExists(TestHost().Client().Added[0].second));
}

TEST_F(SkinCacheTest, AFailingCacheRaisesAndStillRemovesTheFile) {
  // The cache folder is a file, so the host cannot copy into it.
  std::filesystem::create_directories(win::ToHostPath("C:\\ProgramData"));
  WriteFile("C:\\ProgramData\\HostSkinCache", "in the way");
  // The host's refusal reaches the caller as an exception, not as an uncached skin.
  EXPECT_THROW(generator_.GetSkin_Radio(*theme_), rt::EOleSysError);
  // The host did receive the file before it failed, so the check below is about a file that really
  // existed.
  ASSERT_EQ(TestHost().Client().Added.size(), 1u);
  EXPECT_FALSE(win::FileExists(TestHost().Client().Added[0].second));
}

TEST_F(SkinCacheTest, AcceptedButNotFoundGivesAnEmptyBitmap) {
  // The host accepts the file but does not find it when asked again. The caller then gets a bitmap
  // that is empty, not a null pointer, and the single add shows that the generator does not try
  // again.
  TestHost().Client().ForgetCachedFiles = true;
  auto skin = generator_.GetSkin_Radio(*theme_);
  ASSERT_TRUE(skin);
  EXPECT_TRUE(skin->Empty());
  EXPECT_EQ(TestHost().Client().AddCount, 1);
}

TEST_F(SkinCacheTest, WithoutAThemeManagerSkinsAreMadeWithoutCaching) {
  // The test loads a theme of its own, because the fixture's came with the host that the next line
  // takes away.
  auto theme = quenor::test::FakeUITheme::Load("dark.theme");
  rt::SetHostForTesting(nullptr);
  auto skin = generator_.GetSkin_Radio(*theme);
  EXPECT_EQ(skin->Height(), 12 * 14);
  EXPECT_EQ(generator_.radioCalls, 1);
}

// Two kinds of missing value are told apart. A read that fails raises an exception; a theme that
// simply lacks the values gives an empty skin. The calls on the bare theme are not forced, so the
// final count shows that an empty skin is not stored.
TEST_F(SkinCacheTest, MissingValuesGiveEmptySkinsAndNothingCached) {
  theme_->AddLine("fail color CheckBox.Undefined -");
  EXPECT_THROW(generator_.GetSkin_CheckBox(*theme_, true), rt::EOleSysError);
  auto bare = quenor::test::FakeUITheme::Load("minimal.theme");
  EXPECT_TRUE(generator_.GetSkin_CheckBox(*bare)->Empty());
  EXPECT_TRUE(generator_.GetSkin_PushButton(*bare, pbkNormal)->Empty());
  EXPECT_EQ(TestHost().Client().AddCount, 0);
}

// The host finds skins by these names, so the arguments that change the picture have to show in
// them. A flag adds True or False, a side its own name, and a number its digits, except that -1
// adds nothing: DropdownGlyphFalse has no number, DropdownGlyphTrue2 has one.
TEST_F(SkinCacheTest, CacheNames) {
  struct Case {
    const char* name;
    std::function<TSkin()> get;
  };
  // The lambdas hold these two by reference; both outlive the loop that calls them.
  auto& g = generator_;
  auto& t = *theme_;
  const Case cases[] = {
      {"ButtonTab", [&] { return g.GetSkin_ButtonTab(t); }},
      {"CheckBox", [&] { return g.GetSkin_CheckBox(t); }},
      {"CollapseLeftTop", [&] { return g.GetSkin_CollapseGlyph(t, {sideLeft, sideTop}); }},
      {"Dropdown", [&] { return g.GetSkin_Dropdown(t, true); }},
      {"DropdownButton", [&] { return g.GetSkin_DropdownButton(t); }},
      {"DropdownGlyphFalse", [&] { return g.GetSkin_DropdownGlyph(t, false, -1); }},
      {"DropdownGlyphTrue2", [&] { return g.GetSkin_DropdownGlyph(t, true, 2); }},
      {"EditorQuickButton", [&] { return g.GetSkin_EditorQuickButton(t); }},
      {"EllipsisGlyph", [&] { return g.GetSkin_EllipsisGlyph(t); }},
      {"GridChecksTrue", [&] { return g.GetSkin_GridChecks(t, true); }},
      {"GridDragging", [&] { return g.GetSkin_GridDragging(t); }},
      {"GridEditorGlyphs", [&] { return g.GetSkin_GridEditorGlyphs(t); }},
      {"GridFilterGlyph", [&] { return g.GetSkin_GridFilterGlyph(t); }},
      {"GridIndicators", [&] { return g.GetSkin_GridIndicators(t); }},
      {"GridSizeGrip", [&] { return g.GetSkin_GridSizeGrip(t); }},
      {"GridSortGlyph", [&] { return g.GetSkin_GridSortGlyph(t); }},
      {"HierarchyFalse0", [&] { return g.GetSkin_HierarchyGlyphs(t, false, 0); }},
      {"HierarchyTrue", [&] { return g.GetSkin_HierarchyGlyphs(t, true, -1); }},
      {"InplaceEdit", [&] { return g.GetSkin_InplaceEdit(t); }},
      {"PanelCaptionGlyphs", [&] { return g.GetSkin_PanelCaptionGlyphs(t); }},
      {"ProgressBar", [&] { return g.GetSkin_ProgressBar(t); }},
      {"ProgressBody", [&] { return g.GetSkin_ProgressBody(t); }},
      {"PushButtonHighlighted", [&] { return g.GetSkin_PushButton(t, pbkHighlighted); }},
      {"PushButtonSeparatorTrue", [&] { return g.GetSkin_PushButtonSeparator(t, true); }},
      {"Radio", [&] { return g.GetSkin_Radio(t); }},
      {"ScrollArrowsFalse", [&] { return g.GetSkin_ScrollArrows(t, false); }},
      {"ScrollThumbTrue", [&] { return g.GetSkin_ScrollThumb(t, true); }},
      {"SearchCancel", [&] { return g.GetSkin_SearchCancelGlyph(t); }},
      {"SideBarArrow", [&] { return g.GetSkin_SideBarArrow(t); }},
      {"SpinArrows", [&] { return g.GetSkin_SpinArrows(t); }},
      {"PanelTabFalse", [&] { return g.GetSkin_Tab(t, "PanelTab", false); }},
      {"TextBox", [&] { return g.GetSkin_TextBox(t, true); }},
      {"TrackBar", [&] { return g.GetSkin_TrackBar(t); }},
      {"TrackThumbFalse", [&] { return g.GetSkin_TrackThumb(t, false); }},
      {"TriangleArrow8Right", [&] { return g.GetSkin_TriangleArrows(t, 8, sideRight); }},
  };
  for (const auto& c : cases) {
    auto& added = TestHost().Client().Added;
    // Clearing the list first makes entry 0 the one this case adds, and the size check then proves
    // that a call stores exactly one entry.
    added.clear();
    auto skin = c.get();
    ASSERT_EQ(added.size(), 1u) << c.name;
    EXPECT_EQ(added[0].first, c.name);
    EXPECT_FALSE(skin->Empty()) << c.name;
  }
}

TEST_F(SkinCacheTest, EveryThemeNameFindsTheDarkGenerator) {
  auto* dark = GetLayoutGenerator("Dark");
  ASSERT_NE(dark, nullptr);
  EXPECT_NE(dynamic_cast<TDarkUIThemeLayoutGenerator*>(dark), nullptr);
  // Names that match no registration, whether by case or altogether, lead to the same Dark object,
  // not to a copy.
  EXPECT_EQ(GetLayoutGenerator("dark"), dark);
  EXPECT_EQ(GetLayoutGenerator("Light"), dark);
  EXPECT_EQ(GetCurrentLayoutGenerator(), dark);
  // Kept for the run, even when the host's theme goes.
  TestHost().ClearTheme();
  EXPECT_EQ(GetCurrentLayoutGenerator(), dark);
  // Until this reset the current generator is remembered. Afterwards it has to be looked up again,
  // and with the theme cleared there is none to find.
  ResetCurrentLayoutGeneratorForTesting();
  EXPECT_EQ(GetCurrentLayoutGenerator(), nullptr);
}

TEST_F(SkinCacheTest, ARegisteredNameGetsItsOwnGenerator) {
  RegisterLayoutGenerator("Counting", [] { return std::make_unique<TCountingGenerator>(); });
  auto* counting = GetLayoutGenerator("Counting");
  EXPECT_NE(dynamic_cast<TCountingGenerator*>(counting), nullptr);
  // The same pointer comes back, so the generator is made once and then kept.
  EXPECT_EQ(GetLayoutGenerator("Counting"), counting);
  // Registered names are matched with their case: "counting" is unknown and falls back to Dark.
  EXPECT_EQ(GetLayoutGenerator("counting"), GetLayoutGenerator("Dark"));
}

TEST_F(SkinCacheTest, SimpleButtonPartsFollowTheThemeIdentifier) {
  auto& parts = generator_.SimpleButtonParts(*theme_);
  EXPECT_EQ(parts.PartSize(), 18);
  EXPECT_EQ(parts.NoResSize(), 3);  // corner 2 + 1
  // Six parts of 18 pixels side by side: 6 x 18 = 108.
  EXPECT_EQ(parts.Parts().Width(), 108);
  EXPECT_EQ(parts.Separator().Width(), 1);
  auto other = quenor::test::FakeUITheme::Load("dark.theme");
  other->AddLine("hrid darktest");
  // The addresses are compared. This theme was loaded separately, but the identifier set above
  // gives it the parts already built for the first one.
  EXPECT_EQ(&generator_.SimpleButtonParts(*other), &parts);
  auto bare = quenor::test::FakeUITheme::Load("minimal.theme");
  // A theme without the values still gives a usable object, with an empty strip and a part size of
  // 0.
  auto& empty = generator_.SimpleButtonParts(*bare);
  EXPECT_TRUE(empty.Parts().Empty());
  EXPECT_EQ(empty.PartSize(), 0);
}

// Red and blue change places: 0x112233 becomes 332211. A top byte of 0 counts as opaque and turns
// into FF, while any other tested value is kept, so 0x01000000 stays almost transparent.
TEST(ThemeColourTest, ToGPColorTakesTheAlphaFromTheTopByte) {
  EXPECT_EQ(ToGPColor(0x00112233), 0xFF332211u);
  EXPECT_EQ(ToGPColor(0x80112233), 0x80332211u);
  EXPECT_EQ(ToGPColor(0x00FFFFFF), 0xFFFFFFFFu);
  EXPECT_EQ(ToGPColor(0x01000000), 0x01000000u);
}

}  // namespace
}  // namespace theming::test
