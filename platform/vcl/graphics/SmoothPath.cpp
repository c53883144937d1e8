/*
 * Collects arcs and lines as segments and strokes them as one antialiased outline on the canvas's
 * image. Each segment records whether it opens a new figure; while drawing, that decides between
 * moving to its start and joining it by a straight line to the previous end.
 */
#include "platform/vcl/graphics/SmoothPath.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <utility>

#include "platform/vcl/graphics/CanvasData.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace vcl {

void TSmoothPath::Add(TSegment segment) {
  // The pending flag is used up by one segment; the first segment opens a figure regardless.
  segment.newFigure = std::exchange(newFigure_, false) || segments_.empty();
  if (segment.newFigure) closed_ = false;
  segments_.push_back(segment);
}

void TSmoothPath::AddArc(const TRect& box, float startAngle, float sweepAngle) {
  Add(TSegment{TSegmentKind::Arc, box, startAngle, sweepAngle, {}, {}, false});
}

void TSmoothPath::AddLine(TPoint from, TPoint to) { Add(TSegment{TSegmentKind::Line, {}, 0, 0, from, to, false}); }

int TSmoothPath::Count(TSegmentKind kind) const {
  return static_cast<int>(std::count_if(segments_.begin(), segments_.end(), [&](const TSegment& s) { return s.kind == kind; }));
}

void DrawSmoothPath(TCanvas& canvas, const TSmoothPath& path, TArgb color, float width) {
  detail::CanvasData& data = canvas.Data();
  QImage& image = data.Image();
  QPainterPath outline;
  TPoint origin = data.state.origin;
  auto reach = [&](QPointF point, bool newFigure) {
    if (newFigure) outline.moveTo(point);
    else outline.lineTo(point);
  };
  for (const auto& segment : path.Segments()) {
    if (segment.kind == TSmoothPath::TSegmentKind::Line) {
      reach(QPointF(segment.from.X - origin.X, segment.from.Y - origin.Y), segment.newFigure);
      outline.lineTo(QPointF(segment.to.X - origin.X, segment.to.Y - origin.Y));
      continue;
    }
    QRectF box(segment.box.Left - origin.X, segment.box.Top - origin.Y, segment.box.Width(), segment.box.Height());
    // Qt counts angles counter-clockwise; on screen they run clockwise.
    QPainterPath probe;
    // Finds the arc's starting point on a scratch path, so that the outline itself can either move
    // or draw a line there. A start of 90 with a sweep of 90 runs from the bottom to the left of
    // the box.
    probe.arcMoveTo(box, -segment.startAngle);
    reach(probe.currentPosition(), segment.newFigure);
    outline.arcTo(box, -segment.startAngle, -segment.sweepAngle);
  }
  if (outline.isEmpty()) return;
  // Affects the last figure, the outline's current subpath.
  if (path.Closed()) outline.closeSubpath();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // Set before the half-pixel shift, so the clip stays in whole image pixels.
  if (data.state.clip) painter.setClipRegion(*data.state.clip);
  QPen pen(QColor::fromRgba(color));
  // Qt would draw a zero width as a one-pixel cosmetic line.
  pen.setWidthF(std::max(0.1f, width));
  pen.setJoinStyle(Qt::RoundJoin);
  pen.setCapStyle(Qt::FlatCap);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // Pixel centres lie at half coordinates.
  painter.translate(0.5, 0.5);
  painter.drawPath(outline);
}

}  // namespace vcl
