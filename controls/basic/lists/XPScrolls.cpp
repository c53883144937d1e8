/*
 * Draws a scroll bar in a custom, bitmap, system-theme or classic look, and turns mouse, keys and
 * SBM_ messages into position changes. Painting and hit testing both take their rectangles from
 * Layout(), which is worked out anew from the client size, the range and the button size. A press
 * stores an element and a scroll code; TrackMouse then makes the first step and runs the timer
 * that repeats it, while a thumb drag follows mouse moves instead. Steps go through DoScroll,
 * which lets OnScroll adjust the target before the position is set. ElementState gives the state
 * number that the drawing routines use to pick a colour, bitmap cell or theme state.
 */
#include "controls/basic/lists/XPScrolls.h"

#include <algorithm>

#include "controls/basic/core/WindowsVersionTests.h"
#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/drawing/AlphaImage.h"
#include "controls/basic/drawing/Blits.h"
#include "controls/basic/drawing/ClipRegion.h"
#include "controls/basic/drawing/DrawingUtils.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/ClassicPainter.h"
#include "platform/vcl/controls/CreateParams.h"
#include "platform/vcl/controls/TTimer.h"
#include "platform/vcl/controls/ThemeServices.h"
#include "platform/vcl/desktop/InputTypes.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace xp {

using namespace vcl;
using E = TXPScrollElem;

VCL_DEFINE_CLASS(TCustomXPScrollBar) {
  c.Message(WM_LBUTTONDBLCLK, &TCustomXPScrollBar::WMLButtonDblClk);
  c.Message(WM_GETDLGCODE, &TCustomXPScrollBar::WMGetDlgCode);
  c.Message(SBM_SETPOS, &TCustomXPScrollBar::SBMSetPos);
  c.Message(SBM_GETPOS, &TCustomXPScrollBar::SBMGetPos);
  c.Message(SBM_SETSCROLLINFO, &TCustomXPScrollBar::SBMSetScrollInfo);
  c.Message(SBM_GETSCROLLINFO, &TCustomXPScrollBar::SBMGetScrollInfo);
  c.Message(XPM_SCROLLUSECORNER, &TCustomXPScrollBar::XPMUseCorner);
  c.Message(CM_ENABLEDCHANGED, &TCustomXPScrollBar::CMEnabledChanged);
  c.Message(CM_MOUSEENTER, &TCustomXPScrollBar::CMMouseEnter);
  c.Message(CM_MOUSELEAVE, &TCustomXPScrollBar::CMMouseLeave);
}

VCL_DEFINE_CLASS(TXPScrollBar) {
  c.Enumeration("Kind", &TXPScrollBar::Kind, &TXPScrollBar::SetKind);
  c.Integer("Min", &TXPScrollBar::Min, &TXPScrollBar::SetMin);
  c.Integer("Max", &TXPScrollBar::Max, &TXPScrollBar::SetMax);
  c.Integer("Position", &TXPScrollBar::Position, &TXPScrollBar::SetPosition);
  c.Integer("PageSize", &TXPScrollBar::PageSize, &TXPScrollBar::SetPageSize);
  c.Integer("SmallChange", &TXPScrollBar::SmallChange, &TXPScrollBar::SetSmallChange);
  c.Integer("LargeChange", &TXPScrollBar::LargeChange, &TXPScrollBar::SetLargeChange);
  c.Boolean("ShowButtons", &TXPScrollBar::ShowButtons, &TXPScrollBar::SetShowButtons);
  c.Enumeration("LookAndFeel", &TXPScrollBar::LookAndFeel, &TXPScrollBar::SetLookAndFeel);
  c.Integer("ButtonColor", &TXPScrollBar::ButtonColor, &TXPScrollBar::SetButtonColor, ColorIdents());
  c.Integer("FrameColor", &TXPScrollBar::FrameColor, &TXPScrollBar::SetFrameColor, ColorIdents());
  c.Integer("HotButtonColor", &TXPScrollBar::HotButtonColor, &TXPScrollBar::SetHotButtonColor, ColorIdents());
  c.Integer("ShaftColor", &TXPScrollBar::ShaftColor, &TXPScrollBar::SetShaftColor, ColorIdents());
  c.Event("OnChange");
  c.Event("OnScroll");
}

TCustomXPScrollBar::TCustomXPScrollBar()
    : FArrowImage(std::make_unique<TBitmap>()), FButtonImage(std::make_unique<TBitmap>()),
      FThumbImage(std::make_unique<TBitmap>()), FShaftImage(std::make_unique<TBitmap>()),
      FDisabledDarkColor(XPShadowColor), FDisabledLightColor(XPLightColor) {
  SetParentColor(false);
  TControlStyle style = ControlStyle();
  style.Include(csOpaque);
  style.Include(csDisplayDragImage);
  style.Exclude(csSetCaption);
  SetControlStyle(style);
  SetTabStop(true);
  // Only the custom look draws from these four pictures, so an edit to one of them needs no
  // repaint under the other looks.
  for (TBitmap* image : {FArrowImage.get(), FButtonImage.get(), FThumbImage.get(), FShaftImage.get()})
    image->OnChange = [this](TObject*) {
      if (FLookAndFeel == xlfCustom) Invalidate();
    };
  // The timer stays off until a press on an arrow or page area is held; TrackMouse is what
  // switches it on.
  FTimer = std::make_unique<TTimer>();
  FTimer->SetEnabled(false);
  FTimer->SetOnTimer([this](TObject*) { TimerTick(); });
  SetBounds(0, 0, 121, XPScrollBarSize());
}

TCustomXPScrollBar::~TCustomXPScrollBar() = default;

void TCustomXPScrollBar::Repaint(bool changed) {
  if (changed) Invalidate();
}

// While the form is loading, the bounds are not applied again, but the button size is still
// brought up to date, because it depends on the orientation.
void TCustomXPScrollBar::SetKind(TScrollBarKind value) {
  if (FKind == value) return;
  FKind = value;
  if (!ComponentState().Contains(csLoading)) SetBounds(Left(), Top(), Width(), Height());
  UpdateButtonSize();
}

// A bar docked to an edge takes the orientation of that edge. Other alignments leave the kind as
// it was.
void TCustomXPScrollBar::SetAlign(TAlign value) {
  TXPCustomControl::SetAlign(value);
  if (value == alTop || value == alBottom) SetKind(sbHorizontal);
  else if (value == alLeft || value == alRight) SetKind(sbVertical);
}

// FRange decides whether anything differs; if not, neither OnChange nor a repaint follows, which
// also stops a handler that sets the same values again from looping.
void TCustomXPScrollBar::SetRangeAndPage(int position, int min, int max, int pageSize) {
  if (!FRange.SetParams(position, min, max, pageSize)) return;
  Change();
  Invalidate();
}

void TCustomXPScrollBar::SetParams(int position, int min, int max) {
  SetRangeAndPage(position, min, max, FRange.FPageSize);
}

// A new page size repaints the bar but does not raise OnChange, unlike a change that goes through
// SetRangeAndPage.
void TCustomXPScrollBar::SetPageSize(int value) { Repaint(FRange.SetPageSize(value)); }

#define XP_SCROLL_SETTER(Name, Type, Field) \
  void TCustomXPScrollBar::Name(Type value) { \
    if (Field == value) return;               \
    Field = value;                            \
    Invalidate();                             \
  }
XP_SCROLL_SETTER(SetLookAndFeel, TXPLookAndFeel, FLookAndFeel)
XP_SCROLL_SETTER(SetButtonColor, TColor, FButtonColor)
XP_SCROLL_SETTER(SetFrameColor, TColor, FFrameColor)
XP_SCROLL_SETTER(SetHotButtonColor, TColor, FHotButtonColor)
XP_SCROLL_SETTER(SetShaftColor, TColor, FShaftColor)
XP_SCROLL_SETTER(SetDisabledDarkColor, TColor, FDisabledDarkColor)
XP_SCROLL_SETTER(SetDisabledLightColor, TColor, FDisabledLightColor)
#undef XP_SCROLL_SETTER

void TCustomXPScrollBar::SetShowButtons(bool value) {
  if (FShowButtons == value) return;
  FShowButtons = value;
  UpdateButtonSize();
}

void TCustomXPScrollBar::SetBelongsToControl(bool value) {
  if (FBelongsToControl == value) return;
  FBelongsToControl = value;
  // The classic static edge depends on it.
  RecreateWnd();
  Invalidate();
}

void TCustomXPScrollBar::SetBounds(int left, int top, int width, int height) {
  TXPCustomControl::SetBounds(left, top, width, height);
  UpdateButtonSize();
}

// A bar that belongs to a control is not scaled here, so its bounds stay as they were last set.
// For a free bar, m = 3 and d = 2 turn a width of 100 into 150.
void TCustomXPScrollBar::ChangeScale(int m, int d) {
  if (FBelongsToControl || m == d) return;
  SetBounds(MulDiv(Left(), m, d), MulDiv(Top(), m, d), MulDiv(Width(), m, d), MulDiv(Height(), m, d));
}

// Must run after any change of size, orientation, button visibility or corner, since Layout()
// relies on the stored FBtnSize. The mayHide flag is false only when the system theme does the
// drawing. The repaint is included, so callers need not ask for one.
void TCustomXPScrollBar::UpdateButtonSize() {
  bool mayHide = IsCustomLook() || GetXPThemeMode() != 2;
  FBtnSize = XPScrollButtonSize(ClientWidth(), ClientHeight(), FKind == sbVertical, FShowButtons, mayHide);
  Invalidate();
}

// Nothing is cached: a layout fetched before a position change holds the old thumb and page
// rectangles, and must be fetched again afterwards.
TXPScrollLayout TCustomXPScrollBar::Layout() const {
  return LayoutXPScrollBar(ClientWidth(), ClientHeight(), FKind == sbVertical, FUseCorner, FBtnSize, FRange);
}

// FChanging is set while SBMSetScrollInfo applies several values, so that handlers hear of them
// once, at the end.
void TCustomXPScrollBar::Change() {
  if (FChanging) return;
  if (OnChange) OnChange(this);
}

void TCustomXPScrollBar::Scroll(TScrollCode code, int& position) {
  if (OnScroll) OnScroll(this, code, position);
}

// Runs one scroll action: find the target, clamp it, offer it to OnScroll, then set what the
// handler left in it. Codes without a case, such as scTrack, scPosition and scEndScroll, keep the
// current position and serve to notify.
void TCustomXPScrollBar::DoScroll(TScrollCode code) {
  // Repeats run at 30 ms. TrackMouse lengthens the interval again after the first step of a press.
  FTimer->SetInterval(30);
  int target = FRange.FPosition;
  switch (code) {
    case scLineUp: target -= FSmallChange; break;
    case scLineDown: target += FSmallChange; break;
    case scPageUp: target -= FLargeChange; break;
    case scPageDown: target += FLargeChange; break;
    case scTop: target = FRange.FMin; break;
    // The end of travel is FUsedMax, not FMax.
    case scBottom: target = FRange.FUsedMax; break;
    default: break;
  }
  // Clamping comes before the event, so a handler sees the position that would really be reached:
  // with a minimum of 0, position 3 and a large change of 10, a page up offers 0 and not -7.
  target = FRange.Clamp(target);
  Scroll(code, target);
  SetPosition(target);
  // During a drag the bar is painted at once, because pending paint messages would otherwise wait
  // behind the stream of mouse moves.
  if (code == scTrack) Update();
}

// After each step the pressed element is looked at again: a page area ends where the thumb arrives.
void TCustomXPScrollBar::TimerTick() {
  // A mouse at rest sends no moves, so the stored point is tested again here. The timer is already
  // on at this moment, so TrackMouse only decides whether to go on and does not add a second step.
  DoScroll(FTimerCode);
  TrackMouse(FLastMouse);
}

// Updates the hot element and decides whether the held element should keep scrolling. It is called
// on press, move, release, leave and timer tick, and is the one place that starts or stops the
// repeat.
void TCustomXPScrollBar::TrackMouse(TPoint point) {
  FLastMouse = point;
  TXPScrollLayout layout = Layout();
  // With the mouse captured, points outside the window arrive too; they make no element hot.
  E hot = ClientRect().Contains(point) ? layout.ElementAt(point) : E::pseNone;
  if (hot != FHotXPScrollElem) {
    FHotXPScrollElem = hot;
    Invalidate();
  }
  // The thumb is moved by MouseMove and an idle bar has nothing to repeat, so the timer is stopped
  // in both cases.
  if (FPressedXPScrollElem == E::pseThumb || FPressedXPScrollElem == E::pseNone) {
    FTimer->SetEnabled(false);
    return;
  }
  // The pressed element's rectangle of now: a page area shrinks as the thumb comes towards the mouse.
  bool inside = layout.RectOf(FPressedXPScrollElem).Contains(point);
  // The first step comes at once, then a pause of 200 ms, then a step every 30 ms. The pause has
  // to be set after DoScroll, which itself sets 30. Sliding off the element stops the timer, and
  // coming back starts this sequence afresh.
  if (inside && !FTimer->Enabled()) {
    DoScroll(FTimerCode);
    FTimer->SetInterval(200);
    // The step may have brought the thumb under the mouse, so the test uses a new layout instead
    // of the one fetched above.
    inside = Layout().RectOf(FPressedXPScrollElem).Contains(point);
  }
  FTimer->SetEnabled(inside);
}

void TCustomXPScrollBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TXPCustomControl::MouseDown(button, shift, x, y);
  if (button != mbLeft) return;
  // A bar inside another control hands the focus to that control, so the keyboard keeps working on
  // the content and not on the bar.
  if (FBelongsToControl) {
    if (auto* owner = dynamic_cast<TWinControl*>(Owner()); owner && owner->CanFocus()) owner->SetFocus();
  } else if (CanFocus() && !ComponentState().Contains(csDestroying)) {
    SetFocus();
  }
  // Capture keeps moves and the release coming when the mouse leaves the window during a press.
  SetMouseCapture(true);
  TXPScrollLayout layout = Layout();
  TPoint point{x, y};
  if (layout.StartButton.Contains(point)) FPressedXPScrollElem = E::pseStartButton, FTimerCode = scLineUp;
  else if (layout.EndButton.Contains(point)) FPressedXPScrollElem = E::pseEndButton, FTimerCode = scLineDown;
  else if (layout.BeforeThumb.Contains(point)) FPressedXPScrollElem = E::pseBeforeThumb, FTimerCode = scPageUp;
  else if (layout.AfterThumb.Contains(point)) FPressedXPScrollElem = E::pseAfterThumb, FTimerCode = scPageDown;
  else {
    FPressedXPScrollElem = E::pseThumb;
    // Remembers where the thumb was gripped, with the button size added, so that it does not jump
    // to the mouse. With 17-pixel buttons, a thumb starting at 40 and a press at 46, this is 17 +
    // 6 = 23. XPScrollDragPosition expects the value in this form.
    TrackThumbStart = layout.ButtonSize + (layout.Along(point) - layout.ThumbStart);
  }
  // For arrows and page areas this makes the first step, so FPressedXPScrollElem and FTimerCode
  // must be set before it.
  TrackMouse(point);
}

void TCustomXPScrollBar::MouseMove(TShiftState shift, int x, int y) {
  // This comes first so that the hot element is current and a held arrow pauses or resumes as the
  // mouse crosses its edge.
  TrackMouse({x, y});
  if (FPressedXPScrollElem == E::pseThumb) {
    TXPScrollLayout layout = Layout();
    int position = XPScrollDragPosition(layout, FRange, layout.Along({x, y}), TrackThumbStart);
    // Moves too small to change the position raise no events. Otherwise the position is set first,
    // and DoScroll(scTrack) then reports it and paints.
    if (position != FRange.FPosition) {
      SetPosition(position);
      DoScroll(scTrack);
    }
  }
  TXPCustomControl::MouseMove(shift, x, y);
}

void TCustomXPScrollBar::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) {
    SetMouseCapture(false);
    bool dragged = FPressedXPScrollElem == E::pseThumb;
    // Sent while the thumb still counts as pressed. A drag therefore ends with scPosition followed
    // by scEndScroll; other presses send scEndScroll alone.
    if (dragged) DoScroll(scPosition);
    // Cleared before TrackMouse, which then sees no pressed element and stops the timer.
    FPressedXPScrollElem = E::pseNone;
    TrackMouse({x, y});
    Invalidate();
    DoScroll(scEndScroll);
  }
  TXPCustomControl::MouseUp(button, shift, x, y);
}

// A double click counts as a release and a new press.
void TCustomXPScrollBar::WMLButtonDblClk(TMessage& message) {
  // Windows sends the double-click message in place of the second button-down, so without this
  // every other click of a fast series would be lost.
  Perform(WM_LBUTTONUP, message.WParam, message.LParam);
  Perform(WM_LBUTTONDOWN, message.WParam, message.LParam);
  Inherited(message);
}

void TCustomXPScrollBar::CMMouseEnter(TMessage& message) { Inherited(message); }

void TCustomXPScrollBar::CMMouseLeave(TMessage& message) {
  Inherited(message);
  // A point outside the client area clears the hot element and also halts the repeat of a held
  // arrow or page area.
  TrackMouse({-1, -1});
}

void TCustomXPScrollBar::CMEnabledChanged(TMessage& message) {
  Inherited(message);
  Invalidate();
}

namespace {

// Maps a key to its scroll code. Both arrow pairs work whatever the orientation; for other keys
// the result is false and code is left unset.
bool ScrollKey(WORD key, TScrollCode& code) {
  switch (key) {
    case VK_PRIOR: code = scPageUp; return true;
    case VK_NEXT: code = scPageDown; return true;
    case VK_END: code = scBottom; return true;
    case VK_HOME: code = scTop; return true;
    case VK_LEFT:
    case VK_UP: code = scLineUp; return true;
    case VK_RIGHT:
    case VK_DOWN: code = scLineDown; return true;
    default: return false;
  }
}

}  // namespace

void TCustomXPScrollBar::KeyDown(WORD& key, TShiftState shift) {
  TScrollCode code;
  if (ScrollKey(key, code)) {
    // Scroll keys end here and do not reach the inherited handler.
    DoScroll(code);
    return;
  }
  TXPCustomControl::KeyDown(key, shift);
}

void TCustomXPScrollBar::KeyUp(WORD& key, TShiftState shift) {
  TScrollCode code;
  // Tested before the inherited call, which receives key by reference and may change it. The
  // release then closes the scroll with scEndScroll, as a mouse release does.
  bool scrollKey = ScrollKey(key, code);
  TXPCustomControl::KeyUp(key, shift);
  if (scrollKey) DoScroll(scEndScroll);
}

// Without this answer a dialog would use the arrow keys to move the focus between controls.
void TCustomXPScrollBar::WMGetDlgCode(TMessage& message) { message.Result = DLGC_WANTARROWS; }

void TCustomXPScrollBar::SBMSetPos(TMessage& message) {
  SetPosition(static_cast<int>(message.WParam));
  // LParam is the redraw flag of SBM_SETPOS; when it is set the bar is painted before the call
  // returns.
  if (message.LParam) Update();
}

void TCustomXPScrollBar::SBMGetPos(TMessage& message) { message.Result = FRange.FPosition; }

void TCustomXPScrollBar::SBMSetScrollInfo(TMessage& message) {
  const auto* info = reinterpret_cast<const SCROLLINFO*>(message.LParam);
  if (!info) return;
  // Starts from the current values, so fields left out of fMask keep what they had.
  int min = FRange.FMin, max = FRange.FMax, page = FRange.FPageSize, position = FRange.FPosition;
  bool any = false;
  if (info->fMask & SIF_RANGE) min = info->nMin, max = info->nMax, any = true;
  if (info->fMask & SIF_PAGE) page = static_cast<int>(info->nPage), any = true;
  if (info->fMask & SIF_TRACKPOS) position = info->nTrackPos, any = true;
  // Read after SIF_TRACKPOS, so nPos wins when both bits are set.
  if (info->fMask & SIF_POS) position = info->nPos, any = true;
  if (any) {
    // OnChange is held back while range, page and position are applied together, and is then
    // raised once below, even if the values turn out to be the same.
    FChanging = true;
    try {
      SetRangeAndPage(position, min, max, page);
      // A page step leaves one line of overlap: a page of 10 gives a large change of 9. A page of
      // 0 or 1 would give no useful step, so the small change is used.
      SetLargeChange(FRange.FPageSize < 2 ? FSmallChange : FRange.FPageSize - 1);
    } catch (...) {
      // If the flag stayed set after an exception, later changes would no longer reach OnChange.
      FChanging = false;
      throw;
    }
    FChanging = false;
    Change();
  }
  if (message.WParam) Update();
  message.Result = FRange.FPosition;
}

void TCustomXPScrollBar::SBMGetScrollInfo(TMessage& message) {
  auto* info = reinterpret_cast<SCROLLINFO*>(message.LParam);
  if (!info) return;
  if (info->fMask & SIF_PAGE) info->nPage = static_cast<std::uint32_t>(FRange.FPageSize);
  if (info->fMask & SIF_POS) info->nPos = FRange.FPosition;
  if (info->fMask & SIF_RANGE) info->nMin = FRange.FMin, info->nMax = FRange.FMax;
  // The position itself follows the thumb during a drag, so the tracking position is the same
  // number.
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = FRange.FPosition;
  message.Result = 1;
}

// The corner takes part in the layout, so switching it recalculates the button size and repaints.
void TCustomXPScrollBar::XPMUseCorner(TMessage& message) {
  bool value = message.WParam != 0;
  if (value == FUseCorner) return;
  FUseCorner = value;
  UpdateButtonSize();
}

void TCustomXPScrollBar::CreateParams(TCreateParams& params) {
  TXPCustomControl::CreateParams(params);
  if (GetXPThemeMode() == 0 && !FBelongsToControl) params.ExStyle |= WS_EX_STATICEDGE;
}

// States are 0 normal, 1 hot, 2 pressed and 3 disabled. The order matters: the number selects a
// cell in the bitmap strips and is added to SCRBS_NORMAL and the theme's arrow states. In mode 0 a
// pressed thumb counts as hot, since the classic thumb does not sink in.
int TCustomXPScrollBar::ElementState(E element) const {
  if (!Enabled()) return 3;
  if (element == FPressedXPScrollElem) return element == E::pseThumb && GetXPThemeMode() == 0 ? 1 : 2;
  return element == FHotXPScrollElem ? 1 : 0;
}

void TCustomXPScrollBar::Paint() {
  TCanvas& canvas = Canvas();
  TXPScrollLayout layout = Layout();
  TrackThumbSize = layout.ThumbSize;
  bool vertical = FKind == sbVertical;
  if (IsCustomLook() || GetXPThemeMode() != 2) {
    DrawShaft(layout.BeforeThumb, ElementState(E::pseBeforeThumb));
    DrawShaft(layout.AfterThumb, ElementState(E::pseAfterThumb));
    DrawThumb(layout.Thumb, ElementState(E::pseThumb));
    if (FShowButtons) {
      // The last argument is the first of four glyph cells for the direction: up 0, down 4, left
      // 8, right 12. DrawArrowButton adds the state to it.
      DrawArrowButton(layout.StartButton, ElementState(E::pseStartButton), true, vertical ? 0 : 8);
      DrawArrowButton(layout.EndButton, ElementState(E::pseEndButton), false, vertical ? 4 : 12);
    }
  } else {
    TThemeScope theme(this, "SCROLLBAR");
    auto draw = [&](int part, const TRect& rect, int state) {
      if (!rect.IsEmpty()) DrawThemeBackground(theme.get(), &canvas, part, state, rect, nullptr);
    };
    auto scrbs = [&](E element) { return SCRBS_NORMAL + ElementState(element); };
    draw(vertical ? SBP_UPPERTRACKVERT : SBP_UPPERTRACKHORZ, layout.BeforeThumb, scrbs(E::pseBeforeThumb));
    draw(vertical ? SBP_LOWERTRACKVERT : SBP_LOWERTRACKHORZ, layout.AfterThumb, scrbs(E::pseAfterThumb));
    if (Enabled()) {
      draw(vertical ? SBP_THUMBBTNVERT : SBP_THUMBBTNHORZ, layout.Thumb, scrbs(E::pseThumb));
      draw(vertical ? SBP_GRIPPERVERT : SBP_GRIPPERHORZ, layout.Gripper, scrbs(E::pseThumb));
    } else {
      // A disabled bar shows no thumb; its place is filled with track so that no gap is left.
      draw(vertical ? SBP_UPPERTRACKVERT : SBP_UPPERTRACKHORZ, layout.Thumb, SCRBS_DISABLED);
    }
    // Over another element of the bar, the arrows show the theme's hover state.
    bool hover = IsWindowsVistaOrLater() && FHotXPScrollElem != E::pseNone;
    // The hover state replaces only the normal one; a hot, pressed or disabled arrow keeps its
    // own.
    auto arrow = [&](E element, int normal, int hoverState) {
      int state = ElementState(element);
      return hover && state == 0 ? hoverState : normal + state;
    };
    draw(SBP_ARROWBTN, layout.StartButton,
         vertical ? arrow(E::pseStartButton, ABS_UPNORMAL, ABS_UPHOVER) : arrow(E::pseStartButton, ABS_LEFTNORMAL, ABS_LEFTHOVER));
    draw(SBP_ARROWBTN, layout.EndButton,
         vertical ? arrow(E::pseEndButton, ABS_DOWNNORMAL, ABS_DOWNHOVER) : arrow(E::pseEndButton, ABS_RIGHTNORMAL, ABS_RIGHTHOVER));
  }
  // The bar is opaque and erases nothing beneath itself, so the corner must be filled here, in the
  // parent's colour where there is a parent.
  if (FUseCorner) {
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(Parent() ? GetParentColor(*this) : Color());
    canvas.FillRect(layout.Corner);
  }
  // A bar that Tab reaches takes the arrow keys: the thumb wears the focus mark.
  if (Focused() && layout.Thumb.Width() > 4 && layout.Thumb.Height() > 4)
    canvas.DrawFocusRect(Rect(layout.Thumb.Left + 2, layout.Thumb.Top + 2, layout.Thumb.Right - 2, layout.Thumb.Bottom - 2));
}

void TCustomXPScrollBar::DoEnter() {
  TXPCustomControl::DoEnter();
  // Gaining or losing the focus adds or removes the focus mark on the thumb, which needs a
  // repaint.
  Invalidate();
}

void TCustomXPScrollBar::DoExit() {
  TXPCustomControl::DoExit();
  Invalidate();
}

namespace {

// Fill and pen of a custom-look face by state.
void CustomColors(const TCustomXPScrollBar& bar, int state, TColor& fill, TColor& pen) {
  switch (state) {
    case 3: fill = bar.DisabledLightColor(), pen = bar.DisabledDarkColor(); break;
    case 1:
    case 2: fill = bar.HotButtonColor(), pen = bar.FrameColor(); break;
    default: fill = bar.ButtonColor(), pen = bar.FrameColor(); break;
  }
  // Colours left at clDefault get built-in ones. By this point a state that is neither 0 nor 3
  // means hot or pressed, and those two share a fill.
  if (fill == clDefault) fill = state == 3 ? XPLightColor : state ? RGB(0xD2, 0xE4, 0xF8) : XPFaceColor;
  if (pen == clDefault) pen = state == 3 ? XPShadowColor : RGB(0x7F, 0x9D, 0xB9);
}

// The custom look without arrow pictures: a plain triangle, dark on a light face and light on a dark one,
// so that it stands out whatever colours the look gives the buttons.
void DrawStockArrow(TCanvas& canvas, const TRect& rect, bool vertical, bool isStart, TColor face) {
  const TColor rgb = ColorToRGB(face);
  // Weighted brightness from 0 to 255, with green counting most. The default hot face (210, 228,
  // 248) gives 224, so its arrow is black.
  const int light = (GetRValue(rgb) * 299 + GetGValue(rgb) * 587 + GetBValue(rgb) * 114) / 1000;
  const TColor ink = light > 128 ? clBlack : clWhite;
  const int a = std::max(2, std::min(rect.Width(), rect.Height()) / 5);
  const int cx = (rect.Left + rect.Right) / 2, cy = (rect.Top + rect.Bottom) / 2;
  // The tip points up or left for a start button. In a 17 by 17 button at the origin, a is 3 and
  // the centre is (8, 8), so the up arrow has the corners (8, 7), (5, 9) and (11, 9).
  const int tip = isStart ? -a / 2 : a / 2, base = -tip;
  const TPoint points[] = {
      vertical ? TPoint{cx, cy + tip} : TPoint{cx + tip, cy},
      vertical ? TPoint{cx - a, cy + base} : TPoint{cx + base, cy - a},
      vertical ? TPoint{cx + a, cy + base} : TPoint{cx + base, cy + a}};
  canvas.Pen().SetStyle(psSolid);
  canvas.Pen().SetColor(ink);
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(ink);
  canvas.Polygon(points);
}

// Lines on the two long edges of a vertical or horizontal piece and the fill between.
void EdgedFill(TCanvas& canvas, const TRect& rect, bool vertical, TColor fill, TColor pen) {
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(fill);
  canvas.FillRect(rect);
  canvas.Pen().SetStyle(psSolid);
  canvas.Pen().SetColor(pen);
  // LineTo leaves out its end point, so lines run to Bottom or Right in full, while the far edge
  // itself lies at Right - 1 or Bottom - 1.
  if (vertical) {
    canvas.MoveTo(rect.Left, rect.Top), canvas.LineTo(rect.Left, rect.Bottom);
    canvas.MoveTo(rect.Right - 1, rect.Top), canvas.LineTo(rect.Right - 1, rect.Bottom);
  } else {
    canvas.MoveTo(rect.Left, rect.Top), canvas.LineTo(rect.Right, rect.Top);
    canvas.MoveTo(rect.Left, rect.Bottom - 1), canvas.LineTo(rect.Right, rect.Bottom - 1);
  }
}

// Cell `state` of a strip of four stacked cells.
TRect StripCell(TBitmap& strip, int state) {
  // Cells follow the state numbers of ElementState. In a strip 68 pixels high each cell is 17, so
  // the pressed cell, 2, starts at row 34.
  int h = strip.Height() / 4;
  return Bounds(0, state * h, strip.Width(), h);
}

}  // namespace

void TCustomXPScrollBar::DrawShaft(const TRect& rect, int state) {
  if (rect.IsEmpty()) return;
  TCanvas& canvas = Canvas();
  bool vertical = FKind == sbVertical;
  int mode = GetXPThemeMode();
  // Without a shaft picture the custom look falls back to plain colours; with one it shares the
  // strip drawing below with mode 1.
  if (IsCustomLook() && FShaftImage->Empty()) {
    TColor fill = state == 3 ? FDisabledLightColor : FShaftColor, pen = state == 3 ? FDisabledDarkColor : FFrameColor;
    if (fill == clDefault) fill = RGB(0xF3, 0xF1, 0xEC);
    if (pen == clDefault) pen = RGB(0xEE, 0xED, 0xE5);
    EdgedFill(canvas, rect, vertical, fill, pen);
    return;
  }
  if (IsCustomLook() || mode == 1) {
    TBitmap& strip = IsCustomLook() ? *FShaftImage : vertical ? TXPScrollResources::ShaftVertical() : TXPScrollResources::ShaftHorizontal();
    if (strip.Empty()) return;
    // The grid spans the full length of the piece and leaves out only a pixel line along each long
    // edge, so those border lines keep their width when the shaft is stretched.
    TRect grid = vertical ? Rect(1, 0, 16, 17) : Rect(0, 1, 17, 16);
    DrawBitmapNineGrid(rect, grid, StripCell(strip, state), &canvas, strip, false, false);
    return;
  }
  // The classic track turns black while it is held; otherwise it gets the fill pattern, and
  // nothing is painted if there is none.
  if (state == 2) {
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(clBlack);
    canvas.FillRect(rect);
    return;
  }
  if (TBitmap* pattern = TXPScrollResources::ScrollPattern()) FillPatternRect(canvas, rect, *pattern);
}

void TCustomXPScrollBar::DrawThumb(const TRect& rect, int state) {
  if (rect.IsEmpty()) return;
  TCanvas& canvas = Canvas();
  bool vertical = FKind == sbVertical;
  int mode = GetXPThemeMode();
  if (IsCustomLook() && FThumbImage->Empty()) {
    TColor fill, pen;
    CustomColors(*this, state, fill, pen);
    EdgedFill(canvas, rect, vertical, fill, pen);
    // FrameRect draws with the brush, so the brush takes the pen colour. The frame sits one pixel
    // inside the edge lines, which makes the long edges two pixels thick and the ends one.
    canvas.Brush().SetColor(pen);
    canvas.FrameRect(vertical ? Rect(rect.Left + 1, rect.Top, rect.Right - 1, rect.Bottom)
                              : Rect(rect.Left, rect.Top + 1, rect.Right, rect.Bottom - 1));
    return;
  }
  if (IsCustomLook() || mode == 1) {
    TBitmap& strip = IsCustomLook() ? *FThumbImage : vertical ? TXPScrollResources::ThumbVertical() : TXPScrollResources::ThumbHorizontal();
    if (strip.Empty()) return;
    TRect cell = StripCell(strip, state);
    DrawBitmapNineGrid(rect, Rect(5, 5, cell.Width() - 5, cell.Height() - 5), cell, &canvas, strip, false, false);
    // A custom thumb picture is drawn as it is; the separate gripper belongs to mode 1.
    if (IsCustomLook()) return;
    TBitmap& gripper = vertical ? TXPScrollResources::ThumbGripperVertical() : TXPScrollResources::ThumbGripperHorizontal();
    if (gripper.Empty()) return;
    // Centres an 8 by 8 cell on the thumb. The cell's row is state * 8, and the colour of the
    // strip's top left pixel is treated as transparent.
    DrawTransparentBitmap(&canvas, (rect.Left + rect.Right - 8) / 2, (rect.Top + rect.Bottom - 8) / 2, 8, 8,
                          &gripper.Canvas(), 0, state * 8, gripper.Canvas().Pixel(0, 0));
    return;
  }
  // A disabled classic bar paints track over the thumb's place, so the thumb disappears as it does
  // in the themed look.
  if (!Enabled()) {
    DrawShaft(rect, state);
    return;
  }
  TRect face = rect;
  DrawFrameControl(&canvas, face, DFC_BUTTON,
                   DFCS_BUTTONPUSH | (state == 1 ? DFCS_HOT : state == 2 ? DFCS_PUSHED : state == 3 ? DFCS_INACTIVE : 0));
}

void TCustomXPScrollBar::DrawArrowButton(const TRect& rect, int state, bool isStart, int arrowIndex) {
  if (rect.IsEmpty()) return;
  TCanvas& canvas = Canvas();
  bool vertical = FKind == sbVertical;
  int mode = GetXPThemeMode();
  if (IsCustomLook()) {
    TColor fill, pen;
    CustomColors(*this, state, fill, pen);
    if (FButtonImage->Empty()) {
      canvas.Brush().SetStyle(bsSolid);
      canvas.Brush().SetColor(fill);
      canvas.Pen().SetStyle(psSolid);
      canvas.Pen().SetColor(pen);
      canvas.Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom);
    } else {
      DrawBitmapNineGrid(rect, Rect(5, 5, 12, 12), StripCell(*FButtonImage, state), &canvas, *FButtonImage, false, false);
    }
    if (FArrowImage->Empty()) {
      // The plain triangle appears only when neither picture is set. A button picture without an
      // arrow picture is shown with no arrow on top.
      if (FButtonImage->Empty()) DrawStockArrow(canvas, rect, vertical, isStart, fill);
      return;
    }
    // A strip of square cells, along its longer side.
    bool across = FArrowImage->Width() > FArrowImage->Height();
    int side = across ? FArrowImage->Height() : FArrowImage->Width();
    // Sixteen cells: four states for each of up, down, left and right. A pressed left arrow is 2 +
    // 0 + 8 = 10, so with cells of 9 pixels it starts at 90 along the strip.
    int cell = state + (isStart ? 0 : 4) + (vertical ? 0 : 8);
    int x = (rect.Left + rect.Right - side) / 2, y = (rect.Top + rect.Bottom - side) / 2;
    // The cell size comes from the picture and may exceed the button, so drawing is kept within
    // the button's rectangle.
    TClipScope clip(&canvas, rect);
    DrawTransparentBitmap(&canvas, x, y, side, side, &FArrowImage->Canvas(), across ? cell * side : 0,
                          across ? 0 : cell * side, FArrowImage->Canvas().Pixel(0, 0));
    return;
  }
  if (mode == 1) {
    TBitmap& arrows = TXPScrollResources::Arrows();
    TBitmap& glyphs = TXPScrollResources::ArrowGlyphs();
    if (!arrows.Empty()) DrawBitmapNineGrid(rect, Rect(5, 5, 12, 12), StripCell(arrows, state), &canvas, arrows, false, false);
    // Glyph cells are 9 pixels high: a pressed right arrow is (12 + 2) * 9, row 126. Face and
    // glyph are tested separately, so one is drawn even if the other is empty.
    if (!glyphs.Empty())
      DrawTransparentBitmap(&canvas, (rect.Left + rect.Right - 9) / 2, (rect.Top + rect.Bottom - 9) / 2, 9, 9,
                            &glyphs.Canvas(), 0, (arrowIndex + state) * 9, glyphs.Canvas().Pixel(0, 0));
    return;
  }
  unsigned direction = vertical ? (isStart ? DFCS_SCROLLUP : DFCS_SCROLLDOWN) : (isStart ? DFCS_SCROLLLEFT : DFCS_SCROLLRIGHT);
  TRect face = rect;
  DrawFrameControl(&canvas, face, DFC_SCROLL,
                   direction | (state == 1 ? DFCS_HOT : state == 2 ? DFCS_PUSHED : state == 3 ? DFCS_INACTIVE : 0));
}

// Each function holds its own static bitmap, so all bars share one copy. Callers test Empty()
// before drawing.
#define XP_SCROLL_RESOURCE(Name, Resource)      \
  TBitmap& TXPScrollResources::Name() {          \
    static std::unique_ptr<TBitmap> bitmap;      \
    return HeldBitmap(bitmap, Resource);         \
  }
XP_SCROLL_RESOURCE(Arrows, "SCROLLARROWS")
XP_SCROLL_RESOURCE(ArrowGlyphs, "SCROLLARROWGLYPHS")
XP_SCROLL_RESOURCE(ShaftHorizontal, "SCROLLSHAFTHORIZONTAL")
XP_SCROLL_RESOURCE(ShaftVertical, "SCROLLSHAFTVERTICAL")
XP_SCROLL_RESOURCE(ThumbHorizontal, "SCROLLTHUMBHORIZONTAL")
XP_SCROLL_RESOURCE(ThumbVertical, "SCROLLTHUMBVERTICAL")
XP_SCROLL_RESOURCE(ThumbGripperHorizontal, "SCROLLTHUMBGRIPPERHORIZONTAL")
XP_SCROLL_RESOURCE(ThumbGripperVertical, "SCROLLTHUMBGRIPPERVERTICAL")
#undef XP_SCROLL_RESOURCE

TBitmap* TXPScrollResources::ScrollPattern() {
  // Created on first use and then kept for the rest of the run, shared by all bars.
  static std::unique_ptr<TAlphaImage> image;
  if (!image) CreateAndPrepareAlphaImage(image, "STDSCROLLPATTERN");
  return image->Handle();
}

}  // namespace xp
