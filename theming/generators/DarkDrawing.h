#pragma once
// What the Dark generator's skins share: the reads of required values (a missing one abandons the skin),
// the scale, the skin bitmap with its graphics, cells, and the shapes the skins are drawn from.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/gdiplus/GpGraphics.h"
#include "theming/generators/LayoutGenerator.h"
#include "theming/parts/ThemeReads.h"

namespace theming::dark {

using vcl::gdiplus::TGpColor;
using vcl::gdiplus::TGpGraphics;
using vcl::gdiplus::TGpPath;
using vcl::gdiplus::TGpPointF;

// Thrown by the reads of required values; the skin operation answers null.
struct TMissingValue {};

template <class T>
T Need(std::optional<T> value) {
  if (!value) throw TMissingValue{};
  return *value;
}

// Runs a skin's body; a missing required value gives null.
TSkin Guarded(const std::function<TSkin()>& body);

// The theme with the scale s and the Dark notation's reads.
class TDarkReads : public TThemeReads {
 public:
  explicit TDarkReads(IUITheme& theme);

  int s = 1;
  // num K: the number times s; raw: without.
  int Num(std::string_view key) const { return Need(Integer(key)) * s; }
  int RawNum(std::string_view key) const { return Need(Integer(key)); }
  // attr A of K, required: the attribute's integer (0 when not a number).
  int Attr(std::string_view key, std::string_view attribute) const;
  std::optional<int> OptionalAttr(std::string_view key, std::string_view attribute) const;
  // corner K.
  int Corner(std::string_view key) const;
  // A required colour as ARGB; an optional one.
  TGpColor Argb(std::string_view key, std::string_view state = {}) const;
  std::optional<TGpColor> OptionalArgb(std::string_view key, std::string_view state = {}) const;
  // normal, "Hover" (else normal), active (else hover).
  std::array<TGpColor, 3> StateTriple(std::string_view key) const;
  // ControlGlyph in normal, active, pressed and disabled; reading stops at the first missing state, whose
  // entries keep the last colour read (the normal glyph colour, or grey when even that is missing).
  std::array<TGpColor, 4> ControlGlyphColors() const;
};

// A new skin bitmap with anti-aliased graphics on it.
struct TSkinCanvas {
  TSkinCanvas(int width, int height);
  TSkin bitmap;
  std::unique_ptr<TGpGraphics> g;
};

// A cell: the square of side size at (x, y); R and B inclusive.
struct TCell {
  float L, T, R, B;
  int size;
};
// Clips to the cell and answers it.
TCell EnterCell(TGpGraphics& g, int x, int y, int size);

TGpColor WithAlphaOf(TGpColor color, TGpColor alphaSource);

void AddRoundRect(TGpPath& path, float L, float T, float R, float B, float d);
void FillPath(TGpGraphics& g, const TGpPath& path, TGpColor color);
void StrokePath(TGpGraphics& g, const TGpPath& path, TGpColor color, float width);
void FillAndStroke(TGpGraphics& g, const TGpPath& path, TGpColor color);
// Body, glare and border: the cell's top moves down by w for the glare (and stays moved).
void DrawBGB(TGpGraphics& g, TCell& cell, float d, float w, TGpColor body, TGpColor glare, TGpColor border);
void DrawFlatBox(TGpGraphics& g, const TCell& cell, float w, TGpColor body, TGpColor glare, TGpColor border);
// The circle inset by w.
void AddInsetCircle(TGpPath& path, const TCell& cell, float w);
// The integer nearest to the value, halves to even.
int Nearest(double value);

// The shared glyph shapes.
void DrawTriangleGlyph(TGpGraphics& g, const TCell& cell, TGpColor color, TSide direction);
void DrawCornerTriangle(TGpGraphics& g, const TCell& cell, TGpColor color, bool large);
void DrawThreeDots(TGpGraphics& g, const TCell& cell, TGpColor color, int dotSize);
// The square of side k centred in the cell.
TCell CenterSquare(const TCell& cell, int k);

}  // namespace theming::dark
