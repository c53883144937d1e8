// The program's windows on the desktop: stacking by SetWindowPos, showing without activation, windows the
// mouse passes through, the composed screen picture; and the shape control's frame.
#include <memory>
#include <vector>

#include "platform/vcl/controls/standard/TShape.h"
#include "platform/vcl/forms/DesktopWindows.h"
#include "platform/vcl/forms/WindowStacking.h"
#include "tests/platform/vcl/FormTestSupport.h"

namespace vcl::test {
namespace {

// A frameless form of one colour; `passThrough` makes it answer HTTRANSPARENT everywhere.
class TColourForm : public TForm {
 public:
  // Without a border the form's bounds are exactly the area it paints, and poDesigned keeps it
  // there, so the tests can use screen coordinates directly.
  TColourForm(TColor color, TRect bounds, bool passThrough = false) : passThrough_(passThrough) {
    SetBorderStyle(bsNone);
    SetColor(color);
    SetBoundsRect(bounds);
    SetPosition(poDesigned);
  }
  void WndProc(TMessage& message) override {
    // Answered before TForm sees the message; everything else takes the usual path.
    if (message.Msg == WM_NCHITTEST && passThrough_) {
      message.Result = HTTRANSPARENT;
      return;
    }
    TForm::WndProc(message);
  }

 private:
  bool passThrough_;
};

class WindowStackingTest : public FormTest {
 protected:
  // Leaves out alpha and packs the channels as a TColor, so the result compares directly with
  // constants such as clRed.
  static TColor ScreenPixel(TBitmap& screen, int x, int y) {
    TBgra p = quenor::test::PixelBytes(screen, x, y);
    return RGB(p.R, p.G, p.B);
  }
};

TEST_F(WindowStackingTest, InsertAfterPutsAWindowDirectlyBelowAnotherAndThePictureFollows) {
  TColourForm red(clRed, Rect(10, 10, 110, 110)), lime(clLime, Rect(60, 60, 160, 160)),
      blue(clBlue, Rect(100, 100, 200, 200));
  // Each shown form goes on top, so the order from the top is blue, lime, red. GW_HWNDPREV looks
  // upwards and GW_HWNDNEXT downwards.
  for (TColourForm* form : {&red, &lime, &blue}) form->Show();
  EXPECT_EQ(GetWindow(red, GW_HWNDPREV), &lime);
  EXPECT_EQ(GetWindow(blue, GW_HWNDNEXT), &lime);
  EXPECT_EQ(GetWindow(blue, GW_HWNDPREV), nullptr);
  auto screen = GetScreenImage();
  // (80, 80) lies in red and lime, (105, 105) in all three, and (5, 5) in none, where the desktop
  // is black.
  EXPECT_EQ(ScreenPixel(*screen, 80, 80), clLime);
  EXPECT_EQ(ScreenPixel(*screen, 105, 105), clBlue);
  EXPECT_EQ(ScreenPixel(*screen, 5, 5), clBlack);

  // The red one directly below the blue one: above the lime one, below the blue one.
  SetWindowPos(red, WindowHandle(blue), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(GetWindow(lime, GW_HWNDPREV), &red);
  EXPECT_EQ(GetWindow(red, GW_HWNDPREV), &blue);
  screen = GetScreenImage();
  EXPECT_EQ(ScreenPixel(*screen, 80, 80), clRed);
  EXPECT_EQ(ScreenPixel(*screen, 105, 105), clBlue);
  // The order is now red, lime, blue, so red shows where all three overlap.
  SetWindowPos(blue, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(ScreenPixel(*GetScreenImage(), 105, 105), clRed);
  lime.Hide();
  // A hidden window is skipped in the walk, so blue follows red directly.
  EXPECT_EQ(GetWindow(red, GW_HWNDNEXT), &blue);
  // Only lime and blue cover (150, 150), and lime is hidden.
  EXPECT_EQ(ScreenPixel(*GetScreenImage(), 150, 150), clBlue);
}

TEST_F(WindowStackingTest, TranslucentWindowsBlendIntoThePicture) {
  TColourForm under(clWhite, Rect(0, 0, 200, 200)), veil(clBlack, Rect(50, 50, 150, 150), true);
  veil.SetAlphaBlend(true);
  veil.SetAlphaBlendValue(96);
  under.Show();
  // Shown after the white form, the veil lies above it. It covers (100, 100) but not (20, 20),
  // which must stay pure white.
  ShowWindow(veil, SW_SHOWNOACTIVATE);
  auto screen = GetScreenImage();
  TBgra dimmed = quenor::test::PixelBytes(*screen, 100, 100);
  // White under black at 96 of 255 keeps 159 of 255.
  EXPECT_NEAR(dimmed.R, 159, 1);
  EXPECT_EQ(ScreenPixel(*screen, 20, 20), clWhite);
}

TEST_F(WindowStackingTest, ShowingWithoutActivationLeavesTheKeyboardWhereItIs) {
  TColourForm main(clWhite, Rect(0, 0, 200, 200)), other(clRed, Rect(10, 10, 50, 50)),
      third(clBlue, Rect(20, 20, 60, 60));
  main.Show();
  ASSERT_TRUE(main.Active());
  // ShowWindow returns whether the window was visible before the call: false here, true when it is
  // hidden below.
  EXPECT_FALSE(ShowWindow(other, SW_SHOWNOACTIVATE));
  EXPECT_TRUE(other.Visible());
  EXPECT_TRUE(main.Active());
  // The new window is above the main form although the main form stays active: stacking and
  // activation are separate.
  EXPECT_EQ(GetWindow(main, GW_HWNDPREV), &other);
  // SWP_SHOWWINDOW makes a window visible that was never shown, and SWP_NOACTIVATE keeps the
  // activation in place.
  SetWindowPos(third, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
  EXPECT_TRUE(third.Visible());
  EXPECT_TRUE(main.Active());
  EXPECT_TRUE(ShowWindow(other, SW_HIDE));
  EXPECT_FALSE(other.Visible());
}

TEST_F(WindowStackingTest, TheMouseFallsThroughAWindowThatAnswersTransparent) {
  std::vector<std::string> log;
  TColourForm main(clWhite, Rect(0, 0, 200, 200)), veil(clBlack, Rect(0, 0, 200, 200), true);
  TTestButton button(log);
  button.SetName("Ok");
  button.SetBounds(20, 20, 60, 24);
  button.SetParent(&main);
  main.Show();
  ShowWindow(veil, SW_SHOWNOACTIVATE);
  // The veil covers the main form completely and both start at (0, 0). The click at (30, 30)
  // therefore reaches the button at (20, 20) as 10,10.
  Click(veil, 30, 30);
  Wheel(veil, 30, 30, -120);
  EXPECT_EQ(log.front(), "Ok down 10,10");
  EXPECT_NE(std::find(log.begin(), log.end(), "Ok click"), log.end());
  // A window answering otherwise keeps its input.
  log.clear();
  TColourForm solid(clBlue, Rect(0, 0, 200, 200));
  // This form lies on top and covers the button too. The log was cleared, so an entry could only
  // come from the click below.
  solid.Show();
  Click(solid, 30, 30);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Ok down 10,10"), 0);
}

TEST_F(WindowStackingTest, AShapeDrawsItsFrameWithThePenAndLeavesTheInsideToAClearBrush) {
  TForm form;
  form.SetBounds(0, 0, 100, 100);
  form.SetColor(clWhite);
  TShape shape;
  shape.SetParent(&form);
  shape.SetBounds(10, 10, 50, 40);
  shape.Pen().SetColor(clRed);
  
  shape.Brush().SetStyle(bsClear);
  form.Show();
  auto image = form.GetFormImage();
  struct Case {
    int x, y;
    TColor color;
  };
  // The shape covers x from 10 to 59 and y from 10 to 49. The one-pixel frame lies inside these
  // bounds, so 59 and 49 are red while 60 and 50 are already form. From 11 on the form's white
  // shows through the clear brush.
  const Case cases[] = {{10, 10, clRed},   {10, 30, clRed},   {59, 30, clRed},  {30, 49, clRed},
                        {11, 30, clWhite}, {30, 30, clWhite}, {9, 30, clWhite}, {60, 30, clWhite}, {30, 50, clWhite}};
  for (const Case& c : cases) EXPECT_EQ(image->Canvas().Pixel(c.x, c.y), c.color) << c.x << "," << c.y;
  shape.Pen().SetColor(clBlue);
  // A second image must show the new pen colour, so the shape is painted again rather than kept
  // from the first one.
  EXPECT_EQ(form.GetFormImage()->Canvas().Pixel(10, 10), clBlue);
}

}  // namespace
}  // namespace vcl::test
