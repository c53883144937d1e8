/*
 * Lets the user drag a bar to resize the control beside it. Pressing the left button finds that
 * neighbour and works out the largest size it may take; each move turns the mouse offset into a
 * size, limits it and offers it for approval; releasing applies the last approved size and ends
 * the drag. The neighbour pointer marks a drag in progress, and is cleared at the end or when the
 * neighbour is destroyed.
 */
#include "platform/vcl/controls/standard/TSplitter.h"

#include <algorithm>

#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/TWinControl.h"

namespace vcl {

VCL_DEFINE_CLASS(TSplitter) {
  c.Boolean("AutoSnap", &TSplitter::AutoSnap, &TSplitter::SetAutoSnap);
  c.Boolean("Beveled", &TSplitter::Beveled, &TSplitter::SetBeveled);
  c.Integer("MinSize", &TSplitter::MinSize, &TSplitter::SetMinSize);
  c.Enumeration("ResizeStyle", &TSplitter::ResizeStyle, &TSplitter::SetResizeStyle);
  c.Event("OnCanResize");
  c.Event("OnMoved");
  c.Event("OnPaint");
}

TSplitter::TSplitter() {
  SetAlign(alLeft);
  SetBounds(0, 0, 3, 100);
  SetCursor(crHSplit);
  SetParentColor(true);
}

void TSplitter::SetBeveled(bool value) {
  if (beveled_ == value) return;
  beveled_ = value;
  Invalidate();
}

void TSplitter::SetMinSize(int value) { minSize_ = std::max(1, value); }

void TSplitter::FollowAlignCursor() {
  // Only the two split cursors are swapped to suit the alignment; any other cursor set on the
  // splitter is kept.
  if (Cursor() != crHSplit && Cursor() != crVSplit) return;
  SetCursor(Align() == alTop || Align() == alBottom ? crVSplit : crHSplit);
}

void TSplitter::Paint() {
  FollowAlignCursor();
  TCanvas& canvas = Canvas();
  TRect rect = ClientRect();
  canvas.Brush().SetColor(Color());
  canvas.FillRect(rect);
  if (beveled_) {
    // The frame is stretched past both ends so that only its long sides show. On a splitter 3
    // wide, the two shifts put the highlight in column 2 and the shadow in column 0, with the face
    // colour between them.
    if (Horizontal()) rect = Rect(rect.Left + 1, rect.Top - 2, rect.Right - 1, rect.Bottom + 2);
    else rect = Rect(rect.Left - 2, rect.Top + 1, rect.Right + 2, rect.Bottom - 1);
    rect = Rect(rect.Left + 1, rect.Top + 1, rect.Right + 1, rect.Bottom + 1);
    canvas.Brush().SetColor(clBtnHighlight);
    canvas.FrameRect(rect);
    rect = Rect(rect.Left - 2, rect.Top - 2, rect.Right - 2, rect.Bottom - 2);
    canvas.Brush().SetColor(clBtnShadow);
    canvas.FrameRect(rect);
  }
  if (OnPaint) OnPaint(this);
}

TControl* TSplitter::FindControl() const {
  if (!Parent()) return nullptr;
  // The probe is a point just outside the splitter, on the side it is aligned to: a left-aligned
  // one at Left 100 looks at X 99.
  TPoint point{Left(), Top()};
  switch (Align()) {
    case alLeft: --point.X; break;
    case alRight: point.X += Width(); break;
    case alTop: --point.Y; break;
    case alBottom: point.Y += Height(); break;
    default: return nullptr;
  }
  for (int i = 0; i < Parent()->ControlCount(); ++i) {
    TControl* control = Parent()->Controls(i);
    if (control == this || !control->Visible() || !control->Enabled()) continue;
    // A neighbour collapsed at Left 0 leaves a left-aligned splitter at 0 too, probing X -1;
    // widening the empty rectangle to run from -1 to 0 lets it be found and dragged open again.
    TRect rect = control->BoundsRect();
    // A neighbour squeezed to nothing is still found.
    if (rect.Width() == 0) (Align() == alTop || Align() == alLeft) ? --rect.Left : ++rect.Right;
    if (rect.Height() == 0) (Align() == alTop || Align() == alLeft) ? --rect.Top : ++rect.Bottom;
    if (rect.Contains(point)) return control;
  }
  return nullptr;
}

void TSplitter::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseDown(button, shift, x, y);
  if (button != mbLeft) return;
  control_ = FindControl();
  downPos_ = {x, y};
  if (!control_) return;
  // Asks to be told if the neighbour is destroyed during the drag, so that Notification can clear
  // the pointer.
  control_->FreeNotification(*this);
  const TWinControl& parent = *Parent();
  bool horizontal = Horizontal();
  maxSize_ = (horizontal ? parent.ClientWidth() : parent.ClientHeight()) - minSize_;
  for (int i = 0; i < parent.ControlCount(); ++i) {
    const TControl& other = *parent.Controls(i);
    if (!other.Visible()) continue;
    if (horizontal && (other.Align() == alLeft || other.Align() == alRight)) maxSize_ -= other.Width();
    if (!horizontal && (other.Align() == alTop || other.Align() == alBottom)) maxSize_ -= other.Height();
  }
  // The loop also took off the neighbour itself, so its size is added back. In a client width of
  // 400 with minSize_ 30, a neighbour of 100 and a splitter of 3, the limit is 400 - 30 - 103 +
  // 100 = 367, which leaves 30 free.
  maxSize_ += horizontal ? control_->Width() : control_->Height();
  oldSize_ = newSize_ = horizontal ? control_->Width() : control_->Height();
}

void TSplitter::CalcSplitSize(int x, int y, int& newSize) const {
  // The offset is in the splitter's own coordinates and is added to the neighbour's current size.
  // Under rsUpdate the splitter moves along with the neighbour, so each move adds only what is
  // new; otherwise the offset covers the whole drag.
  int split = Horizontal() ? x - downPos_.X : y - downPos_.Y;
  int size = 0;
  switch (Align()) {
    case alLeft: size = control_->Width() + split; break;
    case alRight: size = control_->Width() - split; break;
    case alTop: size = control_->Height() + split; break;
    case alBottom: size = control_->Height() - split; break;
    default: break;
  }
  // In a cramped parent maxSize_ can fall below minSize_; the inner std::max keeps the bounds
  // valid for std::clamp, and the minimum wins.
  newSize = std::clamp(size, minSize_, std::max(minSize_, maxSize_));
}

void TSplitter::MouseMove(TShiftState shift, int x, int y) {
  FollowAlignCursor();
  TGraphicControl::MouseMove(shift, x, y);
  if (!shift.Contains(ssLeft) || !control_) return;
  int size = 0;
  CalcSplitSize(x, y, size);
  // A refused size leaves newSize_ at the last accepted one, which is what the release applies.
  if (!DoCanResize(size)) return;
  newSize_ = size;
  if (resizeStyle_ == rsUpdate) UpdateControlSize();
}

void TSplitter::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseUp(button, shift, x, y);
  if (!control_) return;
  // Has to come before StopSizing, which clears the control_ this call needs.
  UpdateControlSize();
  StopSizing();
}

bool TSplitter::CanResize(int& newSize) {
  bool accept = true;
  if (OnCanResize) OnCanResize(this, newSize, accept);
  return accept;
}

bool TSplitter::DoCanResize(int& newSize) {
  bool accepted = CanResize(newSize);
  // The size arrives already limited to minSize_, so reaching that minimum is what snaps the
  // neighbour shut. The test follows CanResize because that call may alter the size.
  if (accepted && newSize <= minSize_ && autoSnap_) newSize = 0;
  return accepted;
}

void TSplitter::UpdateControlSize() {
  if (newSize_ == oldSize_ || !control_) return;
  TControl& control = *control_;
  switch (Align()) {
    case alLeft: control.SetWidth(newSize_); break;
    case alTop: control.SetHeight(newSize_); break;
    case alRight:
      Parent()->DisableAlign();
      // The far edge stays put: a neighbour at Left 300 with Width 100 that grows to 120 moves to
      // Left 280 and still ends at 400. Alignment is held off until the new bounds are in place.
      control.SetBounds(control.Left() + control.Width() - newSize_, control.Top(), newSize_, control.Height());
      Parent()->EnableAlign();
      break;
    case alBottom:
      Parent()->DisableAlign();
      control.SetBounds(control.Left(), control.Top() + control.Height() - newSize_, control.Width(), newSize_);
      Parent()->EnableAlign();
      break;
    default: break;
  }
  Update();
  // Remembered so that a release after live resizing doesn't apply the same size twice.
  oldSize_ = newSize_;
}

void TSplitter::Notification(TComponent* component, TOperation operation) {
  TGraphicControl::Notification(component, operation);
  if (operation == opRemove && component == control_) control_ = nullptr;
}

void TSplitter::StopSizing() {
  control_ = nullptr;
  // Reached even if the size didn't change, but not if the neighbour went away during the drag,
  // since MouseUp then returns early.
  if (OnMoved) OnMoved(this);
}

}  // namespace vcl
