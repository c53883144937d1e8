// The dialogs' theme values: defaults without a host, the theme's once loaded.
#include <gtest/gtest.h>

#include "platform/vcl/graphics/TBitmap.h"
#include "tests/theming/ThemingTest.h"
#include "theming/resources/DialogUIElementResources.h"

namespace theming::test {
namespace {

using D = TDialogUIElementResources;

// The resources are static and outlive a test. They are reset before each test so that nothing
// loaded earlier is seen, and after it so that later tests in the same program don't inherit these
// values.
class DialogUIElementResourcesTest : public ThemingTest {
 protected:
  void SetUp() override {
    ThemingTest::SetUp();
    D::ResetForTesting();
  }
  void TearDown() override {
    D::ResetForTesting();
    ThemingTest::TearDown();
  }
};

TEST_F(DialogUIElementResourcesTest, WithoutAHostTheDefaultsStandAndNoSecondLoad) {
  EXPECT_EQ(D::GetEditColor(), vcl::clWindow);
  EXPECT_EQ(D::GetHierarchyGlyphs(), nullptr);
  // The reads above have already settled the values, so a host bound afterwards changes nothing
  // until the next reset.
  BindHost();
  EXPECT_EQ(D::GetEditColor(), vcl::clWindow);
  EXPECT_EQ(D::GetHierarchyGlyphs(), nullptr);
}

TEST_F(DialogUIElementResourcesTest, TheThemesEditColourAndExpandedGlyph) {
  auto& theme = BindHost();
  EXPECT_EQ(D::GetEditColor(), 0x262626);
  ASSERT_NE(D::GetHierarchyGlyphs(), nullptr);
  // One cell of 10, not a strip of several glyphs.
  EXPECT_EQ(D::GetHierarchyGlyphs()->Width(), 10);
  // The count is taken after the first load. A further call must be answered from the stored
  // values without reading the theme again.
  int reads = theme.ReadCount();
  D::GetEditColor();
  EXPECT_EQ(theme.ReadCount(), reads);
}

TEST_F(DialogUIElementResourcesTest, AThemeWithoutTheEditBodyGivesTheWindowColour) {
  BindHost("minimal.theme");
  EXPECT_EQ(D::GetEditColor(), vcl::clWindow);
}

}  // namespace
}  // namespace theming::test
