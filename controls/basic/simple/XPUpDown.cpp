/*
 * Turns mouse input on two adjoining halves into single and repeated steps, and paints them in the
 * look of the current theme mode. A left press records the half in FIsUpTimer and starts the
 * timer; Click and TimerTick read that flag and go through StepUp or StepDown, which can refuse
 * the step before an event fires. UpdateButtons derives the hot and pressed flags from the
 * pointer, FMouseInside and FMouseDown, so those two must be current before it runs. Paint passes
 * the flags to DrawButton, which selects the drawing style.
 */
#include "controls/basic/simple/XPUpDown.h"

#include "controls/basic/drawing/AlphaImage.h"
#include "controls/basic/drawing/Blits.h"
#include "controls/basic/edits/EditTypes.h"
#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/simple/XPExtCtrls.h"
#include "platform/vcl/controls/ClassicPainter.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/TTimer.h"
#include "platform/vcl/controls/ThemeServices.h"
#include "runtime/files/ResourceScale.h"

namespace xp {

using namespace vcl;

VCL_DEFINE_CLASS(TXPUpDown) {
  c.Boolean("Flat", &TXPUpDown::Flat, &TXPUpDown::SetFlat);
  c.Enumeration("Kind", &TXPUpDown::Kind, &TXPUpDown::SetKind);
  c.Event("OnUpClick");
  c.Event("OnDownClick");
  c.Event("OnCustomDraw");
  // Windows sends this message in place of the second button-down of a quick pair, so without a
  // handler rapid clicking would lose presses.
  c.Message(WM_LBUTTONDBLCLK, &TXPUpDown::WMLButtonDblClk);
  c.Message(CM_MOUSEENTER, &TXPUpDown::CMMouseEnter);
  c.Message(CM_MOUSELEAVE, &TXPUpDown::CMMouseLeave);
  c.Message(CM_ENABLEDCHANGED, &TXPUpDown::CMEnabledChanged);
}

TXPUpDown::TXPUpDown() {
  SetTabStop(false);
  // Only the flat look uses this size; the other looks scale their glyphs while drawing.
  FBtnSignSize = 4 * rt::GetResourceScale();
  ResetSize();
}

TXPUpDown::~TXPUpDown() = default;

// Keeps the top left corner and replaces the size with two square buttons side by side or stacked:
// at scale 1 a horizontal control becomes 32 by 16, a vertical one 16 by 32. A size set earlier
// does not survive a change of Flat or Kind.
void TXPUpDown::ResetSize() {
  int s = 16 * rt::GetResourceScale();
  if (FKind == udkHorizontal) SetBounds(Left(), Top(), 2 * s, s);
  else SetBounds(Left(), Top(), s, 2 * s);
}

void TXPUpDown::SetFlat(bool value) {
  if (value == FFlat) return;
  FFlat = value;
  ResetSize();
  Invalidate();
}

void TXPUpDown::SetKind(TUpDownKind value) {
  if (value == FKind) return;
  FKind = value;
  ResetSize();
  Invalidate();
}

void TXPUpDown::SetUpEnabled(bool value) {
  if (value == FUpEnabled) return;
  FUpEnabled = value;
  // A pressed look must not outlast the change; the next UpdateButtons call works the flag out
  // again.
  FUpPressed = false;
  Invalidate();
}

void TXPUpDown::SetDownEnabled(bool value) {
  if (value == FDownEnabled) return;
  FDownEnabled = value;
  FDownPressed = false;
  Invalidate();
}

// Shares its dividing line with DownRect, so the halves neither overlap nor leave a gap. With an
// odd height of 33 the up half ends at 16 and the down half takes the remaining 17.
TRect TXPUpDown::UpRect() const {
  return FKind == udkVertical ? Rect(0, 0, Width(), Height() / 2) : Rect(0, 0, Width() / 2, Height());
}

TRect TXPUpDown::DownRect() const {
  return FKind == udkVertical ? Rect(0, Height() / 2, Width(), Height()) : Rect(Width() / 2, 0, Width(), Height());
}

void TXPUpDown::UpClick() {
  if (OnUpClick) OnUpClick(this);
}

void TXPUpDown::DownClick() {
  if (OnDownClick) OnDownClick(this);
}

// Shared by clicks, timer ticks and outside callers. With no parent, or one that is not a spin
// edit, the cast gives null and only FUpEnabled decides. A refused step leaves the timer running,
// so holding the button resumes stepping once the parent allows it.
void TXPUpDown::StepUp() {
  if (!FUpEnabled) return;
  if (auto* spin = dynamic_cast<ISpinEditControl*>(Parent()); spin && !spin->CanStepUp()) return;
  UpClick();
}

void TXPUpDown::StepDown() {
  if (!FDownEnabled) return;
  if (auto* spin = dynamic_cast<ISpinEditControl*>(Parent()); spin && !spin->CanStepDown()) return;
  DownClick();
}

// A click carries no position, so the half stored by the latest mouse press or release decides the
// direction.
void TXPUpDown::Click() {
  TXPCustomControl::Click();
  if (FIsUpTimer) StepUp();
  else StepDown();
}

// Creates the timer on first use, disabled, so that merely touching it cannot start stepping.
TTimer& TXPUpDown::Timer() {
  if (!FTimer) {
    FTimer = std::make_unique<TTimer>();
    FTimer->SetEnabled(false);
    FTimer->SetOnTimer([this](TObject*) { TimerTick(); });
  }
  return *FTimer;
}

void TXPUpDown::TimerTick() {
  // The first tick comes after the 500 ms set in MouseDown; from here on the shorter interval
  // applies until the next press sets 500 again.
  Timer().SetInterval(100);
  if (FIsUpTimer) StepUp();
  else StepDown();
}

void TXPUpDown::CMMouseEnter(TMessage& message) {
  FMouseInside = true;
  Inherited(message);
}

void TXPUpDown::CMMouseLeave(TMessage& message) {
  FMouseInside = false;
  Inherited(message);
  // The point lies in neither half and FMouseInside is already false, so all four hot and pressed
  // flags are cleared.
  UpdateButtons({-1, -1});
}

void TXPUpDown::CMEnabledChanged(TMessage& message) {
  Inherited(message);
  Invalidate();
}

void TXPUpDown::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button != mbLeft) {
    TXPCustomControl::MouseDown(button, shift, x, y);
    return;
  }
  // Must be set before UpdateButtons below, which shows a half as pressed only while this flag is
  // true.
  FMouseDown = true;
  TXPCustomControl::MouseDown(button, shift, x, y);
  auto* parent = Parent();
  // The spin edit takes the focus, so keyboard input goes to the edit rather than to its buttons.
  if (parent && dynamic_cast<ISpinEditControl*>(parent) && parent->CanFocus()) parent->SetFocus();
  UpdateButtons({x, y});
  Timer().SetInterval(500);
  Timer().SetEnabled(true);
  // Anything outside the up half counts as down.
  FIsUpTimer = UpRect().Contains({x, y});
}

void TXPUpDown::MouseMove(TShiftState shift, int x, int y) {
  // Dragging off the pressed half pauses the repetition and coming back resumes it. Sliding onto
  // the other half does not reverse the direction, since FIsUpTimer stays as the press left it.
  if (FMouseDown) Timer().SetEnabled((FIsUpTimer ? UpRect() : DownRect()).Contains({x, y}));
  TXPCustomControl::MouseMove(shift, x, y);
  UpdateButtons({x, y});
}

void TXPUpDown::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // Stopped before the inherited handling, so the repetition is already off when code called from
  // there runs.
  Timer().SetEnabled(false);
  FMouseDown = false;
  FIsUpTimer = UpRect().Contains({x, y});
  TXPCustomControl::MouseUp(button, shift, x, y);
  UpdateButtons({x, y});
}

// A double click steps twice: it counts as a release and a new press.
void TXPUpDown::WMLButtonDblClk(TMessage& message) {
  // The release goes first, so MouseUp clears the old press before MouseDown starts a new one with
  // a fresh 500 ms delay.
  Perform(WM_LBUTTONUP, message.WParam, message.LParam);
  Perform(WM_LBUTTONDOWN, message.WParam, message.LParam);
  Inherited(message);
}

void TXPUpDown::UpdateButtons(TPoint point) {
  bool upHot = FMouseInside && UpRect().Contains(point);
  bool downHot = FMouseInside && DownRect().Contains(point);
  bool upPressed = upHot && FMouseDown, downPressed = downHot && FMouseDown;
  // Compared before the fields are overwritten; mouse moves that change nothing cause no repaint.
  bool changed = upHot != FUpHot || upPressed != FUpPressed || downHot != FDownHot || downPressed != FDownPressed;
  FUpHot = upHot;
  FUpPressed = upPressed;
  FDownHot = downHot;
  FDownPressed = downPressed;
  if (changed) Invalidate();
}

void TXPUpDown::Paint() {
  TCanvas& canvas = Canvas();
  // The background is filled first, because a custom or partly transparent button may leave some
  // of it visible.
  canvas.Brush().SetColor(Parent() ? GetParentColor(*this) : Color());
  canvas.FillRect(ClientRect());
  DrawButton(UpRect(), FUpPressed, FUpHot, true);
  DrawButton(DownRect(), FDownPressed, FDownHot, false);
}

void TXPUpDown::DrawButton(const TRect& rect, bool pressed, bool hot, bool isUp) {
  TCanvas& canvas = Canvas();
  bool enabled = Enabled() && (isUp ? FUpEnabled : FDownEnabled);
  // The number serves as an image row and as an offset into the style services' states: 0 normal,
  // 1 hot, 2 pressed, 3 disabled. Disabled wins over pressed, and pressed over hot.
  int state = !enabled ? 3 : pressed ? 2 : hot ? 1 : 0;
  bool vertical = FKind == udkVertical;
  // A handler replaces the whole drawing of this half, glyph included; only the background from
  // Paint lies beneath it.
  if (OnCustomDraw) {
    TCustomDrawState drawState;
    if (pressed) drawState.Include(cdsSelected);
    if (hot) drawState.Include(cdsHot);
    if (!enabled) drawState.Include(cdsDisabled);
    OnCustomDraw(this, rect, drawState, isUp);
    return;
  }
  if (FFlat) {
    TColor fill = !Enabled() ? XPLightColor : !enabled ? clBtnFace : pressed ? TColor(0xB59285) : hot ? TColor(0xD2BDB6) : clBtnFace;
    canvas.Brush().SetColor(fill);
    canvas.FillRect(rect);
    if (enabled && (pressed || hot)) {
      canvas.Brush().SetColor(static_cast<TColor>(0x6A240A));
      canvas.FrameRect(rect);
    }
    canvas.Pen().SetColor(enabled ? (pressed ? clWindow : clWindowText) : XPShadowColor);
    int s = FBtnSignSize, d = isUp ? -1 : 1;
    if (vertical) {
      // LineTo leaves out its end pixel. For an up button of 16 by 16 with s = 4, x is 4 and y is
      // 9: the base row covers 4 to 10 with a gap at 7, and the loop adds rows of 5, 3 and 1
      // pixels at y 8, 7 and 6. A down arrow starts at the top and grows downwards.
      int x = (rect.Left + rect.Right + 1 - 2 * s) / 2, y = (rect.Top + rect.Bottom - s) / 2 + (isUp ? s - 1 : 0);
      canvas.MoveTo(x, y);
      canvas.LineTo(x + s - 1, y);
      canvas.MoveTo(x + s, y);
      canvas.LineTo(x + 2 * s - 1, y);
      for (int c = 1; c < s; ++c) {
        canvas.MoveTo(x + c, y + c * d);
        canvas.LineTo(x + 2 * s - 1 - c, y + c * d);
      }
    } else {
      // The same arrow with the axes swapped; up means left here, so its base column stands on the
      // right.
      int x = (rect.Left + rect.Right - s) / 2 + (isUp ? s - 1 : 0), y = (rect.Top + rect.Bottom + 1 - 2 * s) / 2;
      canvas.MoveTo(x, y);
      canvas.LineTo(x, y + s - 1);
      canvas.MoveTo(x, y + s);
      canvas.LineTo(x, y + 2 * s - 1);
      for (int c = 1; c < s; ++c) {
        canvas.MoveTo(x + c * d, y + c);
        canvas.LineTo(x + c * d, y + 2 * s - 1 - c);
      }
    }
    return;
  }
  switch (GetXPThemeMode()) {
    case 1: {
      TAlphaImage& face = vertical ? (isUp ? TSpeedResources::XPSpinBtnUp() : TSpeedResources::XPSpinBtnDown())
                                   : (isUp ? TSpeedResources::XPSpinBtnLeft() : TSpeedResources::XPSpinBtnRight());
      // The button faces are stacked as cells 16 pixels high, so pressed, state 2, starts at y 32.
      if (TBitmap* bitmap = face.Handle())
        DrawBitmapNineGrid(rect, Rect(4, 4, 11, 12), Bounds(0, state * 16, 15, 16), canvas.Handle(), *bitmap, true, false);
      TAlphaImage& glyph = vertical ? (isUp ? TSpeedResources::XPSpinGlyphUp() : TSpeedResources::XPSpinGlyphDown())
                                    : (isUp ? TSpeedResources::XPSpinGlyphLeft() : TSpeedResources::XPSpinGlyphRight());
      if (TBitmap* bitmap = glyph.Handle()) {
        // The glyphs exist at one density only: they are stretched to the one in use.
        const int w = vertical ? 7 : 6, h = vertical ? 6 : 7, k = rt::GetResourceScale();
        AlphaStretchBlt(canvas.Handle(), (rect.Left + rect.Right - w * k) / 2, (rect.Top + rect.Bottom - h * k) / 2, w * k,
                        h * k, bitmap->Canvas().Handle(), 0, state * h, w, h);
      }
      break;
    }
    case 2: {
      // The up button of a horizontal pair sits on the left, where the style services place their
      // down part, hence the crossed names.
      int part = vertical ? (isUp ? SPNP_UP : SPNP_DOWN) : (isUp ? SPNP_DOWNHORZ : SPNP_UPHORZ);
      HTHEME theme = OpenThemeData(this, "SPIN");
      DrawThemeParentBackground(*this, canvas.Handle(), &rect);
      // The state constants of the spin parts run in the order of state from UPS_NORMAL, so
      // pressed gives 1 + 2 = 3.
      DrawThemeBackground(theme, canvas.Handle(), part, UPS_NORMAL + state, rect, nullptr);
      CloseThemeData(theme);
      break;
    }
    default: {
      TRect face = rect;
      unsigned flags = DFCS_BUTTONPUSH | (!enabled ? DFCS_INACTIVE : 0) | (hot ? DFCS_HOT : 0) | (pressed ? DFCS_PUSHED : 0);
      DrawFrameControl(canvas.Handle(), face, DFC_BUTTON, flags);
      TBitmap& arrows = TSpeedResources::StdArrows();
      int column = Enabled() ? 0 : 1, row = (isUp ? 0 : 1) + (vertical ? 0 : 2);  // rows: up, down, left, right
      // A pressed arrow moves one pixel right and down, following the sunken face.
      int shift = pressed ? 1 : 0, s = 8 * rt::GetResourceScale();
      StretchTransparentBitmap(canvas.Handle(), (rect.Left + rect.Right - s) / 2 + shift, (rect.Top + rect.Bottom - s) / 2 + shift,
                               s, s, arrows.Canvas().Handle(), column * 8, row * 8, 8, 8, clFuchsia);
      break;
    }
  }
}

}  // namespace xp
