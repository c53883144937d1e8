/*
 * Decides when a window needs scroll bars and takes their thickness off its client area. Each bar
 * compares its range, either set or measured from the children, with the window's size along its
 * own direction. The window asks both bars whenever its client area is calculated, so nothing
 * about their showing is stored.
 */
#include "platform/vcl/controls/standard/TScrollBox.h"

#include <algorithm>

#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/desktop/SystemMetrics.h"

namespace vcl {

VCL_DEFINE_CLASS(TControlScrollBar) {
  c.Integer("Range", &TControlScrollBar::Range, &TControlScrollBar::SetRange);
  c.Boolean("Visible", &TControlScrollBar::Visible, &TControlScrollBar::SetVisible);
}

VCL_DEFINE_CLASS(TScrollingWinControl) {
  c.Object("HorzScrollBar", static_cast<TControlScrollBar& (TScrollingWinControl::*)()>(
                                &TScrollingWinControl::HorzScrollBar));
  c.Object("VertScrollBar", static_cast<TControlScrollBar& (TScrollingWinControl::*)()>(
                                &TScrollingWinControl::VertScrollBar));
  c.Message(WM_NCCALCSIZE, &TScrollingWinControl::WMNCCalcSize);
}

VCL_DEFINE_CLASS(TScrollBox) {}

int TControlScrollBar::Range() const {
  // A set range wins outright, even if the children reach further; 0 means measure them afresh on
  // each call.
  if (range_ > 0) return range_;
  int extent = 0;
  for (int i = 0; i < control_.ControlCount(); ++i) {
    const TControl& child = *control_.Controls(i);
    if (!child.Visible()) continue;
    extent = std::max(extent, kind_ == sbVertical ? child.Top() + child.Height() : child.Left() + child.Width());
  }
  return extent;
}

void TControlScrollBar::SetRange(int value) {
  range_ = std::max(0, value);
  control_.Realign();
}

void TControlScrollBar::SetVisible(bool value) {
  visible_ = value;
  control_.Realign();
}

bool TControlScrollBar::IsScrollBarVisible() const {
  // The comparison is strict and uses the outer size: a child at Top 80 with Height 50 gives 130,
  // which brings up the bar in a window 100 high but not in one 130 high.
  return visible_ && Range() > (kind_ == sbVertical ? control_.Height() : control_.Width());
}

TScrollingWinControl::TScrollingWinControl() = default;
TScrollingWinControl::~TScrollingWinControl() = default;

void TScrollingWinControl::WMNCCalcSize(TMessage& message) {
  // The inherited handler has to run first, since the bars are taken off the rectangle it leaves.
  // The std::max calls stop a tiny window from getting a negative client size.
  Inherited(message);
  auto* rect = reinterpret_cast<TRect*>(message.LParam);
  if (!rect) return;
  if (vert_.IsScrollBarVisible()) rect->Right = std::max(rect->Left, rect->Right - GetSystemMetrics(SM_CXVSCROLL));
  if (horz_.IsScrollBarVisible()) rect->Bottom = std::max(rect->Top, rect->Bottom - GetSystemMetrics(SM_CYHSCROLL));
}

}  // namespace vcl
