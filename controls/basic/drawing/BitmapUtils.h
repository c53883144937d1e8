#pragma once
// Operations on 32-bit bitmaps (B, G, R, A per pixel); each raises EAssertionFailed "Assertion failure"
// for any other pixel format.
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "platform/vcl/graphics/Colors.h"
#include "platform/vcl/graphics/TBitmap.h"

namespace xp {

class EAssertionFailed : public std::logic_error {
 public:
  EAssertionFailed() : std::logic_error("Assertion failure") {}
};

// Rows, then columns, convolved with a Gaussian kernel cut where its tail weighs less than 1/510.
void GaussianBlur(vcl::TBitmap& bitmap, double radius);
// Colour bytes become the pixel's grey; alpha stays.
void GrayscaleBitmap(vcl::TBitmap& bitmap);
// Alpha becomes the colour's distance from the key (255 beyond 254), colour bytes premultiplied by it.
void MakeColorTransparent(vcl::TBitmap& bitmap, vcl::TColor color);
// Light grey of each pixel's grey: 255 - (255 - L) x 3 / 5 in the colour bytes, fourth byte 0.
void WashOutBitmap(vcl::TBitmap& bitmap);
// Every byte, alpha too, scaled by percent / 100.
void ScaleBitmapOpacity(vcl::TBitmap& bitmap, std::uint8_t percent);
// A new bitmap of the graphic's size in one colour, with the graphic's alpha (its transparent colour for
// plain bitmaps). The caller owns it.
std::unique_ptr<vcl::TBitmap> CreateSilhouetteBitmap(vcl::TGraphic& graphic, vcl::TColor color);

}  // namespace xp
