#pragma once
// Inside the platform: the pixels a canvas draws on and byte-exact access to them. A surface holds 24-bit
// BGR, 32-bit with the fourth byte ignored, or 32-bit premultiplied BGRA (the byte orders in memory on the
// little-endian machines the platform runs on).
#include <QImage>
#include <bit>
#include <cstdint>

#include "platform/vcl/graphics/RasterOps.h"

namespace vcl::detail {

static_assert(std::endian::native == std::endian::little);

struct Surface {
  QImage image;
};

// Loads and stores pixels of one image without Qt's per-call checks.
class PixelAccess {
 public:
  explicit PixelAccess(QImage& image) : PixelAccess(image, image.bits()) {}
  // Read-only access: Store must not be called.
  explicit PixelAccess(const QImage& image) : PixelAccess(image, const_cast<std::uint8_t*>(image.constBits())) {}

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // Whether the fourth byte is the pixel's alpha; otherwise pixels count as opaque when blended.
  bool HasAlpha() const { return alpha_; }

  // The bytes as they lie; for 24-bit pixels the fourth is 255.
  TBgra Load(int x, int y) const {
    const std::uint8_t* p = At(x, y);
    return {p[0], p[1], p[2], bytes_ == 4 ? p[3] : std::uint8_t{255}};
  }
  // The pixel as a blend sees it: the fourth byte only when it is alpha.
  TBgra LoadForBlend(int x, int y) const {
    TBgra pixel = Load(x, y);
    if (!alpha_) pixel.A = 255;
    return pixel;
  }
  void Store(int x, int y, TBgra pixel) {
    std::uint8_t* p = At(x, y);
    p[0] = pixel.B;
    p[1] = pixel.G;
    p[2] = pixel.R;
    if (bytes_ == 4) p[3] = pixel.A;
  }

 private:
  PixelAccess(const QImage& image, std::uint8_t* bits)
      : bits_(bits),
        stride_(image.bytesPerLine()),
        bytes_(image.format() == QImage::Format_BGR888 ? 3 : 4),
        alpha_(image.format() == QImage::Format_ARGB32_Premultiplied),
        width_(image.width()),
        height_(image.height()) {}

  std::uint8_t* At(int x, int y) const { return bits_ + static_cast<std::ptrdiff_t>(y) * stride_ + x * bytes_; }

  std::uint8_t* bits_;
  qsizetype stride_;
  int bytes_;
  bool alpha_;
  int width_;
  int height_;
};

// An opaque pixel of an RGB colour value ($00BBGGRR).
inline TBgra PixelOf(std::int32_t rgb) {
  return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb),
          255};
}
// The RGB colour value of a pixel's colour bytes.
inline std::int32_t ColorOf(TBgra pixel) { return pixel.R | (pixel.G << 8) | (pixel.B << 16); }

}  // namespace vcl::detail
