/*
 * Runs a mouse drag of a control, either onto a target that accepts it or into a dock site, and
 * raises the events on both ends. The TControl methods forward to one shared TDragTracker, where
 * Begin takes the keyboard grab and the mouse capture, MouseMessage feeds moves and button
 * messages in, and End or EndDock gives both back and sends the last events. Handlers may end the
 * drag or free controls midway, so the tracker looks at its state again after calling them, and
 * Forget clears its pointers to a control.
 */
#include "platform/vcl/controls/input/DragDrop.h"

#include <cstdlib>
#include <utility>

#include "platform/vcl/classes/Exceptions.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/TControl.h"
#include "platform/vcl/controls/TWinControl.h"
#include "platform/vcl/desktop/SystemMetrics.h"
#include "platform/vcl/forms/FormInput.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/THintWindow.h"
#include "platform/vcl/forms/WindowHost.h"

namespace vcl {

VCL_DEFINE_CLASS(TDragObject) {}
VCL_DEFINE_CLASS(TDragDockObject) {}

namespace {

// The last screen point passed to SetCursorPosSeen; GetCursorPos returns it without asking the
// system.
TPoint cursorPos;

}  // namespace

TPoint GetCursorPos() { return cursorPos; }

}  // namespace vcl

namespace vcl::detail {

void SetCursorPosSeen(TPoint screenPoint) { cursorPos = screenPoint; }

// One drag at a time, as there is one mouse.
class TDragTracker final : public TKeyboardGrab {
 public:
  // Never destroyed: controls freed at exit still ask it to forget them.
  static TDragTracker& Instance() {
    static TDragTracker* tracker = new TDragTracker;
    return *tracker;
  }

  TControl* Source() const { return source_; }

  // Does nothing if a drag is already running. The source is set before the start event, so a
  // handler there sees Dragging() as true and can cancel with EndDrag.
  void Begin(TControl& control, bool immediate, int threshold) {
    if (dynamic_cast<TCustomForm*>(&control)) throw EInvalidOperation("Cannot drag a form");
    if (source_) return;
    // The press that led here is over: the control finishes it before the drag takes the mouse.
    if (control.ControlState().Contains(csLButtonDown)) {
      const TPoint at = control.ScreenToClient(GetCursorPos());
      control.Perform(WM_LBUTTONUP, 0, MAKELPARAM(at.X, at.Y));
    }
    source_ = &control;
    object_ = nullptr;
    target_ = nullptr;
    accepted_ = active_ = swallowRightUp_ = false;
    start_ = position_ = GetCursorPos();
    // A negative threshold takes the system's drag distance; 0 lets the first pixel of movement
    // start the drag.
    thresholdX_ = threshold < 0 ? GetSystemMetrics(SM_CXDRAG) : threshold;
    thresholdY_ = threshold < 0 ? GetSystemMetrics(SM_CYDRAG) : threshold;
    dock_ = control.DragKind() == dkDock;
    if (dock_) {
      TDragDockObject* dockObject = nullptr;
      control.DoStartDock(dockObject);
      object_ = dockObject;
    } else {
      control.DoStartDrag(object_);
    }
    if (source_ != &control) return;  // ended from OnStartDrag or OnStartDock
    CancelHint();
    previousGrab_ = KeyboardGrab();
    SetKeyboardGrab(this);
    SetCaptureControl(&control);
    if (immediate) {
      active_ = true;
      MoveTo(position_);
    }
  }

  // The two ends move to ending_ and source_ is cleared before the last events run, so an EndDrag
  // from a handler does nothing and Forget can null an end that a handler frees.
  void End(bool drop) {
    if (!source_) return;
    if (dock_) return EndDock(drop);
    ending_.source = source_;
    ending_.target = target_;
    TObject* dragged = Dragged();
    // A drop needs an active drag and a target that accepted the last drag-over; a press that
    // never passed the threshold still reaches DoEndDrag, with a null target.
    const bool dropped = drop && active_ && target_ && accepted_;
    const bool left = active_ && target_ && !dropped;
    const TPoint screen = position_;
    source_ = nullptr;
    target_ = nullptr;
    active_ = false;
    if (KeyboardGrab() == this) SetKeyboardGrab(previousGrab_);
    if (CaptureControl() == ending_.source) SetCaptureControl(nullptr);
    if (left && ending_.target) Over(*ending_.target, dragged, screen, dsDragLeave);
    TPoint at;
    if (dropped && ending_.target) {
      at = ending_.target->ScreenToClient(screen);
      ending_.target->DragDrop(dragged, at.X, at.Y);
    }
    if (ending_.source) ending_.source->DoEndDrag(dropped ? ending_.target : nullptr, at.X, at.Y);
    ending_ = {};
  }

  // Clears the drag state first, as End does, then makes the site the control's parent and puts
  // its top left corner at the release point in the site's client coordinates, keeping its size.
  void EndDock(bool drop) {
    TControl* control = source_;
    auto* site = dynamic_cast<TWinControl*>(target_);
    const bool docked = drop && active_ && site;
    const TPoint screen = position_;
    source_ = nullptr;
    target_ = nullptr;
    active_ = false;
    if (KeyboardGrab() == this) SetKeyboardGrab(previousGrab_);
    if (CaptureControl() == control) SetCaptureControl(nullptr);
    ending_.source = control;
    ending_.target = docked ? site : nullptr;
    TPoint at;
    if (docked) {
      at = site->ScreenToClient(screen);
      control->SetParent(site);
      // The parent's alignment may have moved it while it went in.
      if (ending_.source) control->SetBounds(at.X, at.Y, control->Width(), control->Height());
    }
    if (ending_.source) ending_.source->DoEndDock(ending_.target, at.X, at.Y);
    ending_ = {};
  }

  // The dock site a dock drag of the source would go into at the point: the nearest windowed control
  // with DockSite under it that is neither the source nor inside it.
  TWinControl* DockSiteAt(TPoint screen) const {
    for (TControl* at = FindDragTarget(screen, false); at; at = at->Parent()) {
      auto* site = dynamic_cast<TWinControl*>(at);
      if (!site || !site->DockSite()) continue;
      bool inside = false;
      // Meeting the source on the way up means the site is the source or lies within it, and a
      // control cannot go inside itself.
      for (TControl* up = site; up && !inside; up = up->Parent()) inside = up == source_;
      if (!inside) return site;
    }
    return nullptr;
  }

  // Returns true when the drag has used the message, which holds for each one passed in while a
  // drag runs.
  bool MouseMessage(UINT msg, TPoint screen) {
    if (!source_) {
      // The release that follows a cancelling right press is used up here once, after the drag
      // itself is gone.
      if (msg == WM_RBUTTONUP && std::exchange(swallowRightUp_, false)) return true;
      return false;
    }
    switch (msg) {
      case WM_MOUSEMOVE: MoveTo(screen); break;
      case WM_LBUTTONUP:
        // The target stays the one found by the last move; only the point handed to the drop is
        // updated.
        position_ = screen;
        End(true);
        break;
      case WM_RBUTTONDOWN:
      case WM_RBUTTONDBLCLK:
        swallowRightUp_ = true;
        End(false);
        break;
      default: break;
    }
    return true;
  }

  TCursor Cursor() const {
    if (!source_ || !active_ || dock_) return crDefault;
    return accepted_ ? source_->DragCursor() : crNoDrop;
  }

  // Sends no events. Losing the target leaves the drag running, while losing the source ends it
  // and returns the keyboard grab.
  void Forget(const TControl& control) {
    if (&control == ending_.source) ending_.source = nullptr;
    if (&control == ending_.target) ending_.target = nullptr;
    if (&control == target_) {
      target_ = nullptr;
      accepted_ = false;
    }
    if (&control != source_) return;
    source_ = nullptr;
    active_ = false;
    if (KeyboardGrab() == this) SetKeyboardGrab(previousGrab_);
  }

  bool GrabbedKey(UINT msg, WORD key) override {
    if ((msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN) && key == VK_ESCAPE) End(false);
    return true;
  }
  void GrabbedChar(char32_t) override {}

 private:
  TDragTracker() = default;

  // Without an object from the start event, the handlers get the dragged control itself.
  TObject* Dragged() const { return object_ ? static_cast<TObject*>(object_) : source_; }

  void MoveTo(TPoint screen) {
    position_ = screen;
    if (!active_) {
      // With a threshold of 5, a move of 5 pixels on both axes is still no drag, and 6 on either
      // one starts it. Once active, coming back near the start does not stop it.
      if (std::abs(screen.X - start_.X) <= thresholdX_ && std::abs(screen.Y - start_.Y) <= thresholdY_) return;
      active_ = true;
    }
    if (dock_) {
      target_ = DockSiteAt(screen);
      accepted_ = target_ != nullptr;
      return;
    }
    TControl* under = FindDragTarget(screen, false);
    if (under != target_) {
      TControl* previous = target_;
      target_ = under;
      accepted_ = false;
      if (previous) Over(*previous, Dragged(), screen, dsDragLeave);
      // The leave may have ended the drag or freed the new target.
      if (!source_ || target_ != under || !under) return;
      accepted_ = Over(*under, Dragged(), screen, dsDragEnter);
    } else if (target_) {
      accepted_ = Over(*target_, Dragged(), screen, dsDragMove);
    }
    // The handler may have ended the drag or freed the target, so its answer no longer counts.
    if (!source_ || !target_) accepted_ = false;
  }

  static bool Over(TControl& target, TObject* dragged, TPoint screen, TDragState state) {
    // A target without an OnDragOver handler starts as refusing; its DragOver may change the
    // answer either way.
    bool accept = static_cast<bool>(target.OnDragOver);
    const TPoint at = target.ScreenToClient(screen);
    target.DragOver(dragged, at.X, at.Y, state, accept);
    return accept;
  }

  TControl* source_ = nullptr;
  TDragObject* object_ = nullptr;
  TControl* target_ = nullptr;
  bool accepted_ = false;
  bool dock_ = false;
  // Past the threshold: the drag follows the mouse.
  bool active_ = false;
  bool swallowRightUp_ = false;
  TPoint start_, position_;
  int thresholdX_ = 0, thresholdY_ = 0;
  TKeyboardGrab* previousGrab_ = nullptr;
  // The two ends of a drag while its last events run; a control freed by them is forgotten.
  struct {
    TControl* source = nullptr;
    TControl* target = nullptr;
  } ending_;
};

TControl* DragControl() { return TDragTracker::Instance().Source(); }

bool DragMouseMessage(UINT msg, TPoint screenPoint) { return TDragTracker::Instance().MouseMessage(msg, screenPoint); }

TCursor DragCursorNow() { return TDragTracker::Instance().Cursor(); }

void ForgetDragControl(const TControl& control) { TDragTracker::Instance().Forget(control); }

}  // namespace vcl::detail

namespace vcl {

void TControl::BeginDrag(bool immediate, int threshold) {
  detail::TDragTracker::Instance().Begin(*this, immediate, threshold);
}

void TControl::EndDrag(bool drop) {
  // Acts only when this control is the source, so a call on another control leaves the running
  // drag alone.
  if (Dragging()) detail::TDragTracker::Instance().End(drop);
}

bool TControl::Dragging() const { return detail::DragControl() == this; }

// Without a handler, accept keeps the value the caller gave it.
void TControl::DragOver(TObject* source, int x, int y, TDragState state, bool& accept) {
  if (OnDragOver) OnDragOver(this, source, x, y, state, accept);
}

void TControl::DragDrop(TObject* source, int x, int y) {
  if (OnDragDrop) OnDragDrop(this, source, x, y);
}

void TControl::DoStartDrag(TDragObject*& dragObject) {
  if (OnStartDrag) OnStartDrag(this, dragObject);
}

void TControl::DoEndDrag(TObject* target, int x, int y) {
  if (OnEndDrag) OnEndDrag(this, target, x, y);
}

void TControl::DoStartDock(TDragDockObject*& dragObject) {
  if (OnStartDock) OnStartDock(this, dragObject);
}

void TControl::DoEndDock(TObject* target, int x, int y) {
  if (OnEndDock) OnEndDock(this, target, x, y);
}

}  // namespace vcl
