// The up-down buttons: their size by kind, steps by click and the questions to a spin edit, the repeat
// while held on the manual clock.
#include "controls/basic/edits/EditTypes.h"
#include "controls/basic/simple/XPUpDown.h"
#include "platform/app/ManualClock.h"
#include "tests/controls/basic/OffscreenFormTest.h"
#include "tests/platform/vcl/GraphicsTestSupport.h"

namespace xp {
namespace {

using namespace vcl;

// A parent that answers the up-down's questions as a spin edit does.
class TSpinParent : public TXPCustomControl, public ISpinEditControl {
 public:
  bool allowUp = true;
  bool CanStepUp() override { return allowUp; }
  bool CanStepDown() override { return true; }
  rt::HRESULT QueryInterface(const rt::IID&, void** object) override {
    *object = nullptr;
    return rt::E_NOINTERFACE;
  }
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }
};

class XPUpDownTest : public test::OffscreenFormTest {
 protected:
  void SetUp() override {
    OffscreenFormTest::SetUp();
    form.SetBounds(0, 0, 200, 100);
    parent.SetBounds(10, 10, 100, 60);
    parent.SetParent(&form);
    updown.SetParent(&parent);
    updown.OnUpClick = [this](TObject*) { steps.push_back("up"); };
    updown.OnDownClick = [this](TObject*) { steps.push_back("down"); };
  }

  app::ManualClock clock;
  TSpinParent parent;
  TXPUpDown updown;
  std::vector<std::string> steps;
};

TEST_F(XPUpDownTest, KindResetsTheSize) {
  EXPECT_EQ(updown.Width(), 32);
  EXPECT_EQ(updown.Height(), 16);
  updown.SetBounds(0, 0, 50, 50);
  updown.SetKind(udkVertical);
  EXPECT_EQ(updown.Width(), 16);
  EXPECT_EQ(updown.Height(), 32);
  EXPECT_EQ(updown.UpRect(), Rect(0, 0, 16, 16));
  EXPECT_EQ(updown.DownRect(), Rect(0, 16, 16, 32));
}

TEST_F(XPUpDownTest, ClicksStepUnlessTheButtonOrTheParentRefuses) {
  updown.SetKind(udkVertical);
  form.Show();
  Click(form, 10 + 5, 10 + 5);   // the upper half
  Click(form, 10 + 5, 10 + 25);  // the lower half
  EXPECT_EQ(steps, (std::vector<std::string>{"up", "down"}));
  updown.SetUpEnabled(false);
  Click(form, 15, 15);
  EXPECT_EQ(steps.size(), 2u);
  updown.SetUpEnabled(true);
  parent.allowUp = false;  // a read-only spin edit refuses
  Click(form, 15, 15);
  Click(form, 15, 35);
  EXPECT_EQ(steps, (std::vector<std::string>{"up", "down", "down"}));
}

TEST_F(XPUpDownTest, HoldingAButtonRepeatsAfter500ThenEvery100AndPausesOffIt) {
  updown.SetKind(udkVertical);
  form.Show();
  Mouse(form, QEvent::MouseButtonPress, 15, 35, Qt::LeftButton);  // the down button, held
  clock.Advance(499);
  EXPECT_TRUE(steps.empty());
  clock.Advance(1);
  EXPECT_EQ(steps.size(), 1u);
  clock.Advance(250);
  EXPECT_EQ(steps.size(), 3u);
  Mouse(form, QEvent::MouseMove, 15, 15, Qt::LeftButton);  // onto the other button: paused
  clock.Advance(1000);
  EXPECT_EQ(steps.size(), 3u);
  Mouse(form, QEvent::MouseMove, 15, 35, Qt::LeftButton);  // back: every 100 ms again
  clock.Advance(99);
  EXPECT_EQ(steps.size(), 3u);
  clock.Advance(1);
  EXPECT_EQ(steps.size(), 4u);
  Mouse(form, QEvent::MouseButtonRelease, 15, 35, Qt::NoButton);  // the final step of the click
  EXPECT_EQ(steps.size(), 5u);
  clock.Advance(1000);
  EXPECT_EQ(steps, std::vector<std::string>(5, "down"));
}

TEST_F(XPUpDownTest, AReleaseOffTheControlAddsNoStepAndANewPressWaitsAgain) {
  updown.SetKind(udkVertical);
  form.Show();
  Mouse(form, QEvent::MouseButtonPress, 15, 15, Qt::LeftButton);
  clock.Advance(500);
  EXPECT_EQ(steps.size(), 1u);
  Mouse(form, QEvent::MouseMove, 150, 80, Qt::LeftButton);
  Mouse(form, QEvent::MouseButtonRelease, 150, 80, Qt::NoButton);
  clock.Advance(1000);
  EXPECT_EQ(steps.size(), 1u);
  Mouse(form, QEvent::MouseButtonPress, 15, 15, Qt::LeftButton);  // not 100 ms left over from the last hold
  clock.Advance(499);
  EXPECT_EQ(steps.size(), 1u);
  clock.Advance(1);
  EXPECT_EQ(steps, (std::vector<std::string>{"up", "up"}));
  Mouse(form, QEvent::MouseButtonRelease, 150, 80, Qt::NoButton);
}

TEST_F(XPUpDownTest, FlatButtonsDrawTheirArrowsInTheTextColour) {
  updown.SetKind(udkVertical);
  updown.SetFlat(true);
  form.Show();
  auto image = form.GetFormImage();
  TRect up = updown.UpRect();
  int ink = quenor::test::InkCount(image->Canvas(), Bounds(10 + up.Left, 10 + up.Top, up.Width(), up.Height()),
                                   ColorToRGB(clBtnFace));
  EXPECT_EQ(ink, 15);  // s = 4, ends left out: a base of 3 + 3, then rows of 5, 3 and 1
  updown.SetUpEnabled(false);
  image = form.GetFormImage();
  EXPECT_EQ(image->Canvas().Pixel(10 + 8, 10 + 9), ColorToRGB(XPShadowColor));
}

// In the classic look each button's arrow points to its own side: the tip, one pixel wide, comes first
// for the up (or left) button and last for the other.
TEST_F(XPUpDownTest, ClassicArrowsPointToTheirButtonsSide) {
  SetThemeActive(false);
  form.Show();
  for (TUpDownKind kind : {udkVertical, udkHorizontal}) {
    updown.SetKind(kind);
    auto image = form.GetFormImage();
    const bool vertical = kind == udkVertical;
    for (bool up : {true, false}) {
      TRect r = up ? updown.UpRect() : updown.DownRect();
      int x0 = 10 + (r.Left + r.Right - 8) / 2, y0 = 10 + (r.Top + r.Bottom - 8) / 2;
      // Ink per line across the arrow, from the up (left) side.
      std::vector<int> lines;
      for (int a = 0; a < 8; ++a) {
        int ink = 0;
        for (int b = 0; b < 8; ++b)
          ink += image->Canvas().Pixel(x0 + (vertical ? b : a), y0 + (vertical ? a : b)) == ColorToRGB(clBlack);
        if (ink) lines.push_back(ink);
      }
      ASSERT_EQ(lines.size(), 3u) << vertical << up;
      EXPECT_EQ(up ? lines.front() : lines.back(), 1) << vertical << up;
    }
  }
}

}  // namespace
}  // namespace xp
