// The owner-draw routines: list items with their selection colours and check parts, spin buttons, tab
// backgrounds and speed-button faces.
#include <gtest/gtest.h>

#include "controls/basic/lists/XPLists.h"
#include "platform/vcl/forms/GuiApplication.h"
#include "tests/theming/CompanionTestSupport.h"
#include "tests/theming/ThemingTest.h"
#include "theming/companions/OwnerDrawRoutines.h"
#include "theming/parts/UIElementParts.h"
#include "theming/resources/UIElementResources.h"

namespace theming::test {
namespace {

using namespace vcl;
using R = TUIElementResources;
using xp::TOwnerDrawState;

class OwnerDrawRoutinesTest : public CompanionTest {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    BindHost();
  }
};

TEST_F(OwnerDrawRoutinesTest, CheckPartsOfListItems) {
  struct Case {
    xp::TCheckBoxState check;
    TOwnerDrawState state;
    int part;
  } cases[] = {{xp::cbChecked, {xp::odHotLight}, 7},
               {xp::cbGrayed, {xp::odDisabled, xp::odHotLight}, 15},
               {xp::cbUnchecked, {}, 0},
               {xp::cbChecked, {xp::odSelected}, 6}};
  for (const auto& c : cases) EXPECT_EQ(ListCheckPart(c.check, c.state), c.part);
}

TEST_F(OwnerDrawRoutinesTest, SelectedItemsTakeActiveOrInactiveColours) {
  xp::TXPListBox list;
  list.SetBounds(0, 0, 100, 60);
  list.Items().Add("one");
  list.SetColor(0x101010);
  for (bool hideSelection : {true, false}) {
    list.SetHideSelection(hideSelection);
    auto surface = Surface(100, 20);
    {
      TDeviceLease lease(list.Canvas(), &surface->Canvas());
      DrawListBoxItem(list, 0, TRect(0, 0, 100, 20), TOwnerDrawState{xp::odSelected});
    }
    // The list is not focused.
    EXPECT_EQ(surface->Canvas().Pixel(90, 2), hideSelection ? 0x4A4A4A : 0x9E5A26) << hideSelection;
  }
  auto plain = Surface(100, 20);
  {
    TDeviceLease lease(list.Canvas(), &plain->Canvas());
    DrawListBoxItem(list, 0, TRect(0, 0, 100, 20), TOwnerDrawState{xp::odSelected, xp::odDisabled});
  }
  EXPECT_EQ(plain->Canvas().Pixel(90, 2), 0x101010);
}

TEST_F(OwnerDrawRoutinesTest, ListItemsWithCheckBoxesDrawTheirCheckPart) {
  xp::TXPListBox list;
  list.SetBounds(0, 0, 100, 60);
  list.SetUseCheckBoxes(true);
  list.Items().Add("one");
  list.Items().Item(0)->SetState(xp::cbChecked);
  auto drawn = Surface(100, 20);
  {
    TDeviceLease lease(list.Canvas(), &drawn->Canvas());
    DrawListBoxItem(list, 0, TRect(0, 0, 100, 20), TOwnerDrawState{xp::odHotLight});
  }
  auto expected = Surface(20, 20);
  expected->Canvas().Brush().SetColor(list.Color());
  expected->Canvas().FillRect(TRect(0, 0, 20, 20));
  R::CheckBoxParts()->DrawPartBit(expected->Canvas(), 3, 3, 0, 7 * 14);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(drawn->Canvas().Pixel(x, y), expected->Canvas().Pixel(x, y)) << x << "," << y;
}

TEST_F(OwnerDrawRoutinesTest, TabBackgroundsAndSpeedButtons) {
  auto surface = Surface(40, 30);
  DrawTabControlBackground(surface->Canvas(), TRect(0, 0, 40, 30));
  EXPECT_EQ(surface->Canvas().Pixel(0, 0), 0x4A4A4A);
  EXPECT_EQ(surface->Canvas().Pixel(20, 15), 0x3C3C3C);
  auto face = Surface(40, 30), expected = Surface(40, 30);
  PaintSpeedButton(face->Canvas(), TRect(0, 0, 40, 30), 2);
  R::ButtonParts()->DrawPart(expected->Canvas(), TRect(0, 0, 40, 30), 36, 0);
  EXPECT_TRUE(SamePixels(*face, *expected));
}

}  // namespace
}  // namespace theming::test
