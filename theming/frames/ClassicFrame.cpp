/*
 * Computes the classic frame's geometry and button behaviour without touching a window. The
 * metrics feed the layout function, which turns a window rectangle and form style into optional
 * rectangles in the same coordinates. Hit testing and the press tracker both read that layout, so
 * a button that was not laid out can be neither hit nor pressed. A press runs Down, Move, then Up,
 * and CaptureChanged clears it. Max and Restore count as one button kind throughout.
 */
#include "theming/frames/ClassicFrame.h"

#include <iterator>

namespace theming::classic {

using M = TFormMetricsIndex;

int TClassicFrameMetrics::GetMetrics(TFormMetricsIndex index) const {
  constexpr int border = 4;
  switch (index) {
    case M::fmiBorderSize: return border;
    // The caption grows with the font: a text height of 13 gives 13 + 3 * 4 = 25.
    case M::fmiCaptionHeight: return captionFontHeight_ + 3 * border;
    case M::fmiCaptionFontHeight: return captionFontHeight_;
    case M::fmiCaptionButtonSpace: return 2;
    case M::fmiCaptionButtonRightDelta: return 6;
    case M::fmiCaptionButtonTopDelta: return 6;
    case M::fmiCaptionButtonBottomDelta: return 3;
    case M::fmiSystemMenuSize: return 16;
    case M::fmiNoSystemMenuTextDelta: return 8;
    case M::fmiSystemMenuTextDelta: return 4;
    case M::fmiSystemMenuBorderDelta: return 2;
  }
  return 0;
}

// The region starts at 0,0, relative to the window rather than the screen. With width 100, row 0
// loses x 0 to 4 and 95 to 99; from row 5 down the full width remains.
vcl::TRegion ClassicWindowRgn(int width, int height) {
  // Pixels cut from each top corner, per row: a step that reads as a rounded corner.
  constexpr int cut[] = {5, 3, 2, 1, 1};
  vcl::TRegion region = vcl::TRegion::FromRect(vcl::Rect(0, 0, width, height));
  for (int row = 0; row < static_cast<int>(std::size(cut)); ++row) {
    region = region - vcl::TRegion::FromRect(vcl::Rect(0, row, cut[row], row + 1)) -
             vcl::TRegion::FromRect(vcl::Rect(width - cut[row], row, width, row + 1));
  }
  return region;
}

namespace {

bool Has(vcl::TBorderIcons icons, vcl::TBorderIcon icon) { return icons.Contains(icon); }

}  // namespace

TClassicFrameLayout LayoutClassicFrame(const TClassicFrameInput& input, const TClassicFrameMetrics& metrics) {
  const int l = input.Window.Left, t = input.Window.Top, w = input.Window.Width();
  const int b = metrics.GetMetrics(M::fmiBorderSize);
  const int c = metrics.GetMetrics(M::fmiCaptionHeight);
  const int f = metrics.GetMetrics(M::fmiCaptionFontHeight);
  // Buttons are squares filling the caption between the top and bottom deltas: a caption of 25
  // gives 25 - 6 - 3 = 16.
  const int s = c - metrics.GetMetrics(M::fmiCaptionButtonTopDelta) - metrics.GetMetrics(M::fmiCaptionButtonBottomDelta);
  const int sp = metrics.GetMetrics(M::fmiCaptionButtonSpace);
  const int r = metrics.GetMetrics(M::fmiCaptionButtonRightDelta);
  const int y = t + metrics.GetMetrics(M::fmiCaptionButtonTopDelta);
  const int textDelta = metrics.GetMetrics(M::fmiSystemMenuTextDelta);

  const vcl::TBorderIcons icons = input.BorderIcons;
  const bool sysMenu = Has(icons, vcl::biSystemMenu);
  const bool dialog = input.BorderStyle == vcl::bsDialog;
  const bool framed = input.BorderStyle == vcl::bsSingle || input.BorderStyle == vcl::bsSizeable;
  const bool minOrMax = Has(icons, vcl::biMinimize) || Has(icons, vcl::biMaximize);
  // Either icon brings both buttons; the one not allowed keeps its place, shows as disabled and
  // runs no command.
  const bool sizeButtons = framed && sysMenu && minOrMax;

  TClassicFrameLayout layout;
  layout.CaptionBand = vcl::Bounds(l, t, w, c);
  if (sysMenu && !dialog) {
    const int m = metrics.GetMetrics(M::fmiSystemMenuSize);
    layout.SystemMenu = vcl::Bounds(l + b + metrics.GetMetrics(M::fmiSystemMenuBorderDelta), t + (b + c - m) / 2, m, m);
  }
  if (sysMenu) layout.Close = vcl::Bounds(l + w - r - s, y, s, s);
  // Second slot from the right, shared by Max, Restore and Help. For l = 0, w = 200 and s = 16,
  // Close starts at 178, this slot at 160 and Min at 142.
  const vcl::TRect second = vcl::Bounds(l + w - r - 2 * s - sp, y, s, s);
  if (sizeButtons) {
    (input.Zoomed ? layout.Restore : layout.Max) = second;
    layout.Min = vcl::Bounds(l + w - r - 3 * s - 2 * sp, y, s, s);
  }
  // Help needs a form without size buttons, or a dialog, which never gets them, so it cannot
  // collide with Max or Restore in the shared slot.
  if (sysMenu && Has(icons, vcl::biHelp) && (!minOrMax || dialog)) layout.Help = second;

  const int textTop = t + b + (c - f - b) / 2;
  if (layout.SystemMenu) {
    // The text ends before the leftmost button. Dereferencing Close is valid because a SystemMenu
    // rectangle implies biSystemMenu, which also set Close.
    const vcl::TRect& before = layout.Help ? *layout.Help : layout.Min ? *layout.Min : *layout.Close;
    layout.CaptionText = vcl::Rect(layout.SystemMenu->Right + textDelta, textTop, before.Left - textDelta, textTop + f);
  } else {
    const int delta = metrics.GetMetrics(M::fmiNoSystemMenuTextDelta);
    layout.CaptionText = vcl::Rect(l + delta, textTop, l + w - delta, textTop + f);
  }
  return layout;
}

namespace {

bool On(const std::optional<vcl::TRect>& rect, vcl::TPoint point) { return rect && rect->Contains(point); }

}  // namespace

// The system menu is not a button kind, so a point on it gives bkNone and starts no press.
TButtonKind TClassicFrameLayout::ButtonAtPoint(vcl::TPoint point) const {
  if (On(Help, point)) return TButtonKind::bkHelp;
  if (On(Max, point) || On(Restore, point)) return TButtonKind::bkMax;
  if (On(Min, point)) return TButtonKind::bkMin;
  if (On(Close, point)) return TButtonKind::bkClose;
  return TButtonKind::bkNone;
}

std::optional<vcl::LRESULT> TClassicFrameLayout::HitTest(vcl::TPoint point) const {
  if (On(SystemMenu, point)) return vcl::HTSYSMENU;
  if (On(Help, point)) return vcl::HTHELP;
  if (On(Max, point) || On(Restore, point)) return vcl::HTMAXBUTTON;
  if (On(Min, point)) return vcl::HTMINBUTTON;
  if (On(Close, point)) return vcl::HTCLOSE;
  return std::nullopt;
}

TButtonState ClassicButtonState(TButtonKind kind, TButtonKind pressed, TButtonKind hover, vcl::TBorderIcons icons) {
  if (kind == TButtonKind::bkMax && !Has(icons, vcl::biMaximize)) return TButtonState::bsDisabled;
  if (kind == TButtonKind::bkMin && !Has(icons, vcl::biMinimize)) return TButtonState::bsDisabled;
  // Pressed is tested before hover, since the cursor is normally over the button being held.
  if (kind == pressed) return TButtonState::bsPressed;
  if (kind == hover) return TButtonState::bsHot;
  return TButtonState::bsNormal;
}

bool TCaptionButtonPress::Down(const TClassicFrameLayout& layout, vcl::TPoint point) {
  pressed_ = layout.ButtonAtPoint(point);
  down_ = pressed_;
  return down_ != TButtonKind::bkNone;
}

// down_ remembers where the press began, while pressed_ follows the cursor: it clears off the
// buttons and returns when the cursor comes back to the same button.
void TCaptionButtonPress::Move(const TClassicFrameLayout& layout, vcl::TPoint point) {
  if (down_ == TButtonKind::bkNone) return;
  const TButtonKind under = layout.ButtonAtPoint(point);
  if (under == TButtonKind::bkNone || under == down_) pressed_ = under;
}

// Takes no point and relies on pressed_ as the last Down or Move left it. Down also accepts
// disabled buttons, so the icons are checked here before a command is chosen.
std::optional<vcl::WPARAM> TCaptionButtonPress::Up(const TClassicFrameLayout& layout, vcl::TBorderIcons icons) {
  std::optional<vcl::WPARAM> command;
  if (down_ != TButtonKind::bkNone && pressed_ == down_) {
    switch (down_) {
      case TButtonKind::bkHelp: command = vcl::SC_CONTEXTHELP; break;
      case TButtonKind::bkMin:
        if (Has(icons, vcl::biMinimize)) command = vcl::SC_MINIMIZE;
        break;
      case TButtonKind::bkMax:
        // The layout holds Restore only for a zoomed window, so its presence picks the command.
        if (Has(icons, vcl::biMaximize)) command = layout.Restore ? vcl::SC_RESTORE : vcl::SC_MAXIMIZE;
        break;
      case TButtonKind::bkClose: command = vcl::SC_CLOSE; break;
      case TButtonKind::bkNone: break;
    }
  }
  // Must follow the comparison above, because it resets both fields.
  CaptureChanged();
  return command;
}

void TCaptionButtonPress::CaptureChanged() {
  down_ = TButtonKind::bkNone;
  pressed_ = TButtonKind::bkNone;
}

}  // namespace theming::classic
