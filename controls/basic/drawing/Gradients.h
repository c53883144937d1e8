#pragma once
// Two-colour and four-corner gradients.
#include "platform/vcl/graphics/Colors.h"
#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace xp {

// From start (left or top) to end (right or bottom); horizontal: the colour changes from left to right.
// A rectangle one pixel across in that direction takes the start colour.
void DrawGradientRect(vcl::HDC dc, const vcl::TRect& rect, vcl::TColor startColor, vcl::TColor endColor,
                      bool horizontal);
// Each pixel mixes light and dark with dark's weight interpolated between the corner weights
// (top-left, top-right, bottom-left, bottom-right).
void DrawBiGradient(vcl::HDC dc, const vcl::TRect& rect, vcl::TColor lightColor, vcl::TColor darkColor, float coef11,
                    float coef12, float coef21, float coef22);

class TImgLibManager {
 public:
  static void DrawGradient(vcl::HDC dc, const vcl::TRect& rect, vcl::TColor startColor, vcl::TColor endColor,
                           bool horizontal) {
    DrawGradientRect(dc, rect, startColor, endColor, horizontal);
  }
  static void DrawBiGradient(vcl::HDC dc, const vcl::TRect& rect, vcl::TColor light, vcl::TColor dark, float c11,
                             float c12, float c21, float c22) {
    xp::DrawBiGradient(dc, rect, light, dark, c11, c12, c21, c22);
  }
};

}  // namespace xp
