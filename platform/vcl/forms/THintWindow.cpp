#include "platform/vcl/forms/THintWindow.h"

#include <algorithm>

#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/TTimer.h"
#include "platform/vcl/forms/DesktopWindows.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/forms/WorkArea.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace vcl {

VCL_DEFINE_CLASS(THintWindow) { c.Message(WM_NCHITTEST, &THintWindow::WMNCHitTest); }

namespace {
// A word too long for a line (a path, an address) breaks, as the themed hints draw it, rather than make the
// hint wider than the screen.
constexpr unsigned kHintTextFlags = DT_LEFT | DT_NOPREFIX | DT_WORDBREAK | DT_EDITCONTROL;
}

THintWindow::THintWindow() {
  SetColor(clInfoBk);
  Font().SetColor(clInfoText);
  SetVisible(false);
}

THintWindow::~THintWindow() {
  if (IsDesktopWindow(*this)) SetDesktopWindow(*this, false);
}

std::string GetShortHint(std::string_view hint) { return std::string(hint.substr(0, hint.find('|'))); }

TRect THintWindow::CalcHintRect(int maxWidth, std::string_view hint, void*) {
  TCanvas& canvas = Canvas();
  canvas.Font().Assign(Font());
  TRect rect = Rect(0, 0, maxWidth, 0);
  canvas.DrawText(hint, rect, kHintTextFlags | DT_CALCRECT);
  // Room for the frame and a margin of two pixels on each side.
  return Rect(0, 0, rect.Right + 6, rect.Bottom + 2);
}

void THintWindow::ActivateHint(const TRect& rect, std::string_view hint) {
  SetCaption(hint);
  if (!IsDesktopWindow(*this)) SetDesktopWindow(*this, true);
  SetBounds(0, 0, rect.Width(), rect.Height());
  SetWindowPos(*this, HWND_TOPMOST, rect.Left, rect.Top, rect.Width(), rect.Height(), SWP_SHOWWINDOW | SWP_NOACTIVATE);
  SetVisible(true);
  Invalidate();
  showing_ = true;
}

// A hint may show over what it explains (a cut text read on in place): the mouse stays with that control, whose
// leaving would take the hint away.
void THintWindow::WMNCHitTest(TMessage& message) { message.Result = HTTRANSPARENT; }

void THintWindow::ActivateHintData(const TRect& rect, std::string_view hint, void*) { ActivateHint(rect, hint); }

void THintWindow::ReleaseHandle() {
  if (!showing_) return;
  showing_ = false;
  if (IsDesktopWindow(*this))
    SetWindowPos(*this, HWND_TOP, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
  SetVisible(false);
}

void THintWindow::Paint() {
  TCanvas& canvas = Canvas();
  TRect rect = ClientRect();
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(Color());
  canvas.FillRect(rect);
  canvas.Brush().SetColor(clInfoText);
  canvas.FrameRect(rect);
  canvas.Font().Assign(Font());
  canvas.Brush().SetStyle(bsClear);
  TRect text = Rect(rect.Left + 3, rect.Top + 1, rect.Right - 3, rect.Bottom - 1);
  canvas.DrawText(Caption(), text, kHintTextFlags);
}

// --- the application's timing --------------------------------------------------------------------------

namespace detail {

namespace {

// The control under the mouse whose hint would show: the first one up from it that shows hints.
TControl* HintControlAt(TControl& control) {
  for (TControl* c = &control; c; c = c->Parent())
    if (c->ShowHint() && !c->Hint().empty()) return c;
  return nullptr;
}

// Hears of the hinted control's destruction, so that no timer reaches it afterwards.
class THintWatcher : public TComponent {
 public:
  std::function<void(TComponent*)> onRemove;

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    if (operation == opRemove && onRemove) onRemove(component);
  }
};

struct HintState {
  HintState() {
    watcher.onRemove = [this](TComponent* gone) {
      if (gone == control) {
        Hide();
        control = nullptr;
      }
    };
  }
  void Watch(TControl* next) {
    if (control) control->RemoveFreeNotification(watcher);
    control = next;
    if (control) control->FreeNotification(watcher);
  }

  THintWatcher watcher;
  TControl* control = nullptr;  // the control waited for or shown for
  TPoint cursor;                // the last screen point
  std::unique_ptr<THintWindow> window;
  std::unique_ptr<TTimer> pause, hide;

  void StopTimers() {
    if (pause) pause->SetEnabled(false);
    if (hide) hide->SetEnabled(false);
  }
  void Hide() {
    StopTimers();
    if (window) window->ReleaseHandle();
  }
  void Show();
};

HintState& State() {
  static auto* state = new HintState;  // outlives the statics that might hold hint windows
  return *state;
}

TTimer& MakeTimer(std::unique_ptr<TTimer>& timer, std::function<void()> tick) {
  if (!timer) {
    timer = std::make_unique<TTimer>();
    timer->SetEnabled(false);
    timer->SetOnTimer([tick = std::move(tick)](TObject*) { tick(); });
  }
  return *timer;
}

void HintState::Show() {
  StopTimers();
  if (!control) return;
  TApplication& app = Application();
  THintInfo info;
  info.HintControl = control;
  info.HintWindowClass = app.HintWindowClass();
  info.HintPos = {cursor.X, cursor.Y + 20};  // below the pointer
  info.HintMaxWidth = Screen().MonitorFromPoint(cursor).WorkareaRect.Width();
  info.HintColor = app.HintColor();
  info.CursorRect = control->ClientRect();
  info.CursorPos = control->ScreenToClient(cursor);
  info.HideTimeout = app.HintHidePause();
  info.HintStr = GetShortHint(control->Hint());
  if (control->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info)) != 0 || info.HintStr.empty()) return;
  window.reset();
  window = info.HintWindowClass ? info.HintWindowClass() : std::make_unique<THintWindow>();
  window->SetColor(info.HintColor);
  TRect size = window->CalcHintRect(info.HintMaxWidth, info.HintStr, info.HintData);
  TRect place = KeepInWorkArea(Bounds(info.HintPos.X, info.HintPos.Y, size.Width(), size.Height()));
  window->ActivateHintData(place, info.HintStr, info.HintData);
  if (info.HideTimeout > 0) {
    TTimer& timer = MakeTimer(hide, [this] {
      if (!window || window->ShouldHideHint()) Hide();
      else StopTimers();
    });
    timer.SetInterval(static_cast<unsigned>(info.HideTimeout));
    timer.SetEnabled(true);
  }
}

}  // namespace

void HintMouseMove(TControl& control, TPoint screenPoint) {
  HintState& state = State();
  state.cursor = screenPoint;
  TControl* hinted = Application().ShowHint() ? HintControlAt(control) : nullptr;
  if (hinted == state.control) return;
  state.Hide();
  state.Watch(hinted);
  if (!hinted) return;
  TTimer& pause = MakeTimer(state.pause, [] { State().Show(); });
  pause.SetInterval(static_cast<unsigned>(std::max(Application().HintPause(), 1)));
  pause.SetEnabled(true);
}

void CancelHint() {
  HintState& state = State();
  state.Hide();
  state.Watch(nullptr);
}

THintWindow* ShownHintWindow() {
  HintState& state = State();
  return state.window && state.window->Showing() ? state.window.get() : nullptr;
}

}  // namespace detail

}  // namespace vcl
