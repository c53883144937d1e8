/*
 * Fills rectangles with colour gradients, passing two-colour fades to the canvas and computing
 * four-corner ones pixel by pixel; system colours are resolved to RGB before they are mixed.
 */
#include "controls/basic/drawing/Gradients.h"

#include "controls/basic/drawing/ColorHelpers.h"
#include "platform/vcl/graphics/SystemColors.h"

namespace xp {

using namespace vcl;

void DrawGradientRect(HDC dc, const TRect& rect, TColor startColor, TColor endColor, bool horizontal) {
  if (rect.IsEmpty()) return;
  int n = horizontal ? rect.Width() : rect.Height();
  if (n <= 1) {
    dc->Brush().SetStyle(bsSolid);
    dc->Brush().SetColor(startColor);
    dc->FillRect(rect);
    return;
  }
  dc->GradientFill(rect, ColorToRGB(startColor), ColorToRGB(endColor), horizontal);
}

void DrawBiGradient(HDC dc, const TRect& rect, TColor lightColor, TColor darkColor, float coef11, float coef12,
                    float coef21, float coef22) {
  TColor light = ColorToRGB(lightColor), dark = ColorToRGB(darkColor);
  int w = rect.Width(), h = rect.Height();
  for (int y = 0; y < h; ++y) {
    // A single row has no span to divide by and takes the bottom weights; a single column, below,
    // takes the left ones.
    double t = h == 1 ? 1.0 : static_cast<double>(y) / (h - 1);
    double left = coef11 + (coef21 - coef11) * t;
    double right = coef12 + (coef22 - coef12) * t;
    for (int x = 0; x < w; ++x) {
      double weight = left + static_cast<double>(x) / (w == 1 ? 1 : w - 1) * (right - left);
      auto channel = [&](int shift) {
        int l = (light >> shift) & 0xFF, d = (dark >> shift) & 0xFF;
        // Weight 0 gives light and 1 gives dark: light 200, dark 100 and weight 0.25 give -25 +
        // 200 = 175.
        return RoundHalfEven((d - l) * weight + l) & 0xFF;
      };
      dc->SetPixel(rect.Left + x, rect.Top + y, RGB(channel(0), channel(8), channel(16)));
    }
  }
}

}  // namespace xp
