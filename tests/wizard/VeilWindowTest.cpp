// The dim-out around the installer's dialogs: where the veil and the frame lie and how opaque they are,
// the darkened picture, and how the veil follows the window it sticks to under scripted input.
#include <QCoreApplication>
#include <QMouseEvent>

#include <memory>
#include <string>

#include "platform/vcl/forms/FormWindow.h"
#include "platform/vcl/forms/WindowStacking.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "tests/wizard/WizardTestSupport.h"
#include "wizard/theme/TControlThemeManager.h"
#include "wizard/utils/VeilWindow.h"

namespace quenor::wizard::test {
namespace {

// A plain window of one colour, counting the clicks that reach it.
class TPlainForm : public vcl::TForm {
 public:
  TPlainForm(vcl::TColor color, vcl::TRect bounds) {
    SetBorderStyle(vcl::bsNone);
    SetPosition(vcl::poDesigned);
    SetColor(color);
    SetBoundsRect(bounds);
  }
  int Clicks = 0;

 protected:
  void MouseDown(vcl::TMouseButton, vcl::TShiftState, int, int) override { ++Clicks; }
};

class VeilWindowTest : public WizardTest {
 protected:
  void TearDown() override {
    TControlThemeManager::Finalize();
    WizardTest::TearDown();
  }
  void Theme(const std::string& dimOut) {
    MakeTheme({{"Theme.ini", "[DimOut]\n" + dimOut}});
    TControlThemeManager::Initialize("C:\\Payload\\Theme");
  }
  static vcl::detail::FormWindow& Window(vcl::TCustomForm& form) { return *vcl::detail::WindowOf(form); }
  // Moves the form as its window's move reaches it (the offscreen platform moves no windows itself).
  static void MoveWindow(vcl::TCustomForm& form, int x, int y) { form.SetBounds(x, y, form.Width(), form.Height()); }
  static void Click(vcl::TCustomForm& form, int x, int y) {
    for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent event(type, QPointF(x, y), QPointF(form.Left() + x, form.Top() + y), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QCoreApplication::sendEvent(&Window(form), &event);
    }
  }
  static int Red(vcl::TBitmap& bitmap, int x, int y) {
    return static_cast<const std::uint8_t*>(bitmap.ScanLine(y))[4 * x + 2];
  }
};

TEST_F(VeilWindowTest, TheFrameSurroundsTheDialogAsTheThemeSays) {
  struct Case {
    const char* dimOut;
    bool shown;
    int alpha;
  };
  const Case cases[] = {
      {"", true, 159},
      {"FrameAlpha=50\n", true, 0},
      {"ShowFrame=False\n", false, 159},
      {"DimAlpha=352\nFrameSize=4\n", true, 159},  // only the low eight bits count: 96
  };
  TPlainForm main(vcl::clWhite, vcl::Rect(0, 0, 200, 120));
  main.Show();
  for (const Case& c : cases) {
    TControlThemeManager::Finalize();
    Theme(c.dimOut);
    TPlainForm dialog(vcl::clBtnFace, vcl::Rect(120, 140, 520, 340));
    dialog.SetClientWidth(400);
    dialog.SetClientHeight(200);
    TControlThemeManager::ShowWithDimOut(dialog, &main);
    TFormDimData* dim = FormDimData(dialog);
    ASSERT_NE(dim, nullptr) << c.dimOut;
    TBehindWindow& frame = dim->Frame();
    EXPECT_EQ(frame.Visible(), c.shown) << c.dimOut;
    if (c.shown) {
      EXPECT_EQ(frame.BoundsRect(), vcl::Rect(116, 136, 524, 344)) << c.dimOut;
      EXPECT_EQ(frame.AlphaBlendValue(), c.alpha) << c.dimOut;
      // Directly below the dialog, the veil directly above the main window.
      EXPECT_EQ(vcl::GetWindow(dialog, vcl::GW_HWNDNEXT), &frame);
      EXPECT_EQ(vcl::GetWindow(main, vcl::GW_HWNDPREV), &dim->Veil());
    }
    EXPECT_EQ(dim->Veil().BoundsRect(), main.BoundsRect());
    EXPECT_TRUE(dim->Veil().Visible());
    EXPECT_TRUE(dialog.Active());
    TControlThemeManager::HideWithDimOut(dialog);
    EXPECT_EQ(FormDimData(dialog), nullptr);
    EXPECT_FALSE(dialog.Visible());
  }
}

TEST_F(VeilWindowTest, AFlatAreaUnderTheVeilKeepsWhatTheDimAlphaLeaves) {
  Theme("");
  TPlainForm main(vcl::clWhite, vcl::Rect(0, 0, 300, 200));
  main.Show();
  TPlainForm dialog(vcl::clBtnFace, vcl::Rect(100, 60, 200, 120));
  TControlThemeManager::ShowWithDimOut(dialog, &main);
  TVeilWindow& veil = FormDimData(dialog)->Veil();
  ASSERT_NE(veil.BlurBitmap(), nullptr);
  // White under black at 96 of 255 keeps 159 of 255, on the veil's picture and on the screen.
  // (The blur may lose a level in rounding.)
  EXPECT_NEAR(Red(*veil.BlurBitmap(), 40, 40), 159, 1);
  auto screen = vcl::GetScreenImage();
  EXPECT_NEAR(Red(*screen, 40, 40), 159, 1);
  EXPECT_EQ(Red(*screen, 150, 90), vcl::GetRValue(vcl::ColorToRGB(vcl::clBtnFace)));
  TControlThemeManager::HideWithDimOut(dialog);
  EXPECT_EQ(Red(*vcl::GetScreenImage(), 40, 40), 255);
}

TEST_F(VeilWindowTest, TheVeilFollowsTheWindowItSticksToButASecondVeilDoesNot) {
  Theme("");
  TPlainForm main(vcl::clWhite, vcl::Rect(0, 0, 300, 200));
  main.Show();
  TPlainForm wait(vcl::clBtnFace, vcl::Rect(100, 60, 200, 120));
  TControlThemeManager::ShowWithDimOut(wait, &main);
  TVeilWindow& veil = FormDimData(wait)->Veil();
  TVeilWindow second(&main, vcl::clBlack, 96, true);
  second.Initialize(main);
  EXPECT_FALSE(second.Sticked());

  // The window moves with a new face: the veil goes along and its picture is taken again.
  main.SetColor(vcl::clRed);
  MoveWindow(main, 40, 30);
  EXPECT_EQ(veil.BoundsRect(), vcl::Rect(40, 30, 340, 230));
  EXPECT_NEAR(Red(*veil.BlurBitmap(), 40, 40), 159, 1);
  EXPECT_EQ(static_cast<const std::uint8_t*>(veil.BlurBitmap()->ScanLine(40))[4 * 40], 0);  // blue of red
  EXPECT_EQ(second.BoundsRect(), vcl::Rect(0, 0, 300, 200));

  // Hidden with the window, shown again with it and without the keyboard.
  main.Hide();
  EXPECT_FALSE(veil.Visible());
  main.Show();
  EXPECT_TRUE(veil.Visible());
  EXPECT_FALSE(veil.Active());

  // A click on the veil reaches the window under it.
  wait.SetBounds(200, 150, 60, 40);
  Click(veil, 20, 20);
  EXPECT_EQ(main.Clicks, 1);
  TControlThemeManager::HideWithDimOut(wait);
  EXPECT_EQ(main.Clicks, 1);
}

TEST_F(VeilWindowTest, AFormDestroyedWhileDimmedTakesItsVeilsAlong) {
  Theme("");
  TPlainForm main(vcl::clWhite, vcl::Rect(0, 0, 300, 200));
  main.Show();
  {
    TPlainForm wait(vcl::clBtnFace, vcl::Rect(100, 60, 200, 120));
    TControlThemeManager::ShowWithDimOut(wait, &main);
    ASSERT_NE(FormDimData(wait), nullptr);
  }
  // The main window answers alone again: nothing of the veils is left on it.
  MoveWindow(main, 10, 10);
  EXPECT_EQ(main.Left(), 10);
  auto screen = vcl::GetScreenImage();
  EXPECT_EQ(Red(*screen, 60, 60), 255);
  // Without a theme the dim-out is the plain show.
  TControlThemeManager::Finalize();
  TPlainForm plain(vcl::clBtnFace, vcl::Rect(100, 60, 200, 120));
  TControlThemeManager::ShowWithDimOut(plain, &main);
  EXPECT_EQ(FormDimData(plain), nullptr);
  EXPECT_TRUE(plain.Visible());
}

}  // namespace
}  // namespace quenor::wizard::test
