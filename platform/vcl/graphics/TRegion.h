#pragma once
// An area of pixels made of rectangles, ellipses and polygons: what clips a canvas or shapes a window.
// Coordinates are the device's.
#include <memory>
#include <span>
#include <vector>

#include "platform/vcl/classes/Geometry.h"

namespace vcl {

namespace detail {
struct RegionData;
}

class TRegion {
 public:
  TRegion();
  ~TRegion();
  TRegion(const TRegion& other);
  TRegion& operator=(const TRegion& other);
  TRegion(TRegion&& other) noexcept;
  TRegion& operator=(TRegion&& other) noexcept;

  static TRegion FromRect(const TRect& rect);
  static TRegion Ellipse(const TRect& bounds);
  // Corners rounded by ellipses of cornerWidth x cornerHeight.
  static TRegion RoundRect(const TRect& bounds, int cornerWidth, int cornerHeight);
  // The inside of the polygon by the even-odd rule.
  static TRegion Polygon(std::span<const TPoint> points);

  bool Empty() const;
  // The smallest rectangle holding the region; empty for an empty region.
  TRect Box() const;
  bool Contains(TPoint point) const;
  // The region as non-overlapping rectangles, top to bottom.
  std::vector<TRect> Rects() const;
  void Offset(int dx, int dy);

  friend TRegion operator+(const TRegion& a, const TRegion& b);  // union
  friend TRegion operator*(const TRegion& a, const TRegion& b);  // intersection
  friend TRegion operator-(const TRegion& a, const TRegion& b);  // difference
  friend TRegion operator^(const TRegion& a, const TRegion& b);  // either but not both
  friend bool operator==(const TRegion& a, const TRegion& b);

  // For the platform's drawing code.
  const detail::RegionData& Data() const { return *data_; }
  explicit TRegion(std::unique_ptr<detail::RegionData> data);

 private:
  std::unique_ptr<detail::RegionData> data_;
};

}  // namespace vcl
