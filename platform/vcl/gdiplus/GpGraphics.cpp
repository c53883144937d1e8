/*
 * Builds vector paths on QPainterPath and paints them with solid or gradient brushes and simple
 * pens onto a canvas's image. The path methods append pieces and keep a flag that tells whether
 * the next line or arc joins the one before. Each drawing method ends in Paint_, which makes a
 * painter for that one call and sets it up from the clip, smoothing and offset then in force. A
 * changed setting therefore affects later calls only.
 */
#include "platform/vcl/gdiplus/GpGraphics.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "platform/vcl/graphics/CanvasData.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace vcl::gdiplus {

namespace detail {
struct PathData {
  QPainterPath path;
  // True while the next line or arc is to be joined to the path's current point; whatever ends a
  // figure must clear it.
  bool figureOpen = false;
};
struct BrushData {
  QBrush brush;
};
}  // namespace detail

namespace {
QColor ToQColor(TGpColor color) { return QColor::fromRgba(color); }

// Qt's angles run counter-clockwise; the screen's here run clockwise.
void ArcInto(detail::PathData& data, float x, float y, float w, float h, float start, float sweep) {
  QRectF box(x, y, w, h);
  // In an open figure the move is skipped, and arcTo itself draws a straight line from the current
  // point to the arc's start.
  if (!data.figureOpen) {
    data.path.arcMoveTo(box, -start);
    data.figureOpen = true;
  }
  // Start 0 and sweep 90 reach Qt as 0 and -90: from the box's right end down to its bottom.
  data.path.arcTo(box, -start, -sweep);
}

void LineInto(detail::PathData& data, float x1, float y1, float x2, float y2) {
  if (!data.figureOpen) {
    data.path.moveTo(x1, y1);
    data.figureOpen = true;
  } else {
    // Joins the figure so far to the new line: after (0,0)-(10,0), adding (10,5)-(0,5) also draws
    // the edge (10,0)-(10,5).
    data.path.lineTo(x1, y1);
  }
  data.path.lineTo(x2, y2);
}
}  // namespace

TGpPath::TGpPath(TFillMode fillMode) : data_(std::make_unique<detail::PathData>()) { SetFillMode(fillMode); }
// Defaulted here because unique_ptr can only delete PathData where the type is complete.
TGpPath::~TGpPath() = default;

void TGpPath::SetFillMode(TFillMode mode) {
  data_->path.setFillRule(mode == TFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
}

void TGpPath::AddLine(float x1, float y1, float x2, float y2) { LineInto(*data_, x1, y1, x2, y2); }

void TGpPath::AddLines(const std::vector<TGpPointF>& points) {
  // Written as i + 1 < size so that an empty list does not wrap the unsigned subtraction; fewer
  // than two points add nothing.
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    LineInto(*data_, points[i].X, points[i].Y, points[i + 1].X, points[i + 1].Y);
}

void TGpPath::AddArc(float x, float y, float width, float height, float startAngle, float sweepAngle) {
  ArcInto(*data_, x, y, width, height, startAngle, sweepAngle);
}

void TGpPath::AddRectangle(const TGpRectF& rect) {
  data_->path.addRect(QRectF(rect.X, rect.Y, rect.Width, rect.Height));
  // A line added next starts with its own move instead of being joined to the rectangle.
  data_->figureOpen = false;
}

void TGpPath::AddEllipse(float x, float y, float width, float height) {
  data_->path.addEllipse(QRectF(x, y, width, height));
  data_->figureOpen = false;
}

void TGpPath::AddPolygon(const std::vector<TGpPointF>& points) {
  if (points.empty()) return;
  StartFigure();
  data_->path.moveTo(points[0].X, points[0].Y);
  for (std::size_t i = 1; i < points.size(); ++i) data_->path.lineTo(points[i].X, points[i].Y);
  data_->path.closeSubpath();
  data_->figureOpen = false;
}

void TGpPath::StartFigure() { data_->figureOpen = false; }

void TGpPath::CloseFigure() {
  data_->path.closeSubpath();
  data_->figureOpen = false;
}

bool TGpPath::Empty() const { return data_->path.isEmpty(); }

TGpBrush::TGpBrush() : data_(std::make_unique<detail::BrushData>()) {}
// The moved-from brush is left without data, so its Data() must not be called again.
TGpBrush::TGpBrush(TGpBrush&&) noexcept = default;
TGpBrush::~TGpBrush() = default;

TGpBrush TGpBrush::Solid(TGpColor color) {
  TGpBrush brush;
  brush.data_->brush = QBrush(ToQColor(color));
  return brush;
}

TGpBrush TGpBrush::VerticalGradient(const TGpRectF& box, TGpColor top, TGpColor bottom) {
  QLinearGradient gradient(box.X, box.Y, box.X, box.Y + box.Height);
  gradient.setColorAt(0, ToQColor(top));
  gradient.setColorAt(1, ToQColor(bottom));
  // With a box from y 10 to 30, y 15 lies a quarter of the way down, and y 35 gets the same
  // colour.
  gradient.setSpread(QGradient::RepeatSpread);
  TGpBrush brush;
  brush.data_->brush = QBrush(gradient);
  return brush;
}

TGpGraphics::TGpGraphics(TCanvas& canvas) : canvas_(canvas) {}
TGpGraphics::~TGpGraphics() = default;

void TGpGraphics::SetClip(const TRect& rect) {
  clipped_ = true;
  clip_ = rect;
}

void TGpGraphics::ResetClip() { clipped_ = false; }

template <class Paint>
void TGpGraphics::Paint_(Paint&& paint) {
  auto& data = canvas_.Data();
  QImage& image = data.Image();
  QPainter painter(&image);
  QRegion area = data.DrawableArea();
  if (clipped_) area &= QRegion(data.ToDevice(clip_));
  // Set before the translations: the painter reads a clip region in its current coordinates, and
  // this one is in device pixels.
  painter.setClipRegion(area);
  painter.setRenderHint(QPainter::Antialiasing, smoothing_ == TSmoothingMode::AntiAlias);
  // With an origin of (10, 0), x 12 lands on device x 2, or on 2.5, the middle of that pixel, in
  // the default offset mode.
  painter.translate(-data.state.origin.X, -data.state.origin.Y);
  // Without the half-pixel offset a pixel's centre lies on its whole coordinate.
  if (pixelOffset_ == TPixelOffsetMode::Default) painter.translate(0.5, 0.5);
  paint(painter);
}

void TGpGraphics::Clear(TGpColor color) {
  Paint_([&](QPainter& painter) {
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // The rectangle below is in device pixels, so the translations must go; the clip already set
    // stays where it is.
    painter.resetTransform();
    painter.fillRect(QRect(0, 0, painter.device()->width(), painter.device()->height()), ToQColor(color));
  });
}

void TGpGraphics::FillPath(const TGpBrush& brush, const TGpPath& path) {
  Paint_([&](QPainter& painter) { painter.fillPath(path.Data().path, brush.Data().brush); });
}

namespace {
QPen ToQPen(const TGpPen& pen) {
  QPen result(ToQColor(pen.Color));
  // Qt takes a width of 0 as a cosmetic pen one pixel wide, hence the small lower bound.
  result.setWidthF(std::max(0.01f, pen.Width));
  // A QPen has one cap for both ends, so Round at either end rounds both.
  result.setCapStyle(pen.StartCap == TLineCap::Round || pen.EndCap == TLineCap::Round ? Qt::RoundCap : Qt::FlatCap);
  result.setJoinStyle(Qt::MiterJoin);
  return result;
}
}  // namespace

void TGpGraphics::DrawPath(const TGpPen& pen, const TGpPath& path) {
  Paint_([&](QPainter& painter) { painter.strokePath(path.Data().path, ToQPen(pen)); });
}

void TGpGraphics::DrawLine(const TGpPen& pen, float x1, float y1, float x2, float y2) {
  Paint_([&](QPainter& painter) {
    painter.setPen(ToQPen(pen));
    painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
  });
}

void TGpGraphics::DrawLines(const TGpPen& pen, const std::vector<TGpPointF>& points) {
  // One path for all the points gives mitred joins, where separate lines would each end in caps.
  TGpPath path;
  path.AddLines(points);
  DrawPath(pen, path);
}

void TGpGraphics::FillRectangle(const TGpBrush& brush, const TGpRectF& rect) {
  Paint_([&](QPainter& painter) { painter.fillRect(QRectF(rect.X, rect.Y, rect.Width, rect.Height), brush.Data().brush); });
}

}  // namespace vcl::gdiplus
