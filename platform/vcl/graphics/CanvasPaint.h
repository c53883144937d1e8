#pragma once
// Inside the platform: how a canvas puts shapes on its pixels. A shape is rasterised without
// antialiasing into a coverage mask (each pixel belongs to the fill, the outline or neither), and every
// covered pixel then meets the brush's or the pen's colour once through the pen's raster operation.
#include <QPainterPath>
#include <QRegion>
#include <optional>

#include "platform/vcl/graphics/TCanvas.h"

namespace vcl::detail {

struct CanvasData;

struct Shape {
  QPainterPath fill;     // device coordinates; filled by the brush
  QPainterPath outline;  // device coordinates; stroked by the pen
  // The end of a line, which a thin pen leaves out.
  std::optional<QPoint> lastPoint;
};

// A brush as it lies on the device: its colour or pattern at each device pixel.
class BrushPaint {
 public:
  BrushPaint(const TBrush& brush, TPoint origin);
  // Whether the brush paints the pixel (hatches leave the others untouched).
  bool Covers(int x, int y) const;
  TBgra At(int x, int y) const;

 private:
  const TBrush& brush_;
  TPoint origin_;
  TBgra solid_;
  int patternHeight_ = 0;
};

void PaintShape(TCanvas& canvas, const Shape& shape);
// Fills the area (device coordinates) within the clipping with the brush.
void FillArea(CanvasData& data, const QRegion& area, const TBrush& brush);
// Fills the area (device coordinates) within the clipping with a colour in a brush's pattern.
void FillArea(CanvasData& data, const QRegion& area, TColor color, TBrushStyle style = bsSolid);
// Whether the brush's pattern covers a device pixel (hatches leave the others untouched).
bool BrushCovers(TBrushStyle style, int x, int y);

}  // namespace vcl::detail
