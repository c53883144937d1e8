// The alignment of a windowed control's children and the size an auto-sized one takes from them.
#include <algorithm>
#include <vector>

#include "platform/vcl/controls/TWinControl.h"

namespace vcl {

namespace {

struct MarginsOf {
  int left = 0, top = 0, right = 0, bottom = 0;
  explicit MarginsOf(const TControl& control) {
    if (!control.AlignWithMargins()) return;
    const TMargins& m = control.Margins();
    left = m.Left();
    top = m.Top();
    right = m.Right();
    bottom = m.Bottom();
  }
};

}  // namespace

void TWinControl::DisableAlign() { ++alignLevel_; }

void TWinControl::EnableAlign() {
  if (--alignLevel_ == 0 && ControlState().Contains(csAlignmentNeeded)) Realign();
}

void TWinControl::Realign() { AlignControl(nullptr); }

void TWinControl::AlignControl(TControl* control) {
  if (ComponentState().Contains(csDestroying)) return;
  if (alignLevel_ != 0 || ComponentState().Contains(csLoading)) {
    SetControlState(ControlState().Include(csAlignmentNeeded));
    return;
  }
  DisableAlign();
  TRect rect = ClientRect();
  AlignControls(control, rect);
  // Requests made by the children while they were placed are answered by this pass.
  SetControlState(ControlState().Exclude(csAlignmentNeeded));
  EnableAlign();
  if (AutoSize()) AdjustSize();
}

void TWinControl::AdjustClientRect(TRect& rect) const {
  rect.Left += padding_->Left();
  rect.Top += padding_->Top();
  rect.Right -= padding_->Right();
  rect.Bottom -= padding_->Bottom();
}

void TWinControl::AlignControls(TControl* control, TRect& rect) {
  AdjustClientRect(rect);
  for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient, alCustom, alNone}) AlignByKind(align, control, rect);
}

bool TWinControl::CustomAlignInsertBefore(TControl&, TControl&) { return false; }

void TWinControl::CustomAlignPosition(TControl&, int&, int&, int&, int&, const TRect&) {}

void TWinControl::AlignByKind(TAlign align, TControl* changed, TRect& rect) {
  // Controls of one alignment are placed in order of their position towards the edge they stick to; the
  // control that changed comes first among equals. Hidden controls take no room.
  auto takesPart = [&](TControl& c) { return c.Align() == align && (align == alNone || c.Visible()); };
  auto insertBefore = [&](TControl& a, TControl& b) {
    switch (align) {
      case alTop: return a.Top() < b.Top();
      case alBottom: return a.Top() + a.Height() >= b.Top() + b.Height();
      case alLeft: return a.Left() < b.Left();
      case alRight: return a.Left() + a.Width() >= b.Left() + b.Width();
      case alCustom: return CustomAlignInsertBefore(a, b);
      default: return false;
    }
  };
  // A child's events while it is placed may remove or free another: only addresses still among the
  // children are followed.
  auto isChild = [this](const TControl* c) {
    return std::find(controls_.begin(), controls_.end(), c) != controls_.end() ||
           std::any_of(winControls_.begin(), winControls_.end(), [c](const TWinControl* w) { return w == c; });
  };
  std::vector<TControl*> list;
  if (changed && isChild(changed) && takesPart(*changed)) list.push_back(changed);
  for (int i = 0; i < ControlCount(); ++i) {
    TControl& c = *Controls(i);
    if (&c == changed || !takesPart(c)) continue;
    auto at = list.begin();
    while (at != list.end() && !insertBefore(c, **at)) ++at;
    list.insert(at, &c);
  }
  for (TControl* c : list)
    if (isChild(c)) Position(*c, align, rect);
}

void TWinControl::Position(TControl& c, TAlign align, TRect& rect) {
  if (align == alNone) {
    TRect client = ClientRect();
    c.AnchorPosition({client.Width(), client.Height()});
    return;
  }
  MarginsOf m(c);
  int left = rect.Left + m.left;
  int top = rect.Top + m.top;
  int width = rect.Width() - m.left - m.right;
  int height = rect.Height() - m.top - m.bottom;
  switch (align) {
    case alTop: height = c.Height(); break;
    case alBottom:
      height = c.Height();
      top = rect.Bottom - m.bottom - height;
      break;
    case alLeft: width = c.Width(); break;
    case alRight:
      width = c.Width();
      left = rect.Right - m.right - width;
      break;
    case alCustom:
      left = c.Left();
      top = c.Top();
      width = c.Width();
      height = c.Height();
      CustomAlignPosition(c, left, top, width, height, rect);
      break;
    default: break;
  }
  c.MoveByLayout(left, top, std::max(width, 0), std::max(height, 0));
  // An auto-sized control takes its height at the width it is given here (a wrapped label): a bottom strip
  // placed by the height of its old width would stand off the edge, over the strips above it.
  if (align == alBottom && c.Height() != height)
    c.MoveByLayout(left, rect.Bottom - m.bottom - c.Height(), c.Width(), c.Height());
  // The strip taken is what the control really became (its constraints may have kept it smaller).
  switch (align) {
    case alTop: rect.Top += c.Height() + m.top + m.bottom; break;
    case alBottom: rect.Bottom -= c.Height() + m.top + m.bottom; break;
    case alLeft: rect.Left += c.Width() + m.left + m.right; break;
    case alRight: rect.Right -= c.Width() + m.left + m.right; break;
    default: break;
  }
}

bool TWinControl::CanAutoSize(int& width, int& height) {
  // Strips along an edge add up across it; unaligned children must be reached. An axis that no child
  // determines (only strips across it, or a client child) keeps its size.
  int stripsWide = 0, stripsHigh = 0, reachRight = 0, reachBottom = 0;
  bool widthDetermined = false, heightDetermined = false;
  for (int i = 0; i < ControlCount(); ++i) {
    TControl& c = *Controls(i);
    if (!c.Visible()) continue;
    MarginsOf m(c);
    switch (c.Align()) {
      case alTop:
      case alBottom:
        stripsHigh += c.Height() + m.top + m.bottom;
        heightDetermined = true;
        break;
      case alLeft:
      case alRight:
        stripsWide += c.Width() + m.left + m.right;
        widthDetermined = true;
        break;
      case alNone:
        reachRight = std::max(reachRight, c.Left() + c.Width() + m.right);
        reachBottom = std::max(reachBottom, c.Top() + c.Height() + m.bottom);
        widthDetermined = heightDetermined = true;
        break;
      default: break;
    }
  }
  TRect client = ClientRect();
  int newWidth = width, newHeight = height;
  if (widthDetermined)
    newWidth = std::max(stripsWide + padding_->Left() + padding_->Right(), reachRight) + Width() - client.Width();
  if (heightDetermined)
    newHeight = std::max(stripsHigh + padding_->Top() + padding_->Bottom(), reachBottom) + Height() - client.Height();
  bool changed = newWidth != width || newHeight != height;
  width = newWidth;
  height = newHeight;
  return changed;
}

}  // namespace vcl
