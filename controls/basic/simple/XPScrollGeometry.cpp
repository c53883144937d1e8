/*
 * Computes the scroll bar's numbers without drawing or touching a window. TXPScrollRange keeps the
 * position within the reachable part of the range; LayoutXPScrollBar turns a range and a client
 * size into rectangles, using a button length that XPScrollButtonSize can supply. ElementAt and
 * XPScrollDragPosition go the other way, from a mouse point back to an element or a position.
 */
#include "controls/basic/simple/XPScrollGeometry.h"

#include <algorithm>

namespace xp {

using vcl::MulDiv;
using vcl::Rect;

// For 0..100 with page 25 the last position is 76, where the page shows 76 to 100. It must run
// after each change of range or page and before Clamp, which relies on FUsedMax not lying below
// FMin.
void TXPScrollRange::ComputeUsedMax() { FUsedMax = std::max(FMin, FMax - FPageSize + 1); }

int TXPScrollRange::Clamp(int position) const { return std::min(std::max(position, FMin), FUsedMax); }

bool TXPScrollRange::SetParams(int position, int min, int max, int pageSize) {
  if (max < min) return false;
  if (position == FPosition && min == FMin && max == FMax && pageSize == FPageSize) return false;
  FMin = min;
  FMax = max;
  FPageSize = pageSize;
  ComputeUsedMax();
  FPosition = Clamp(position);
  return true;
}

bool TXPScrollRange::SetPageSize(int pageSize) {
  pageSize = std::clamp(pageSize, 0, FMax - FMin + 1);
  if (pageSize == FPageSize) return false;
  FPageSize = pageSize;
  ComputeUsedMax();
  return true;
}

int XPScrollButtonSize(int clientWidth, int clientHeight, bool vertical, bool showButtons, bool mayHideButtons) {
  if (!showButtons && mayHideButtons) return 0;
  // With thickness 17, a bar 100 long gets buttons of 17, and one 30 long gets two of 15 that fill
  // it.
  if (vertical) return clientHeight < 2 * clientWidth ? clientHeight / 2 : clientWidth;
  return clientWidth < 2 * clientHeight ? clientWidth / 2 : clientHeight;
}

TXPScrollLayout LayoutXPScrollBar(int clientWidth, int clientHeight, bool vertical, bool useCorner, int buttonSize,
                                  const TXPScrollRange& range) {
  TXPScrollLayout layout;
  layout.Vertical = vertical;
  int corner = useCorner ? (vertical ? clientWidth : clientHeight) : 0;
  layout.Track = vertical ? clientHeight - corner : clientWidth - corner;
  layout.Thickness = vertical ? clientWidth : clientHeight;
  int L = layout.Track, T = layout.Thickness, B = buttonSize;
  layout.ButtonSize = B;
  // Along the bar a..b, across the whole thickness.
  auto span = [&](int a, int b) { return vertical ? Rect(0, a, T, b) : Rect(a, 0, b, T); };
  layout.StartButton = span(0, B);
  layout.EndButton = span(L - B, L);
  int range1 = range.FMax - range.FMin + 1;
  // For a 200 by 17 bar with buttons of 17 and page 25 of 0..100, the free track is 166 and the
  // thumb 41. The thickness is the least size, so that a small page still leaves a thumb to grab.
  int S = std::max(MulDiv(range.FPageSize, L - 2 * B, range1), T);
  layout.ThumbSize = S;
  // Position 50 of at most 76 puts this thumb at 17 + 82 = 99; position 76 puts it at 142, ending
  // at 183 against the end button. A range with one reachable position would divide by zero, so
  // its thumb stays at the start.
  int P = range.FUsedMax == range.FMin ? B : B + MulDiv(range.FPosition - range.FMin, L - 2 * B - S, range.FUsedMax - range.FMin);
  layout.ThumbStart = P;
  layout.Thumb = span(P, P + S);
  layout.BeforeThumb = span(B, P);
  layout.AfterThumb = span(P + S, L - B);
  int centre = P + S / 2;
  layout.Gripper = vertical ? Rect(T / 4, centre - 10, 3 * T / 4, centre + 10) : Rect(centre - 10, T / 4, centre + 10, 3 * T / 4);
  if (useCorner) layout.Corner = vertical ? Rect(0, L, T, L + T) : Rect(L, 0, L + T, T);
  return layout;
}

// The order decides where areas overlap: on a bar 30 long and 17 thick the least thumb reaches
// over the end button, and the button wins.
TXPScrollElem TXPScrollLayout::ElementAt(vcl::TPoint point) const {
  if (StartButton.Contains(point)) return TXPScrollElem::pseStartButton;
  if (EndButton.Contains(point)) return TXPScrollElem::pseEndButton;
  if (BeforeThumb.Contains(point)) return TXPScrollElem::pseBeforeThumb;
  if (AfterThumb.Contains(point)) return TXPScrollElem::pseAfterThumb;
  if (Thumb.Contains(point)) return TXPScrollElem::pseThumb;
  return TXPScrollElem::pseNone;
}

const vcl::TRect& TXPScrollLayout::RectOf(TXPScrollElem element) const {
  // Static because a reference is returned; the other references last only as long as the layout.
  static const vcl::TRect none;
  switch (element) {
    case TXPScrollElem::pseStartButton: return StartButton;
    case TXPScrollElem::pseBeforeThumb: return BeforeThumb;
    case TXPScrollElem::pseThumb: return Thumb;
    case TXPScrollElem::pseAfterThumb: return AfterThumb;
    case TXPScrollElem::pseEndButton: return EndButton;
    default: return none;
  }
}

int XPScrollDragPosition(const TXPScrollLayout& layout, const TXPScrollRange& range, int along, int trackThumbStart) {
  int free = layout.Track - 2 * layout.ButtonSize - layout.ThumbSize;
  // No room to move, and no divisor. Otherwise this reverses the layout: 82 pixels of 125 free,
  // times 76, gives 50 again. For that, trackThumbStart must hold the button length plus the grab
  // point within the thumb.
  if (free == 0) return range.FMin;
  return range.Clamp(range.FMin + MulDiv(along - trackThumbStart, range.FUsedMax - range.FMin, free));
}

}  // namespace xp
