#pragma once
// Inside the platform: a region is a Qt region.
#include <QRegion>

#include "platform/vcl/graphics/TRegion.h"

namespace vcl::detail {

struct RegionData {
  QRegion region;
};

inline QRect ToQRect(const TRect& rect) { return QRect(rect.Left, rect.Top, rect.Width(), rect.Height()); }
inline TRect FromQRect(const QRect& rect) {
  return rect.isEmpty() ? TRect{} : Bounds(rect.x(), rect.y(), rect.width(), rect.height());
}
inline TRegion MakeRegion(QRegion region) {
  return TRegion(std::make_unique<RegionData>(RegionData{std::move(region)}));
}

}  // namespace vcl::detail
