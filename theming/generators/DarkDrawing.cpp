/*
 * Reads the theme values a dark skin needs and draws the basic shapes it is built from. A skin's
 * body runs inside Guarded, so a required value that Need finds missing ends the body and yields
 * null. The body normally makes a TSkinCanvas, enters one cell at a time through EnterCell, and
 * hands that cell to the shape helpers. The clip set on the shared graphics is state that passes
 * from one call to the next. Cell edges R and B are inclusive, so a cell's size is R - L + 1.
 */
#include "theming/generators/DarkDrawing.h"

#include <cmath>

#include "controls/basic/drawing/ColorHelpers.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "runtime/files/ResourceScale.h"

namespace theming::dark {

using vcl::gdiplus::TGpBrush;
using vcl::gdiplus::TGpPen;
using vcl::gdiplus::TSmoothingMode;

// Catches TMissingValue only; any other exception still reaches the caller.
TSkin Guarded(const std::function<TSkin()>& body) {
  try {
    return body();
  } catch (const TMissingValue&) {
    return nullptr;
  }
}

TDarkReads::TDarkReads(IUITheme& theme) : TThemeReads(theme), s(rt::GetResourceScale()) {}

int TDarkReads::Attr(std::string_view key, std::string_view attribute) const {
  return StrToIntDef(Need(Attribute(key, {}, attribute)), 0);
}

// Absent text gives nullopt but unreadable text gives 0, so a caller's value_or replaces only the
// absent case.
std::optional<int> TDarkReads::OptionalAttr(std::string_view key, std::string_view attribute) const {
  auto text = Attribute(key, {}, attribute);
  if (!text) return std::nullopt;
  return StrToIntDef(*text, 0);
}

int TDarkReads::Corner(std::string_view key) const { return GetCornerDiameter(Theme(), key, "corner"); }

TGpColor TDarkReads::Argb(std::string_view key, std::string_view state) const {
  return ToGPColor(Need(Color(key, state)));
}

std::optional<TGpColor> TDarkReads::OptionalArgb(std::string_view key, std::string_view state) const {
  auto color = Color(key, state);
  if (!color) return std::nullopt;
  return ToGPColor(*color);
}

// The fallbacks chain: with only normal and "Hover" defined, the result is normal, hover, hover.
std::array<TGpColor, 3> TDarkReads::StateTriple(std::string_view key) const {
  TGpColor normal = Argb(key, "normal");
  TGpColor hover = OptionalArgb(key, "Hover").value_or(normal);
  TGpColor active = OptionalArgb(key, "active").value_or(hover);
  return {normal, hover, active};
}

std::array<TGpColor, 4> TDarkReads::ControlGlyphColors() const {
  constexpr TGpColor kGrey = 0xFF808080u;
  std::array<TGpColor, 4> colors{kGrey, kGrey, kGrey, kGrey};
  static constexpr std::string_view kStates[] = {"normal", "active", "pressed", "disabled"};
  for (int i = 0; i < 4; ++i) {
    auto color = OptionalArgb("ControlGlyph", kStates[i]);
    if (!color) {
      // Everything from the gap on takes colors[0]. With pressed missing the result is normal,
      // active, normal, normal, even if disabled is defined.
      for (int j = i; j < 4; ++j) colors[j] = colors[0];
      break;
    }
    colors[i] = *color;
  }
  return colors;
}

TSkinCanvas::TSkinCanvas(int width, int height) : bitmap(NewSkinBitmap(width, height)) {
  g = std::make_unique<TGpGraphics>(bitmap->Canvas());
  g->SetSmoothingMode(TSmoothingMode::AntiAlias);
}

// The clip's right and bottom are exclusive while the cell's are inclusive: x = 32 and size = 16
// clip 32 to 48 but give R = 47.
TCell EnterCell(TGpGraphics& g, int x, int y, int size) {
  g.SetClip(vcl::TRect{x, y, x + size, y + size});
  return TCell{float(x), float(y), float(x + size - 1), float(y + size - 1), size};
}

// Color 0xFF102030 with alpha source 0x80FFFFFF gives 0x80102030.
TGpColor WithAlphaOf(TGpColor color, TGpColor alphaSource) {
  return (alphaSource & 0xFF000000u) | (color & 0x00FFFFFFu);
}

// d is a diameter, not a radius. The path joins consecutive arcs with straight lines, so the sides
// need no calls of their own, and closing the figure adds the left one.
void AddRoundRect(TGpPath& path, float L, float T, float R, float B, float d) {
  if (d <= 0) {
    path.AddLines({{L, T}, {R, T}, {R, B}, {L, B}});
  } else {
    path.AddArc(L, T, d, d, 180, 90);
    path.AddArc(R - d, T, d, d, 270, 90);
    path.AddArc(R - d, B - d, d, d, 0, 90);
    path.AddArc(L, B - d, d, d, 90, 90);
  }
  path.CloseFigure();
}

void FillPath(TGpGraphics& g, const TGpPath& path, TGpColor color) { g.FillPath(TGpBrush::Solid(color), path); }

void StrokePath(TGpGraphics& g, const TGpPath& path, TGpColor color, float width) {
  g.DrawPath(TGpPen{color, width}, path);
}

// The stroke adds half a pixel all round, which lets shapes built on inclusive edges cover their
// last pixel row and column.
void FillAndStroke(TGpGraphics& g, const TGpPath& path, TGpColor color) {
  FillPath(g, path, color);
  StrokePath(g, path, color, 1);
}

void DrawBGB(TGpGraphics& g, TCell& cell, float d, float w, TGpColor body, TGpColor glare, TGpColor border) {
  TGpPath shape(vcl::gdiplus::TFillMode::Winding);
  AddRoundRect(shape, cell.L, cell.T, cell.R, cell.B, d);
  FillPath(g, shape, body);
  // The shape already holds its points, so the border keeps the original top and only the glare is
  // lowered.
  cell.T += w;
  TGpPath glarePath;
  if (d > 0) {
    glarePath.AddArc(cell.L, cell.T, d, d, 180, 90);
    glarePath.AddLine(cell.L + d, cell.T, cell.R - d, cell.T);
    glarePath.AddArc(cell.R - d, cell.T, d, d, 270, 90);
  } else {
    glarePath.AddLine(cell.L, cell.T, cell.R, cell.T);
  }
  StrokePath(g, glarePath, glare, w);
  StrokePath(g, shape, border, w);
}

void DrawFlatBox(TGpGraphics& g, const TCell& cell, float w, TGpColor body, TGpColor glare, TGpColor border) {
  TGpPath box(vcl::gdiplus::TFillMode::Winding);
  box.AddLines({{cell.L, cell.T}, {cell.R, cell.T}, {cell.R, cell.B}, {cell.L, cell.B}});
  box.CloseFigure();
  FillPath(g, box, body);
  if (glare != body) g.DrawLine(TGpPen{glare, w}, cell.L + w, cell.T + w, cell.R - w, cell.T + w);
  StrokePath(g, box, border, w);
}

// With size 16 and w = 2 the circle runs from L + 1 to L + 14, and a pen of width w then just
// reaches L and R.
void AddInsetCircle(TGpPath& path, const TCell& cell, float w) {
  float side = float(cell.size) - w - 1;
  path.AddEllipse(cell.L + w / 2, cell.T + w / 2, side, side);
}

int Nearest(double value) { return xp::RoundHalfEven(value); }

// The base spans the cell and the height is half of it. For a cell 0 to 15 and sideBottom, q = 4
// and h = 8, so the base lies at y = 4 and the tip at (7.5, 11).
void DrawTriangleGlyph(TGpGraphics& g, const TCell& c, TGpColor color, TSide direction) {
  double n = c.R - c.L + 1, q = n / 4, h = n / 2;
  float midY = (c.T + c.B) / 2, midX = (c.L + c.R) / 2;
  std::vector<TGpPointF> points;
  switch (direction) {
    case sideLeft: {
      float x = float(Nearest(c.R - q));
      points = {{x, c.T}, {float(x - h + 1), midY}, {x, c.B}};
      break;
    }
    case sideTop: {
      float y = float(Nearest(c.B - q));
      points = {{c.L, y}, {midX, float(y - h + 1)}, {c.R, y}};
      break;
    }
    case sideRight: {
      float x = float(Nearest(q + c.L));
      points = {{x, c.T}, {float(x + h - 1), midY}, {x, c.B}};
      break;
    }
    case sideBottom: {
      float y = float(Nearest(q + c.T));
      points = {{c.L, y}, {midX, float(y + h - 1)}, {c.R, y}};
      break;
    }
  }
  // The cell may be a smaller square from CenterSquare, so the clip is set from it again; it stays
  // in force after the return.
  g.SetClip(vcl::TRect{int(c.L), int(c.T), int(c.R) + 1, int(c.B) + 1});
  TGpPath path(vcl::gdiplus::TFillMode::Winding);
  path.AddPolygon(points);
  FillAndStroke(g, path, color);
}

// The legs are about n / sqrt(2), making the long side about n. For n = 16, d = 11 and e = 2:
// large insets the triangle by 2, otherwise it sits in the bottom right corner.
void DrawCornerTriangle(TGpGraphics& g, const TCell& c, TGpColor color, bool large) {
  double n = c.R - c.L + 1;
  int d = Nearest(n / std::sqrt(2.0));
  int e = (int(n) - d) / 2;
  TGpPath path(vcl::gdiplus::TFillMode::Winding);
  if (large)
    path.AddPolygon({{c.L + e, c.B - e}, {c.R - e, c.B - e}, {c.R - e, c.T + e}});
  else
    path.AddPolygon({{c.R - d, c.B}, {c.R, c.B}, {c.R, c.B - d}});
  FillAndStroke(g, path, color);
}

// Dots are k - 1 wide because the stroke adds the last pixel. For n = 16 and k = 4 they start at
// 0, 6 and 12, the last ending on R.
void DrawThreeDots(TGpGraphics& g, const TCell& c, TGpColor color, int k) {
  int n = int(c.R - c.L + 1);
  float top = float((int(c.T) + int(c.B) - k) / 2);
  float side = float(k - 1);
  TGpPath path(vcl::gdiplus::TFillMode::Winding);
  path.AddEllipse(c.L, top, side, side);
  path.AddEllipse(c.L + float(n - k) / 2, top, side, side);
  path.AddEllipse(c.L + float(n - k), top, side, side);
  FillAndStroke(g, path, color);
}

// Leaves the clip alone. An odd remainder goes to the right and bottom: k = 9 in a cell 0 to 15
// gives 3 to 11.
TCell CenterSquare(const TCell& c, int k) {
  int left = (int(c.L) + int(c.R) - k + 1) / 2;
  int top = (int(c.T) + int(c.B) - k + 1) / 2;
  return TCell{float(left), float(top), float(left + k - 1), float(top + k - 1), k};
}

}  // namespace theming::dark
