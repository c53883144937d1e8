#pragma once
// The arithmetic of the themed scroll bar: its range and position, and where its buttons, page areas,
// thumb and gripper lie for a client size. Kept apart from the control so that it can be checked alone.
#include <cstdint>

#include "platform/vcl/classes/Geometry.h"

namespace xp {

enum class TXPScrollElem { pseNone, pseStartButton, pseBeforeThumb, pseThumb, pseAfterThumb, pseEndButton };
// A scroll bar's line and page steps, 1 to 32767.
using TScrollBarInc = std::int16_t;

struct TXPScrollRange {
  int FMin = 0;
  int FMax = 100;
  int FPageSize = 1;
  int FPosition = 0;
  // The largest reachable position: Max - PageSize + 1, never below Min.
  int FUsedMax = 100;

  // Takes the four at once; false (nothing changes) when they are the current ones or Max < Min.
  bool SetParams(int position, int min, int max, int pageSize);
  // Clamped to 0..Max - Min + 1; the position stays where it is. False when unchanged.
  bool SetPageSize(int pageSize);
  int Clamp(int position) const;

 private:
  void ComputeUsedMax();
};

struct TXPScrollLayout {
  int Track = 0;      // L: the length along the bar
  int Thickness = 0;  // T
  int ButtonSize = 0;  // B
  int ThumbSize = 0;  // S
  int ThumbStart = 0;  // P
  vcl::TRect StartButton, EndButton, BeforeThumb, Thumb, AfterThumb, Gripper, Corner;
  bool Vertical = false;

  // The element under a point, looked for in the order start, end, before, after, thumb.
  TXPScrollElem ElementAt(vcl::TPoint point) const;
  const vcl::TRect& RectOf(TXPScrollElem element) const;
  // The coordinate of a point along the bar.
  int Along(vcl::TPoint point) const { return Vertical ? point.Y : point.X; }
};

// The length of each arrow button: 0 without buttons (where the look allows hiding them); else the
// thickness, or half the length on a bar shorter than twice its thickness.
int XPScrollButtonSize(int clientWidth, int clientHeight, bool vertical, bool showButtons, bool mayHideButtons);

TXPScrollLayout LayoutXPScrollBar(int clientWidth, int clientHeight, bool vertical, bool useCorner, int buttonSize,
                                  const TXPScrollRange& range);

// The position for the thumb dragged to coordinate `along` (TrackThumbStart taken off), clamped.
int XPScrollDragPosition(const TXPScrollLayout& layout, const TXPScrollRange& range, int along, int trackThumbStart);

}  // namespace xp
