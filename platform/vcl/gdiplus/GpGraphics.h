#pragma once
// A small vector-drawing API in the manner of the desktop's flat graphics interface, on a 32-bit
// bitmap's canvas: smoothing on or off, pixel offset (default: pixel centres on whole coordinates;
// half: on half ones), a rectangular clip; paths of lines, arcs, rectangles and ellipses filled with the
// alternate or winding rule; solid brushes and vertical linear gradients (tiled); pens with a width in
// pixels and flat or round caps. Angles are degrees, clockwise from the positive x axis as on screen.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/vcl/classes/Geometry.h"

namespace vcl {

class TCanvas;

namespace gdiplus {

// 0xAARRGGBB.
using TGpColor = std::uint32_t;

enum class TSmoothingMode { None, AntiAlias };
enum class TPixelOffsetMode { Default, Half };
enum class TFillMode { Alternate, Winding };
enum class TLineCap { Flat, Round };

// Constructors for the reason the integer geometry types have them (classes/Geometry.h).
struct TGpPointF {
  float X = 0, Y = 0;
  constexpr TGpPointF() = default;
  constexpr TGpPointF(float x, float y) : X(x), Y(y) {}
};
struct TGpRectF {
  float X = 0, Y = 0, Width = 0, Height = 0;
  constexpr TGpRectF() = default;
  constexpr TGpRectF(float x, float y, float width, float height) : X(x), Y(y), Width(width), Height(height) {}
};

namespace detail {
struct PathData;
struct BrushData;
}  // namespace detail

class TGpPath {
 public:
  explicit TGpPath(TFillMode fillMode = TFillMode::Alternate);
  ~TGpPath();
  TGpPath(const TGpPath&) = delete;
  TGpPath& operator=(const TGpPath&) = delete;

  void SetFillMode(TFillMode mode);
  // Consecutive pieces of one figure join with a straight line.
  void AddLine(float x1, float y1, float x2, float y2);
  void AddLines(const std::vector<TGpPointF>& points);
  void AddArc(float x, float y, float width, float height, float startAngle, float sweepAngle);
  // Rectangles, ellipses and polygons are closed figures of their own.
  void AddRectangle(const TGpRectF& rect);
  void AddEllipse(float x, float y, float width, float height);
  void AddPolygon(const std::vector<TGpPointF>& points);
  void StartFigure();
  void CloseFigure();
  bool Empty() const;

  detail::PathData& Data() const { return *data_; }

 private:
  std::unique_ptr<detail::PathData> data_;
};

class TGpBrush {
 public:
  static TGpBrush Solid(TGpColor color);
  // From `top` at the box's top to `bottom` at its bottom, repeated beyond the box.
  static TGpBrush VerticalGradient(const TGpRectF& box, TGpColor top, TGpColor bottom);
  TGpBrush(TGpBrush&&) noexcept;
  ~TGpBrush();

  detail::BrushData& Data() const { return *data_; }

 private:
  TGpBrush();
  std::unique_ptr<detail::BrushData> data_;
};

struct TGpPen {
  TGpColor Color = 0xFF000000u;
  float Width = 1;
  TLineCap StartCap = TLineCap::Flat;
  TLineCap EndCap = TLineCap::Flat;
};

class TGpGraphics {
 public:
  explicit TGpGraphics(TCanvas& canvas);
  ~TGpGraphics();
  TGpGraphics(const TGpGraphics&) = delete;
  TGpGraphics& operator=(const TGpGraphics&) = delete;

  void SetSmoothingMode(TSmoothingMode mode) { smoothing_ = mode; }
  void SetPixelOffsetMode(TPixelOffsetMode mode) { pixelOffset_ = mode; }
  // Replaces the clip; its coordinates are the canvas's.
  void SetClip(const TRect& rect);
  void ResetClip();
  // Every pixel (within the clip) becomes the colour, alpha included.
  void Clear(TGpColor color);

  void FillPath(const TGpBrush& brush, const TGpPath& path);
  void DrawPath(const TGpPen& pen, const TGpPath& path);
  void DrawLine(const TGpPen& pen, float x1, float y1, float x2, float y2);
  void DrawLines(const TGpPen& pen, const std::vector<TGpPointF>& points);
  void FillRectangle(const TGpBrush& brush, const TGpRectF& rect);

 private:
  template <class Paint>
  void Paint_(Paint&& paint);

  TCanvas& canvas_;
  TSmoothingMode smoothing_ = TSmoothingMode::None;
  TPixelOffsetMode pixelOffset_ = TPixelOffsetMode::Default;
  bool clipped_ = false;
  TRect clip_;
};

}  // namespace gdiplus
}  // namespace vcl
