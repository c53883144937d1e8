// Hints on the manual clock: shown after HintPause in a topmost window of its own that leaves the focus and the
// mouse where they are, hidden after HintHidePause or by a click; CM_HINTSHOW may change or refuse the hint, and
// the application's hint window class makes the window.
#include <gtest/gtest.h>

#include <QWindow>

#include "platform/app/ManualClock.h"
#include "platform/vcl/forms/DesktopWindowHost.h"
#include "platform/vcl/forms/DesktopWindows.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/THintWindow.h"
#include "tests/platform/vcl/FormTestSupport.h"

namespace vcl::test {
namespace {

// Answers CM_HINTSHOW as its test asks.
class THinted : public TCustomControl {
 public:
  std::function<LRESULT(THintInfo&)> onHintShow;
  void WndProc(TMessage& message) override {
    if (message.Msg == CM_HINTSHOW && onHintShow) {
      message.Result = onHintShow(*reinterpret_cast<THintInfo*>(message.LParam));
      return;
    }
    TCustomControl::WndProc(message);
  }
};

class HintTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    form.SetBounds(100, 100, 300, 200);
    hinted.SetParent(&form);
    hinted.SetBounds(10, 10, 100, 40);
    hinted.SetHint("Destination folder|Where the product goes");
    hinted.SetShowHint(true);
    button.SetParent(&form);
    button.SetBounds(10, 100, 80, 30);
    form.Show();
    button.SetFocus();
  }
  void TearDown() override {
    Application().CancelHint();
    Application().SetHintWindowClass([] { return std::make_unique<THintWindow>(); });
    FormTest::TearDown();
  }

  app::ManualClock clock;
  TForm form;
  THinted hinted;
  std::vector<std::string> log;
  TTestButton button{log};
};

TEST_F(HintTest, AHintShowsAfterThePauseAndHidesAfterTheHidePause) {
  Move(form, 30, 20);
  clock.Advance(499);
  EXPECT_EQ(detail::ShownHintWindow(), nullptr);
  clock.Advance(1);
  THintWindow* window = detail::ShownHintWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Caption(), "Destination folder");  // the short hint
  EXPECT_TRUE(IsDesktopWindow(*window));
  EXPECT_EQ(window->ClientOrigin(), (TPoint{form.ClientOrigin().X + 30, form.ClientOrigin().Y + 20 + 20}));
  EXPECT_TRUE(button.Focused());  // never activated
  clock.Advance(2499);
  EXPECT_NE(detail::ShownHintWindow(), nullptr);
  clock.Advance(1);
  EXPECT_EQ(detail::ShownHintWindow(), nullptr);
}

// A hint may cover what it explains (a cut text read on in place, under the mouse): were its window to take the
// mouse, the control below would hear the mouse leave and take the hint away again at once.
TEST_F(HintTest, AHintLeavesTheMouseToTheWindowBelowIt) {
  Move(form, 30, 20);
  clock.Advance(500);
  THintWindow* window = detail::ShownHintWindow();
  ASSERT_NE(window, nullptr);
  QWindow* desktop = detail::DesktopWindowOf(*window);
  ASSERT_NE(desktop, nullptr);
  EXPECT_TRUE(desktop->flags() & Qt::WindowTransparentForInput);
  EXPECT_TRUE(desktop->flags() & Qt::WindowDoesNotAcceptFocus);
}

// Asked at the hide pause whether to go.
class TStayingHint : public THintWindow {
 public:
  bool ShouldHideHint() override { return false; }
};

TEST_F(HintTest, AWindowThatDeclinesToHideStaysUntilTheMouseLeaves) {
  Application().SetHintWindowClass([] { return std::make_unique<TStayingHint>(); });
  Move(form, 30, 20);
  clock.Advance(500);
  ASSERT_NE(detail::ShownHintWindow(), nullptr);
  clock.Advance(10000);
  EXPECT_NE(detail::ShownHintWindow(), nullptr);
  Move(form, 200, 150);
  EXPECT_EQ(detail::ShownHintWindow(), nullptr);
}

TEST_F(HintTest, MovingOffOrClickingCancelsTheHint) {
  Move(form, 30, 20);
  clock.Advance(200);
  Move(form, 200, 150);  // off the control before the pause ends
  clock.Advance(1000);
  EXPECT_EQ(detail::ShownHintWindow(), nullptr);
  Move(form, 30, 20);
  clock.Advance(500);
  ASSERT_NE(detail::ShownHintWindow(), nullptr);
  Click(form, 30, 20);
  EXPECT_EQ(detail::ShownHintWindow(), nullptr);
}

TEST_F(HintTest, HintShowMayChangeOrRefuseTheHint) {
  hinted.onHintShow = [](THintInfo& info) -> LRESULT {
    info.HintStr = "Changed";
    info.HideTimeout = 100;
    return 0;
  };
  Move(form, 30, 20);
  clock.Advance(500);
  ASSERT_NE(detail::ShownHintWindow(), nullptr);
  EXPECT_EQ(detail::ShownHintWindow()->Caption(), "Changed");
  clock.Advance(100);
  EXPECT_EQ(detail::ShownHintWindow(), nullptr);
  Move(form, 200, 150);
  hinted.onHintShow = [](THintInfo&) -> LRESULT { return 1; };
  Move(form, 30, 20);
  clock.Advance(1000);
  EXPECT_EQ(detail::ShownHintWindow(), nullptr);
}

TEST_F(HintTest, AControlDestroyedWhileWaitingGetsNoHint) {
  auto* doomed = new THinted;
  doomed->SetParent(&form);
  doomed->SetBounds(150, 10, 100, 40);
  doomed->SetHint("Gone soon");
  doomed->SetShowHint(true);
  Move(form, 160, 20);
  delete doomed;
  clock.Advance(1000);
  EXPECT_EQ(detail::ShownHintWindow(), nullptr);
}

// A hint window of the theming's own kind, counting what it is asked.
class TCountingHintWindow : public THintWindow {
 public:
  static inline int made = 0, sized = 0;
  TCountingHintWindow() { ++made; }
  TRect CalcHintRect(int maxWidth, std::string_view hint, void* data) override {
    ++sized;
    return THintWindow::CalcHintRect(maxWidth, hint, data);
  }
};

TEST_F(HintTest, TheApplicationsHintWindowClassMakesTheWindow) {
  Application().SetHintWindowClass([] { return std::make_unique<TCountingHintWindow>(); });
  Move(form, 30, 20);
  clock.Advance(500);
  ASSERT_NE(dynamic_cast<TCountingHintWindow*>(detail::ShownHintWindow()), nullptr);
  EXPECT_EQ(TCountingHintWindow::made, 1);
  EXPECT_EQ(TCountingHintWindow::sized, 1);
  TRect size = detail::ShownHintWindow()->CalcHintRect(1000, "Destination folder", nullptr);
  EXPECT_GT(size.Width(), 6);
  EXPECT_GT(size.Height(), 2);
}

}  // namespace
}  // namespace vcl::test
