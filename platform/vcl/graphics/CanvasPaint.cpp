/*
 * Paints shapes and areas onto a canvas's image pixel by pixel, within its drawable area.
 * PaintShape draws fill and outline into a mask, then walks the mask and combines brush or pen
 * with the image through the pen's mode. The FillArea functions need no mask and store the brush's
 * pixels directly, without regard to the pen's mode. Hatches are fixed to device pixel (0, 0),
 * while bitmap patterns start at the brush origin.
 */
#include "platform/vcl/graphics/CanvasPaint.h"

#include <QPainter>
#include <QPen>

#include "platform/vcl/graphics/CanvasData.h"
#include "platform/vcl/graphics/SystemColors.h"

namespace vcl::detail {

namespace {

// Mask values: 0 is untouched, 1 to 169 means brush, 170 and up means pen. The threshold lies
// midway between 85 and 255; the fill value must stay above 0 and below it.
constexpr int kFillCoverage = 85;
constexpr int kPenCoverage = 255;
constexpr int kPenThreshold = 170;

QPen MaskPen(const TPen& pen) {
  QPen mask(QColor(0, 0, 0, kPenCoverage));
  int width = std::max(1, pen.Width());
  // Wide pens return from this branch before the dash patterns, so they are drawn solid whatever
  // their style.
  if (width > 1) {
    mask.setWidth(width);
    mask.setCapStyle(pen.EndCap() == pecFlat     ? Qt::FlatCap
                     : pen.EndCap() == pecSquare ? Qt::SquareCap
                                                 : Qt::RoundCap);
    mask.setJoinStyle(pen.JoinStyle() == pjsMiter   ? Qt::MiterJoin
                      : pen.JoinStyle() == pjsBevel ? Qt::BevelJoin
                                                    : Qt::RoundJoin);
    return mask;
  }
  mask.setCosmetic(true);
  // QPen measures dashes in pen widths, so a width of 1 makes the numbers below pixels.
  mask.setWidth(1);
  mask.setCapStyle(Qt::SquareCap);
  // Dash lengths in pixels, as thin pens draw them.
  switch (pen.Style()) {
    case psDash: mask.setDashPattern({18, 6}); break;
    case psDot: mask.setDashPattern({3, 3}); break;
    case psDashDot: mask.setDashPattern({9, 6, 3, 6}); break;
    case psDashDotDot: mask.setDashPattern({9, 3, 3, 3, 3, 3}); break;
    case psAlternate: mask.setDashPattern({1, 1}); break;
    default: break;
  }
  return mask;
}

void ApplyRop2(PixelAccess& pixels, int x, int y, int rop2, TBgra pen) {
  // The old pixel does not matter to such an operation, so it is not loaded and the result becomes
  // opaque; the other operations keep the destination's alpha.
  if (!Rop2UsesDest(rop2)) {
    pixels.Store(x, y, {Rop2(rop2, pen.B, 0), Rop2(rop2, pen.G, 0), Rop2(rop2, pen.R, 0), 255});
    return;
  }
  TBgra dest = pixels.Load(x, y);
  pixels.Store(x, y, {Rop2(rop2, pen.B, dest.B), Rop2(rop2, pen.G, dest.G), Rop2(rop2, pen.R, dest.R), dest.A});
}

}  // namespace

bool BrushCovers(TBrushStyle style, int x, int y) {
  // Hatches repeat every 8 pixels, and the mask also works for negative coordinates. Forward
  // covers (0,0), (1,1), (2,2), running down to the right; backward covers (7,1), (6,2), running
  // down to the left.
  bool horizontal = (y & 7) == 0, vertical = (x & 7) == 0;
  bool forward = ((x - y) & 7) == 0, backward = ((x + y) & 7) == 0;
  switch (style) {
    case bsSolid: return true;
    case bsClear: return false;
    case bsHorizontal: return horizontal;
    case bsVertical: return vertical;
    case bsFDiagonal: return forward;
    case bsBDiagonal: return backward;
    case bsCross: return horizontal || vertical;
    case bsDiagCross: return forward || backward;
  }
  return false;
}

BrushPaint::BrushPaint(const TBrush& brush, TPoint origin)
    : brush_(brush), origin_(origin), solid_(PixelOf(ColorToRGB(brush.Color()))) {
  // 64 pattern entries at width 8 give a height of 8. A height of 0 stands for no pattern in
  // Covers and At. The brush is held by reference and must outlive this object.
  if (!brush.Pattern().empty()) patternHeight_ = static_cast<int>(brush.Pattern().size()) / brush.PatternWidth();
}

bool BrushPaint::Covers(int x, int y) const {
  if (patternHeight_ > 0) return brush_.Style() != bsClear;
  return BrushCovers(brush_.Style(), x, y);
}

TBgra BrushPaint::At(int x, int y) const {
  if (patternHeight_ == 0) return solid_;
  // In C++ the remainder of a negative number is negative: with origin 3 and width 8, x 1 gives
  // -2, which becomes column 6.
  auto wrap = [](int v, int n) { return ((v % n) + n) % n; };
  int width = brush_.PatternWidth();
  return PixelOf(brush_.Pattern()[static_cast<std::size_t>(wrap(y - origin_.Y, patternHeight_) * width +
                                                           wrap(x - origin_.X, width))]);
}

void PaintShape(TCanvas& canvas, const Shape& shape) {
  CanvasData& data = canvas.Data();
  const TPen& pen = canvas.Pen();
  const TBrush& brush = canvas.Brush();
  bool stroke = pen.Style() != psClear && !shape.outline.isEmpty();
  bool fill = brush.Style() != bsClear && !shape.fill.isEmpty();
  if (!stroke && !fill) return;

  QRectF extent;
  if (fill) extent = shape.fill.boundingRect();
  if (stroke) {
    // A stroke spreads to both sides of its outline, and the margin also gives a level line, whose
    // bounds have no height, an area to intersect.
    double margin = std::max(1, pen.Width());
    extent |= shape.outline.boundingRect().adjusted(-margin, -margin, margin, margin);
  }
  QRegion area = data.DrawableArea().intersected(extent.toAlignedRect().adjusted(-1, -1, 1, 1));
  if (area.isEmpty()) return;
  QRect bounds = area.boundingRect();

  // The mask covers only the bounds of the reachable area, so each lookup below subtracts the
  // bounds' top left.
  QImage mask(bounds.size(), QImage::Format_Alpha8);
  mask.fill(0);
  {
    QPainter painter(&mask);
    // Source mode writes the coverage as it is, so where outline and fill overlap the pen's value
    // replaces the brush's.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.translate(-bounds.topLeft());
    if (fill) painter.fillPath(shape.fill, QColor(0, 0, 0, kFillCoverage));
    if (stroke) painter.strokePath(shape.outline, MaskPen(pen));
  }
  // Clearing the mask leaves this pixel to neither pen nor brush. The bounds test keeps the index
  // inside the mask.
  if (stroke && pen.Width() <= 1 && shape.lastPoint && bounds.contains(*shape.lastPoint))
    mask.scanLine(shape.lastPoint->y() - bounds.y())[shape.lastPoint->x() - bounds.x()] = 0;

  int rop2 = PenModeToRop2(pen.Mode());
  TBgra penPixel = PixelOf(ColorToRGB(pen.Color()));
  BrushPaint brushPaint(brush, data.state.brushOrigin);
  PixelAccess pixels(data.Image());
  // Goes by the region's rectangles, not its bounds, so pixels in the gaps of a complex clip stay
  // untouched.
  for (const QRect& part : area)
    for (int y = part.top(); y <= part.bottom(); ++y) {
      const uchar* coverage = mask.constScanLine(y - bounds.y());
      for (int x = part.left(); x <= part.right(); ++x) {
        int c = coverage[x - bounds.x()];
        if (c >= kPenThreshold) ApplyRop2(pixels, x, y, rop2, penPixel);
        else if (c > 0 && brushPaint.Covers(x, y)) ApplyRop2(pixels, x, y, rop2, brushPaint.At(x, y));
      }
    }
}

void FillArea(CanvasData& data, const QRegion& area, TColor color, TBrushStyle style) {
  if (style == bsClear) return;
  QRegion drawn = data.DrawableArea().intersected(area);
  TBgra pixel = PixelOf(ColorToRGB(color));
  PixelAccess pixels(data.Image());
  for (const QRect& part : drawn)
    for (int y = part.top(); y <= part.bottom(); ++y)
      for (int x = part.left(); x <= part.right(); ++x)
        if (BrushCovers(style, x, y)) pixels.Store(x, y, pixel);
}

void FillArea(CanvasData& data, const QRegion& area, const TBrush& brush) {
  if (brush.Style() == bsClear) return;
  // Without a bitmap pattern the colour version does the work, hatches included; with one, every
  // pixel of the area is written.
  if (brush.Pattern().empty()) return FillArea(data, area, brush.Color(), brush.Style());
  QRegion drawn = data.DrawableArea().intersected(area);
  BrushPaint paint(brush, data.state.brushOrigin);
  PixelAccess pixels(data.Image());
  for (const QRect& part : drawn)
    for (int y = part.top(); y <= part.bottom(); ++y)
      for (int x = part.left(); x <= part.right(); ++x) pixels.Store(x, y, paint.At(x, y));
}

}  // namespace vcl::detail
