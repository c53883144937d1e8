// The owner-draw routines: list items with their selection colours and check parts, spin buttons, tab
// backgrounds and speed-button faces.
#include <gtest/gtest.h>

#include "controls/basic/lists/XPLists.h"
#include "controls/containers/lists/RichListBox.h"
#include "controls/containers/lists/XPExtCombo.h"
#include "controls/containers/track/XPTrack.h"
#include "platform/vcl/controls/standard/TCustomTreeView.h"
#include "platform/vcl/controls/standard/TPanel.h"
#include "runtime/text/ColorMix.h"
#include "platform/vcl/desktop/Messages.h"
#include "platform/vcl/forms/GuiApplication.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "tests/theming/CompanionTestSupport.h"
#include "tests/theming/ThemingTest.h"
#include "theming/companions/OwnerDrawRoutines.h"
#include "theming/handlers/ContainerHandlers.h"
#include "theming/handlers/ControlHandlers.h"
#include "theming/parts/UIElementParts.h"
#include "theming/resources/UIElementResources.h"

namespace theming::test {
namespace {

using namespace vcl;
using R = TUIElementResources;
using xp::TOwnerDrawState;

// The theming resources answer from a bound host's theme, so the host is bound before each test
// body runs. OwnerDrawWithoutHostTest below leaves that step out on purpose to see the fallback.
class OwnerDrawRoutinesTest : public CompanionTest {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    BindHost();
  }
};

// The result is an index into the check-box strip, not a pixel offset:
// ListItemsWithCheckBoxesDrawTheirCheckPart multiplies the 7 of a checked, hot item by the part
// size. A checked item that is selected but not hot stays one lower, at 6.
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
  // Since the list has no focus, its hide-selection setting decides the colour: hiding gives the
  // inactive 0x4A4A4A, not hiding the active 0x9E5A26. A new surface per pass keeps the first
  // result from leaking into the second.
  for (bool hideSelection : {true, false}) {
    list.SetHideSelection(hideSelection);
    auto surface = Surface(100, 20);
    {
      // DrawListBoxItem takes no canvas argument and paints on the list's own canvas, so the lease
      // directs that canvas to the test surface for the length of the block.
      TDeviceLease lease(list.Canvas(), &surface->Canvas());
      DrawListBoxItem(list, 0, TRect{0, 0, 100, 20}, TOwnerDrawState{xp::odSelected});
    }
    // The list is not focused.
    EXPECT_EQ(surface->Canvas().Pixel(90, 2), hideSelection ? 0x4A4A4A : 0x9E5A26) << hideSelection;
  }
  auto plain = Surface(100, 20);
  {
    TDeviceLease lease(list.Canvas(), &plain->Canvas());
    DrawListBoxItem(list, 0, TRect{0, 0, 100, 20}, TOwnerDrawState{xp::odSelected, xp::odDisabled});
  }
  // Disabled outranks selected: the row keeps the list's own 0x101010 instead of either selection
  // colour.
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
    DrawListBoxItem(list, 0, TRect{0, 0, 100, 20}, TOwnerDrawState{xp::odHotLight});
  }
  // The expected picture covers just the left 20 pixels, where the check box sits. It has no
  // caption, so the comparison also fails if the item's text starts too far left.
  auto expected = Surface(20, 20);
  expected->Canvas().Brush().SetColor(list.Color());
  expected->Canvas().FillRect(TRect{0, 0, 20, 20});
  // Checked and hot is part 7, and with 14-pixel parts it starts 7 * 14 = 98 pixels into the
  // strip. The position 3, 3 centres the box in the 20-pixel row: (20 - 14) / 2 = 3.
  R::CheckBoxParts()->DrawPartBit(expected->Canvas(), 3, 3, 0, 7 * 14);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(drawn->Canvas().Pixel(x, y), expected->Canvas().Pixel(x, y)) << x << "," << y;
}

TEST_F(OwnerDrawRoutinesTest, TabBackgroundsAndSpeedButtons) {
  auto surface = Surface(40, 30);
  DrawTabControlBackground(surface->Canvas(), TRect{0, 0, 40, 30});
  // The corner and the centre are sampled because the edge and the fill have different colours; a
  // plain fill would fail one of the two.
  EXPECT_EQ(surface->Canvas().Pixel(0, 0), 0x4A4A4A);
  EXPECT_EQ(surface->Canvas().Pixel(20, 15), 0x3C3C3C);
  auto face = Surface(40, 30), expected = Surface(40, 30);
  PaintSpeedButton(face->Canvas(), TRect{0, 0, 40, 30}, 2);
  // Index 2 has to land 36 pixels into the button strip, which is 18 pixels for each step.
  R::ButtonParts()->DrawPart(expected->Canvas(), TRect{0, 0, 40, 30}, 36, 0);
  EXPECT_TRUE(SamePixels(*face, *expected));
}

TEST_F(OwnerDrawRoutinesTest, AnImageComboItemDrawsTheBackgroundBeneathTheListsOwnDrawing) {
  xp::TXPPopupImageListBox list;
  list.SetColor(0x202020);
  const TRect rect{0, 0, 60, 16};
  struct Case {
    TOwnerDrawState state;
    TColor back;
  } cases[] = {{{xp::odSelected}, 0x9E5A26}, {{xp::odSelected, xp::odDisabled}, 0x202020}, {{}, 0x202020}};
  // No drawing handler is set yet, so these cases see the background alone. The sampled pixel is
  // the bottom right corner of the rectangle, which shows that the fill reaches its far edges.
  for (const auto& c : cases) {
    auto surface = Surface(60, 16);
    TDeviceLease lease(list.Canvas(), &surface->Canvas());
    DrawImageComboItem(list, &list, 0, rect, c.state);
    EXPECT_EQ(surface->Canvas().Pixel(59, 15), c.back);
  }
  std::vector<int> calls;
  // The list's own handler must receive the control, index, rectangle and state unchanged, and
  // must run after the background is painted, or it would be covered.
  list.FOnDrawItem_Original = [&](TWinControl* control, int index, const TRect& r, TOwnerDrawState state) {
    EXPECT_EQ(control, &list);
    EXPECT_EQ(r, rect);
    EXPECT_TRUE(state.Contains(xp::odSelected));
    // The themed background is already there.
    EXPECT_EQ(list.Canvas().Pixel(1, 1), 0x9E5A26);
    // The red corner is a marker: it survives to the end of the test only if nothing is painted
    // over the handler's work.
    list.Canvas().Brush().SetColor(clRed);
    list.Canvas().FillRect(TRect{0, 0, 8, 8});
    calls.push_back(index);
  };
  auto surface = Surface(60, 16);
  {
    TDeviceLease lease(list.Canvas(), &surface->Canvas());
    DrawImageComboItem(list, &list, 4, rect, TOwnerDrawState{xp::odSelected});
  }
  EXPECT_EQ(calls, std::vector<int>{4});
  EXPECT_EQ(surface->Canvas().Pixel(2, 2), clRed);
}

TEST_F(OwnerDrawRoutinesTest, TrackBarThumbsTakeTheStripOfTheirDirectionUnscaled) {
  xp::TXPTrackBar bar;
  bar.SetBounds(0, 0, 200, 40);
  for (auto orientation : {xp::trHorizontal, xp::trVertical}) {
    bar.SetOrientation(orientation);
    TUIElementParts* parts =
        orientation == xp::trHorizontal ? R::TrackBarThumbParts() : R::TrackBarVertThumbParts();
    ASSERT_NE(parts, nullptr);
    const int p = parts->PartSize();
    auto drawn = Surface(2 * p, 2 * p), expected = Surface(2 * p, 2 * p);
    // The target rectangle is larger than the part, so stretching would show. If a part were 10
    // pixels, the rectangle would run from 3, 2 to 20, 20, yet the thumb must stay 10 by 10 at its
    // top left corner.
    PaintTrackBarThumb(bar, drawn->Canvas(), TRect{3, 2, 2 * p, 2 * p});
    parts->DrawPartBit(expected->Canvas(), 3, 2, 0, 0);
    EXPECT_TRUE(SamePixels(*drawn, *expected)) << static_cast<int>(orientation);
  }
}

TEST_F(OwnerDrawRoutinesTest, ThemedBevelsAreFlatLinesByShape) {
  // Lit points must have the border colour and dark points must keep the black surface. Dark
  // points right beside a line, such as 5, 1 under the top line or 18, 5 beside the right one, pin
  // its thickness to one pixel. A spacer has no lit points because it draws nothing.
  struct Case {
    TBevelShape shape;
    std::vector<TPoint> lit, dark;
  } cases[] = {
      {bsBox, {{0, 0}, {19, 0}, {19, 9}, {0, 9}}, {{5, 5}, {10, 5}}},
      {bsFrame, {{0, 5}, {10, 9}}, {{1, 1}}},
      {bsTopLine, {{0, 0}, {5, 0}, {19, 0}}, {{0, 9}, {0, 5}, {5, 1}}},
      {bsBottomLine, {{0, 9}, {5, 9}, {19, 9}}, {{0, 0}, {5, 8}}},
      {bsLeftLine, {{0, 0}, {0, 5}, {0, 9}}, {{19, 5}, {5, 0}, {1, 5}}},
      {bsRightLine, {{19, 0}, {19, 5}, {19, 9}}, {{0, 5}, {18, 5}}},
      {bsSpacer, {}, {{0, 0}, {19, 9}, {5, 5}}},
  };
  const TColor border = ColorToRGB(R::BorderColor());
  for (const auto& c : cases) {
    TBevel bevel;
    bevel.SetBounds(0, 0, 20, 10);
    bevel.SetShape(c.shape);
    // A raised bevel is classically drawn in a light and a dark tone; asking for one here shows
    // that the themed painting uses a single colour whatever the style.
    bevel.SetStyle(bsRaised);
    InstallThemedBevelWindowProc(bevel);
    auto surface = Surface(20, 10, clBlack);
    // The paint message carries the canvas in its WPARAM, which is where the installed procedure
    // looks for its device.
    bevel.Perform(WM_PAINT, reinterpret_cast<WPARAM>(&surface->Canvas()));
    for (TPoint p : c.lit) EXPECT_EQ(surface->Canvas().Pixel(p.X, p.Y), border) << static_cast<int>(c.shape) << " " << p.X << "," << p.Y;
    for (TPoint p : c.dark) EXPECT_EQ(surface->Canvas().Pixel(p.X, p.Y), clBlack) << static_cast<int>(c.shape) << " " << p.X << "," << p.Y;
  }
}

TEST_F(OwnerDrawRoutinesTest, TheBevelsWindowProcedurePassesOtherMessagesOnAndIgnoresPaintWithoutADevice) {
  TBevel bevel;
  std::vector<UINT> seen;
  // The recorder has to be in place before the installation, because the themed procedure hands
  // messages on to the one it finds then. A WM_PAINT is kept back even when its WPARAM is null, so
  // it is missing from the record.
  bevel.WindowProc = [&seen](TMessage& message) { seen.push_back(message.Msg); };
  InstallThemedBevelWindowProc(bevel);
  bevel.Perform(WM_SIZE);
  bevel.Perform(WM_PAINT);
  bevel.Perform(CM_MOUSELEAVE);
  EXPECT_EQ(seen, (std::vector<UINT>{WM_SIZE, CM_MOUSELEAVE}));
}

TEST_F(OwnerDrawRoutinesTest, TreeViewItemsAreThemedOnlyWhenSelectedOrHot) {
  TCustomTreeView tree;
  tree.SetBounds(0, 0, 120, 54);
  tree.SetColor(0x101010);
  TTreeNode& node = tree.AddNode("Root");
  const TColor selection = ColorToRGB(R::SelectionColor());
  const TColor halfway =
      static_cast<TColor>(rt::MixColorChannels(selection, ColorToRGB(R::GridColor()), 0.5));
  // Hot rows take the even mix of selection and grid colour. If both colours were equal, the hot
  // and selected cases could not be told apart.
  ASSERT_NE(halfway, selection);
  struct Case {
    TCustomDrawState state;
    bool themed;
    TColor back;
  } cases[] = {{{cdsFocused}, false, clFuchsia},
               {{}, false, clFuchsia},
               {{cdsSelected}, true, selection},
               {{cdsSelected, cdsHot}, true, selection},
               {{cdsHot}, true, halfway}};
  // Unthemed rows expect fuchsia, the untouched surface, rather than the tree's 0x101010: the
  // routine paints nothing and leaves defaultDraw true for the tree to do the work. Themed rows
  // clear the flag. Selected outranks hot when both are set.
  for (const auto& c : cases) {
    auto surface = Surface(120, 18);
    bool defaultDraw = true;
    {
      TDeviceLease lease(tree.Canvas(), &surface->Canvas());
      DrawTreeViewItem(tree, node, c.state, defaultDraw);
    }
    EXPECT_EQ(defaultDraw, !c.themed);
    // The whole row, also left of the text.
    EXPECT_EQ(surface->Canvas().Pixel(1, 1), c.back);
    EXPECT_EQ(surface->Canvas().Pixel(118, 16), c.back);
  }
  // The text colour stays on the tree's canvas after the routine returns; here it is left from the
  // last case, the hot row.
  EXPECT_EQ(ColorToRGB(tree.Canvas().Font().Color()), ColorToRGB(R::SelectionTextColor()));
}

TEST_F(OwnerDrawRoutinesTest, TheEditorsPopupListTakesItsColoursTheThemeAndTheScreensDensity) {
  // Both handler tables, as at the theming start-up: the rich list's own handler answers the list.
  RegisterControlHandlers();
  RegisterContainerHandlers();
  SetScreenPpi(192);
  // Measured after the density is set, so the constructor does not scale by itself. The doubling
  // expected below, 192 / 96 = 2, comes from CreateEditorPopupListBox.
  const int plainHeight = xp::TXPRichListBox().ItemHeight();
  auto list = CreateEditorPopupListBox(0x112233, 0x445566, 0x778899, 0xAABBCC);
  // The theme comes after the editor's colours: background and highlight are the theme's, the text
  // colour (which no handler sets) the editor's.
  EXPECT_EQ(list->GetLookAndFeel(), xp::xlfCustom);
  EXPECT_EQ(list->Color(), R::EditColor());
  EXPECT_EQ(list->Font().Color(), 0x445566);
  EXPECT_EQ(list->HighlightColor(), R::SelectionColor());
  EXPECT_EQ(list->HighlightTextColor(), R::SelectionTextColor());
  EXPECT_EQ(list->ItemHeight(), 2 * plainHeight);
  // Without an owner component nothing frees the list on the caller's behalf, so its lifetime
  // rests with the caller.
  EXPECT_EQ(list->Owner(), nullptr);
}

// No host is bound here, so there is no theme to apply even though the control handlers are
// registered.
class OwnerDrawWithoutHostTest : public CompanionTest {};

TEST_F(OwnerDrawWithoutHostTest, TheEditorsPopupListKeepsTheEditorsColoursWithoutATheme) {
  RegisterControlHandlers();
  auto list = CreateEditorPopupListBox(0x112233, 0x445566, 0x778899, 0xAABBCC);
  EXPECT_NE(list->GetLookAndFeel(), xp::xlfCustom);
  EXPECT_EQ(list->Color(), 0x112233);
  EXPECT_EQ(list->Font().Color(), 0x445566);
  // The density is left alone in this test, so the height equals that of a newly built list.
  EXPECT_EQ(list->ItemHeight(), xp::TXPRichListBox().ItemHeight());
}

}  // namespace
}  // namespace theming::test
