/*
 * Turns a TFont into a QFont: the face name and pitch select one of three fixed families, the
 * style flags are copied, and the height becomes a pixel size. Positive heights need the chosen
 * family's own metrics, which are measured once per family and weight and then remembered.
 */
#include "platform/vcl/graphics/QtFont.h"

#include <QFontMetricsF>
#include <array>
#include <cmath>
#include <map>

#include "platform/core/text/Text.h"
#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/forms/GuiApplication.h"

namespace vcl::detail {

namespace {

constexpr std::string_view kSans = "DejaVu Sans";
constexpr std::string_view kMono = "DejaVu Sans Mono";
constexpr std::string_view kSerif = "DejaVu Serif";

constexpr std::array<std::string_view, 9> kMonoFaces = {
    kMono, "Courier New", "Courier", "Consolas", "Lucida Console", "Fixedsys", "Terminal", "Lucida Sans Typewriter",
    "Monospace"};
constexpr std::array<std::string_view, 10> kSerifFaces = {
    kSerif, "Times New Roman", "Times", "Georgia", "Cambria", "Garamond", "Book Antiqua", "Palatino Linotype",
    "Serif", "MS Serif"};

template <std::size_t N>
bool Listed(const std::array<std::string_view, N>& faces, std::string_view name) {
  for (std::string_view face : faces)
    if (win::SameText(face, name)) return true;
  return false;
}

// Cell height (ascent + descent) per pixel of em size, for positive font heights.
double CellPerEm(const QFont& font) {
  static std::map<std::pair<QString, int>, double> cache;
  auto key = std::make_pair(font.family(), static_cast<int>(font.weight()));
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  QFont probe = font;
  // A large probe keeps rounding small; the ratio then scales to other sizes.
  probe.setPixelSize(1000);
  QFontMetricsF metrics(probe);
  double ratio = (metrics.ascent() + metrics.descent()) / 1000.0;
  // Keeps the division in ToQFont from hitting zero.
  if (ratio <= 0) ratio = 1;
  return cache.emplace(key, ratio).first->second;
}

}  // namespace

std::string_view PinnedFamily(std::string_view name, TFontPitch pitch) {
  // Pitch outranks the name: a fixed-pitch "Georgia" still becomes the mono family.
  if (pitch == fpFixed || Listed(kMonoFaces, name)) return kMono;
  if (Listed(kSerifFaces, name)) return kSerif;
  return kSans;
}

QFont ToQFont(const TFont& font) {
  EnsureGuiApplication();
  std::string_view family = PinnedFamily(font.Name(), font.Pitch());
  QFont result(QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size())));
  result.setBold(font.Style().Contains(fsBold));
  result.setItalic(font.Style().Contains(fsItalic));
  result.setUnderline(font.Style().Contains(fsUnderline));
  result.setStrikeOut(font.Style().Contains(fsStrikeOut));
  result.setHintingPreference(QFont::PreferFullHinting);
  // Without kerning a character's advance does not depend on its neighbours.
  result.setKerning(false);
  result.setStyleStrategy(font.Quality() == fqNonAntialiased ? QFont::NoAntialias : QFont::NoSubpixelAntialias);
  int height = font.Height();
  int pixels;
  // A negative height is the em size itself, a positive one the cell height, and zero stands for 8
  // points. So -11 gives 11 pixels, 16 at a ratio of 1.16 gives 14, and 0 at 72 pixels per inch
  // gives 8.
  if (height < 0)
    pixels = -height;
  else if (height > 0)
    pixels = static_cast<int>(std::lround(height / CellPerEm(result)));
  else
    pixels = MulDiv(8, font.PixelsPerInch(), 72);
  result.setPixelSize(std::max(1, pixels));
  return result;
}

}  // namespace vcl::detail
