/*
 * Implements a slider that works out its geometry afresh whenever it paints or handles the mouse.
 * TrackRect is the root: thumb, ticks and value text are placed from it, and PositionToPixel and
 * PixelToPosition convert along its length. Keys, wheel, dragging and presses on the track all end
 * in SetPosition, which clamps, fires OnChange and invalidates. GetXPThemeMode picks the drawing
 * method for track and thumb. One timer repeats paging and the other refreshes the tool tip; a
 * left press starts one of them and the release stops both.
 */
#include "controls/containers/track/XPTrack.h"

#include <algorithm>

#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/drawing/AlphaImage.h"
#include "controls/basic/drawing/Blits.h"
#include "controls/basic/drawing/CaptionDrawing.h"
#include "controls/containers/sections/XPSplit.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/ClassicPainter.h"
#include "platform/vcl/controls/ThemeServices.h"
#include "platform/vcl/desktop/InputTypes.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "runtime/files/ResourceScale.h"

namespace xp {

using namespace vcl;

VCL_DEFINE_CLASS(TXPTrackBar) {
  c.Message(WM_GETDLGCODE, &TXPTrackBar::WMGetDlgCode);
  c.Message(WM_SETFOCUS, &TXPTrackBar::CMRepaint);
  c.Message(WM_KILLFOCUS, &TXPTrackBar::CMRepaint);
  c.Message(CM_ENABLEDCHANGED, &TXPTrackBar::CMRepaint);
}

namespace {

// The unit's images, loaded on first use and kept until the program ends.
enum class TThumbKind { Horz, Down, Up, Vert, Left, Right };

TAlphaImage& TrackImage() {
  static std::unique_ptr<TAlphaImage> image;
  return HeldAlphaImage(image, "XPSLIDERTRACK");
}

// The suffixes stand in the order of TThumbKind, as do the theme parts in PaintThumb; a new kind
// needs an entry in both and a larger array in the two thumb image loaders.
const char* ThumbSuffix(TThumbKind kind) {
  static constexpr const char* kSuffixes[] = {"HORZ", "DOWN", "UP", "VERT", "LEFT", "RIGHT"};
  return kSuffixes[static_cast<int>(kind)];
}

TAlphaImage& ThumbEmulXP(TThumbKind kind) {
  static std::array<std::unique_ptr<TAlphaImage>, 6> images;
  return HeldAlphaImage(images[static_cast<std::size_t>(kind)], std::string("XPTHUMB") + ThumbSuffix(kind));
}

// Through the control manager, so that they follow the system colours.
TAlphaImage& ThumbClassic(TThumbKind kind) {
  static std::array<std::unique_ptr<TAlphaImage>, 6> images;
  std::unique_ptr<TAlphaImage>& image = images[static_cast<std::size_t>(kind)];
  if (!image) CreateAndPrepareAlphaImage(image, std::string("STDTHUMB") + ThumbSuffix(kind));
  return *image;
}

}  // namespace

// --- metrics ------------------------------------------------------------------------------------------

void TXPTrackBarMetrics::SetByIndex(int index, int value) {
  FMetrics.at(static_cast<std::size_t>(index)) = value;
  FOwner.AdjustSize();
}

// MulDiv rounds to the nearest integer: from 96 to 120, a track margin of 7 becomes 9. A
// TrackWidth of 0 stays 0 and so still means a thickness derived from the thumb.
void TXPTrackBarMetrics::ChangeScale(int m, int d) {
  for (std::size_t i = 0; i < FMetrics.size(); ++i) {
    if ((i == StdBigSizeIndex || i == StdSmallSizeIndex) && GetXPThemeMode() < 2) continue;
    FMetrics[i] = MulDiv(FMetrics[i], m, d);
  }
  FOwner.AdjustSize();
}

// --- the track bar ------------------------------------------------------------------------------------

TXPTrackBar::TXPTrackBar()
    : FMetrics(std::make_unique<TXPTrackBarMetrics>(*this)),
      FTimer(std::make_unique<TTimer>()),
      FTooltipTimer(std::make_unique<TTimer>()) {
  FToolTip = Application().HintWindowClass()();
  FToolTip->SetColor(clInfoBk);
  FToolTip->Font().SetColor(clInfoText);
  // Both timers stay off until a left press in MouseDown needs one, then tick every 500 ms.
  for (TTimer* timer : {FTimer.get(), FTooltipTimer.get()}) {
    timer->SetEnabled(false);
    timer->SetInterval(500);
  }
  FTimer->SetOnTimer([this](TObject*) { PageTimerTick(); });
  FTooltipTimer->SetOnTimer([this](TObject*) { ShowToolTip(); });
  SetBounds(Left(), Top(), 150, 45);
  TControlStyle style = ControlStyle();
  // Without csDoubleClicks the second of two quick clicks arrives as an ordinary press, so fast
  // clicking on the track pages each time.
  style.Exclude(csDoubleClicks);
  SetControlStyle(style);
  SetTabStop(true);
}

// Members go in reverse order of declaration, so both timers, whose callbacks use this object, are
// destroyed before the metrics and the tool tip they reach.
TXPTrackBar::~TXPTrackBar() = default;

void TXPTrackBar::SetDrawFocusRect(bool value) {
  if (FDrawFocusRect == value) return;
  FDrawFocusRect = value;
  Invalidate();
}

void TXPTrackBar::SetFrequency(int value) {
  if (FFrequency == value) return;
  FFrequency = value;
  Invalidate();
}

void TXPTrackBar::SetMin(int value) {
  if (FMin == value) return;
  FMin = value;
  // Running the old position through the setter pulls it into the new range: with Min raised from
  // 0 to 4, position 2 becomes 4 and OnChange fires. A position still in range returns early
  // there, hence the Invalidate below.
  SetPosition(FPosition);
  Invalidate();
}

void TXPTrackBar::SetMax(int value) {
  if (FMax == value) return;
  FMax = value;
  SetPosition(FPosition);
  Invalidate();
}

// If Min exceeds Max, the second step wins: with Min 20 and Max 10 every value ends at 10. The
// early return limits OnChange to real changes and stops a handler that sets the same value again
// from recursing.
void TXPTrackBar::SetPosition(int value) {
  value = std::max(value, FMin);
  value = std::min(value, FMax);
  if (value == FPosition) return;
  FPosition = value;
  if (OnChange) OnChange(this);
  Invalidate();
}

void TXPTrackBar::SetSelStart(int value) {
  if (FSelStart == value) return;
  FSelStart = value;
  Invalidate();
}

void TXPTrackBar::SetSelEnd(int value) {
  if (FSelEnd == value) return;
  FSelEnd = value;
  Invalidate();
}

void TXPTrackBar::SetOrientation(TTrackBarOrientation value) {
  if (FOrientation == value) return;
  FOrientation = value;
  // While loading or updating, only the flag changes and the bounds stay; otherwise a bar of 150
  // by 45 becomes 45 by 150 with its top left corner fixed.
  if (!ComponentState().Contains(csLoading) && !ComponentState().Contains(csUpdating))
    SetBounds(Left(), Top(), Height(), Width());
  Invalidate();
}

void TXPTrackBar::SetSliderVisible(bool value) {
  if (FSliderVisible == value) return;
  FSliderVisible = value;
  Invalidate();
}

void TXPTrackBar::SetThumbLength(int value) {
  if (FThumbLength == value) return;
  FThumbLength = value;
  Invalidate();
}

void TXPTrackBar::SetTickMarks(TTickMark value) {
  if (FTickMarks == value) return;
  FTickMarks = value;
  Invalidate();
}

void TXPTrackBar::SetTickStyle(TTickStyle value) {
  if (FTickStyle == value) return;
  FTickStyle = value;
  Invalidate();
}

void TXPTrackBar::SetTickColor(TColor value) {
  if (FTickColor == value) return;
  FTickColor = value;
  Invalidate();
}

void TXPTrackBar::SetValueDisplay(TValueDisplay value) {
  if (!Horizontal()) value = dvNone;
  if (FValueDisplay == value) return;
  FValueDisplay = value;
  Invalidate();
}

void TXPTrackBar::ClearTicks() {
  FTickList.clear();
  Invalidate();
}

void TXPTrackBar::SetTick(int value) {
  // upper_bound finds the place after any equal values, so no new sort is needed: 5 put into 2, 5,
  // 8 gives 2, 5, 5, 8.
  FTickList.insert(std::upper_bound(FTickList.begin(), FTickList.end(), value), value);
  Invalidate();
}

TColor TXPTrackBar::GetTickColor() {
  if (FTickColor != clDefault) return FTickColor;
  switch (GetXPThemeMode()) {
    case 1: return clBtnShadow;
    case 2: {
      TThemeScope theme(this, "TRACKBAR");
      TColor color = clBtnShadow;
      if (GetThemeColor(theme.get(), Horizontal() ? TKP_TICS : TKP_TICSVERT, 1, TMT_COLOR, color) != S_OK)
        color = clBtnShadow;
      return color;
    }
    default: return clBtnText;
  }
}

// --- geometry -----------------------------------------------------------------------------------------

bool TXPTrackBar::TicksShown(TTickMark side) const {
  return FTickStyle != tsNone && (FTickMarks == side || FTickMarks == tmBoth);
}

// The result is always odd, so the thumb has a middle pixel at ThumbWidth() / 2. Length 20 halves
// to 10, which becomes 9 in theme mode 0 and 11 in the others; length 22 halves to 11 and is kept.
int TXPTrackBar::ThumbWidth() {
  int t = FThumbLength / 2;
  if (t % 2 != 0) return t;
  return GetXPThemeMode() != 0 ? t + 1 : t - 1;
}

// A TrackWidth of 0 asks for a track that fits the thumb: with length 20 and gap 2 it is 20 - 4 -
// 1 = 15 pixels thick.
int TXPTrackBar::TrackThickness() {
  const TXPTrackBarMetrics& m = *FMetrics;
  return m.TrackWidth() != 0 ? m.TrackWidth() : FThumbLength - 2 * m.ThumbGap() - 1;
}

// The handler gets the plain number and may replace it. ValueSize calls this for Min and Max too,
// so the handler can run during layout and mouse handling, not just when the text is painted.
std::string TXPTrackBar::ValueText(int position) {
  std::string text = std::to_string(position);
  if (OnGetValueText) OnGetValueText(this, position, text);
  return text;
}

// Measures the texts of Min and Max and keeps the larger width and height, so the space reserved
// takes no account of the current position.
TSize TXPTrackBar::ValueSize() {
  TSize size;
  for (int value : {FMin, FMax}) {
    TSize s = CalcControlTextSize(Canvas(), Rect(0, 0, 0x7FFF, 0x7FFF), ValueText(value), 100, epNone, {}, Font());
    size.cx = std::max(size.cx, s.cx);
    size.cy = std::max(size.cy, s.cy);
  }
  return size;
}

// Text at the left or right costs its width plus ValueGap; text above or below costs no length. A
// bar 150 wide without text has a track of 150 - 2 * 7 = 136 pixels.
int TXPTrackBar::TrackLength() {
  int length = Horizontal() ? Width() : Height();
  if (FValueDisplay == dvLeft || FValueDisplay == dvRight) length -= ValueSize().cx + FMetrics->ValueGap();
  return length - 2 * FMetrics->TrackMargin();
}

// Along and across are relative to the orientation, so one calculation serves both and only the
// last step swaps the axes. With the default metrics, ticks at the top or left push the track in
// by 5 + 4 + 2 + 1 = 12 pixels to make room for them.
TRect TXPTrackBar::TrackRect() {
  const TXPTrackBarMetrics& m = *FMetrics;
  int along = m.TrackMargin();
  if (FValueDisplay == dvLeft) along += ValueSize().cx + m.ValueGap();
  int across = TicksShown(tmTopLeft) ? m.TickGap() + m.TickEdge() + m.ThumbGap() + 1 : m.ThumbGap() + rt::GetResourceScale();
  if (FValueDisplay == dvTop) across += ValueSize().cy + m.ValueGap();
  return Horizontal() ? Bounds(along, across, TrackLength(), TrackThickness())
                      : Bounds(across, along, TrackThickness(), TrackLength());
}

// The thumb must stay inside the track, so the scale is the track length less the thumb width:
// with 136 and 11, position 4 of 0 to 10 lies at 125 * 4 / 10 = 50. An empty range returns 0
// instead of dividing by zero.
int TXPTrackBar::PositionToPixel(int value) {
  if (FMax == FMin) return 0;
  return RoundEven(static_cast<double>(TrackLength() - ThumbWidth()) * (value - FMin) / (FMax - FMin));
}

// Inverse of PositionToPixel, taking the point as the thumb's centre. For the same bar, x = 62
// gives 62 - 7 - 5 = 50, and 10 * 50 / 125 is position 4 again.
int TXPTrackBar::PixelToPosition(TPoint point) {
  int c = Horizontal() ? point.X : point.Y;
  if (Horizontal() && FValueDisplay == dvLeft) c -= ValueSize().cx + FMetrics->ValueGap();
  const int span = TrackLength() - ThumbWidth();
  // A track no longer than its thumb has nowhere to move.
  if (span <= 0) return FMin;
  return FMin + RoundEven(static_cast<double>(FMax - FMin) * (c - FMetrics->TrackMargin() - ThumbWidth() / 2) / span);
}

// The thumb is centred across the track, then moved by ThumbGap() - 1 towards the side named by
// TickMarks, 1 pixel at the default gap of 2; with tmBoth it stays centred.
TRect TXPTrackBar::ThumbRect() {
  const TRect track = TrackRect();
  const int p = PositionToPixel(FPosition);
  TRect r = Horizontal()
                ? Bounds(track.Left + p, (track.Top + track.Bottom - FThumbLength) / 2, ThumbWidth(), FThumbLength)
                : Bounds((track.Left + track.Right - FThumbLength) / 2, track.Top + p, FThumbLength, ThumbWidth());
  int shift = FTickMarks == tmBottomRight ? FMetrics->ThumbGap() - 1 : FTickMarks == tmTopLeft ? 1 - FMetrics->ThumbGap() : 0;
  return Horizontal() ? TRect{r.Left, r.Top + shift, r.Right, r.Bottom + shift}
                      : TRect{r.Left + shift, r.Top, r.Right + shift, r.Bottom};
}

// Beside the track the text has a fixed strip; above or below it is centred on the thumb and so
// moves with the position.
TRect TXPTrackBar::ValueTextRect() {
  const TXPTrackBarMetrics& m = *FMetrics;
  const TRect track = TrackRect();
  const TSize size = ValueSize();
  switch (FValueDisplay) {
    case dvLeft: return Bounds(m.ValueGap(), track.Top, size.cx, track.Height());
    case dvRight: return Bounds(track.Right + m.ValueGap(), track.Top, size.cx, track.Height());
    case dvTop:
    case dvBottom: {
      const TRect thumb = ThumbRect();
      const int centre = (thumb.Left + thumb.Right) / 2;
      int top = FValueDisplay == dvTop
                    ? m.ThumbGap() + (FTickMarks == tmTopLeft && FTickStyle != tsNone ? m.TickEdge() : 0) + m.ValueGap()
                    : track.Bottom + m.ThumbGap() +
                          (FTickMarks == tmBottomRight && FTickStyle != tsNone ? m.TickEdge() : 0) + m.ValueGap();
      return {centre - size.cx / 2, top, centre + size.cx / 2, top + size.cy};
    }
    default: return {};
  }
}

// --- drawing ------------------------------------------------------------------------------------------

void TXPTrackBar::Paint() {
  PaintTrack();
  PaintTicks();
  PaintThumb();
  PaintValue();
  if (FDrawFocusRect && Focused()) {
    Canvas().Pen().SetColor(clBlack);
    Canvas().Brush().SetStyle(bsSolid);
    Canvas().Brush().SetColor(clWhite);
    Canvas().DrawFocusRect(ClientRect());
  }
}

void TXPTrackBar::PaintTrack() {
  HDC dc = Canvas().Handle();
  TRect track = TrackRect();
  if (OnPaintTrack) {
    DrawParentBackground(*this, dc, nullptr);
    OnPaintTrack(this, Canvas(), track);
    return;
  }
  switch (GetXPThemeMode()) {
    case 0:
      DrawParentBackground(*this, dc, nullptr);
      DrawEdge(dc, track, BDR_SUNKENOUTER, BF_RECT);
      track = {track.Left + 1, track.Top + 1, track.Right - 1, track.Bottom - 1};
      DrawEdge(dc, track, BDR_SUNKENOUTER, BF_SOFT | BF_RECT);
      track = {track.Left + 1, track.Top + 1, track.Right - 1, track.Bottom - 1};
      Canvas().Brush().SetStyle(bsSolid);
      Canvas().Brush().SetColor(clBtnHighlight);
      Canvas().FillRect(track);
      break;
    case 1:
      DrawParentBackground(*this, dc, nullptr);
      if (TBitmap* image = TrackImage().Handle())
        DrawBitmapNineGrid(track, Rect(2, 2, 3, 3), Rect(0, 0, 5, 5), dc, *image, true, false);
      break;
    default: {
      TThemeScope theme(this, "TRACKBAR");
      const TRect client = ClientRect();
      DrawThemeParentBackground(*this, dc, &client);
      DrawThemeBackground(theme.get(), dc, Horizontal() ? TKP_TRACK : TKP_TRACKVERT, TUS_NORMAL, track, nullptr);
    }
  }
}

void TXPTrackBar::PaintTicks() {
  if (FTickStyle == tsNone) return;
  const TXPTrackBarMetrics& m = *FMetrics;
  const TRect track = TrackRect();
  TCanvas& c = Canvas();
  c.Pen().SetStyle(psSolid);
  c.Pen().SetWidth(std::max(1, m.TickWidth()));
  c.Pen().SetEndCap(pecFlat);
  c.Pen().SetColor(GetTickColor());
  auto tick = [&](int q, int length) {
    auto line = [&](int from, int to) {
      if (Horizontal()) {
        c.MoveTo(q, from);
        c.LineTo(q, to);
      } else {
        c.MoveTo(from, q);
        c.LineTo(to, q);
      }
    };
    const int after = Horizontal() ? track.Bottom : track.Right;
    const int before = Horizontal() ? track.Top : track.Left;
    if (TicksShown(tmBottomRight)) line(after + m.TickGap(), after + m.TickGap() + length);
    if (TicksShown(tmTopLeft)) line(before - m.TickGap() - 1, before - m.TickGap() - 1 - length);
  };
  // The end ticks line up with the thumb's centre at Min and Max, not with the track's ends. On
  // the 150 pixel bar they are at 7 + 5 = 12 and 143 - 5 - 1 = 137, which is 12 plus the travel of
  // 125.
  const int start = (Horizontal() ? track.Left : track.Top) + ThumbWidth() / 2;
  tick(start, m.TickEdge());
  if (FTickStyle == tsAuto) {
    // A frequency below 1 has no inner ticks to draw.
    const int n = FFrequency > 0 ? (FMax - FMin) / FFrequency : 0;
    // The end ticks are drawn separately, so only inner ones are made here: 0 to 10 with a
    // frequency of 2 gives n = 5 and ticks at 2, 4, 6 and 8.
    for (int i = 1; n >= 2 && i < n; ++i) tick(start + PositionToPixel(FMin + i * FFrequency), m.TickNormal());
  } else if (FTickStyle == tsManual) {
    for (int value : FTickList) tick(start + PositionToPixel(value), m.TickNormal());
  }
  tick((Horizontal() ? track.Right : track.Bottom) - ThumbWidth() / 2 - 1, m.TickEdge());
  c.Pen().SetWidth(1);
  c.Pen().SetEndCap(pecRound);
}

void TXPTrackBar::PaintThumb() {
  if (!FSliderVisible) return;
  const TRect thumb = ThumbRect();
  if (OnPaintThumb) {
    OnPaintThumb(this, Canvas(), thumb);
    return;
  }
  TThumbKind kind = FTickMarks == tmBottomRight ? (Horizontal() ? TThumbKind::Down : TThumbKind::Right)
                    : FTickMarks == tmTopLeft   ? (Horizontal() ? TThumbKind::Up : TThumbKind::Left)
                                                : (Horizontal() ? TThumbKind::Horz : TThumbKind::Vert);
  // The first match wins, so a focused thumb never shows the hot state. The number is also the
  // frame index in mode 1 and, plus one, the state passed to the theme.
  const int state = !Enabled() ? 4 : FThumbPressed ? 2 : Focused() ? 3 : FHot ? 1 : 0;
  HDC dc = Canvas().Handle();
  // Frames are cut by the images' own sizes: the metrics scale with the screen, the images do not.
  switch (GetXPThemeMode()) {
    case 0: {
      TAlphaImage& image = ThumbClassic(kind);
      // The classic image holds two frames side by side; pressed and disabled share the second.
      const int index = state == 4 || state == 2 ? 1 : 0;
      if (image.Handle())
        DrawBitmapNineGrid(thumb, Rect(0, 0, image.Width() / 2, image.Height()),
                           Bounds(index * (image.Width() / 2), 0, image.Width() / 2, image.Height()), dc,
                           *image.Handle(), true, false);
      break;
    }
    case 1: {
      TAlphaImage& image = ThumbEmulXP(kind);
      const int frameHeight = image.Height() / 5;
      if (image.Handle())
        DrawBitmapNineGrid(thumb, Rect(0, 0, image.Width(), frameHeight),
                           Bounds(0, state * frameHeight, image.Width(), frameHeight), dc, *image.Handle(), true, false);
      break;
    }
    default: {
      static constexpr int kParts[] = {TKP_THUMB, TKP_THUMBBOTTOM, TKP_THUMBTOP, TKP_THUMBVERT, TKP_THUMBLEFT,
                                       TKP_THUMBRIGHT};
      TThemeScope theme(this, "TRACKBAR");
      DrawThemeBackground(theme.get(), dc, kParts[static_cast<int>(kind)], state + 1, thumb, nullptr);
    }
  }
}

void TXPTrackBar::PaintValue() {
  if (FValueDisplay == dvNone) return;
  const TAlignment alignment = FValueDisplay == dvLeft || FValueDisplay == dvRight ? taLeftJustify : taCenter;
  DrawControlText(Canvas(), ValueTextRect(), ValueText(FPosition), Font(), Font().Color(), alignment, tlCenter, {},
                  epNone, 100);
}

// --- input --------------------------------------------------------------------------------------------

void TXPTrackBar::KeyDown(WORD& key, TShiftState shift) {
  switch (key) {
    case VK_PRIOR: SetPosition(FPosition + FPageSize); break;
    case VK_NEXT: SetPosition(FPosition - FPageSize); break;
    case VK_END: SetPosition(FMax); break;
    case VK_HOME: SetPosition(FMin); break;
    case VK_LEFT:
    case VK_DOWN: SetPosition(FPosition - FLineSize); break;
    case VK_UP:
    case VK_RIGHT: SetPosition(FPosition + FLineSize); break;
    default: TXPCustomControl::KeyDown(key, shift);
  }
}

void TXPTrackBar::WMGetDlgCode(TMessage& message) {
  Inherited(message);
  // Without this flag a dialog would use the arrow keys to move the focus. It is added after the
  // inherited call to keep the flags set there.
  message.Result |= DLGC_WANTARROWS;
}

void TXPTrackBar::CMRepaint(TMessage& message) {
  Inherited(message);
  Invalidate();
}

// Only the sign of wheelDelta counts, so one message moves one step however large the delta.
// Returning true reports the wheel as handled even at the end of the range.
bool TXPTrackBar::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint) {
  const int step = shift.Contains(ssShift) ? FPageSize : FLineSize;
  if (wheelDelta > 0) SetPosition(FPosition - step);
  else if (wheelDelta < 0) SetPosition(FPosition + step);
  return true;
}

void TXPTrackBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TXPCustomControl::MouseDown(button, shift, x, y);
  if (button != mbLeft) return;
  if (CanFocus()) SetFocus();
  FLastMouse = {x, y};
  const TRect thumb = ThumbRect();
  // The thumb lies over the track, so it is tested first; otherwise a press on it would page.
  if (thumb.Contains({x, y})) {
    SetThumbPressed(true);
    FTooltipTimer->SetEnabled(true);
    return;
  }
  if (!TrackRect().Contains({x, y})) return;
  FBeforePressed = Horizontal() ? x < thumb.Left : y < thumb.Top;
  FAfterPressed = !FBeforePressed;
  PageTimerTick();
  FTimer->SetEnabled(true);
}

// Steps towards the last mouse point, which MouseMove keeps up to date, and rests once it is
// reached or passed: from 1 towards 6 with a page size of 2 the position goes 3, 5, 7. The
// direction stays as MouseDown set it.
void TXPTrackBar::PageTimerTick() {
  const int target = PixelToPosition(FLastMouse);
  if (FBeforePressed && FPosition >= target) SetPosition(FPosition - FPageSize);
  else if (FAfterPressed && FPosition < target) SetPosition(FPosition + FPageSize);
}

void TXPTrackBar::MouseMove(TShiftState shift, int x, int y) {
  TXPCustomControl::MouseMove(shift, x, y);
  FLastMouse = {x, y};
  if (FThumbPressed) SetPosition(PixelToPosition({x, y}));
  else SetHot(ThumbRect().Contains({x, y}));
}

void TXPTrackBar::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TXPCustomControl::MouseUp(button, shift, x, y);
  if (button != mbLeft) return;
  SetThumbPressed(false);
  FBeforePressed = FAfterPressed = false;
  FTimer->SetEnabled(false);
  FTooltipTimer->SetEnabled(false);
}

void TXPTrackBar::SetHot(bool value) {
  if (FHot == value) return;
  FHot = value;
  Invalidate();
}

void TXPTrackBar::SetThumbPressed(bool value) {
  if (FThumbPressed == value) return;
  FThumbPressed = value;
  Invalidate();
  // The tip appears at once; FTooltipTimer then calls ShowToolTip again so that its text and place
  // follow the drag.
  if (value) ShowToolTip();
  else HideToolTip();
}

void TXPTrackBar::ShowToolTip() {
  if (FPositionToolTip == ptNone) return;
  TPositionToolTip where = FPositionToolTip;
  // A side along the bar is turned into one across it: left becomes top on a horizontal bar, and
  // top becomes left on a vertical one.
  if (!Horizontal() && where == ptTop) where = ptLeft;
  if (!Horizontal() && where == ptBottom) where = ptRight;
  if (Horizontal() && where == ptLeft) where = ptTop;
  if (Horizontal() && where == ptRight) where = ptBottom;
  std::string text = std::to_string(FPosition);
  if (OnGetPositionToolTipInfo) OnGetPositionToolTipInfo(this, text);
  const TRect size = FToolTip->CalcHintRect(FMetrics->MaxHintWidth(), text, nullptr);
  const int w = size.Width(), h = size.Height();
  const TRect thumb = ThumbRect(), client = ClientRect();
  TPoint at;
  switch (where) {
    case ptTop: at = {(thumb.Left + thumb.Right - w) / 2, client.Top - h - 4}; break;
    case ptBottom: at = {(thumb.Left + thumb.Right - w) / 2, client.Bottom}; break;
    case ptLeft: at = {client.Left - w, (thumb.Top + thumb.Bottom - h) / 2}; break;
    default: at = {client.Right, (thumb.Top + thumb.Bottom - h) / 2};
  }
  at = ClientToScreen(at);
  FToolTip->ActivateHint(Bounds(at.X, at.Y, w, h), text);
  FToolTipShown = true;
}

void TXPTrackBar::HideToolTip() {
  // Tests the flag and not PositionToolTip, so a visible tip is still taken down if that property
  // became ptNone meanwhile. The hint object stays for the next drag.
  if (!FToolTipShown) return;
  FToolTip->ReleaseHandle();
  FToolTipShown = false;
}

void TXPTrackBar::ChangeScale(int m, int d) {
  TXPCustomControl::ChangeScale(m, d);
  FMetrics->ChangeScale(m, d);
  FThumbLength = MulDiv(FThumbLength, m, d);
}

}  // namespace xp
