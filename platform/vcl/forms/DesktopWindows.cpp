/*
 * Gives a control a frameless Qt window of its own that does not take the focus, while the control
 * keeps its place in the control tree. SetDesktopWindow creates or drops that window, and
 * SetWindowPos and invalidation go through Follow to bring it in line with the control. Painting
 * fills a back buffer that paint events copy to the screen. Mouse input is turned into screen
 * coordinates, offered to the mouse hooks and then performed as messages on the captured control
 * or the one under the pointer.
 */
#include "platform/vcl/forms/DesktopWindows.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRasterWindow>
#include <QWheelEvent>
#include <memory>

#include "platform/vcl/controls/ControlMap.h"
#include "platform/vcl/forms/DesktopWindowHost.h"
#include "platform/vcl/forms/FormInput.h"
#include "platform/vcl/forms/FormWindow.h"
#include "platform/vcl/forms/GuiApplication.h"
#include "platform/vcl/classes/Guarded.h"
#include "platform/vcl/desktop/QtInput.h"
#include "platform/vcl/graphics/Surface.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/WindowHost.h"
#include "platform/vcl/desktop/WindowsHooks.h"

namespace vcl {

namespace {

using detail::Guarded;

class DesktopWindow final : public QRasterWindow {
 public:
  explicit DesktopWindow(TWinControl& control) : control_(control) {
    setFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
  }

  // Where the window's top left corner is on the screen. It is kept apart from the control's Left
  // and Top, which this window does not use for its position.
  TPoint screenPos;
  bool topmost = false;

  // Compares flags, size, position and visibility before setting them, so it can be called after
  // any change to the control. The whole area is marked for repainting each time.
  void Follow() {
    Qt::WindowFlags wanted = Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus;
    if (topmost) wanted |= Qt::WindowStaysOnTopHint;
    // A control that answers HTTRANSPARENT lets the desktop give the mouse to the window below.
    if (AnswersTransparent()) wanted |= Qt::WindowTransparentForInput;
    if (flags() != wanted) setFlags(wanted);
    TCustomForm* form = detail::ParentForm(control_);
    // Ties the window to its form, so the window manager keeps it above the form.
    setTransientParent(form ? detail::WindowOf(*form) : nullptr);
    // A control of zero width or height still gets a window of at least one pixel each way.
    QSize size(std::max(1, control_.Width()), std::max(1, control_.Height()));
    if (this->size() != size) resize(size);
    if (position() != QPoint(screenPos.X, screenPos.Y)) setPosition(screenPos.X, screenPos.Y);
    // A parent that does not show hides the window as well, but only for a control that belongs to
    // a form. Without a parent or a form, the control's own Visible decides.
    bool shown = control_.Visible() && (!control_.Parent() || control_.Parent()->Showing() || !form);
    if (shown != isVisible()) setVisible(shown);
    Invalidate(Rect(0, 0, control_.Width(), control_.Height()));
  }
  // Records what is out of date and asks Qt for a later paint event; nothing is painted here.
  void Invalidate(const TRect& rect) {
    invalid_ |= QRect(rect.Left, rect.Top, rect.Width(), rect.Height());
    update(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()));
  }
  void PaintInvalid() {
    QSize size(std::max(1, control_.Width()), std::max(1, control_.Height()));
    // A new image has no painted content yet, so all of it counts as invalid.
    if (surface_.image.size() != size) {
      surface_.image = QImage(size, QImage::Format_RGB32);
      invalid_ = QRegion(surface_.image.rect());
    }
    if (invalid_.isEmpty()) return;
    // Cleared before painting, so an Invalidate made by the paint code is kept for the next round.
    // The region only tells whether to paint; the control is painted whole.
    invalid_ = QRegion();
    TCanvas dc;
    dc.SetSurface(&surface_);
    control_.PaintTo(dc, 0, 0);
  }
  const QImage& BackBuffer() const { return surface_.image; }

 protected:
  // When a part of the window is merely uncovered, the buffer is still current and is copied
  // without asking the control to paint.
  void paintEvent(QPaintEvent* event) override {
    Guarded([&] { PaintInvalid(); });
    QPainter painter(this);
    for (const QRect& rect : event->region()) painter.drawImage(rect.topLeft(), surface_.image, rect);
  }
  void mousePressEvent(QMouseEvent* event) override { Button(event, true); }
  void mouseReleaseEvent(QMouseEvent* event) override { Button(event, false); }
  // Accepted without sending the controls a message for it.
  void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
  void mouseMoveEvent(QMouseEvent* event) override {
    event->accept();
    Guarded([&] {
      TPoint screen = Screen(event->position().toPoint());
      TControl& target = Target(screen);
      // Set before the hooks run, so that hooks and handlers both see the modifier keys of this
      // event.
      detail::SetKeyboardShiftState(detail::ShiftOf(event->modifiers()));
      if (detail::MouseHooksSwallow(WM_MOUSEMOVE, screen, &target, HTCLIENT)) return;
      // Enter and leave follow the control under the pointer, while the move goes to the captured
      // control if there is one; during a drag the two can differ. A move swallowed by a hook gets
      // this far in neither respect.
      TrackHot(&Under(screen));
      Deliver(target, WM_MOUSEMOVE, detail::MouseFlagsOf(event->buttons(), event->modifiers()), screen);
    });
  }
  void wheelEvent(QWheelEvent* event) override {
    event->accept();
    Guarded([&] {
      TPoint screen = Screen(event->position().toPoint());
      TControl& target = Target(screen);
      if (detail::MouseHooksSwallow(WM_MOUSEWHEEL, screen, &target, HTCLIENT)) return;
      WPARAM flags = detail::MouseFlagsOf(event->buttons(), event->modifiers());
      // The notch distance goes into the high word as 16 bits: -120 becomes 0xFF88, so with no
      // flags the result is 0xFF880000. Narrowing first keeps the sign from filling the bits
      // above.
      WPARAM wparam = (flags & 0xFFFF) | (static_cast<WPARAM>(static_cast<std::uint16_t>(event->angleDelta().y())) << 16);
      // A wheel message carries screen coordinates, unlike the messages sent through Deliver.
      target.Perform(WM_MOUSEWHEEL, wparam, MAKELPARAM(screen.X, screen.Y));
    });
  }
  bool event(QEvent* event) override {
    // QWindow has no separate handler for leaving, so the event is caught here to end the hot
    // state.
    if (event->type() == QEvent::Leave) {
      Guarded([&] { TrackHot(nullptr); });
      return true;
    }
    return QRasterWindow::event(event);
  }

 private:
  TPoint Screen(QPoint point) const { return {screenPos.X + point.x(), screenPos.Y + point.y()}; }
  // Asks about the centre alone, because the Qt flag applies to the whole window: a control of 100
  // by 40 at 300, 200 is asked about 350, 220.
  bool AnswersTransparent() {
    const TPoint centre = Screen(QPoint(control_.Width() / 2, control_.Height() / 2));
    return control_.Perform(WM_NCHITTEST, 0, MAKELPARAM(centre.X, centre.Y)) == HTTRANSPARENT;
  }
  TControl& Under(TPoint screen) {
    TPoint client = control_.ScreenToClient(screen);
    return detail::ControlAtPoint(control_, client);
  }
  // The captured control wherever it is, else the one under the point.
  TControl& Target(TPoint screen) {
    if (TControl* capture = detail::CaptureControl()) return *capture;
    return Under(screen);
  }
  // The coordinates are relative to the target and can be negative when a captured control gets a
  // point outside itself.
  void Deliver(TControl& target, UINT msg, WPARAM flags, TPoint screen) {
    TPoint client = target.ScreenToClient(screen);
    target.Perform(msg, flags, MAKELPARAM(client.X, client.Y));
  }
  void Button(QMouseEvent* event, bool down) {
    event->accept();
    Guarded([&] {
      TPoint screen = Screen(event->position().toPoint());
      TControl& target = Target(screen);
      detail::SetKeyboardShiftState(detail::ShiftOf(event->modifiers()));
      UINT msg = detail::ButtonMessage(event->button(), down, false);
      // A button without a message of its own gives 0 and is dropped before the hooks see it.
      if (!msg || detail::MouseHooksSwallow(msg, screen, &target, HTCLIENT)) return;
      Deliver(target, msg, detail::MouseFlagsOf(event->buttons(), event->modifiers()), screen);
    });
  }
  void TrackHot(TControl* control) {
    if (hot_ == control) return;
    TControl* previous = hot_;
    // Stored before the messages go out, so a handler that leads back here compares against the
    // new control. The old control hears of the leave before the new one hears of the enter.
    hot_ = control;
    if (previous) previous->Perform(CM_MOUSELEAVE);
    if (control) control->Perform(CM_MOUSEENTER);
  }

  TWinControl& control_;
  detail::Surface surface_;
  QRegion invalid_;
  TControl* hot_ = nullptr;
};

// The desktop windows of controls, dropped with their controls.
using Desktop = detail::ControlMap<std::unique_ptr<DesktopWindow>>;

// Never destroyed: its windows must not outlive the GUI application at exit.
Desktop& TheDesktop() {
  static Desktop& desktop = *new Desktop;
  return desktop;
}

DesktopWindow* Find(const TControl& control) {
  std::unique_ptr<DesktopWindow>* window = TheDesktop().Find(control);
  return window ? window->get() : nullptr;
}

}  // namespace

void SetDesktopWindow(TWinControl& control, bool onDesktop) {
  Desktop& desktop = TheDesktop();
  if (!onDesktop) {
    if (!Find(control)) return;
    desktop.Erase(control);
    // The control shows inside its parent again, so the parent has to repaint.
    if (control.Parent()) control.Parent()->Invalidate();
    return;
  }
  if (Find(control)) return;
  EnsureGuiApplication();
  TPoint origin = control.ClientOrigin();  // where it showed inside its parent
  auto window = std::make_unique<DesktopWindow>(control);
  window->screenPos = origin;
  DesktopWindow* made = window.get();
  // Stored before Follow runs, because Follow sends the control a hit test and the code answering
  // it can then find the window.
  desktop.Put(control, std::move(window));
  if (control.Parent()) control.Parent()->Invalidate();
  made->Follow();
}

bool IsDesktopWindow(const TControl& control) { return Find(control) != nullptr; }

// A null new parent puts the control on the desktop, and its own parent takes it back; the
// control's Parent stays the same throughout. Any other parent is refused with null and changes
// nothing.
HWND SetParent(HWND child, HWND newParent) {
  TWinControl* control = FindControl(child);
  if (!control) return nullptr;
  TWinControl* parent = control->Parent();
  if (newParent && (!parent || FindControl(newParent) != parent)) return nullptr;
  // Read before the switch, which would change the answer. Null stands for a control that was
  // already on the desktop or has no parent.
  HWND former = IsDesktopWindow(*control) || !parent ? nullptr : parent->Handle();
  SetDesktopWindow(*control, newParent == nullptr);
  return former;
}

bool SetWindowPos(TWinControl& window, std::intptr_t insertAfter, int x, int y, int cx, int cy, unsigned flags) {
  DesktopWindow* desktop = Find(window);
  int width = (flags & SWP_NOSIZE) ? window.Width() : cx;
  int height = (flags & SWP_NOSIZE) ? window.Height() : cy;
  if (!desktop) {
    int left = (flags & SWP_NOMOVE) ? window.Left() : x;
    int top = (flags & SWP_NOMOVE) ? window.Top() : y;
    window.SetBounds(left, top, width, height);
    auto* form = dynamic_cast<TCustomForm*>(&window);
    if (form && !form->Parent()) {
      if ((flags & SWP_SHOWWINDOW) && (flags & SWP_NOACTIVATE)) {
        detail::ShowFormWithoutActivation(*form);
        // The form has just been shown without activation, so the general SetVisible below must
        // not show it again.
        flags &= ~SWP_SHOWWINDOW;
      }
      if (!(flags & SWP_NOZORDER)) {
        // insertAfter holds either one of the HWND_ constants or the address of a control. The
        // constants are tested first because they must not reach the cast, which reads the object.
        if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST) detail::RaiseWindow(*form);
        else if (insertAfter == HWND_BOTTOM) detail::StackBelow(*form, nullptr);
        else if (insertAfter != HWND_NOTOPMOST)
          detail::StackBelow(*form, dynamic_cast<TCustomForm*>(reinterpret_cast<TWinControl*>(insertAfter)));
      }
    }
  } else {
    // A desktop window moves by its screen position alone. The SetBounds below passes the
    // control's own Left and Top back, so its place inside the parent is kept for its return.
    if (!(flags & SWP_NOMOVE)) desktop->screenPos = {x, y};
    if (!(flags & SWP_NOZORDER)) {
      if (insertAfter == HWND_TOPMOST) desktop->topmost = true;
      else if (insertAfter == HWND_NOTOPMOST) desktop->topmost = false;
    }
    window.SetBounds(window.Left(), window.Top(), width, height);
  }
  // Visibility is settled before Follow, which reads it. With both flags given, hiding wins.
  if (flags & SWP_SHOWWINDOW) window.SetVisible(true);
  if (flags & SWP_HIDEWINDOW) window.SetVisible(false);
  if (desktop) {
    desktop->Follow();
    // The keyboard stays where it is: the window never takes it, with or without SWP_NOACTIVATE.
    if (desktop->isVisible() && !(flags & SWP_NOZORDER)) desktop->raise();
  }
  return true;
}

namespace detail {

// Starts at the control itself and goes up, so the nearest desktop window wins. The check for an
// empty map spares the walk when there are none.
TWinControl* DesktopRootOf(const TControl& control) {
  if (TheDesktop().Empty()) return nullptr;
  // The downcast holds because SetDesktopWindow, which fills the map, accepts only a TWinControl.
  for (const TControl* c = &control; c; c = c->Parent())
    if (Find(*c)) return const_cast<TWinControl*>(static_cast<const TWinControl*>(c));
  return nullptr;
}

TPoint DesktopScreenPos(const TWinControl& root) {
  DesktopWindow* window = Find(root);
  return window ? window->screenPos : TPoint{};
}

// False means that neither the control nor an ancestor is on the desktop and nothing was
// invalidated.
bool InvalidateOnDesktop(const TControl& control) {
  TWinControl* root = DesktopRootOf(control);
  if (!root) return false;
  DesktopWindow* window = Find(*root);
  if (root == &control) window->Follow();  // its size or visibility may have changed
  else window->Invalidate(WindowRect(control));
  return true;
}

// Brings the back buffer up to date at once; the screen follows with the paint event that
// Invalidate asked for.
bool UpdateOnDesktop(const TControl& control) {
  TWinControl* root = DesktopRootOf(control);
  if (!root) return false;
  Find(*root)->PaintInvalid();
  return true;
}

QWindow* DesktopWindowOf(const TWinControl& control) { return Find(control); }

// Asks the Qt window rather than the control, whose Visible may be true while its parent is
// hidden.
bool DesktopWindowShown(const TWinControl& root) {
  DesktopWindow* window = Find(root);
  return window && window->isVisible();
}

}  // namespace detail

}  // namespace vcl
