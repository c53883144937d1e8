#pragma once
// Inside the platform: a canvas's device state and the machinery its drawing operations share.
#include <QImage>
#include <QRegion>
#include <optional>
#include <vector>

#include "platform/vcl/graphics/Surface.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace vcl::detail {

struct DeviceState {
  TPoint origin;                 // the window origin: device = logical - origin
  std::optional<QRegion> clip;   // device coordinates; none clips nothing
};

struct CanvasData {
  Surface* surface = nullptr;
  DeviceState state;
  std::vector<DeviceState> saved;

  // Raises EInvalidOperation "Canvas does not allow drawing" without a surface.
  QImage& Image();
  QPoint ToDevice(int x, int y) const { return QPoint(x - state.origin.X, y - state.origin.Y); }
  QRect ToDevice(const TRect& rect) const {
    return QRect(rect.Left - state.origin.X, rect.Top - state.origin.Y, rect.Width(), rect.Height());
  }
  // Where drawing may land, in device coordinates: the surface within the clipping.
  QRegion DrawableArea();
};

}  // namespace vcl::detail
