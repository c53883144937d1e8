// Forms and controls destroyed at awkward moments: while shown, captured, hot, focused, with timers and
// posted messages pending, from inside their own events. Run under ASan, these catch dangling pointers.
#include <memory>

#include "platform/app/EventLoop.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/controls/TTimer.h"
#include "platform/vcl/forms/WindowHost.h"
#include "tests/platform/vcl/FormTestSupport.h"

namespace vcl::test {
namespace {

using Log = std::vector<std::string>;

class Lifetime : public FormTest {
 protected:
  // The capture is kept outside the fixture, so a test that ends early with the button down must
  // not hand it on to the next one.
  ~Lifetime() override { detail::SetCaptureControl(nullptr); }

  Log log;
};

TEST_F(Lifetime, AShownFormDestroyedWithTimersAndPostedMessagesPendingLeavesNothingBehind) {
  TComponent owner;
  auto& form = owner.NewComponent<TForm>();
  form.SetBounds(0, 0, 200, 100);
  auto& button = form.NewComponent<TTestButton>(log);
  button.SetParent(&form);
  auto& timer = form.NewComponent<TTimer>();
  timer.SetInterval(1);
  int ticks = 0;
  timer.SetOnTimer([&](TObject*) { ++ticks; });
  form.Show();
  button.SetFocus();
  PostMessage(button, CM_MOUSEENTER);
  PostMessage(form, CM_MOUSEENTER);
  form.Invalidate();
  // Frees the form before the queue is pumped, so the posted messages, the repaint and the timer
  // are still outstanding. The button and the timer belong to the form and go with it.
  form.Free();
  app::EventLoop::ProcessMessages();
  EXPECT_EQ(detail::ActiveForm(), nullptr);
  EXPECT_EQ(ticks, 0);
}

TEST_F(Lifetime, AFormFreedFromItsOwnTimerEvent) {
  TComponent owner;
  auto& form = owner.NewComponent<TForm>();
  form.Show();
  auto& timer = form.NewComponent<TTimer>();
  timer.SetInterval(1);
  // The handler's own state lives in the timer that its call destroys.
  auto tick = [&form, &log = log, said = std::string("freed")] {
    form.Free();
    // Runs after Free has destroyed the form, its timer and the handler stored there, so said and
    // log can be read only if the running handler is kept alive until it returns.
    log.push_back(said);
  };
  timer.SetOnTimer([tick](TObject*) { tick(); });
  app::EventLoop::RunUntil([&] { return owner.ComponentCount() == 0; });
  EXPECT_EQ(owner.ComponentCount(), 0);
  EXPECT_EQ(log, Log{"freed"});
}

TEST_F(Lifetime, TheCapturedHotAndFocusedControlDestroyedWhileTheButtonIsDown) {
  TForm form;
  form.SetBounds(0, 0, 200, 100);
  auto button = std::make_unique<TTestButton>(log);
  button->SetName("Doomed");
  button->SetParent(&form);
  form.Show();
  Move(form, 10, 10);
  Press(form, 10, 10);
  ASSERT_TRUE(button->MouseCapture());
  ASSERT_EQ(form.ActiveControl(), button.get());
  ASSERT_EQ(detail::HotControl(form), button.get());
  // Capture, hot control and focus all point at the button here. The input below carries on the
  // interrupted click and would reach it through any pointer left behind.
  button.reset();
  EXPECT_EQ(detail::CaptureControl(), nullptr);
  EXPECT_EQ(detail::HotControl(form), nullptr);
  EXPECT_EQ(form.ActiveControl(), nullptr);
  Move(form, 20, 20, Qt::LeftButton);
  Release(form, 20, 20);
  Key(form, Qt::Key_Tab);
  Move(form, 150, 80);
}

TEST_F(Lifetime, APanelDestroyedWithTheFocusedControlOnIt) {
  TForm form;
  form.SetBounds(0, 0, 200, 100);
  auto panel = std::make_unique<TCustomControl>();
  panel->SetBounds(0, 0, 200, 50);
  panel->SetParent(&form);
  // The panel owns the button as well as being its parent, so resetting the panel destroys the
  // focused control indirectly.
  auto& button = panel->NewComponent<TTestButton>(log);
  button.SetName("Inner");
  button.SetParent(panel.get());
  form.Show();
  button.SetFocus();
  log.clear();
  panel.reset();
  EXPECT_EQ(form.ActiveControl(), nullptr);
  // Losing the focus may have been logged, so the log starts empty again and an entry after Space
  // would come from the destroyed button.
  log.clear();
  Key(form, Qt::Key_Space, " ");
  EXPECT_EQ(log, Log{});
}

}  // namespace
}  // namespace vcl::test
