/*
 * Keeps an area as a Qt region inside a heap-allocated RegionData and passes queries and set
 * operations on to it. Geometry enters through the factories, which build a QRegion and wrap it
 * with MakeRegion; Box and Rects convert back with FromQRect. Each TRegion owns its RegionData
 * alone, and the methods dereference data_ without a check, so it must not be null.
 */
#include "platform/vcl/graphics/TRegion.h"

#include <QPainterPath>
#include <QPolygon>

#include "platform/vcl/graphics/RegionData.h"

namespace vcl {

using detail::FromQRect;
using detail::MakeRegion;
using detail::ToQRect;

TRegion::TRegion() : data_(std::make_unique<detail::RegionData>()) {}
TRegion::TRegion(std::unique_ptr<detail::RegionData> data) : data_(std::move(data)) {}
TRegion::~TRegion() = default;
TRegion::TRegion(const TRegion& other) : data_(std::make_unique<detail::RegionData>(*other.data_)) {}
TRegion& TRegion::operator=(const TRegion& other) {
  *data_ = *other.data_;
  return *this;
}
// Swaps in a fresh RegionData, so the moved-from region stays usable; taking the pointer alone
// would leave it null.
TRegion::TRegion(TRegion&& other) noexcept : data_(std::make_unique<detail::RegionData>()) {
  data_.swap(other.data_);
}
// The source receives this region's former contents; it is not emptied.
TRegion& TRegion::operator=(TRegion&& other) noexcept {
  data_.swap(other.data_);
  return *this;
}

TRegion TRegion::FromRect(const TRect& rect) { return MakeRegion(QRegion(ToQRect(rect))); }

TRegion TRegion::Ellipse(const TRect& bounds) { return MakeRegion(QRegion(ToQRect(bounds), QRegion::Ellipse)); }

TRegion TRegion::RoundRect(const TRect& bounds, int cornerWidth, int cornerHeight) {
  QPainterPath path;
  // Qt takes radii, so the corner sizes are halved, in floating point so that 5 gives 2.5 and not
  // 2.
  path.addRoundedRect(ToQRect(bounds), cornerWidth / 2.0, cornerHeight / 2.0);
  // toPolygon rounds the curve's points to the whole coordinates QRegion works with.
  return MakeRegion(QRegion(path.toFillPolygon().toPolygon(), Qt::OddEvenFill));
}

TRegion TRegion::Polygon(std::span<const TPoint> points) {
  QPolygon polygon;
  for (const TPoint& point : points) polygon << QPoint(point.X, point.Y);
  return MakeRegion(QRegion(polygon, Qt::OddEvenFill));
}

bool TRegion::Empty() const { return data_->region.isEmpty(); }
TRect TRegion::Box() const { return FromQRect(data_->region.boundingRect()); }
bool TRegion::Contains(TPoint point) const { return data_->region.contains(QPoint(point.X, point.Y)); }

std::vector<TRect> TRegion::Rects() const {
  std::vector<TRect> rects;
  for (const QRect& rect : data_->region) rects.push_back(FromQRect(rect));
  return rects;
}

void TRegion::Offset(int dx, int dy) { data_->region.translate(dx, dy); }

TRegion operator+(const TRegion& a, const TRegion& b) { return MakeRegion(a.data_->region.united(b.data_->region)); }
TRegion operator*(const TRegion& a, const TRegion& b) {
  return MakeRegion(a.data_->region.intersected(b.data_->region));
}
TRegion operator-(const TRegion& a, const TRegion& b) {
  return MakeRegion(a.data_->region.subtracted(b.data_->region));
}
TRegion operator^(const TRegion& a, const TRegion& b) { return MakeRegion(a.data_->region.xored(b.data_->region)); }
bool operator==(const TRegion& a, const TRegion& b) { return a.data_->region == b.data_->region; }

}  // namespace vcl
