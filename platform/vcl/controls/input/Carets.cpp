/*
 * Keeps one caret for a windowed control and blinks it: a timer flips the phase and asks the
 * owner's form window to repaint the caret's square. Nothing is drawn here; CaretOnScreen answers
 * whether the caret shows at that moment and where. The public functions work on one shared
 * CaretState. CreateCaret comes first, since without an owner the calls that move, show, hide or
 * destroy the caret return false, and ShowCaret must follow because a new caret is hidden.
 */
#include "platform/vcl/controls/input/Carets.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <algorithm>
#include <memory>

#include "platform/vcl/forms/FormWindow.h"
#include "platform/vcl/forms/GuiApplication.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/controls/TTimer.h"
#include "platform/vcl/forms/WindowHost.h"

namespace vcl {

namespace {

class CaretState final : public TComponent {
 public:
  TWinControl* owner = nullptr;
  TSize size;
  TPoint position;
  // Zero means shown. It starts at 1, so one ShowCaret shows a new caret; a HideCaret before that
  // makes it 2, and then two are needed.
  int hideCount = 1;
  bool phaseOn = true;
  std::unique_ptr<TTimer> timer;

  // Asks the owner's window to show the caret's square again (the back buffer stays as it is).
  void Refresh() {
    if (!owner) return;
    TCustomForm* form = detail::ParentForm(*owner);
    detail::FormWindow* window = form ? detail::WindowOf(*form) : nullptr;
    if (!window) return;
    TRect rect = Area();
    window->update(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()));
  }
  TRect Area() const {
    TRect client = detail::ClientAreaRect(*owner);
    return Bounds(client.Left + position.X, client.Top + position.Y, size.cx, size.cy);
  }
  void Restart() {
    phaseOn = true;
    if (!timer) {
      timer = std::make_unique<TTimer>();
      timer->SetOnTimer([this](TObject*) {
        phaseOn = !phaseOn;
        Refresh();
      });
    }
    timer->SetInterval(GetCaretBlinkTime());
    timer->SetEnabled(false);  // a running timer would keep its old phase and turn the caret off early
    timer->SetEnabled(owner && hideCount == 0);
  }
  void Drop() {
    if (!owner) return;
    // Must run while the owner is still set, since the window and the square are found through it.
    Refresh();
    owner->RemoveFreeNotification(*this);
    owner = nullptr;
    timer.reset();
  }

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == owner) {
      // The owner is going away, so it is let go without a repaint or a call back into it.
      owner = nullptr;
      timer.reset();
    }
  }
};

// Never destroyed: its timer must not outlive the event loop's timers at exit.
CaretState& Caret() {
  static CaretState& caret = *new CaretState;
  return caret;
}

}  // namespace

unsigned GetCaretBlinkTime() {
  EnsureGuiApplication();
  int flash = QGuiApplication::styleHints()->cursorFlashTime();
  // The flash time covers a whole on and off cycle, so 1000 gives 500; a value of 1 or less would
  // halve to no usable interval and gives 530 instead.
  return flash > 1 ? static_cast<unsigned>(flash / 2) : 530;
}

bool CreateCaret(TWinControl& window, int width, int height) {
  CaretState& caret = Caret();
  caret.Drop();
  caret.owner = &window;
  window.FreeNotification(caret);
  caret.size = {std::max(1, width), std::max(1, height)};
  caret.position = {};
  caret.hideCount = 1;
  caret.Restart();
  return true;
}

bool DestroyCaret() {
  CaretState& caret = Caret();
  if (!caret.owner) return false;
  caret.Drop();
  return true;
}

bool SetCaretPos(int x, int y) {
  CaretState& caret = Caret();
  if (!caret.owner) return false;
  // Asks for the old square before the position changes, or the caret's image could stay behind
  // there.
  caret.Refresh();
  caret.position = {x, y};
  caret.Restart();  // a moved caret shows at once
  caret.Refresh();
  return true;
}

bool GetCaretPos(TPoint& point) {
  if (!Caret().owner) return false;
  point = Caret().position;
  return true;
}

bool ShowCaret(TWinControl* window) {
  CaretState& caret = Caret();
  if (!caret.owner || (window && window != caret.owner) || caret.hideCount == 0) return false;
  if (--caret.hideCount == 0) {
    caret.Restart();
    caret.Refresh();
  }
  return true;
}

bool HideCaret(TWinControl* window) {
  CaretState& caret = Caret();
  if (!caret.owner || (window && window != caret.owner)) return false;
  // Only the step from 0 to 1 turns the caret off; Restart then stops the timer because the count
  // is no longer 0.
  if (caret.hideCount++ == 0) {
    caret.Restart();
    caret.Refresh();
  }
  return true;
}

namespace detail {

bool CaretOnScreen(const TCustomForm& form, TRect& windowRect) {
  CaretState& caret = Caret();
  if (!caret.owner || caret.hideCount != 0 || !caret.phaseOn || !caret.owner->Showing() || ParentForm(*caret.owner) != &form)
    return false;
  windowRect = caret.Area();
  return true;
}

TWinControl* CaretOwner() { return Caret().owner; }

}  // namespace detail

}  // namespace vcl
