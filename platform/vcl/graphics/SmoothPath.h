#pragma once
// Anti-aliased outlines, where the desktop's vector graphics library drew them: a path of quarter arcs
// and lines stroked with an ARGB pen whose width is in pixels. Angles are degrees, clockwise from the
// positive x axis as on screen; an arc lies on the ellipse inside its box.
#include <cstdint>
#include <vector>

#include "platform/vcl/classes/Geometry.h"

namespace vcl {

class TCanvas;

// 0xAARRGGBB.
using TArgb = std::uint32_t;
constexpr TArgb MakeArgb(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return (TArgb(a) << 24) | (TArgb(r) << 16) | (TArgb(g) << 8) | TArgb(b);
}

class TSmoothPath {
 public:
  enum class TSegmentKind { Arc, Line };
  struct TSegment {
    TSegmentKind kind;
    TRect box;          // arcs
    float startAngle = 0;
    float sweepAngle = 0;
    TPoint from, to;    // lines
    bool newFigure = false;  // starts a figure of its own
  };

  // Segments of one figure join: a straight line runs from where one ends to where the next starts.
  void AddArc(const TRect& box, float startAngle, float sweepAngle);
  void AddLine(TPoint from, TPoint to);
  // The next segment begins a new figure, not joined to the last.
  void StartFigure() { newFigure_ = true; }
  // Joins the last figure's end to its start.
  void CloseFigure() { closed_ = true; }
  bool Closed() const { return closed_; }
  const std::vector<TSegment>& Segments() const { return segments_; }
  int Count(TSegmentKind kind) const;

 private:
  void Add(TSegment segment);

  std::vector<TSegment> segments_;
  bool closed_ = false;
  bool newFigure_ = false;
};

// Strokes the path on the canvas (its origin and clipping apply) with an anti-aliased pen.
void DrawSmoothPath(TCanvas& canvas, const TSmoothPath& path, TArgb color, float width);

}  // namespace vcl
