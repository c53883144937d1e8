/*
 * Declares a slider that stores its settings and computes its rectangles on demand, together with
 * the metrics object it owns. Setters that affect the picture change a field and invalidate, and
 * the next paint derives the layout again, so there is no cached geometry to keep in step. The
 * metrics hold a reference back to the slider and call its AdjustSize when a value changes, so
 * they must not outlive it. Events let a user replace the texts and the drawing of track and
 * thumb.
 */
#pragma once
// The themed slider: a track, tick marks, a thumb, an optional value text beside, above or below the track
// and an optional position tool tip while dragging. Its geometry comes from thirteen metrics the theming
// may set; it draws classically, in the own bitmap look or through the style services.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/basic/core/XPControls.h"
#include "platform/vcl/classes/Enum.h"
#include "platform/vcl/controls/TTimer.h"
#include "platform/vcl/forms/THintWindow.h"

namespace xp {

// The paired names in these enums serve both orientations: tmBottomRight is below a horizontal
// track and right of a vertical one.
VCL_ENUM(TTrackBarOrientation, trHorizontal, trVertical)
VCL_ENUM(TTickMark, tmBottomRight, tmTopLeft, tmBoth)
VCL_ENUM(TTickStyle, tsNone, tsAuto, tsManual)
VCL_ENUM(TPositionToolTip, ptNone, ptTop, ptLeft, ptBottom, ptRight)
VCL_ENUM(TValueDisplay, dvNone, dvLeft, dvTop, dvRight, dvBottom)

using TGetValueText = std::function<void(vcl::TObject* Sender, int Position, std::string& Text)>;
using TGetTextEvent = std::function<void(vcl::TObject* Sender, std::string& Text)>;
using TXPTrackBarPaintEvent = std::function<void(vcl::TObject* Sender, vcl::TCanvas& ACanvas, const vcl::TRect& ARect)>;

class TXPTrackBar;

class TXPTrackBarMetrics : public vcl::TPersistent {
 public:
  // The values index FMetrics, so their order must match its initialiser list; a new entry means
  // extending both.
  enum TIndex {
    TrackMarginIndex, TrackWidthIndex, ThumbGapIndex, TickNormalIndex, TickEdgeIndex, TickWidthIndex, TickGapIndex,
    ValueGapIndex, XPBigSizeIndex, XPSmallSizeIndex, StdBigSizeIndex, StdSmallSizeIndex, MaxHintWidthIndex
  };

  explicit TXPTrackBarMetrics(TXPTrackBar& owner) : FOwner(owner) {}

  // Throws std::out_of_range for an index outside the array, whereas the named getters use fixed
  // indexes that are in range.
  int GetByIndex(int index) const { return FMetrics.at(static_cast<std::size_t>(index)); }
  // Stores the value and has the owner adjust its size.
  void SetByIndex(int index, int value);
  // Every metric by m / d; the classic thumb sizes stay outside the visual styles.
  void ChangeScale(int m, int d);

  int TrackMargin() const { return FMetrics[TrackMarginIndex]; }
  int TrackWidth() const { return FMetrics[TrackWidthIndex]; }
  int ThumbGap() const { return FMetrics[ThumbGapIndex]; }
  int TickNormal() const { return FMetrics[TickNormalIndex]; }
  int TickEdge() const { return FMetrics[TickEdgeIndex]; }
  int TickWidth() const { return FMetrics[TickWidthIndex]; }
  int TickGap() const { return FMetrics[TickGapIndex]; }
  int ValueGap() const { return FMetrics[ValueGapIndex]; }
  int XPBigSize() const { return FMetrics[XPBigSizeIndex]; }
  int XPSmallSize() const { return FMetrics[XPSmallSizeIndex]; }
  int StdBigSize() const { return FMetrics[StdBigSizeIndex]; }
  int StdSmallSize() const { return FMetrics[StdSmallSizeIndex]; }
  int MaxHintWidth() const { return FMetrics[MaxHintWidthIndex]; }

 private:
  TXPTrackBar& FOwner;
  // In the order of TIndex. The 0 for TrackWidth has the thickness derived from the thumb: 20 - 2
  // * 2 - 1 = 15.
  std::array<int, 13> FMetrics{7, 0, 2, 3, 4, 1, 5, 2, 21, 11, 20, 9, 640};
};

class TXPTrackBar : public TXPCustomControl {
  VCL_CLASS(TXPTrackBar, TXPCustomControl)

  TXPTrackBar();
  ~TXPTrackBar() override;

  bool DrawFocusRect() const { return FDrawFocusRect; }
  void SetDrawFocusRect(bool value);
  int Frequency() const { return FFrequency; }
  void SetFrequency(int value);
  int LineSize() const { return FLineSize; }
  // No repaint, because the step sizes affect later key, wheel and paging input but not the
  // picture.
  void SetLineSize(int value) { FLineSize = value; }
  int PageSize() const { return FPageSize; }
  void SetPageSize(int value) { FPageSize = value; }
  int Min() const { return FMin; }
  void SetMin(int value);
  int Max() const { return FMax; }
  void SetMax(int value);
  int Position() const { return FPosition; }
  // Clamped to Min first, then to Max; a change fires OnChange.
  void SetPosition(int value);
  int SelStart() const { return FSelStart; }
  void SetSelStart(int value);
  int SelEnd() const { return FSelEnd; }
  void SetSelEnd(int value);
  TXPTrackBarMetrics& Metrics() { return *FMetrics; }
  TTrackBarOrientation Orientation() const { return FOrientation; }
  // Width and height change places unless loading.
  void SetOrientation(TTrackBarOrientation value);
  TPositionToolTip PositionToolTip() const { return FPositionToolTip; }
  // Read when the tip is next shown or refreshed; a tip already on screen is not moved here.
  void SetPositionToolTip(TPositionToolTip value) { FPositionToolTip = value; }
  bool SliderVisible() const { return FSliderVisible; }
  void SetSliderVisible(bool value);
  int ThumbLength() const { return FThumbLength; }
  void SetThumbLength(int value);
  TTickMark TickMarks() const { return FTickMarks; }
  void SetTickMarks(TTickMark value);
  TTickStyle TickStyle() const { return FTickStyle; }
  void SetTickStyle(TTickStyle value);
  vcl::TColor TickColor() const { return FTickColor; }
  void SetTickColor(vcl::TColor value);
  TValueDisplay ValueDisplay() const { return FValueDisplay; }
  // A vertical track bar shows no value text.
  void SetValueDisplay(TValueDisplay value);

  void ClearTicks();
  // Kept sorted; duplicates stay.
  void SetTick(int value);
  const std::vector<int>& Ticks() const { return FTickList; }
  vcl::TColor GetTickColor();

  // Geometry, in client coordinates.
  int ThumbWidth();
  int TrackThickness();
  vcl::TSize ValueSize();
  int TrackLength();
  vcl::TRect TrackRect();
  // An offset from the track's start, not a client coordinate; TrackRect's Left or Top must be
  // added.
  int PositionToPixel(int value);
  // Not clamped: the position setter clamps.
  int PixelToPosition(vcl::TPoint point);
  vcl::TRect ThumbRect();
  vcl::TRect ValueTextRect();
  bool ThumbPressed() const { return FThumbPressed; }
  bool Hot() const { return FHot; }
  // The position tool tip while it shows, else null.
  vcl::THintWindow* ToolTip() const { return FToolTipShown ? FToolTip.get() : nullptr; }

  // Compares with the position at the last ResetChanged, so a thumb moved away and back counts as
  // unchanged.
  bool IsChanged() override { return FPosition != FSavedPos; }
  void ResetChanged() override { FSavedPos = FPosition; }
  void ChangeScale(int m, int d) override;
  // The metrics' size request.
  void AdjustSize() { Invalidate(); }

  // Fired by SetPosition once the new value is stored, also when SetMin or SetMax pushes the
  // position.
  vcl::TNotifyEvent OnChange;
  // Receives the position as text and may replace it; called again at each refresh during a drag.
  TGetTextEvent OnGetPositionToolTipInfo;
  TGetValueText OnGetValueText;
  // Replaces the track's own drawing, over a parent background that is already painted.
  TXPTrackBarPaintEvent OnPaintTrack;
  TXPTrackBarPaintEvent OnPaintThumb;

 protected:
  void Paint() override;
  void KeyDown(vcl::WORD& key, vcl::TShiftState shift) override;
  bool DoMouseWheel(vcl::TShiftState shift, int wheelDelta, vcl::TPoint mousePos) override;
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void MouseMove(vcl::TShiftState shift, int x, int y) override;
  void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void WMGetDlgCode(vcl::TMessage& message);
  void CMRepaint(vcl::TMessage& message);

 private:
  bool Horizontal() const { return FOrientation == trHorizontal; }
  bool TicksShown(TTickMark side) const;
  std::string ValueText(int position);
  void PaintTrack();
  void PaintTicks();
  void PaintThumb();
  void PaintValue();
  void SetThumbPressed(bool value);
  void SetHot(bool value);
  void PageTimerTick();
  void ShowToolTip();
  void HideToolTip();

  int FFrequency = 1;
  int FLineSize = 1;
  int FMin = 0;
  int FMax = 10;
  int FPageSize = 2;
  int FPosition = 0;
  int FSelStart = 0;
  int FSelEnd = 0;
  int FThumbLength = 20;
  TTickMark FTickMarks = tmBottomRight;
  TTickStyle FTickStyle = tsAuto;
  bool FSliderVisible = true;
  TTrackBarOrientation FOrientation = trHorizontal;
  TPositionToolTip FPositionToolTip = ptNone;
  // Created once in the constructor. It is declared before the timers so that it outlives their
  // callbacks, one of which shows it.
  std::unique_ptr<vcl::THintWindow> FToolTip;
  bool FToolTipShown = false;
  bool FDrawFocusRect = true;
  // clDefault lets GetTickColor choose by theme mode.
  vcl::TColor FTickColor = vcl::clDefault;
  std::unique_ptr<TXPTrackBarMetrics> FMetrics;
  TValueDisplay FValueDisplay = dvNone;
  std::vector<int> FTickList;
  // Repeats the page steps while a press on the track is held.
  std::unique_ptr<vcl::TTimer> FTimer;
  bool FThumbPressed = false;
  bool FHot = false;
  // At most one of this and FAfterPressed is set; it fixes the paging direction from press to
  // release.
  bool FBeforePressed = false;
  bool FAfterPressed = false;
  int FSavedPos = 0;
  // Refreshes the tip while the thumb is held, since MouseMove moves the thumb but not the tip.
  std::unique_ptr<vcl::TTimer> FTooltipTimer;
  // Client point of the last left press or mouse move; PageTimerTick gets no coordinates of its
  // own and aims at this.
  vcl::TPoint FLastMouse;
};

}  // namespace xp
