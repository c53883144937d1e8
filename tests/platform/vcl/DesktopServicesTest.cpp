// The desktop's services the themed controls ask for: monitor lookup, wheel lines, the keys held now,
// the thread mouse hook and the application's activation.
#include <string>
#include <vector>

#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>

#include "platform/vcl/AppActivation.h"
#include "platform/vcl/InputMethods.h"
#include "platform/vcl/MonitorInfo.h"
#include "platform/vcl/SystemParameters.h"
#include "platform/vcl/TApplication.h"
#include "platform/vcl/TScreen.h"
#include "platform/vcl/WindowHost.h"
#include "platform/vcl/WindowsHooks.h"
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
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier | Qt::ShiftModifier);
  QCoreApplication::sendEvent(&Window(form), &press);
  EXPECT_LT(GetAsyncKeyState(VK_CONTROL), 0);
  EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);
  EXPECT_EQ(GetAsyncKeyState(VK_MENU), 0);
  EXPECT_EQ(GetAsyncKeyState('A'), 0);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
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
  EXPECT_EQ(inner, 2);
  EXPECT_NE(std::find(log.begin(), log.end(), "Button click"), log.end());

  EXPECT_TRUE(UnhookWindowsHookEx(hook));
  EXPECT_FALSE(UnhookWindowsHookEx(hook));
  size_t before = seen.size();
  Click(form, 15, 20);
  EXPECT_EQ(seen.size(), before);
  EXPECT_EQ(inner, 4);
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
}

}  // namespace
}  // namespace vcl::test
