// Windowed controls' pseudo windows (their handles, made and destroyed in order, made anew from their
// parameters) and the frames child windows get from their styles: the client area they take, the pixels
// they paint, printing, the mouse inside them and the window's rectangles on the screen.
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/controls/ClassicPainter.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/forms/WindowHost.h"
#include "tests/platform/vcl/FormTestSupport.h"

namespace vcl::test {
namespace {

// A face of one colour inside the frame its styles ask for; logs its window's making and destruction
// and where the mouse is pressed.
class TFramedControl : public TCustomControl {
 public:
  // Keeps a reference to the log, so the log must outlive the control.
  TFramedControl(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}

  // Read only when the window's parameters are built: a change does nothing until the window is
  // made or RecreateWnd is called.
  DWORD style = 0, exStyle = 0;
  TColor face = clRed;

  void WndProc(TMessage& message) override {
    // Logged before the base class acts on the message, so the entries stand in the order in which
    // the messages arrive.
    if (message.Msg == WM_CREATE) log_.push_back("create " + name_);
    if (message.Msg == WM_DESTROY) log_.push_back("destroy " + name_);
    TCustomControl::WndProc(message);
  }

 protected:
  void CreateParams(TCreateParams& params) override {
    TCustomControl::CreateParams(params);
    // Added to what the base class has set, so its own styles are kept.
    params.Style |= style;
    params.ExStyle |= exStyle;
  }
  void Paint() override {
    Canvas().Brush().SetColor(face);
    // Fills the client area alone; whatever shows outside it comes from the frame.
    Canvas().FillRect(ClientRect());
  }
  // The position is relative to the client area, so it shows whether the frame was subtracted.
  void MouseDown(TMouseButton, TShiftState, int x, int y) override {
    log_.push_back("down " + std::to_string(x) + "," + std::to_string(y));
  }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

// Answers WM_NCPAINT itself, as themed controls do, with a green frame.
class TOwnFrameControl : public TFramedControl {
 public:
  using TFramedControl::TFramedControl;
  void WndProc(TMessage& message) override {
    if (message.Msg == WM_NCPAINT) {
      // The message carries the canvas to paint on in its WParam.
      auto* dc = reinterpret_cast<TCanvas*>(message.WParam);
      dc->Brush().SetColor(clLime);
      dc->FillRect(Rect(0, 0, Width(), Height()));
      // Returning without the base class is what keeps the classic frame from being painted. The
      // green fill covers the whole window, and the face is painted over its inside afterwards.
      return;
    }
    TFramedControl::WndProc(message);
  }
};

// The control sits at (10, 20) in the form and is 60 x 40, so pixel (x, y) of its window is pixel
// (10 + x, 20 + y) of the form. Tests set its styles and then show the form or make the window
// again.
class ChildFrameTest : public FormTest {
 protected:
  void SetUp() override {
    form.SetBounds(100, 50, 200, 150);
    form.SetColor(clWhite);
    control.SetBounds(10, 20, 60, 40);
    control.SetParent(&form);
  }
  // The screen is shared by all tests, so a resolution changed by one must not reach the next.
  void TearDown() override { Screen().SetPixelsPerInch(96); }
  TColor FormPixel(int x, int y) { return form.GetFormImage()->Canvas().Pixel(x, y); }

  std::vector<std::string> log;
  TForm form;
  TFramedControl control{log, "control"};
};

// Pixels read back are plain RGB values, so system colours have to be resolved before they can be
// compared.
TColor C(TColor system) { return ColorToRGB(system); }

TEST_F(ChildFrameTest, EachFrameKindTakesItsWidthFromTheClientArea) {
  struct Case {
    const char* name;
    DWORD style, exStyle;
    // The frame's width on one side, at 96 and at 192 pixels per inch; styles add up, as in 1 + 2
    // = 3 for a border with a client edge.
    int at96, at192;
  };
  const Case cases[] = {
      {"none", 0, 0, 0, 0},
      {"border", WS_BORDER, 0, 1, 2},
      {"client edge", 0, WS_EX_CLIENTEDGE, 2, 4},
      {"static edge", 0, WS_EX_STATICEDGE, 1, 2},
      {"border and client edge", WS_BORDER, WS_EX_CLIENTEDGE, 3, 6},
  };
  TTestMark inside(clBlue);
  inside.SetAlign(alClient);
  inside.SetParent(&control);
  for (const Case& c : cases) {
    for (int ppi : {96, 192}) {
      Screen().SetPixelsPerInch(ppi);
      int width = ppi == 96 ? c.at96 : c.at192;
      control.style = c.style;
      control.exStyle = c.exStyle;
      // Both calls are needed: the first makes the window with the new styles, the second places
      // the child in the changed client area. A client edge at 96 takes 2 from each side, leaving
      // 56 x 36.
      control.RecreateWnd();
      control.Realign();
      EXPECT_EQ(control.ClientRect(), Rect(0, 0, 60 - 2 * width, 40 - 2 * width)) << c.name << " " << ppi;
      EXPECT_EQ(inside.BoundsRect(), Rect(0, 0, 60 - 2 * width, 40 - 2 * width)) << c.name << " " << ppi;
      EXPECT_EQ(detail::ChildFrameOffset(control), (TPoint{width, width})) << c.name << " " << ppi;
    }
  }
}

TEST_F(ChildFrameTest, FramesArePaintedAroundTheFaceInClassicEdges) {
  struct Probe {
    int x, y;
    TColor color;
  };
  struct Case {
    const char* name;
    DWORD style, exStyle;
    std::vector<Probe> probes;  // in the control's window
  };
  const Case cases[] = {
      {"border", WS_BORDER, 0, {{0, 0, C(clWindowFrame)}, {59, 39, C(clWindowFrame)}, {1, 1, C(clRed)}}},
      {"static edge", 0, WS_EX_STATICEDGE, {{0, 0, C(clBtnShadow)}, {59, 39, C(clBtnHighlight)}, {1, 1, C(clRed)}}},
      {"client edge", 0, WS_EX_CLIENTEDGE,
       {{0, 5, C(clBtnShadow)}, {1, 5, C(cl3DDkShadow)}, {59, 5, C(clBtnHighlight)}, {58, 5, C(cl3DLight)},
        {2, 2, C(clRed)}, {57, 37, C(clRed)}}},
      {"none", 0, 0, {{0, 0, C(clRed)}, {59, 39, C(clRed)}}},
  };
  form.Show();
  for (const Case& c : cases) {
    control.style = c.style;
    control.exStyle = c.exStyle;
    control.RecreateWnd();
    // (59, 39) is the last pixel of the window. A client edge has two rings: on the left shadow
    // then dark shadow, on the right highlight outside light, and the face starts at 2.
    for (const Probe& p : c.probes)
      EXPECT_EQ(FormPixel(10 + p.x, 20 + p.y), p.color) << c.name << " " << p.x << "," << p.y;
    // Just outside the control's corner: the frame must lie within the bounds, not around them.
    EXPECT_EQ(FormPixel(9, 19), C(clWhite)) << c.name;
  }
}

TEST_F(ChildFrameTest, PrintingPaintsTheFrameOnlyWhenAskedForTheNonClientArea) {
  control.exStyle = WS_EX_CLIENTEDGE;
  auto bitmap = quenor::test::SolidBitmap(60, 40, clWhite);
  control.PaintTo(bitmap->Canvas(), 0, 0);
  EXPECT_EQ(bitmap->Canvas().Pixel(0, 0), C(clBtnShadow));
  EXPECT_EQ(bitmap->Canvas().Pixel(2, 2), C(clRed));

  // A fresh bitmap, so that the frame painted above cannot be mistaken for a result of this print.
  bitmap = quenor::test::SolidBitmap(60, 40, clWhite);
  // Without the non-client flag the two outer rings keep the bitmap's white. The face is still
  // painted at its place inside them, from (2, 2) to (57, 37), and not moved to the corner.
  control.Perform(WM_PRINT, reinterpret_cast<WPARAM>(&bitmap->Canvas()), PRF_CLIENT | PRF_ERASEBKGND);
  EXPECT_EQ(bitmap->Canvas().Pixel(0, 0), C(clWhite));
  EXPECT_EQ(bitmap->Canvas().Pixel(2, 2), C(clRed));
  EXPECT_EQ(bitmap->Canvas().Pixel(57, 37), C(clRed));
  EXPECT_EQ(bitmap->Canvas().Pixel(58, 38), C(clWhite));
}

TEST_F(ChildFrameTest, AControlAnsweringNonClientPaintingReplacesTheFrame) {
  TOwnFrameControl own(log, "own");
  own.exStyle = WS_EX_CLIENTEDGE;
  // Clear of the fixture's control, which ends at 70.
  own.SetBounds(100, 20, 60, 40);
  own.SetParent(&form);
  form.Show();
  EXPECT_EQ(FormPixel(100, 20), C(clLime));
  // The second ring is green as well, so nothing of the classic edge shows inside the outer one.
  EXPECT_EQ(FormPixel(101, 30), C(clLime));
  EXPECT_EQ(FormPixel(102, 22), C(clRed));
}

TEST_F(ChildFrameTest, WindowsAreMadeParentsFirstAndDestroyedChildrenFirst) {
  TFramedControl child(log, "child");
  child.SetBounds(5, 5, 20, 20);
  child.SetParent(&control);
  // Having a parent does not make a window; showing the form does.
  EXPECT_FALSE(control.HandleAllocated());
  form.Show();
  EXPECT_EQ(log, (std::vector<std::string>{"create control", "create child"}));
  ASSERT_TRUE(control.HandleAllocated());
  ASSERT_TRUE(child.HandleAllocated());
  HWND old = control.Handle();
  EXPECT_EQ(FindControl(old), &control);

  log.clear();
  // The children's windows go and come back with the parent's, and the new handle differs from the
  // old, which no longer leads to any control.
  control.RecreateWnd();
  EXPECT_EQ(log, (std::vector<std::string>{"destroy child", "destroy control", "create control", "create child"}));
  EXPECT_NE(control.Handle(), old);
  EXPECT_EQ(FindControl(old), nullptr);
  EXPECT_EQ(FindControl(control.Handle()), &control);

  log.clear();
  // Only the child loses its window; the control it leaves keeps its own, so the log has a single
  // entry.
  child.SetParent(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"destroy child"}));
  EXPECT_FALSE(child.HandleAllocated());

  // Asked for, a handle is made with its parents' even while nothing shows.
  TForm hidden;
  TFramedControl inner(log, "inner");
  TFramedControl outer(log, "outer");
  outer.SetParent(&hidden);
  inner.SetParent(&outer);
  log.clear();
  // Asking the innermost control makes every window above it first, up to the form.
  EXPECT_NE(inner.Handle(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"create outer", "create inner"}));
  EXPECT_TRUE(hidden.HandleAllocated());
}

TEST_F(ChildFrameTest, StylesTakeEffectWhenTheWindowIsMadeAgain) {
  form.Show();
  ASSERT_TRUE(control.HandleAllocated());
  control.exStyle = WS_EX_CLIENTEDGE;
  // The field has changed but the window has not, so the client area and the pixels are still
  // those without a frame.
  EXPECT_EQ(control.ClientRect(), Rect(0, 0, 60, 40));
  EXPECT_EQ(FormPixel(10, 20), C(clRed));
  control.RecreateWnd();
  EXPECT_EQ(control.WindowExStyle() & WS_EX_CLIENTEDGE, WS_EX_CLIENTEDGE);
  EXPECT_EQ(control.ClientRect(), Rect(0, 0, 56, 36));
  EXPECT_EQ(FormPixel(10, 20), C(clBtnShadow));
}

TEST_F(ChildFrameTest, TheMouseIsReportedInsideTheFrame) {
  control.exStyle = WS_EX_CLIENTEDGE;
  TFramedControl child(log, "child");
  child.style = WS_BORDER;
  child.SetBounds(5, 5, 20, 20);
  child.SetParent(&control);
  form.Show();
  log.clear();
  // Press counts from the form's window, while the controls are placed in its client area; this
  // offset bridges the two.
  TPoint offset = detail::ClientOffset(form);
  Press(form, offset.X + 12, offset.Y + 22);  // the client area's top-left corner
  Release(form, offset.X + 12, offset.Y + 22);
  // Across: the control at 10, its edge of 2, the child at 5, then 3 into the child. The child's
  // border takes 1 of those, so it hears x = 2; down, 1 - 1 gives y = 0.
  Press(form, offset.X + 10 + 2 + 5 + 3, offset.Y + 20 + 2 + 5 + 1);  // inside the child's border
  Release(form, offset.X + 10 + 2 + 5 + 3, offset.Y + 20 + 2 + 5 + 1);
  EXPECT_EQ(log, (std::vector<std::string>{"down 0,0", "down 2,0"}));
  EXPECT_EQ(child.ClientToScreen({0, 0}), form.ClientToScreen({10 + 2 + 5 + 1, 20 + 2 + 5 + 1}));
}

TEST_F(ChildFrameTest, TheFrameIsNonClientArea) {
  control.exStyle = WS_EX_CLIENTEDGE;
  form.Show();
  // Hit testing works in screen coordinates, so the points of the cases are added to the control's
  // corner on the screen.
  const TPoint corner = form.ClientToScreen({10, 20});
  auto hit = [&](int x, int y) {
    return control.Perform(WM_NCHITTEST, 0, MAKELPARAM(corner.X + x, corner.Y + y));
  };
  struct Case {
    int x, y;
    LRESULT expected;
  };
  // The window covers 0 to 59 across and 0 to 39 down, with 2 pixels of frame on each side. So
  // (30, 38) is still frame, (57, 37) is the last client pixel, and 60 or -1 lies outside.
  const Case cases[] = {{0, 0, HTBORDER}, {1, 20, HTBORDER}, {59, 39, HTBORDER}, {30, 38, HTBORDER},
                        {2, 2, HTCLIENT}, {57, 37, HTCLIENT}, {60, 20, HTNOWHERE}, {-1, 0, HTNOWHERE}};
  for (const Case& c : cases) EXPECT_EQ(hit(c.x, c.y), c.expected) << c.x << "," << c.y;
  control.exStyle = 0;
  control.RecreateWnd();
  // With no frame the corner belongs to the client area.
  EXPECT_EQ(hit(0, 0), HTCLIENT);

  // A press on the frame is not the control's: it hears no button message.
  control.exStyle = WS_EX_CLIENTEDGE;
  control.RecreateWnd();
  log.clear();
  TPoint offset = detail::ClientOffset(form);
  // The control's leftmost pixel column, 10 down, and so on its edge.
  Press(form, offset.X + 10, offset.Y + 20 + 10);
  Release(form, offset.X + 10, offset.Y + 20 + 10);
  EXPECT_TRUE(log.empty());
}

TEST_F(ChildFrameTest, WindowInformationIsInScreenCoordinates) {
  control.exStyle = WS_EX_CLIENTEDGE;
  form.Show();
  TPoint origin = form.ClientToScreen({10, 20});
  WINDOWINFO info;
  ASSERT_TRUE(GetWindowInfo(control.Handle(), info));
  EXPECT_EQ(info.rcWindow, Bounds(origin.X, origin.Y, 60, 40));
  // The client rectangle is the window's moved in by 2 on each side: 60 - 4 and 40 - 4.
  EXPECT_EQ(info.rcClient, Bounds(origin.X + 2, origin.Y + 2, 56, 36));
  EXPECT_EQ(info.cxWindowBorders, 2u);
  EXPECT_EQ(info.cyWindowBorders, 2u);
  EXPECT_EQ(info.dwExStyle & WS_EX_CLIENTEDGE, WS_EX_CLIENTEDGE);
  TRect rect;
  ASSERT_TRUE(GetWindowRect(control.Handle(), rect));
  EXPECT_EQ(rect, info.rcWindow);
  ASSERT_TRUE(GetWindowRect(form.Handle(), rect));
  EXPECT_EQ(rect, form.BoundsRect());

  // The handle's value is kept past its window, to check that both queries refuse it.
  HWND gone = control.Handle();
  control.DestroyHandle();
  EXPECT_FALSE(GetWindowInfo(gone, info));
  EXPECT_FALSE(GetWindowRect(gone, rect));
}

}  // namespace
}  // namespace vcl::test
