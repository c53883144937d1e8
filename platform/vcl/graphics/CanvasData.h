#pragma once
// Inside the platform: a canvas's device state and the machinery its drawing operations share.
#include <QImage>
#include <QRegion>
#include <optional>
#include <vector>

#include "platform/vcl/graphics/Surface.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/WorldTransform.h"

namespace vcl::detail {

struct DeviceState {
  TPoint origin;                 // the window origin: device = world transform(logical) - origin
  std::optional<QRegion> clip;   // device coordinates; none clips nothing
  int graphicsMode = GM_COMPATIBLE;
  WorldTransform transform;
  int stretchMode = COLORONCOLOR;
  TPoint brushOrigin;            // device coordinates of the pattern's first pixel
  // Set on the handle; each lasts until the canvas's font (text colour) or brush (the others) changes.
  std::optional<TColor> textColor;
  std::optional<TColor> bkColor;
  std::optional<int> bkMode;
};

struct CanvasData {
  Surface* surface = nullptr;
  DeviceState state;
  std::vector<DeviceState> saved;

  // Raises EInvalidOperation "Canvas does not allow drawing" without a surface.
  QImage& Image();
  // A pixel's device pixel.
  QPoint ToDevice(int x, int y) const {
    QPoint p = state.transform.Identity() ? QPoint(x, y) : state.transform.MapPixel(QPoint(x, y));
    return p - QPoint(state.origin.X, state.origin.Y);
  }
  QRect ToDevice(const TRect& rect) const {
    QRect r(rect.Left, rect.Top, rect.Width(), rect.Height());
    if (!state.transform.Identity()) r = state.transform.MapRect(r);
    return r.translated(-state.origin.X, -state.origin.Y);
  }
  // The logical pixels of a device rectangle.
  QRect FromDevice(const QRect& device) const {
    QRect page = device.translated(state.origin.X, state.origin.Y);
    return state.transform.Identity() ? page : state.transform.Inverse().MapRect(page);
  }
  // Where drawing may land, in device coordinates: the surface within the clipping.
  QRegion DrawableArea();
  bool inWorldLayer = false;
};

// Lets one drawing operation run as if the world transform were none: the pixels it can reach are copied
// into a layer in logical space, drawn there and copied back through the transform, so every operation
// turns and mirrors exactly. Nothing happens without a transform or inside another layer. A read-only
// layer (for a copy's source) covers the whole surface and is not copied back.
class WorldLayer {
 public:
  explicit WorldLayer(CanvasData& data, bool readOnly = false);
  ~WorldLayer();
  WorldLayer(const WorldLayer&) = delete;
  WorldLayer& operator=(const WorldLayer&) = delete;

 private:
  CanvasData* data_ = nullptr;
  bool readOnly_ = false;
  Surface layer_;
  Surface* surface_ = nullptr;
  DeviceState state_;
  QRect device_;  // the device pixels the layer holds
};

}  // namespace vcl::detail
