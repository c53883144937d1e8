// The drawn dialog frame under the fake host with "ThemedDialogs": building it around the content with
// the client size kept, the edges' hit-test codes, caption buttons posting their system commands and
// maximizing hiding the edges.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>

#include <string>
#include <vector>

#include "controls/basic/panels/XPPanels.h"
#include "platform/app/EventLoop.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/standard/TCustomLabel.h"
#include "platform/vcl/desktop/InputTypes.h"
#include "platform/vcl/forms/FormWindow.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "tests/theming/ProgramIconTestSupport.h"
#include "tests/theming/ThemedDialogsTestSupport.h"
#include "theming/frames/CaptionControls.h"

namespace theming {
namespace {

using namespace vcl;

// A small dialog with a fixed design size, scrambled child order and a bottom panel is built under
// a fake host, then measured, hit-tested, clicked and rendered to check the drawn frame. The frame
// comes into being during the dialog's constructor, so a test first binds the host and, where it
// matters, sets the screen scale and resets the theme values. Each test that relies on the frame
// asserts that it was created before touching the edges or caption. Mouse and keyboard input is
// simulated with window messages and Qt key events rather than real devices.
class TFramedDialog : public TServerDialog {
  VCL_CLASS(TFramedDialog, TServerDialog)

  TFramedDialog(TFormBorderStyle border, int borderWidth) {
    SetBorderStyle(border);
    SetBorderWidth(borderWidth);
    SetCaption("Board Options");
    SetClientWidth(400);
    SetClientHeight(200);
    // Creation order 2, 0, 1 differs from tab order, so code that moves the edits in creation
    // order shows up in the tab tests. Tops still follow the tab order: 10, 40 and 70.
    for (int order : {2, 0, 1}) {
      auto& edit = NewComponent<TWinControl>();
      edit.SetName("Edit" + std::to_string(order));
      edit.SetBounds(10, 10 + 30 * order, 100, 24);
      edit.SetParent(this);
      edit.SetTabOrder(order);
    }
    auto& label = NewComponent<TCustomLabel>();
    label.SetName("Label");
    label.SetParent(this);
    buttons = &NewComponent<xp::TXPExtPanel>();
    buttons->SetName("Buttons");
    buttons->SetHeight(40);
    buttons->SetAlign(alBottom);
    buttons->SetParent(this);
    // Called last, when size, children and the buttons pointer are set. Virtual calls made from
    // here reach the overrides below, which they would not do from a base class constructor.
    FinishCreate();
  }
  bool ApplyThemeOnCreate() override { return true; }
  TWinControl* GetButtonsPanel() override { return buttons; }
  bool RememberPlacement() override { return false; }

  xp::TXPExtPanel* buttons = nullptr;
};

VCL_DEFINE_CLASS(TFramedDialog) {}

class CustomFrameTest : public test::ThemedDialogsTest {
 protected:
  // The hit-test code of a point in the form's coordinates.
  static LRESULT HitAt(TCustomForm& form, int x, int y) {
    // WM_NCHITTEST carries screen coordinates, so the form's position is added. Point 0,0 is
    // therefore the window's outer corner, frame included.
    return form.Perform(WM_NCHITTEST, 0, MAKELPARAM(form.Left() + x, form.Top() + y));
  }
};

TEST_F(CustomFrameTest, WithoutTheHostsOptionTheDialogKeepsTheDesktopsFrame) {
  BindHost(false);
  TFramedDialog dialog(bsDialog, 6);
  EXPECT_FALSE(dialog.WindowCustomFrameCreated());
  // With no frame there is no inner panel, and the form is its own container.
  EXPECT_EQ(&dialog.GetClientContainer(), &dialog);
  EXPECT_FALSE(dialog.ClaimsWholeWindow());
}

TEST_F(CustomFrameTest, TheFrameSurroundsTheContentAndKeepsTheClientSize) {
  BindHost();
  // Padding is the border width scaled by ppi: 6 * 144 / 96 = 9, and 6 stays 6 at 96. A border
  // width of 0 gives no padding but a panel border of 1.
  struct Case {
    int ppi, borderWidth, padding, panelBorder;
  } cases[] = {{144, 6, 9, 0}, {96, 6, 6, 0}, {96, 0, 0, 1}};
  for (const auto& c : cases) {
    SetScreen(c.ppi);
    ResetThemeValues();
    TFramedDialog dialog(bsDialog, c.borderWidth);
    SCOPED_TRACE(std::to_string(c.ppi) + " " + std::to_string(c.borderWidth));
    ASSERT_TRUE(dialog.WindowCustomFrameCreated());
    EXPECT_TRUE(dialog.ClaimsWholeWindow());
    // The border width has moved into the panel's padding; left on the form it would be counted a
    // second time.
    EXPECT_EQ(dialog.BorderWidth(), 0);
    xp::TXPExtPanel& panel = *dialog.ClientPanel();
    EXPECT_EQ(panel.Padding().Left(), c.padding);
    EXPECT_EQ(panel.Padding().Bottom(), c.padding);
    EXPECT_EQ(panel.BorderWidth(), c.panelBorder);
    // The design size scales with the screen: at 144 ppi the client area is 600 by 300.
    EXPECT_EQ(dialog.ClientWidth(), 400 * c.ppi / 96);
    EXPECT_EQ(dialog.ClientHeight(), 200 * c.ppi / 96);
    EXPECT_EQ(dialog.Width(), dialog.ClientWidth() + dialog.LeftEdge()->Width() + dialog.RightEdge()->Width());
    // The buttons panel stays on the form, below the content.
    EXPECT_EQ(dialog.buttons->Parent(), &dialog);
    EXPECT_EQ(panel.Top() + panel.Height(), dialog.buttons->Top());
    // A size set after creation is in real pixels, so 500 is expected at 144 ppi as well.
    dialog.SetClientWidth(500);
    EXPECT_EQ(dialog.ClientWidth(), 500);
  }
}

TEST_F(CustomFrameTest, ControlsMoveIntoTheContainerInTabOrder) {
  TForm form;
  auto& label = form.NewComponent<TCustomLabel>();
  label.SetParent(&form);
  std::vector<TWinControl*> edits;
  for (int order : {2, 0, 1}) {
    auto& edit = form.NewComponent<TWinControl>();
    edit.SetParent(&form);
    edit.SetTabOrder(order);
    edits.push_back(&edit);
  }
  auto& kept = form.NewComponent<TWinControl>();
  kept.SetParent(&form);
  auto& container = form.NewComponent<TWinControl>();
  // The braced list names the controls that stay on the form.
  MoveControlsToContainer(form, container, {&kept});
  EXPECT_EQ(label.Parent(), &container);
  EXPECT_EQ(kept.Parent(), &form);
  EXPECT_EQ(container.Parent(), &form);
  EXPECT_EQ(container.Align(), alClient);
  // The vector is in creation order, so edits[1] has tab order 0, edits[2] has 1 and edits[0] has
  // 2. The label moves too but has no place in the tab list.
  EXPECT_EQ(container.TabList(), (std::vector<TWinControl*>{edits[1], edits[2], edits[0]}));
}

TEST_F(CustomFrameTest, EdgesAnswerTheirHitTestCodes) {
  BindHost();
  TFramedDialog sizeable(bsSizeable, 0);
  TFramedDialog fixed(bsDialog, 0);
  ASSERT_TRUE(sizeable.WindowCustomFrameCreated());
  const int w = sizeable.Width(), h = sizeable.Height();
  const TRect close = sizeable.CaptionControl()->CloseButtonData().Bounds;
  struct Case {
    TFramedDialog* dialog;
    int x, y;
    LRESULT hit;
  } cases[] = {
      {&sizeable, 10, 2, HTTOPLEFT},     {&sizeable, 100, 2, HTTOP},        {&sizeable, w - 1, h - 1, HTBOTTOMRIGHT},
      {&sizeable, 100, 12, HTCAPTION},   {&sizeable, 1, 100, HTLEFT},       {&sizeable, w - 1, 100, HTRIGHT},
      {&sizeable, 100, h - 1, HTBOTTOM}, {&sizeable, 1, h - 1, HTBOTTOMLEFT}, {&sizeable, 100, 100, HTCLIENT},
      {&sizeable, close.Left + 2, close.Top + 2, HTCLOSE},
      {&fixed, 1, 100, HTBORDER},         {&fixed, 100, 2, HTBORDER},        {&fixed, 100, 12, HTCAPTION},
  };
  for (const auto& c : cases) EXPECT_EQ(HitAt(*c.dialog, c.x, c.y), c.hit) << c.x << "," << c.y;
}

TEST_F(CustomFrameTest, CaptionButtonsPostSystemCommandsAndMaximizingHidesTheEdges) {
  BindHost();
  TFramedDialog dialog(bsSizeable, 0);
  ASSERT_TRUE(dialog.WindowCustomFrameCreated());
  dialog.Show();
  auto press = [&](LRESULT down, LRESULT up) {
    // The hit-test code travels in wParam, so no mouse position is needed.
    dialog.Perform(WM_NCLBUTTONDOWN, static_cast<WPARAM>(down));
    dialog.Perform(WM_NCLBUTTONUP, static_cast<WPARAM>(up));
    // The system command is posted, not run inside the button message, so the queue must be
    // emptied before the result can be checked.
    app::EventLoop::ProcessMessages();
  };
  press(HTCLOSE, HTCAPTION);  // released elsewhere
  EXPECT_TRUE(dialog.Visible());
  EXPECT_EQ(dialog.WindowState(), wsNormal);

  press(HTMAXBUTTON, HTMAXBUTTON);
  EXPECT_EQ(dialog.WindowState(), wsMaximized);
  EXPECT_FALSE(dialog.LeftEdge()->Visible());
  EXPECT_FALSE(dialog.RightEdge()->Visible());
  EXPECT_FALSE(dialog.BottomEdge()->Visible());
  EXPECT_EQ(dialog.CaptionControl()->Height(), dialog.CaptionControl()->GetTotalHeight(false));
  // Where the edges were nothing resizes a maximized window.
  EXPECT_EQ(HitAt(dialog, 1, 100), HTCLIENT);
  EXPECT_EQ(HitAt(dialog, 100, 2), HTCAPTION);

  press(HTMAXBUTTON, HTMAXBUTTON);
  EXPECT_EQ(dialog.WindowState(), wsNormal);
  EXPECT_TRUE(dialog.LeftEdge()->Visible());
  press(HTCLOSE, HTCLOSE);
  EXPECT_FALSE(dialog.Visible());
}

TEST_F(CustomFrameTest, TheSystemMenuButtonShowsTheProgramsIcon) {
  test::RegisterProgramIcon();
  BindHost().UseTheme("dark.theme").AddLine("bool System.DedicatedCloseButton - = false");
  for (int ppi : {96, 192}) {
    SetScreen(ppi);
    ResetThemeValues();
    TFramedDialog dialog(bsSizeable, 0);
    ASSERT_TRUE(dialog.WindowCustomFrameCreated());
    const caption::TCaptionButtonData& button = dialog.CaptionControl()->SystemMenuData();
    ASSERT_TRUE(button.Shown());
    auto image = dialog.GetFormImage();
    // The icon's tile is blue, the caption around it is not.
    const TPoint centre{(button.Bounds.Left + button.Bounds.Right) / 2, (button.Bounds.Top + button.Bounds.Bottom) / 2};
    const int reach = 6 * ppi / 96;
    int blue = 0;
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx) {
        TColor c = image->Canvas().Pixel(centre.X + dx, centre.Y + dy);
        // The comparison adds 0 or 1. Greys and white have equal red and blue, so they don't
        // count.
        blue += GetBValue(c) > GetRValue(c) + 60;
      }
    // At least a quarter of the sampled square must be blue: more than 42 of 13 * 13 = 169 pixels
    // at 96 ppi, more than 156 of 625 at 192.
    EXPECT_GT(blue, (2 * reach + 1) * (2 * reach + 1) / 4) << ppi;
  }
}

TEST_F(CustomFrameTest, TabCyclesThroughTheContainersControlsBothWays) {
  BindHost();
  TFramedDialog dialog(bsDialog, 6);
  ASSERT_TRUE(dialog.WindowCustomFrameCreated());
  // The lookup goes by component name through the dialog, not through the parent, so it still
  // works after the edits have moved into the container.
  auto edit = [&](int order) { return static_cast<TWinControl*>(dialog.FindComponent("Edit" + std::to_string(order))); };
  for (int order : {0, 1, 2}) edit(order)->SetTabStop(true);
  auto key = [&](Qt::Key which, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, which, modifiers, "\t");
    // sendEvent delivers before it returns, so focus can be checked straight after.
    QCoreApplication::sendEvent(detail::WindowOf(dialog), &press);
    QKeyEvent release(QEvent::KeyRelease, which, modifiers, "\t");
    QCoreApplication::sendEvent(detail::WindowOf(dialog), &release);
  };
  dialog.Show();
  edit(0)->SetFocus();
  // Qt reports Shift+Tab as Key_Backtab. Going back from the first edit wraps to the last, and the
  // next Tab wraps forward again.
  key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(edit(2)->Focused());
  key(Qt::Key_Tab, {});
  EXPECT_TRUE(edit(0)->Focused());
  key(Qt::Key_Tab, {});
  EXPECT_TRUE(edit(1)->Focused());
  dialog.Hide();
}

}  // namespace
}  // namespace theming
