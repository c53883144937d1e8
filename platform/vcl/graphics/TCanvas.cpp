/*
 * Draws shapes, fills and graphics on a surface that the canvas points to but does not own.
 * Logical coordinates become device pixels through the origin and transform in the state, and the
 * clip, kept in device pixels, limits what is written. Most drawing methods first open a
 * WorldLayer, which under a transform redirects them to an untransformed temporary image and
 * copies the result back when it goes out of scope. Outlined shapes are built as Qt paths and
 * handed to PaintShape; the pen and brush do the rest there.
 */
#include "platform/vcl/graphics/TCanvas.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstring>

#include "platform/vcl/graphics/CanvasData.h"
#include "platform/vcl/graphics/CanvasPaint.h"
#include "platform/vcl/classes/Exceptions.h"
#include "platform/vcl/graphics/RegionData.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/graphics/TGraphic.h"

namespace vcl {

using detail::CanvasData;
using detail::PixelAccess;

namespace detail {

// Drawing code reaches the pixels through here, so a canvas without a surface raises instead of
// following a null pointer.
QImage& CanvasData::Image() {
  if (!surface) throw EInvalidOperation("Canvas does not allow drawing");
  return surface->image;
}

// Starting from the image's rectangle keeps the area inside the pixels even when the clip reaches
// beyond them, so loops over it need no bounds checks.
QRegion CanvasData::DrawableArea() {
  QRegion area(Image().rect());
  return state.clip ? area.intersected(*state.clip) : area;
}

namespace {

// Copies pixels between the device and a layer: device pixel p holds the layer's pixel at
// inverse(p + origin) - layerOrigin.
template <class F>
void ForEachLayerPixel(const QRegion& device, const DeviceState& state, QPoint layerOrigin, F visit) {
  WorldTransform inverse = state.transform.Inverse();
  QPoint origin(state.origin.X, state.origin.Y);
  for (const QRect& part : device)
    for (int y = part.top(); y <= part.bottom(); ++y)
      for (int x = part.left(); x <= part.right(); ++x)
        visit(QPoint(x, y), inverse.MapPixel(QPoint(x, y) + origin) - layerOrigin);
}

void CopyPixel(QImage& to, QPoint at, const QImage& from, QPoint source, int bytes) {
  std::memcpy(to.scanLine(at.y()) + bytes * at.x(), from.constScanLine(source.y()) + bytes * source.x(),
              static_cast<std::size_t>(bytes));
}

int PixelBytes(const QImage& image) { return image.format() == QImage::Format_BGR888 ? 3 : 4; }

}  // namespace

// Does nothing without a surface, without a transform, or inside another layer, so nested drawing
// calls share the outermost one. Otherwise the current pixels are copied in, so that blending and
// inverting see what is already there.
WorldLayer::WorldLayer(CanvasData& data, bool readOnly) {
  if (data.inWorldLayer || data.state.transform.Identity() || !data.surface) return;
  data_ = &data;
  readOnly_ = readOnly;
  surface_ = data.surface;
  state_ = data.state;
  // A read-only layer takes the whole image whatever the clip is; a drawing layer needs only the
  // box around the drawable area.
  device_ = readOnly ? surface_->image.rect() : data.DrawableArea().boundingRect();
  QRect logical = data.FromDevice(device_);
  // At least 1 x 1, since an empty size would make a null image.
  layer_.image = QImage(logical.size().expandedTo(QSize(1, 1)), surface_->image.format());
  int bytes = PixelBytes(surface_->image);
  ForEachLayerPixel(QRegion(device_), state_, logical.topLeft(), [&](QPoint device, QPoint at) {
    CopyPixel(layer_.image, at, surface_->image, device, bytes);
  });
  data.surface = &layer_;
  // With the transform gone, the logical top-left corner becomes the layer's pixel (0, 0): if it
  // is at x = 40, logical x 45 lands in column 5. The clip is dropped because it is in device
  // pixels; the destructor applies it.
  data.state.origin = {logical.left(), logical.top()};
  data.state.clip.reset();
  data.state.transform = {};
  data.inWorldLayer = true;
}

WorldLayer::~WorldLayer() {
  if (!data_) return;
  // Read before the state is restored, which overwrites the layer's origin. Restoring also
  // discards state changes made while the layer was active.
  QPoint layerOrigin(data_->state.origin.X, data_->state.origin.Y);
  data_->surface = surface_;
  data_->state = state_;
  data_->inWorldLayer = false;
  if (readOnly_) return;
  int bytes = PixelBytes(surface_->image);
  // With surface and state back, DrawableArea is the real clipped area again, so pixels outside
  // the clip stay untouched.
  ForEachLayerPixel(data_->DrawableArea(), state_, layerOrigin, [&](QPoint device, QPoint at) {
    CopyPixel(surface_->image, device, layer_.image, at, bytes);
  });
}

}  // namespace detail

namespace {


QPainterPath RectPath(double left, double top, double width, double height) {
  QPainterPath path;
  path.addRect(QRectF(left, top, width, height));
  return path;
}

QPointF PixelCentre(QPoint device) { return QPointF(device.x() + 0.5, device.y() + 0.5); }

// Moves a point `by` pixels farther from `from` along their line (nearer when negative).
void MoveAlong(QPointF& point, QPointF from, double by) {
  QLineF line(from, point);
  // Points closer than a pixel stay put; coinciding ones give no direction to move in.
  if (line.length() < 1) return;
  line.setLength(line.length() + by);
  point = line.p2();
}

}  // namespace

VCL_DEFINE_CLASS(TCanvas) {}

// Text colour, background colour and background mode set directly on the state last until the font
// or brush next changes; then the values derived from these apply again.
TCanvas::TCanvas() : data_(std::make_unique<CanvasData>()) {
  font_.OnChange = [this](TObject*) { data_->state.textColor.reset(); };
  brush_.OnChange = [this](TObject*) {
    data_->state.bkColor.reset();
    data_->state.bkMode.reset();
  };
}

TColor TCanvas::TextColor() const { return data_->state.textColor.value_or(font_.Color()); }
TColor TCanvas::BkColor() const { return data_->state.bkColor.value_or(brush_.Color()); }
// Only a solid brush gives an opaque text background; hatched and clear ones leave it transparent.
int TCanvas::BkMode() const { return data_->state.bkMode.value_or(brush_.Style() == bsSolid ? OPAQUE : TRANSPARENT); }
TCanvas::~TCanvas() = default;

bool TCanvas::HandleAllocated() const { return data_->surface != nullptr; }

// Origin, clip, transform and saved states belong to the old surface and are forgotten, also when
// the same surface is set again.
void TCanvas::SetSurface(detail::Surface* surface) {
  data_->surface = surface;
  data_->state = {};
  data_->saved.clear();
}

// Both canvases then draw on the same pixels, but the state is a copy: later changes to one's
// origin or clip do not reach the other. Null detaches the canvas.
void TCanvas::SetHandle(HDC dc) {
  SetSurface(dc ? dc->data_->surface : nullptr);
  if (!dc) return;
  data_->state = dc->data_->state;
  // Taking a device selects this canvas's own font and brush into it.
  data_->state.textColor.reset();
  data_->state.bkColor.reset();
  data_->state.bkMode.reset();
}

detail::Surface* TCanvas::Surface() const { return data_->surface; }

void TCanvas::Changed() {
  if (OnChange) OnChange(this);
}

TColor TCanvas::Pixel(int x, int y) const {
  QPoint device = data_->ToDevice(x, y);
  // The surface is tested first because DrawableArea raises without one; reading a pixel then
  // reports CLR_INVALID, where SetPixel raises.
  if (!data_->surface || !data_->DrawableArea().contains(device)) return CLR_INVALID;
  return detail::ColorOf(PixelAccess(data_->Image()).Load(device.x(), device.y()));
}

void TCanvas::SetPixel(int x, int y, TColor color) {
  QPoint device = data_->ToDevice(x, y);
  if (!data_->DrawableArea().contains(device)) return;
  // PixelOf supplies 255 as the fourth byte, so on a bitmap with alpha the pixel becomes opaque.
  PixelAccess(data_->Image()).Store(device.x(), device.y(), detail::PixelOf(ColorToRGB(color)));
  Changed();
}

void TCanvas::MoveTo(int x, int y) { penPos_ = {x, y}; }

void TCanvas::LineTo(int x, int y) {
  TPoint points[] = {penPos_, {x, y}};
  Polyline(points);
  penPos_ = {x, y};
}

void TCanvas::Polyline(std::span<const TPoint> points) {
  if (points.size() < 2) return;
  // Must come before the first ToDevice call, since a layer swaps the origin and transform that
  // ToDevice uses. The same holds in the methods below.
  detail::WorldLayer layer(*data_);
  detail::Shape shape;
  QPolygonF line;
  for (const TPoint& point : points) line << PixelCentre(data_->ToDevice(point.X, point.Y));
  if (pen_.Width() > 1 && pen_.EndCap() == pecFlat) {
    // Flat ends run from the first pixel's edge to the last pixel's edge, so the end point stays out.
    MoveAlong(line[0], line[1], 0.5);
    // For a level line from x = 0 to x = 10 the centres 0.5 and 10.5 move to 0 and 10, so columns
    // 0 to 9 are covered.
    MoveAlong(line[line.size() - 1], line[line.size() - 2], -0.5);
  }
  shape.outline.addPolygon(line);
  shape.lastPoint = data_->ToDevice(points.back().X, points.back().Y);
  detail::PaintShape(*this, shape);
  Changed();
}

void TCanvas::Polygon(std::span<const TPoint> points) {
  if (points.size() < 2) return;
  detail::WorldLayer layer(*data_);
  detail::Shape shape;
  QPolygonF polygon;
  for (const TPoint& point : points) polygon << PixelCentre(data_->ToDevice(point.X, point.Y));
  // The first point is repeated to close the outline. With the odd-even rule, parts a
  // self-crossing polygon encloses twice stay unfilled.
  polygon << polygon.front();
  shape.fill.addPolygon(polygon);
  shape.fill.setFillRule(Qt::OddEvenFill);
  shape.outline = shape.fill;
  detail::PaintShape(*this, shape);
  Changed();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  detail::WorldLayer layer(*data_);
  QRect device = data_->ToDevice(Rect(x1, y1, x2, y2)).normalized();
  detail::Shape shape;
  int penWidth = std::max(1, pen_.Width());
  if (pen_.Style() == psClear) {
    // Without a pen the fill stops one pixel short on the right and at the bottom, where the outline
    // would have been.
    shape.fill = RectPath(device.x(), device.y(), device.width() - 1, device.height() - 1);
  } else {
    // For a device rectangle 10 wide at 0, the fill spans 0 to 10 and the usual outline runs
    // through pixel centres, 0.5 to 9.5. A psInsideFrame pen 4 wide runs from 2 to 8 instead, so
    // its outer edge meets the rectangle's edge and nothing spills over.
    shape.fill = RectPath(device.x(), device.y(), device.width(), device.height());
    if (pen_.Style() == psInsideFrame && penWidth > 1)
      shape.outline = RectPath(device.x() + penWidth / 2.0, device.y() + penWidth / 2.0,
                               device.width() - penWidth, device.height() - penWidth);
    else
      shape.outline = RectPath(device.x() + 0.5, device.y() + 0.5, device.width() - 1, device.height() - 1);
  }
  detail::PaintShape(*this, shape);
  Changed();
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight) {
  detail::WorldLayer layer(*data_);
  QRect device = data_->ToDevice(Rect(x1, y1, x2, y2)).normalized();
  detail::Shape shape;
  // Corner sizes are full ellipse diameters, while Qt takes radii, hence the halves.
  shape.fill.addRoundedRect(QRectF(device.x() + 0.5, device.y() + 0.5, device.width() - 1, device.height() - 1),
                            cornerWidth / 2.0, cornerHeight / 2.0);
  shape.outline = shape.fill;
  detail::PaintShape(*this, shape);
  Changed();
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  detail::WorldLayer layer(*data_);
  QRect device = data_->ToDevice(Rect(x1, y1, x2, y2)).normalized();
  detail::Shape shape;
  shape.fill.addEllipse(QRectF(device.x() + 0.5, device.y() + 0.5, device.width() - 1, device.height() - 1));
  shape.outline = shape.fill;
  detail::PaintShape(*this, shape);
  Changed();
}

void TCanvas::FillRect(const TRect& rect) {
  detail::WorldLayer layer(*data_);
  detail::FillArea(*data_, QRegion(data_->ToDevice(rect)), brush_);
  Changed();
}

void TCanvas::FrameRect(const TRect& rect) {
  detail::WorldLayer layer(*data_);
  QRect device = data_->ToDevice(rect);
  if (device.isEmpty()) return;
  // The rectangle minus itself shrunk by one pixel on each side leaves a frame one pixel thick.
  // When it is only one or two pixels wide or high, nothing is subtracted and all of it is filled.
  detail::FillArea(*data_, QRegion(device).subtracted(device.adjusted(1, 1, -1, -1)), brush_);
  Changed();
}

void TCanvas::DrawFocusRect(const TRect& rect) {
  detail::WorldLayer layer(*data_);
  QRect device = data_->ToDevice(rect);
  if (device.isEmpty()) return;
  QRegion area = data_->DrawableArea().intersected(QRegion(device).subtracted(device.adjusted(1, 1, -1, -1)));
  PixelAccess pixels(data_->Image());
  for (const QRect& part : area)
    for (int y = part.top(); y <= part.bottom(); ++y)
      for (int x = part.left(); x <= part.right(); ++x) {
        // The dots follow device coordinates, not the rectangle's corner. Drawing the same
        // rectangle again therefore inverts the same pixels and removes it.
        if ((x + y) & 1) continue;
        TBgra pixel = pixels.Load(x, y);
        pixels.Store(x, y, {static_cast<std::uint8_t>(~pixel.B), static_cast<std::uint8_t>(~pixel.G),
                            static_cast<std::uint8_t>(~pixel.R), pixel.A});
      }
  Changed();
}

void TCanvas::GradientFill(const TRect& rect, TColor start, TColor end, bool horizontal) {
  detail::WorldLayer layer(*data_);
  QRect device = data_->ToDevice(rect);
  if (device.isEmpty()) return;
  TBgra from = detail::PixelOf(ColorToRGB(start));
  TBgra to = detail::PixelOf(ColorToRGB(end));
  // One less than the extent, so the last row or column gets exactly the end colour. Over 5 pixels
  // from 0 to 255, steps is 4 and the values are 0, 64, 128, 191, 255. A single pixel keeps the
  // start colour, avoiding a division by zero.
  int steps = (horizontal ? device.width() : device.height()) - 1;
  auto channel = [steps](std::uint8_t a, std::uint8_t b, int i) {
    if (steps <= 0) return a;
    return static_cast<std::uint8_t>(a + std::nearbyint(static_cast<double>(i) * (b - a) / steps));
  };
  QRegion area = data_->DrawableArea().intersected(device);
  PixelAccess pixels(data_->Image());
  for (const QRect& part : area)
    for (int y = part.top(); y <= part.bottom(); ++y)
      for (int x = part.left(); x <= part.right(); ++x) {
        // Counted from the rectangle's own edge, so clipping hides part of the gradient without
        // shifting it.
        int i = horizontal ? x - device.left() : y - device.top();
        pixels.Store(x, y, {channel(from.B, to.B, i), channel(from.G, to.G, i), channel(from.R, to.R, i), 255});
      }
  Changed();
}

void TCanvas::Draw(int x, int y, TGraphic& graphic) {
  // Opened here so that everything the graphic draws goes into one layer; the canvas methods it
  // calls find inWorldLayer set and add none.
  detail::WorldLayer layer(*data_);
  if (!graphic.Empty()) graphic.Draw(*this, Bounds(x, y, graphic.Width(), graphic.Height()));
}

void TCanvas::Draw(int x, int y, TGraphic& graphic, std::uint8_t opacity) {
  detail::WorldLayer layer(*data_);
  if (!graphic.Empty()) graphic.DrawTransparent(*this, Bounds(x, y, graphic.Width(), graphic.Height()), opacity);
}

void TCanvas::StretchDraw(const TRect& rect, TGraphic& graphic) {
  detail::WorldLayer layer(*data_);
  if (!graphic.Empty()) graphic.Draw(*this, rect);
}

// The result is the number of states saved, which RestoreDC accepts as a position counted from 1.
int TCanvas::SaveDC() {
  data_->saved.push_back(data_->state);
  return static_cast<int>(data_->saved.size());
}

bool TCanvas::RestoreDC(int savedState) {
  int count = static_cast<int>(data_->saved.size());
  // Negative values count back from the newest. With three states saved, -1 gives index 2 and 2
  // gives index 1; 0 becomes -1 and fails.
  int index = savedState < 0 ? count + savedState : savedState - 1;
  if (index < 0 || index >= count) return false;
  data_->state = data_->saved[index];
  // Drops the restored state and those saved after it, so each can be restored once.
  data_->saved.resize(index);
  return true;
}

TPoint TCanvas::WindowOrg() const { return data_->state.origin; }

TPoint TCanvas::SetWindowOrg(TPoint origin) {
  TPoint previous = data_->state.origin;
  data_->state.origin = origin;
  return previous;
}

TRect TCanvas::ClipRect() const {
  return detail::FromQRect(data_->FromDevice(data_->DrawableArea().boundingRect()));
}

void TCanvas::IntersectClipRect(const TRect& rect) {
  // Converted with the origin in force now; moving the origin later does not move the clip.
  QRegion area(data_->ToDevice(rect));
  auto& clip = data_->state.clip;
  clip = clip ? clip->intersected(area) : area;
}

void TCanvas::ExcludeClipRect(const TRect& rect) {
  auto& clip = data_->state.clip;
  // Without a clip there is no region to cut from, so the whole image stands in, which requires a
  // surface.
  QRegion current = clip ? *clip : QRegion(data_->Image().rect());
  clip = current.subtracted(QRegion(data_->ToDevice(rect)));
}

std::optional<TRegion> TCanvas::GetClipRgn() const {
  // No clip at all is told apart from an empty clip, which lets nothing be drawn.
  if (!data_->state.clip) return std::nullopt;
  return detail::MakeRegion(*data_->state.clip);
}

// Replaces the clip rather than narrowing it, and takes the region as device pixels, without
// applying the origin.
void TCanvas::SelectClipRgn(const TRegion* region) {
  if (region)
    data_->state.clip = region->Data().region;
  else
    data_->state.clip.reset();
}

}  // namespace vcl
