// The desktop's services the themed controls ask for: monitor lookup, wheel lines, the keys held now,
// the thread mouse hook and the application's activation.
#include <string>
#include <vector>

#include <QFont>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>

#include "platform/app/ManualClock.h"
#include "platform/vcl/forms/AppActivation.h"
#include "platform/vcl/controls/input/Carets.h"
#include "platform/vcl/forms/DesktopWindowHost.h"
#include "platform/vcl/forms/DesktopWindows.h"
#include "platform/vcl/forms/FormWindow.h"
#include "platform/vcl/desktop/InputMethods.h"
#include "platform/vcl/forms/MonitorInfo.h"
#include "platform/vcl/desktop/SystemParameters.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/forms/WindowHost.h"
#include "platform/vcl/forms/WindowRegions.h"
#include "platform/vcl/desktop/WindowsHooks.h"
#include "tests/platform/vcl/FormTestSupport.h"

namespace vcl::test {
namespace {

using Log = std::vector<std::string>;

class DesktopServices : public FormTest {
 protected:
  DesktopServices() {
    form.SetBounds(100, 100, 300, 200);
    button.SetName("Button");
    button.SetBounds(10, 10, 60, 24);
    button.SetParent(&form);
  }
  ~DesktopServices() override {
    detail::SetCaptureControl(nullptr);
    Screen().SetMonitors({TMonitor{0, true, Bounds(0, 0, 1920, 1080), Bounds(0, 0, 1920, 1080), 96}});
  }

  // A pixel of the form's back buffer as it is painted now.
  TColor FormPixel(int x, int y) {
    detail::UpdateWindow(form);
    QRgb rgb = Window(form).BackBuffer().pixel(x, y);
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
  }

  Log log;
  TForm form;
  TTestButton button{log};
};

TEST_F(DesktopServices, MonitorInfoOfTheNearestMonitor) {
  Screen().SetMonitors({
      TMonitor{0, false, Bounds(-1280, 0, 1280, 1024), Bounds(-1280, 0, 1280, 984), 96},
      TMonitor{0, true, Bounds(0, 0, 1920, 1080), Bounds(0, 0, 1920, 1040), 96},
  });
  MONITORINFO info;
  GetMonitorInfoAt({-5000, 10}, info);
  EXPECT_EQ(info.cbSize, sizeof(MONITORINFO));
  EXPECT_EQ(info.rcMonitor, Bounds(-1280, 0, 1280, 1024));
  EXPECT_EQ(info.rcWork, Bounds(-1280, 0, 1280, 984));
  EXPECT_EQ(info.dwFlags, 0u);
  GetMonitorInfoAt({500, 2000}, info);
  EXPECT_EQ(info.rcWork, Bounds(0, 0, 1920, 1040));
  EXPECT_EQ(info.dwFlags, MONITORINFOF_PRIMARY);
}

TEST_F(DesktopServices, WheelLinesComeFromTheDesktopSetting) {
  unsigned lines = 0;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0));
  EXPECT_EQ(lines, 3u);  // Qt's default, as Windows'
  EXPECT_FALSE(SystemParametersInfo(0x1234, 0, &lines, 0));
}

TEST_F(DesktopServices, AsyncKeyStateReadsTheModifiersHeldNow) {
  form.Show();
  // Qt reports a modifier key's own event with that modifier toggled: a plain key shows the state.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
  QCoreApplication::sendEvent(&Window(form), &press);
  EXPECT_LT(GetAsyncKeyState(VK_CONTROL), 0);
  EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);
  EXPECT_EQ(GetAsyncKeyState(VK_MENU), 0);
  EXPECT_EQ(GetAsyncKeyState('A'), 0);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_F5, Qt::NoModifier);
  QCoreApplication::sendEvent(&Window(form), &release);
  EXPECT_EQ(GetAsyncKeyState(VK_CONTROL), 0);
}

TEST_F(DesktopServices, TheMouseHookSeesEveryMessageAndMaySwallowIt) {
  form.Show();
  struct Seen {
    UINT msg;
    TPoint point;
    TControl* control;
  };
  std::vector<Seen> seen;
  bool swallow = true;
  int inner = 0;
  HHOOK first = SetWindowsHookEx(WH_MOUSE, [&](int, WPARAM, LPARAM) -> LRESULT {
    ++inner;
    return 0;
  }, nullptr, 0);
  HHOOK hook = nullptr;
  hook = SetWindowsHookEx(WH_MOUSE, [&](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
    const auto& info = *reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
    seen.push_back({static_cast<UINT>(wParam), info.pt, info.hwnd});
    if (swallow && wParam == WM_LBUTTONDOWN) return 1;
    return CallNextHookEx(hook, code, wParam, lParam);
  }, nullptr, 0);
  ASSERT_NE(hook, nullptr);
  EXPECT_EQ(SetWindowsHookEx(5, [](int, WPARAM, LPARAM) -> LRESULT { return 0; }, nullptr, 0), nullptr);

  Press(form, 15, 20);  // swallowed: the button never hears of it
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].msg, WM_LBUTTONDOWN);
  EXPECT_EQ(seen[0].point, (TPoint{115, 120}));  // on the screen
  EXPECT_EQ(seen[0].control, &button);
  EXPECT_EQ(inner, 0);  // the hook before it was not called on
  EXPECT_TRUE(log.empty());

  swallow = false;
  Release(form, 15, 20);
  Click(form, 15, 20);
  EXPECT_EQ(seen.back().msg, WM_LBUTTONUP);
  EXPECT_EQ(inner, 3);  // passed on: the release, then the click's press and release
  EXPECT_NE(std::find(log.begin(), log.end(), "Button click"), log.end());

  EXPECT_TRUE(UnhookWindowsHookEx(hook));
  EXPECT_FALSE(UnhookWindowsHookEx(hook));
  size_t before = seen.size();
  Click(form, 15, 20);
  EXPECT_EQ(seen.size(), before);
  EXPECT_EQ(inner, 5);
  EXPECT_TRUE(UnhookWindowsHookEx(first));
}

TEST_F(DesktopServices, ActivationOfTheProgramReachesHooksAndForms) {
  form.Show();
  Log heard;
  form.WindowProc = [&, previous = form.WindowProc](TMessage& message) {
    if (message.Msg == WM_ACTIVATEAPP) heard.push_back("form " + std::to_string(message.WParam));
    previous(message);
  };
  int first = Application().HookMainWindow([&](TMessage& message) {
    if (message.Msg == WM_ACTIVATEAPP) heard.push_back("hook1 " + std::to_string(message.WParam));
    return false;
  });
  int second = Application().HookMainWindow([&](TMessage& message) {
    heard.push_back("hook2");
    return message.Msg == WM_ACTIVATEAPP;
  });
  detail::ApplicationActivationChanged(false);
  detail::ApplicationActivationChanged(false);  // a repeat is no news
  EXPECT_FALSE(Application().Active());
  Application().UnhookMainWindow(second);
  detail::ApplicationActivationChanged(true);
  Application().UnhookMainWindow(first);
  EXPECT_EQ(heard, (Log{"hook1 0", "hook2", "form 0", "hook1 1", "form 1"}));
  EXPECT_TRUE(Application().Active());
}

TEST_F(DesktopServices, TheCaretIsPlacedShownHiddenAndDestroyed) {
  form.Show();
  TRect where;
  ASSERT_TRUE(CreateCaret(button, 1, 15));
  EXPECT_EQ(detail::CaretOwner(), &button);
  EXPECT_FALSE(detail::CaretOnScreen(form, where));  // made hidden
  ASSERT_TRUE(SetCaretPos(4, 3));
  EXPECT_TRUE(ShowCaret(nullptr));
  ASSERT_TRUE(detail::CaretOnScreen(form, where));
  EXPECT_EQ(where, Bounds(14, 13, 1, 15));  // in the form's window
  TPoint point;
  ASSERT_TRUE(GetCaretPos(point));
  EXPECT_EQ(point, (TPoint{4, 3}));

  TForm other;
  EXPECT_FALSE(detail::CaretOnScreen(other, where));
  EXPECT_TRUE(HideCaret(&button));
  EXPECT_TRUE(HideCaret(nullptr));
  EXPECT_TRUE(ShowCaret(nullptr));
  EXPECT_FALSE(detail::CaretOnScreen(form, where));  // hidden twice, shown once
  EXPECT_TRUE(ShowCaret(nullptr));
  EXPECT_TRUE(detail::CaretOnScreen(form, where));
  EXPECT_FALSE(ShowCaret(nullptr));  // already shown

  EXPECT_TRUE(DestroyCaret());
  EXPECT_EQ(detail::CaretOwner(), nullptr);
  EXPECT_FALSE(DestroyCaret());
  EXPECT_FALSE(SetCaretPos(0, 0));

  // The caret goes with its window.
  {
    TTestButton gone{log};
    gone.SetParent(&form);
    CreateCaret(gone, 1, 10);
  }
  EXPECT_EQ(detail::CaretOwner(), nullptr);
  EXPECT_GT(GetCaretBlinkTime(), 0u);
}

TEST_F(DesktopServices, TheShownCaretBlinksOnTheClockAndAMoveShowsItForAWholePhase) {
  app::ManualClock clock;
  form.Show();
  TRect where;
  const unsigned blink = GetCaretBlinkTime();
  auto on = [&] { return detail::CaretOnScreen(form, where); };
  ASSERT_TRUE(CreateCaret(button, 1, 15));
  ASSERT_TRUE(ShowCaret(nullptr));
  clock.Advance(blink - 1);
  EXPECT_TRUE(on());
  clock.Advance(1);
  EXPECT_FALSE(on());
  clock.Advance(blink);
  EXPECT_TRUE(on());
  clock.Advance(blink - 10);
  ASSERT_TRUE(SetCaretPos(5, 0));  // typing moves the caret late in a phase: it stays on a whole phase
  clock.Advance(blink - 1);
  EXPECT_TRUE(on());
  clock.Advance(1);
  EXPECT_FALSE(on());
  ASSERT_TRUE(HideCaret(nullptr));  // hidden, the blinking stops; shown again, it starts on
  clock.Advance(3 * blink);
  ASSERT_TRUE(ShowCaret(nullptr));
  EXPECT_TRUE(on());
  clock.Advance(blink);
  EXPECT_FALSE(on());
  DestroyCaret();
}

// A windowed control in one colour that counts its clicks.
class TRedPanel : public TCustomControl {
 public:
  int presses = 0;

 protected:
  void Paint() override {
    Canvas().Brush().SetColor(clRed);
    Canvas().FillRect(ClientRect());
  }
  void MouseDown(TMouseButton, TShiftState, int, int) override { ++presses; }
};

TEST_F(DesktopServices, ARegionClipsPaintingAndHitTesting) {
  form.SetColor(clBlue);
  TRedPanel round;
  round.SetBounds(100, 50, 40, 40);
  round.SetParent(&form);
  form.Show();
  EXPECT_EQ(FormPixel(101, 51), clRed);
  ASSERT_EQ(SetWindowRgn(round, TRegion::Ellipse(Rect(0, 0, 40, 40)), true), 1);
  EXPECT_EQ(FormPixel(101, 51), clBlue);   // the corner is cut away
  EXPECT_EQ(FormPixel(120, 70), clRed);    // the middle stays
  TRegion region;
  EXPECT_TRUE(GetWindowRgn(round, region));
  EXPECT_FALSE(GetWindowRgn(button, region));

  Press(form, 101, 51);
  Release(form, 101, 51);
  EXPECT_EQ(round.presses, 0);  // the form took it
  Press(form, 120, 70);
  Release(form, 120, 70);
  EXPECT_EQ(round.presses, 1);

  SetWindowRgn(round, std::nullopt, true);
  EXPECT_EQ(FormPixel(101, 51), clRed);

  // A form's region masks its window, and going back to none unmasks it.
  form.Show();
  EXPECT_EQ(SetWindowRgn(form, TRegion::FromRect(Rect(0, 0, 9, 7)), false), 1);
  EXPECT_EQ(detail::WindowOf(form)->mask(), QRegion(0, 0, 9, 7));
  EXPECT_EQ(SetWindowRgn(form, std::nullopt, false), 1);
  EXPECT_TRUE(detail::WindowOf(form)->mask().isEmpty());
}

TEST_F(DesktopServices, AControlOnTheDesktopIsAWindowOfItsOwn) {
  form.SetColor(clBlue);
  TRedPanel list;
  list.SetBounds(10, 40, 80, 50);
  list.SetParent(&form);
  form.Show();
  button.SetFocus();
  EXPECT_EQ(FormPixel(15, 45), clRed);

  TForm other;
  EXPECT_EQ(SetParent(list.Handle(), other.Handle()), nullptr);  // not its parent: nothing changes
  EXPECT_FALSE(IsDesktopWindow(list));
  EXPECT_EQ(SetParent(list.Handle(), nullptr), form.Handle());
  ASSERT_TRUE(IsDesktopWindow(list));
  ASSERT_TRUE(SetWindowPos(list, HWND_TOPMOST, 700, 500, 120, 90, SWP_NOACTIVATE | SWP_SHOWWINDOW));
  EXPECT_EQ(list.Parent(), &form);  // still its parent's child
  EXPECT_EQ(list.ClientOrigin(), (TPoint{700, 500}));
  EXPECT_EQ(list.Width(), 120);
  EXPECT_TRUE(detail::DesktopWindowShown(list));
  QWindow* window = detail::DesktopWindowOf(list);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->geometry(), QRect(700, 500, 120, 90));
  EXPECT_TRUE(window->flags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(window->flags() & Qt::WindowDoesNotAcceptFocus);
  EXPECT_FALSE(window->flags() & Qt::WindowTransparentForInput);  // the mouse is its own
  EXPECT_TRUE(button.Focused());  // the keyboard stays with the form
  EXPECT_EQ(FormPixel(15, 45), clBlue);  // the form paints it no more

  // Its own window takes its clicks, seen by the hook at their screen point.
  TPoint hooked;
  HHOOK hook = SetWindowsHookEx(WH_MOUSE, [&](int, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (wParam == WM_LBUTTONDOWN) hooked = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam)->pt;
    return 0;
  }, nullptr, 0);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 6), QPointF(705, 506), Qt::LeftButton, Qt::LeftButton, {});
  QCoreApplication::sendEvent(window, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 6), QPointF(705, 506), Qt::LeftButton, Qt::NoButton, {});
  QCoreApplication::sendEvent(window, &release);
  UnhookWindowsHookEx(hook);
  EXPECT_EQ(list.presses, 1);
  EXPECT_EQ(hooked, (TPoint{705, 506}));
  // The form no longer finds it where it was.
  Press(form, 15, 45);
  Release(form, 15, 45);
  EXPECT_EQ(list.presses, 1);
  EXPECT_TRUE(button.Focused());

  SetWindowPos(list, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_HIDEWINDOW);
  EXPECT_FALSE(list.Visible());
  EXPECT_FALSE(detail::DesktopWindowShown(list));
  EXPECT_EQ(SetParent(list.Handle(), form.Handle()), nullptr);  // it was on the desktop
  EXPECT_FALSE(IsDesktopWindow(list));
  list.Show();
  EXPECT_EQ(FormPixel(15, 45), clRed);  // back inside the form
}

// Takes committed texts whole, as the edits do.
class TImeTarget : public TCustomControl {
 public:
  std::vector<std::string> texts;
  std::string typed;

  void WndProc(TMessage& message) override {
    if (message.Msg == WM_IME_COMPOSITION && (message.LParam & GCS_RESULTSTR)) {
      texts.push_back(ImmGetCompositionString(ImmGetContext(*this), GCS_RESULTSTR));
      message.Result = 1;
      return;
    }
    TCustomControl::WndProc(message);
  }

 protected:
  void KeyPress(char32_t& key) override { typed += static_cast<char>(key); }
};

TEST_F(DesktopServices, InputMethodCommitsReachTheFocusedControl) {
  TImeTarget edit;
  edit.SetBounds(20, 40, 100, 20);
  edit.SetParent(&form);
  form.Show();
  edit.SetFocus();
  QInputMethodEvent commit;
  commit.setCommitString(QString::fromUtf8("\u65e5\u672c"));
  QCoreApplication::sendEvent(&Window(form), &commit);
  ASSERT_EQ(edit.texts.size(), 1u);
  EXPECT_EQ(edit.texts[0], "\u65e5\u672c");
  EXPECT_EQ(ImmGetCompositionString(ImmGetContext(edit), GCS_RESULTSTR), "");  // only while delivered

  // A control that leaves the message unclaimed gets the characters one by one.
  button.SetFocus();
  log.clear();
  QInputMethodEvent plain;
  plain.setCommitString("ab");
  QCoreApplication::sendEvent(&Window(form), &plain);
  EXPECT_EQ(log, (Log{"Button char a", "Button char b"}));

  // The input method asks where to show the composition and in which font.
  edit.SetFocus();
  HIMC context = ImmGetContext(edit);
  EXPECT_EQ(context, ImmGetContext(edit));
  TFont font;
  font.SetHeight(-20);
  ASSERT_TRUE(ImmSetCompositionFont(context, font));
  COMPOSITIONFORM place;
  place.dwStyle = CFS_POINT;
  place.ptCurrentPos = {7, 2};
  ASSERT_TRUE(ImmSetCompositionWindow(context, place));
  QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImCursorRectangle | Qt::ImFont);
  QCoreApplication::sendEvent(&Window(form), &query);
  EXPECT_TRUE(query.value(Qt::ImEnabled).toBool());
  EXPECT_EQ(query.value(Qt::ImCursorRectangle).toRect(), QRect(27, 42, 1, 20));
  EXPECT_EQ(query.value(Qt::ImFont).value<QFont>().pixelSize(), 20);

  // A control that takes no input method is told so, and a commit reaches it as typed characters.
  edit.SetImeMode(imDisable);
  QInputMethodQueryEvent disabled(Qt::ImEnabled);
  QCoreApplication::sendEvent(&Window(form), &disabled);
  EXPECT_FALSE(disabled.value(Qt::ImEnabled).toBool());
  QInputMethodEvent typed;
  typed.setCommitString("xy");
  QCoreApplication::sendEvent(&Window(form), &typed);
  EXPECT_EQ(edit.texts.size(), 1u);
  EXPECT_EQ(edit.typed, "xy");
}

}  // namespace
}  // namespace vcl::test
