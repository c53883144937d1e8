// Controls made while the desktop's visual style is on, after the desktop turns it off and on again: the
// windows whose frames follow the draw mode are made again and end up as controls made in the new look.
#include <memory>
#include <ostream>
#include <vector>

#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/edits/XPButtonEdits.h"
#include "controls/basic/edits/XPEdits.h"
#include "controls/basic/lists/XPCombo.h"
#include "controls/basic/lists/XPLists.h"
#include "controls/basic/lists/XPScrolls.h"
#include "platform/vcl/controls/input/Carets.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "tests/controls/basic/OffscreenFormTest.h"

namespace xp {
namespace {

using namespace vcl;

// What the draw mode decides of a control: its window's styles, its client area and its measures.
struct TShape {
  DWORD style = 0, exStyle = 0;
  TRect client;
  int height = 0;
  int rowHeight = 0;
  vcl::TRect button;
  bool operator==(const TShape&) const = default;
};

void PrintTo(const TShape& shape, std::ostream* out) {
  *out << std::hex << "style " << shape.style << ", ex " << shape.exStyle << std::dec << ", client "
       << shape.client.Width() << "x" << shape.client.Height() << ", height " << shape.height << ", row "
       << shape.rowHeight << ", button " << shape.button.Left << "," << shape.button.Top << " "
       << shape.button.Width() << "x" << shape.button.Height();
}

TShape ShapeOf(TWinControl& control) {
  TShape shape{control.WindowStyle(), control.WindowExStyle(), control.ClientRect(), control.Height(), 0, {}};
  if (auto* list = dynamic_cast<TCustomXPListBox*>(&control)) shape.rowHeight = list->UsedItemHeight();
  if (auto* edit = dynamic_cast<TXPCustomButtonEdit*>(&control)) shape.button = edit->Button().BoundsRect();
  return shape;
}

class ThemeChangeTest : public test::OffscreenFormTest {
 protected:
  // An edit, a combo, a list with check boxes and a scroll bar at their places on the form.
  struct TSet {
    TXPEdit edit;
    TXPComboBox combo;
    TXPListBox list;
    TXPScrollBar bar;
    // Parents first: a control placed before it has a parent lays its children out without the frame.
    TSet(TForm& form, int left) {
      for (TWinControl* control : Controls()) control->SetParent(&form);
      edit.SetBounds(left, 10, 120, 21);
      combo.SetBounds(left, 130, 120, 21);
      list.SetBounds(left, 40, 120, 80);
      list.SetUseCheckBoxes(true);
      for (const char* item : {"one", "two", "three"}) list.Items().Add(item);
      bar.SetKind(sbVertical);
      bar.SetBounds(left + 130, 40, 17, 80);
    }
    std::vector<TWinControl*> Controls() { return {&edit, &combo, &list, &bar}; }
    void ExpectShapedAs(TSet& twin) {
      EXPECT_EQ(ShapeOf(edit), ShapeOf(twin.edit));
      EXPECT_EQ(ShapeOf(combo), ShapeOf(twin.combo));
      EXPECT_EQ(ShapeOf(list), ShapeOf(twin.list));
      EXPECT_EQ(ShapeOf(bar), ShapeOf(twin.bar));
    }
  };

  void SetUp() override {
    OffscreenFormTest::SetUp();
    form.SetBounds(50, 50, 400, 170);
  }
  TColor FormPixel(int x, int y) { return form.GetFormImage()->Canvas().Pixel(x, y); }
};

TEST_F(ThemeChangeTest, FramesFollowTheDesktopsLookAndTheFocusStays) {
  ASSERT_EQ(GetXPThemeMode(), 2);
  auto made = std::make_unique<TSet>(form, 10);
  TXPEdit custom;  // its frame does not follow the mode: its window is kept
  custom.SetLookAndFeel(xlfCustom);
  custom.SetBounds(300, 10, 80, 21);
  custom.SetParent(&form);
  form.Show();
  made->edit.SetFocus();
  EXPECT_EQ(made->edit.WindowExStyle() & WS_EX_CLIENTEDGE, 0u);
  EXPECT_NE(made->list.WindowStyle() & WS_BORDER, 0u);
  const HWND customWindow = custom.Handle();
  const TColor styledCorner = FormPixel(10, 10);

  SetThemeActive(false);
  ASSERT_EQ(GetXPThemeMode(), 0);
  EXPECT_NE(made->edit.WindowExStyle() & WS_EX_CLIENTEDGE, 0u);
  EXPECT_EQ(made->list.WindowStyle() & WS_BORDER, 0u);
  EXPECT_NE(made->list.WindowExStyle() & WS_EX_CLIENTEDGE, 0u);
  EXPECT_NE(made->bar.WindowExStyle() & WS_EX_STATICEDGE, 0u);
  {
    TSet classic(form, 160);
    for (TWinControl* control : classic.Controls()) control->HandleNeeded();
    made->ExpectShapedAs(classic);
  }
  // The sunken edge is painted, the edit keeps the focus and its caret, the custom edit its window.
  EXPECT_EQ(FormPixel(10, 10), ColorToRGB(clBtnShadow));
  EXPECT_TRUE(made->edit.Focused());
  EXPECT_EQ(detail::CaretOwner(), &made->edit);
  EXPECT_EQ(custom.Handle(), customWindow);

  SetThemeActive(true);
  TSet styled(form, 160);
  for (TWinControl* control : styled.Controls()) control->HandleNeeded();
  made->ExpectShapedAs(styled);
  EXPECT_EQ(FormPixel(10, 10), styledCorner);
  EXPECT_TRUE(made->edit.Focused());
}

}  // namespace
}  // namespace xp
