/*
 * Changes 32-bit bitmaps in place (blur, grey, wash-out, fading, a key colour turned into alpha)
 * and builds a one-colour silhouette of a graphic as a new bitmap. The in-place operations check
 * the format before touching a pixel, so a refused bitmap keeps its contents. The blur makes one
 * kernel and runs it over the rows, then over the columns of that result, through one line buffer.
 * Keying and silhouettes store colour bytes already multiplied by alpha, and fading scales all
 * four bytes alike to keep that relation.
 */
#include "controls/basic/drawing/BitmapUtils.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "controls/basic/drawing/ColorHelpers.h"
#include "controls/basic/drawing/DrawingUtils.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/formats/TPngImage.h"

namespace xp {

using namespace vcl;

namespace {

void Require32(TBitmap& bitmap) {
  if (bitmap.PixelFormat() != pf32bit) throw EAssertionFailed();
}

// The step of four bytes holds for pf32bit alone, and x and y are not checked here.
std::uint8_t* Pixel(TBitmap& bitmap, int x, int y) { return static_cast<std::uint8_t*>(bitmap.ScanLine(y)) + 4 * x; }

// Samples the bell curve from -100 to 100, drops outer pairs and scales the rest to sum to 1
// again. The pair that takes the dropped weight past 1/510 goes as well: at radius 1 the pairs
// down to 3 go, leaving n = 2 and five weights. At least three weights remain.
std::vector<double> Kernel(double radius) {
  std::vector<double> k(201);
  double sum = 0;
  for (int i = -100; i <= 100; ++i) sum += k[i + 100] = std::exp(-(i / radius) * (i / radius) / 2);
  for (auto& v : k) v /= sum;
  int n = 100;
  double tail = 0;
  while (tail < 1.0 / 510 && n > 1) {
    tail += 2 * k[n + 100];
    --n;
  }
  std::vector<double> cut(k.begin() + 100 - n, k.begin() + 100 + n + 1);
  sum = 0;
  for (double v : cut) sum += v;
  for (auto& v : cut) v /= sum;
  return cut;
}

// Convolves one line of pixels (four bytes each), positions outside taken from the nearest end.
void Convolve(std::vector<std::uint8_t>& line, int count, const std::vector<double>& k) {
  int n = static_cast<int>(k.size()) / 2;
  // Neighbours have to be read unblurred, so the input is copied before line is overwritten.
  std::vector<std::uint8_t> in(line);
  for (int x = 0; x < count; ++x)
    for (int c = 0; c < 4; ++c) {
      double sum = 0;
      for (int j = -n; j <= n; ++j) sum += k[j + n] * in[4 * std::clamp(x - j, 0, count - 1) + c];
      line[4 * x + c] = sum >= 255 ? 255 : sum < 0 ? 0 : static_cast<std::uint8_t>(sum);
    }
}

}  // namespace

void GaussianBlur(TBitmap& bitmap, double radius) {
  Require32(bitmap);
  // Leaves the bitmap as it is and keeps a zero radius out of the division in Kernel.
  if (radius <= 0) return;
  auto k = Kernel(radius);
  int w = bitmap.Width(), h = bitmap.Height();
  std::vector<std::uint8_t> line;
  for (int y = 0; y < h; ++y) {
    auto* row = static_cast<std::uint8_t*>(bitmap.ScanLine(y));
    line.assign(row, row + 4 * w);
    Convolve(line, w, k);
    std::copy(line.begin(), line.end(), row);
  }
  line.resize(4 * static_cast<std::size_t>(h));
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) std::copy_n(Pixel(bitmap, x, y), 4, &line[4 * y]);
    Convolve(line, h, k);
    for (int y = 0; y < h; ++y) std::copy_n(&line[4 * y], 4, Pixel(bitmap, x, y));
  }
}

void GrayscaleBitmap(TBitmap& bitmap) {
  Require32(bitmap);
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) {
      auto* p = Pixel(bitmap, x, y);
      p[0] = p[1] = p[2] = GrayLevel(p[2], p[1], p[0]);
    }
}

void MakeColorTransparent(TBitmap& bitmap, TColor color) {
  Require32(bitmap);
  TColor key = ColorToRGB(color);
  int kr = GetRValue(key), kg = GetGValue(key), kb = GetBValue(key);
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) {
      auto* p = Pixel(bitmap, x, y);
      int d = std::abs(p[2] - kr) + std::abs(p[1] - kg) + std::abs(p[0] - kb);
      // The distance is the sum of the three channel differences, 0 to 765. With a key of 190 in
      // each channel, a pixel of 200 in each has d = 30, so alpha 30 and colour bytes 200 x 30 /
      // 255, rounded to 24.
      int alpha = d > 254 ? 255 : d;
      p[3] = static_cast<std::uint8_t>(alpha);
      if (alpha != 255)
        for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(MulDiv(p[c], alpha, 255));
    }
}

void WashOutBitmap(TBitmap& bitmap) {
  Require32(bitmap);
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) {
      auto* p = Pixel(bitmap, x, y);
      // The fourth byte is not part of the colour: reading it as one would turn it into a system colour.
      TColor c = p[0] | (p[1] << 8) | (p[2] << 16);
      std::uint8_t h = 0, s = 0, l = 0;
      // A grey has equal channels, so l is simply its level and h is left unset. Level 100 gives
      // 255 - 155 x 3 / 5 = 162, and black gives 102, the darkest result.
      ColorToHSL(ColorToGray(c), h, s, l);
      auto v = static_cast<std::uint8_t>(255 - (255 - l) * 3 / 5);
      p[0] = p[1] = p[2] = v;
      p[3] = 0;
    }
}

// percent is expected to be 0 to 100; above that a product can pass 255 and wrap in the byte cast.
void ScaleBitmapOpacity(TBitmap& bitmap, std::uint8_t percent) {
  Require32(bitmap);
  for (int y = 0; y < bitmap.Height(); ++y) {
    auto* row = static_cast<std::uint8_t*>(bitmap.ScanLine(y));
    for (int i = 0; i < 4 * bitmap.Width(); ++i) row[i] = static_cast<std::uint8_t>(MulDiv(row[i], percent, 100));
  }
}

std::unique_ptr<TBitmap> CreateSilhouetteBitmap(TGraphic& graphic, TColor color) {
  int w = graphic.Width(), h = graphic.Height();
  auto result = CreateAlphaBitmap(w, h);
  TColor rgb = ColorToRGB(color);
  // Starts opaque, so a PNG without alpha, or a graphic of another kind, yields a solid rectangle.
  std::vector<std::uint8_t> alpha(static_cast<std::size_t>(w) * h, 255);
  bool known = false;
  if (auto* bitmap = dynamic_cast<TBitmap*>(&graphic)) {
    known = true;
    TColor key = ColorToRGB(bitmap->TransparentColor()) & 0xFFFFFF;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        alpha[y * w + x] = (ColorToRGB(bitmap->Canvas().Pixel(x, y)) & 0xFFFFFF) == key ? 0 : 255;
  } else if (dynamic_cast<TPngImage*>(&graphic)) {
    known = true;
    TBitmap copy;
    copy.Assign(graphic);
    if (copy.PixelFormat() == pf32bit && copy.AlphaFormat() != afIgnored)
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) alpha[y * w + x] = Pixel(copy, x, y)[3];
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto* p = Pixel(*result, x, y);
      int a = known ? alpha[y * w + x] : 255;
      p[0] = static_cast<std::uint8_t>(MulDiv(GetBValue(rgb), a, 255));
      p[1] = static_cast<std::uint8_t>(MulDiv(GetGValue(rgb), a, 255));
      p[2] = static_cast<std::uint8_t>(MulDiv(GetRValue(rgb), a, 255));
      p[3] = static_cast<std::uint8_t>(a);
    }
  return result;
}

}  // namespace xp
