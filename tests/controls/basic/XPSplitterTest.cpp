// The themed splitter: notches by resolution and the resizing flag during a drag.
#include <QCoreApplication>
#include <QMouseEvent>

#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/simple/XPSplitter.h"
#include "platform/vcl/forms/FormWindow.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/forms/WindowHost.h"
#include "runtime/files/Images.h"
#include "runtime/files/ResourceScale.h"
#include "tests/platform/vcl/GraphicsTestSupport.h"
#include "tests/controls/basic/OffscreenFormTest.h"

namespace xp {
namespace {

using namespace vcl;

// Fixture for splitters on offscreen forms. A test may swap the process-wide resolution hook, so
// every test ends by putting it back.
class XPSplitterTest : public test::OffscreenFormTest {
 protected:
  void TearDown() override {
    // The hook is global and outlives the test: without this reset, the 192 left by the scale test
    // would carry over into later tests.
    rt::ScreenPixelsPerInchProc = [] { return 96; };
    OffscreenFormTest::TearDown();
  }
  // Dark notch squares met going down the splitter's middle column.
  int Notches(TXPSplitter& splitter, TCustomForm& form) {
    auto image = form.GetFormImage();
    // One column left of the centre: a splitter 8 wide at Left 0 is sampled at x = 3.
    int x = splitter.Left() + splitter.Width() / 2 - 1, count = 0;
    bool inside = false;
    for (int y = splitter.Top(); y < splitter.Top() + splitter.Height(); ++y) {
      bool dark = image->Canvas().Pixel(x, y) == static_cast<TColor>(0x404020);
      // Counts only the step from light to dark, so a notch several pixels tall counts once at
      // either scale.
      count += dark && !inside;
      inside = dark;
    }
    return count;
  }
};

TEST_F(XPSplitterTest, NineNotchesBecomeEighteenAtDoubleScale) {
  for (int ppi : {96, 192}) {
    // Set before the form and splitter are built, so both are created and painted under this
    // resolution.
    rt::ScreenPixelsPerInchProc = [ppi] { return ppi; };
    TForm page;
    page.SetBounds(0, 0, 300, 300);
    TXPSplitter splitter;
    splitter.SetWidth(8);
    splitter.SetDrawNotch(true);
    splitter.SetParent(&page);
    page.Show();
    EXPECT_EQ(Notches(splitter, page), ppi == 96 ? 9 : 18) << ppi;
  }
}

TEST_F(XPSplitterTest, ResizingLastsFromTheFirstCheckToTheEndOfTheDrag) {
  form.SetBounds(0, 0, 300, 200);
  TXPSplitter left;  // a neighbour of the same kind, as good as any
  left.SetWidth(100);
  left.SetParent(&form);
  TXPSplitter splitter;
  // Starts to the right of the 100-wide neighbour, so that alignment places the splitter after it.
  splitter.SetLeft(200);
  splitter.SetResizeStyle(rsUpdate);
  splitter.SetParent(&form);
  form.Show();
  std::vector<bool> seen;
  // Records the flag from inside the callback, which shows it is already set when the first check
  // runs.
  splitter.OnCanResize = [&](TObject*, int&, bool&) { seen.push_back(splitter.IsResizing()); };
  auto send = [&](QEvent::Type type, int x, Qt::MouseButtons buttons) { Mouse(form, type, x, 50, buttons); };
  int at = splitter.Left() + 1;
  EXPECT_FALSE(splitter.IsResizing());
  send(QEvent::MouseButtonPress, at, Qt::LeftButton);
  send(QEvent::MouseMove, at + 20, Qt::LeftButton);
  EXPECT_TRUE(splitter.IsResizing());
  send(QEvent::MouseButtonRelease, at + 20, Qt::NoButton);
  EXPECT_FALSE(splitter.IsResizing());
  // A single entry: the release at the move's position asks no second time.
  EXPECT_EQ(seen, std::vector<bool>{true});
  // The pointer moved 20 pixels, so 100 becomes 120.
  EXPECT_EQ(left.Width(), 120);
}

}  // namespace
}  // namespace xp
