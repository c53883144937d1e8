// The Dark generator's glyph skins: arrows, chevrons, crosses, dots, pins and grid indicators.
#include <cmath>

#include "platform/vcl/graphics/TBitmap.h"
#include "theming/generators/DarkDrawing.h"
#include "theming/generators/DarkLayoutGenerator.h"

namespace theming {

using namespace dark;
using vcl::gdiplus::TFillMode;
using vcl::gdiplus::TGpBrush;
using vcl::gdiplus::TGpPen;
using vcl::gdiplus::TGpRectF;
using vcl::gdiplus::TSmoothingMode;

namespace {

// The lines end on the cell's inclusive edges less the inset. With a small inset the thick pen
// overshoots the corners, and the clip set by EnterCell trims it.
void DrawCross(TGpGraphics& g, const TCell& c, float inset, TGpColor color, float width) {
  TGpPen pen{color, width};
  g.DrawLine(pen, c.L + inset, c.T + inset, c.R - inset, c.B - inset);
  g.DrawLine(pen, c.L + inset, c.B - inset, c.R - inset, c.T + inset);
}

// A pin of two figures in one path filled with the alternate rule (their overlap stays empty).
void DrawPin(TGpGraphics& g, const TCell& c, int k, TGpColor color, bool standing) {
  using TPairs = std::vector<std::pair<int, int>>;
  // Points are in units of k from the cell's top left. The highest coordinate is 9, so with half
  // the stroke the pin reaches 9.5 * k and needs a cell about 10 * k wide. The runs out and back,
  // such as {1, 5} to {4, 5} and {4, 7} to {4, 8}, enclose no area and show only through the
  // stroke.
  static const TPairs kLyingOne = {{1, 5}, {4, 5}, {4, 8}, {4, 7}, {9, 7}, {9, 3}, {4, 3}, {4, 2}, {4, 5}};
  // Covers the body's upper part, y 3 to 5, which the alternate rule then leaves empty; only y 5
  // to 7 is filled.
  static const TPairs kLyingTwo = {{4, 3}, {9, 3}, {9, 5}, {4, 5}};
  static const TPairs kStandingOne = {{5, 9}, {5, 6}, {8, 6}, {7, 6}, {7, 1}, {3, 1}, {3, 6}, {2, 6}, {5, 6}};
  // Here the emptied part is the left of the body, x 3 to 5, and x 5 to 7 is filled.
  static const TPairs kStandingTwo = {{3, 6}, {3, 1}, {5, 1}, {5, 6}};
  auto points = [&](const TPairs& pairs) {
    std::vector<TGpPointF> result;
    for (auto [a, b] : pairs) result.push_back({c.L + float(a * k), c.T + float(b * k)});
    return result;
  };
  TGpPath path(TFillMode::Alternate);
  path.AddPolygon(points(standing ? kStandingOne : kLyingOne));
  path.AddPolygon(points(standing ? kStandingTwo : kLyingTwo));
  // Without smoothing the grid-aligned edges stay sharp. The mode belongs to the shared graphics,
  // so it is put back below for the parts drawn next.
  g.SetSmoothingMode(TSmoothingMode::None);
  FillPath(g, path, color);
  StrokePath(g, path, color, float(k));
  g.SetSmoothingMode(TSmoothingMode::AntiAlias);
}

}  // namespace

// Lays out two cells per side in the order of the given sides, the normal colour first and the
// active one second. Each cell holds a double chevron pointing to its side.
TSkin TDarkUIThemeLayoutGenerator::CreateSkin_CollapseGlyph(IUITheme& theme, const TSideArray& sides) {
  return Guarded([&] {
    TDarkReads r(theme);
    int size = r.Num("CollapsePanel");
    auto colors = r.ControlGlyphColors();
    TSkinCanvas skin(2 * int(sides.size()) * size, size);
    // Each chevron is h deep and 2 * h across. For size 16, h = 7, so a chevron and its copy moved
    // by h together span 0 to 14 both ways.
    float h = float(size / 2 - 1);
    int part = 0;
    for (TSide side : sides)
      for (int state = 0; state < 2; ++state, ++part) {
        TCell c = EnterCell(*skin.g, part * size, 0, size);
        std::vector<TGpPointF> first;
        switch (side) {
          case sideLeft: first = {{c.L + h, c.T}, {c.L, c.T + h}, {c.L + h, c.T + 2 * h}}; break;
          case sideTop: first = {{c.L, c.T + h}, {c.L + h, c.T}, {c.L + 2 * h, c.T + h}}; break;
          case sideRight: first = {{c.L, c.T}, {c.L + h, c.T + h}, {c.L, c.T + 2 * h}}; break;
          case sideBottom: first = {{c.L, c.T}, {c.L + h, c.T + h}, {c.L + 2 * h, c.T}}; break;
        }
        bool sideways = side == sideLeft || side == sideRight;
        auto second = first;
        // The copy moves along the pointing axis, X for left and right and Y for top and bottom,
        // so it starts where the first chevron ends. Moving along the other axis would make the
        // two cross.
        for (auto& point : second) (sideways ? point.X : point.Y) += h;
        TGpPen pen{colors[state == 0 ? 0 : 1], float(r.s)};
        skin.g->DrawLines(pen, first);
        skin.g->DrawLines(pen, second);
      }
    // The bitmap is a member of a local object, which a plain return would not move, so std::move
    // is needed. The result takes the bitmap before the canvas and its graphics are destroyed; the
    // other skins end the same way.
    return std::move(skin.bitmap);
  });
}

// A negative state gives all four states stacked from top to bottom, and 0 to 3 gives that state
// alone in one cell. A state above 3 gives an empty skin.
TSkin TDarkUIThemeLayoutGenerator::CreateSkin_DropdownGlyph(IUITheme& theme, bool right, int state) {
  return Guarded([&] {
    TDarkReads r(theme);
    int size = r.Num("Dropdown.Glyph");
    auto colors = r.ControlGlyphColors();
    // TSkin() rather than nullptr, because the returns of a lambda without a stated type must all
    // deduce the same one.
    if (state > 3) return TSkin();
    int parts = state < 0 ? 4 : 1;
    TSkinCanvas skin(size, parts * size);
    for (int i = 0; i < parts; ++i) {
      TCell c = EnterCell(*skin.g, 0, i * size, size);
      DrawTriangleGlyph(*skin.g, c, colors[static_cast<std::size_t>(state < 0 ? i : state)], right ? sideRight : sideBottom);
    }
    return std::move(skin.bitmap);
  });
}

// The -1 asks for the whole strip of four states, pointing down.
TSkin TDarkUIThemeLayoutGenerator::CreateSkin_DropdownButton(IUITheme& theme) {
  return CreateSkin_DropdownGlyph(theme, false, -1);
}

TSkin TDarkUIThemeLayoutGenerator::CreateSkin_EllipsisGlyph(IUITheme& theme) {
  return Guarded([&] {
    TDarkReads r(theme);
    int size = r.Num("Dropdown.Dots");
    // Attr returns the unscaled number, unlike Num, so the scale is applied here. At scale 2, a
    // size of 16 and a dot of 4 become 32 and 8.
    int dot = r.Attr("Dropdown.Dots", "dot") * r.s;
    auto colors = r.ControlGlyphColors();
    TSkinCanvas skin(size, 4 * size);
    // EnterCell is an argument, so it has set the clip to this cell before DrawThreeDots begins.
    for (int i = 0; i < 4; ++i) DrawThreeDots(*skin.g, EnterCell(*skin.g, 0, i * size, size), colors[static_cast<std::size_t>(i)], dot);
    return std::move(skin.bitmap);
  });
}

// Two cells side by side: an arrow pointing down, then one pointing up.
TSkin TDarkUIThemeLayoutGenerator::CreateSkin_GridDragging(IUITheme& theme) {
  return Guarded([&] {
    TDarkReads r(theme);
    int size = r.Num("Grid.Dragging");
    TGpColor color = r.Argb("Grid.Dragging", "normal");
    TSkinCanvas skin(2 * size, size);
    for (int part = 0; part < 2; ++part) {
      TCell c = EnterCell(*skin.g, part * size, 0, size);
      // For a cell 0 to 15 at scale 1, m = 8, cx = 7.5 and t = 1. Then right = Nearest(8.5) = 8,
      // halves going to even, and left = Nearest(7) = 7, so the shaft lies on two whole columns
      // around the middle.
      float m = float(Nearest((c.T + c.B) / 2.0)), cx = (c.L + c.R) / 2, t = float(r.s);
      float right = float(Nearest(cx + t)), left = float(Nearest(cx - t + 0.5));
      std::vector<TGpPointF> points;
      if (part == 0)
        points = {{c.L, m}, {cx, c.B - t}, {c.R, m}, {right, m}, {right, c.T + t}, {left, c.T + t}, {left, m}};
      else
        points = {{c.L, m - 1}, {cx, c.T + t}, {c.R, m - 1}, {right, m - 1}, {right, c.B - t}, {left, c.B - t}, {left, m - 1}};
      TGpPath arrow(TFillMode::Winding);
      arrow.AddPolygon(points);
      FillAndStroke(*skin.g, arrow, color);
    }
    return std::move(skin.bitmap);
  });
}

// A grid of four by four cells with the glyph states as columns. Counting from 0, row 1 holds the
// dropdown triangles and row 3 the dots; rows 0 and 2 stay undrawn. The glyphs take their sizes
// from the Dropdown values and only the cells from this key, so all of them are required.
TSkin TDarkUIThemeLayoutGenerator::CreateSkin_GridEditorGlyphs(IUITheme& theme) {
  return Guarded([&] {
    TDarkReads r(theme);
    int size = r.Num("Grid.EditorGlyphs");
    int glyph = r.Num("Dropdown.Glyph"), dots = r.Num("Dropdown.Dots");
    int dot = r.Attr("Dropdown.Dots", "dot") * r.s;
    auto colors = r.ControlGlyphColors();
    TSkinCanvas skin(4 * size, 4 * size);
    for (int i = 0; i < 4; ++i) {
      TCell row1 = EnterCell(*skin.g, i * size, size, size);
      DrawTriangleGlyph(*skin.g, CenterSquare(row1, glyph), colors[static_cast<std::size_t>(i)], sideBottom);
      // Entering the cell again is essential: DrawTriangleGlyph has left the clip on its own small
      // square, where the dots of this row would not show.
      TCell row3 = EnterCell(*skin.g, i * size, 3 * size, size);
      DrawThreeDots(*skin.g, CenterSquare(row3, dots), colors[static_cast<std::size_t>(i)], dot);
    }
    return std::move(skin.bitmap);
  });
}

// Two cells: a framed funnel, then the same with the box filled in the active colour. Frame and
// funnel use the normal colour in both.
TSkin TDarkUIThemeLayoutGenerator::CreateSkin_GridFilterGlyph(IUITheme& theme) {
  return Guarded([&] {
    TDarkReads r(theme);
    int size = r.Num("Grid.Header.FilterGlyph");
    TGpColor normal = r.Argb("Grid.Header.FilterGlyph", "normal"), active = r.Argb("Grid.Header.FilterGlyph", "active");
    TSkinCanvas skin(2 * size, size);
    auto& g = *skin.g;
    for (int part = 0; part < 2; ++part) {
      TCell c = EnterCell(g, part * size, 0, size);
      // Set again on each pass, since the funnel below switches smoothing on; the straight frame
      // is drawn without it.
      g.SetSmoothingMode(TSmoothingMode::None);
      // Half the pen width in whole pixels, which keeps the frame inside the cell. At scale 1 it
      // is 0; at scale 2 with size 32 it is 1, the box runs from 1 to 31 and the pen of 2 covers 0
      // to 32.
      float k = float(r.s / 2);
      TGpRectF box{c.L + k, c.T + k, c.R - c.L - k, c.B - c.T - k};
      if (part == 1) g.FillRectangle(TGpBrush::Solid(active), box);
      TGpPath frame;
      frame.AddRectangle(box);
      StrokePath(g, frame, normal, float(r.s));
      g.SetSmoothingMode(TSmoothingMode::AntiAlias);
      // For size 16, inset = 4 and f = 2: the mouth spans 4 to 11 at the top, narrows to 6 to 9
      // two pixels lower, and the stem runs down to 11.
      float inset = float(size / 4), f = float(size / 6);
      float L = c.L + inset, T = c.T + inset, R = c.R - inset, B = c.B - inset;
      TGpPath funnel(TFillMode::Winding);
      funnel.AddPolygon({{L, T}, {R, T}, {R - f, T + f}, {R - f, B}, {L + f, B}, {L + f, T + f}});
      FillAndStroke(g, funnel, normal);
    }
    return std::move(skin.bitmap);
  });
}

// Ten kinds across and two rows down. The column number is the kind, so a new shape must keep its
// case equal to its column; kinds 0, 2 and 4 fall to the default and leave their cells empty.
TSkin TDarkUIThemeLayoutGenerator::CreateSkin_GridIndicators(IUITheme& theme) {
  return Guarded([&] {
    TDarkReads r(theme);
    int size = r.Num("Grid.Indicators");
    auto colors = r.ControlGlyphColors();
    TSkinCanvas skin(10 * size, 2 * size);
    auto& g = *skin.g;
    for (int row = 0; row < 2; ++row) {
      // The upper row takes the active glyph colour and the lower row the normal one.
      TGpColor color = row == 0 ? colors[1] : colors[0];
      for (int kind = 0; kind < 10; ++kind) {
        TCell c = EnterCell(g, kind * size, row * size, size);
        switch (kind) {
          case 1: DrawTriangleGlyph(g, c, color, sideRight); break;
          case 3: {
            // A star of two diagonals and a vertical line in a centred square half the cell wide.
            // For size 16, half = 8 and the square runs from 3 to 11.
            int half = size / 2;
            float L = float((int(c.L) + int(c.R) - half) / 2), T = float((int(c.T) + int(c.B) - half) / 2);
            TGpPen pen{color, float(r.s)};
            g.DrawLine(pen, L, T, L + float(half), T + float(half));
            g.DrawLine(pen, L, T + float(half), L + float(half), T);
            g.DrawLine(pen, L + float(half) / 2, T, L + float(half) / 2, T + float(half));
            break;
          }
          case 5: {
            // The ellipse is about half as wide as high. For size 16, h = 9 and w = 5; the outline
            // is one less each way because the stroke adds that pixel back.
            int h = size / 2 + 1, w = (h + 1) / 2;
            TGpPath ellipse;
            ellipse.AddEllipse(float((int(c.L) + int(c.R) - w + 1) / 2), float((int(c.T) + int(c.B) - h + 1) / 2),
                               float(w - 1), float(h - 1));
            FillAndStroke(g, ellipse, color);
            break;
          }
          case 6: {
            // For size 16, x = 4, half = 8 and mid = 7.5. The small triangle has its tip at (8,
            // 7.5), and the two lines meet ahead of it at (12, 7.5), coming from the cell's top
            // and bottom edges.
            float x = c.L + float(size) / 4, half = float(size) / 2, mid = (c.T + c.B) / 2;
            TGpPath triangle(TFillMode::Winding);
            triangle.AddPolygon({{x, (c.T + c.B - half) / 2}, {x + half / 2, mid}, {x, (c.T + c.B - half) / 2 + half}});
            FillAndStroke(g, triangle, color);
            TGpPen pen{color, 1.5f * float(r.s)};
            g.DrawLine(pen, x + half, mid, x, c.T);
            g.DrawLine(pen, x + half, mid, x, c.B);
            break;
          }
          case 7: DrawTriangleGlyph(g, c, color, sideLeft); break;
          case 8: DrawTriangleGlyph(g, c, color, sideBottom); break;
          case 9: DrawTriangleGlyph(g, c, color, sideTop); break;
          default: break;
        }
      }
    }
    return std::move(skin.bitmap);
  });
}

TSkin TDarkUIThemeLayoutGenerator::CreateSkin_GridSizeGrip(IUITheme& theme) {
  return Guarded([&] {
    TDarkReads r(theme);
    int size = r.Num("Grid.SizeGrip");
    TGpColor color = r.Argb("Grid.SizeGrip");
    TSkinCanvas skin(size, size);
    // The false picks the triangle that touches the bottom right corner instead of the inset one.
    DrawCornerTriangle(*skin.g, EnterCell(*skin.g, 0, 0, size), color, false);
    return std::move(skin.bitmap);
  });
}

// The first cell points down and the second up, both in the same colour.
TSkin TDarkUIThemeLayoutGenerator::CreateSkin_GridSortGlyph(IUITheme& theme) {
  return Guarded([&] {
    TDarkReads r(theme);
    int size = r.Num("Grid.Header.SortGlyph");
    TGpColor color = r.Argb("Grid.Header.SortGlyph");
    TSkinCanvas skin(2 * size, size);
    DrawTriangleGlyph(*skin.g, EnterCell(*skin.g, 0, 0, size), color, sideBottom);
    DrawTriangleGlyph(*skin.g, EnterCell(*skin.g, size, 0, size), color, sideTop);
    return std::move(skin.bitmap);
  });
}

// States 0 and 1 give one glyph, the corner triangle or the one pointing right. A negative state
// gives the whole strip.
TSkin TDarkUIThemeLayoutGenerator::CreateSkin_HierarchyGlyphs(IUITheme& theme, bool full, int state) {
  return Guarded([&] {
    TDarkReads r(theme);
    int size = r.Num("System.Hierarchy");
    TGpColor color = r.ControlGlyphColors()[0];
    if (state == 0 || state == 1) {
      TSkinCanvas skin(size, size);
      TCell c = EnterCell(*skin.g, 0, 0, size);
      if (state == 0) DrawCornerTriangle(*skin.g, c, color, true);
      else DrawTriangleGlyph(*skin.g, c, color, sideRight);
      return std::move(skin.bitmap);
    }
    // An odd state draws every part into one cell, of which only the first shows.
    int cells = full ? 4 : 2;
    bool single = state >= 2;
    TSkinCanvas skin((single ? 1 : cells) * size, size);
    for (int i = 0; i < cells; ++i) {
      // The order depends on full: the long strip has two right-pointing triangles and then two
      // corner ones, while the short strip starts with the corner one. A state of 2 or more
      // therefore shows the right-pointing triangle when full is set and the corner one when it is
      // not.
      bool corner = full ? i >= 2 : i == 0;
      TCell c = EnterCell(*skin.g, i * size, 0, size);
      if (corner) DrawCornerTriangle(*skin.g, c, color, true);
      else DrawTriangleGlyph(*skin.g, c, color, sideRight);
    }
    return std::move(skin.bitmap);
  });
}

// Draws ten caption glyphs in one row, with kParts giving the shape and colour of each cell.
TSkin TDarkUIThemeLayoutGenerator::CreateSkin_PanelCaptionGlyphs(IUITheme& theme) {
  return Guarded([&] {
    TDarkReads r(theme);
    int size = r.Num("Panel.Caption.Glyph");
    auto colors = r.ControlGlyphColors();
    int k = r.s;
    enum TGlyph { gCross, gMenu, gPinLying, gPinStanding };
    struct TPart {
      TGlyph glyph;
      std::size_t color;  // 0 normal, 1 active, 2 pressed
    };
    // The position in this table is the cell's position in the skin, so reordering entries changes
    // which glyph a consumer of the skin finds there. The canvas width and the loop below both use
    // 10 and must change with its length.
    static constexpr TPart kParts[] = {{gCross, 0},      {gMenu, 0},       {gPinLying, 0}, {gPinStanding, 2},
                                       {gPinStanding, 0}, {gPinLying, 2},   {gCross, 1},    {gMenu, 1},
                                       {gPinLying, 1},   {gPinStanding, 1}};
    TSkinCanvas skin(10 * size, size);
    auto& g = *skin.g;
    for (int i = 0; i < 10; ++i) {
      TCell c = EnterCell(g, i * size, 0, size);
      TGpColor color = colors[kParts[i].color];
      switch (kParts[i].glyph) {
        // The inset equals the pen width, which keeps the thick line ends inside the cell.
        case gCross: DrawCross(g, c, float(2 * k), color, float(2 * k)); break;
        case gMenu: {
          // The triangle is inset by 2 * k on each side and half the cell high. For size 16 and k
          // = 1 its base runs from 2 to 13 at y = 4 and its tip is at (7.5, 11).
          float L = c.L + float(2 * k), T = c.T + float(2 * k), R = c.R - float(2 * k), B = c.B - float(2 * k);
          int hh = size / 2;
          float y1 = float((int(T) + int(B) - hh + 1) / 2);
          TGpPath triangle(TFillMode::Winding);
          triangle.AddPolygon({{L, y1}, {(L + R) / 2, float((int(T) + int(B) + hh) / 2)}, {R, y1}});
          FillAndStroke(g, triangle, color);
          break;
        }
        case gPinLying: DrawPin(g, c, k, color, false); break;
        case gPinStanding: DrawPin(g, c, k, color, true); break;
      }
    }
    return std::move(skin.bitmap);
  });
}

// Sixteen stacked cells in four groups of four: up, down, left and right. The colour is the same
// throughout; within a group only the triangle's size changes.
TSkin TDarkUIThemeLayoutGenerator::CreateSkin_ScrollArrows(IUITheme& theme, bool small) {
  return Guarded([&] {
    TDarkReads r(theme);
    std::string group = small ? "InControl" : "normal";
    // The group is part of the attribute's name, as in "InControl.normal" and "normal.hover".
    int normal = r.Attr("ScrollBar.Arrow.Size", group + ".normal") * r.s;
    // When hover is absent, normal is divided by the scale before the common multiplication, which
    // gives it back exactly because it is a multiple of the scale.
    int hover = r.OptionalAttr("ScrollBar.Arrow.Size", group + ".hover").value_or(normal / r.s) * r.s;
    TGpColor color = r.Argb("ScrollBar.Arrow");
    // The cell fits the larger triangle, and the smaller one is centred in it, so both sizes share
    // a centre.
    int size = std::max(normal, hover);
    if (size <= 0) return TSkin();
    TSkinCanvas skin(size, 16 * size);
    for (int i = 0; i < 4; ++i) {
      // Within a group, cells 1 and 2 use the hover size, and cells 0 and 3 the normal one. The
      // depth d is half the base a.
      float a = float(i == 1 || i == 2 ? hover : normal), d = a / 2;
      auto triangle = [&](int cellIndex, std::vector<TGpPointF> points) {
        EnterCell(*skin.g, 0, cellIndex * size, size);
        TGpPath path(TFillMode::Winding);
        path.AddPolygon(points);
        FillAndStroke(*skin.g, path, color);
      };
      // Computes the same bounds as EnterCell without touching the clip, since all four cells are
      // worked out before any is drawn; the triangle lambda sets the clip for each.
      auto cell = [&](int index) { return TCell{0, float(index * size), float(size - 1), float(index * size + size - 1), size}; };
      TCell up = cell(i), down = cell(i + 4), left = cell(i + 8), right = cell(i + 12);
      // For a = 8 in a cell 0 to 7, the base runs from -0.5 to 7.5 at y = 5.5 and the tip is at
      // (3.5, 1.5). The clip cuts what passes the edge.
      triangle(i, {{(up.L + up.R - a) / 2, (up.T + up.B + d) / 2}, {(up.L + up.R) / 2, (up.T + up.B - d) / 2},
                   {(up.L + up.R + a) / 2, (up.T + up.B + d) / 2}});
      triangle(i + 4, {{(down.L + down.R - a) / 2, (down.T + down.B - d) / 2}, {(down.L + down.R) / 2, (down.T + down.B + d) / 2},
                       {(down.L + down.R + a) / 2, (down.T + down.B - d) / 2}});
      triangle(i + 8, {{(left.L + left.R + d) / 2, (left.T + left.B - a) / 2}, {(left.L + left.R - d) / 2, (left.T + left.B) / 2},
                       {(left.L + left.R + d) / 2, (left.T + left.B + a) / 2}});
      triangle(i + 12, {{(right.L + right.R - d) / 2, (right.T + right.B - a) / 2}, {(right.L + right.R + d) / 2, (right.T + right.B) / 2},
                        {(right.L + right.R - d) / 2, (right.T + right.B + a) / 2}});
    }
    return std::move(skin.bitmap);
  });
}

TSkin TDarkUIThemeLayoutGenerator::CreateSkin_SearchCancelGlyph(IUITheme& theme) {
  return Guarded([&] {
    TDarkReads r(theme);
    int size = r.Num("Edit.Search.Cancel");
    auto colors = r.ControlGlyphColors();
    TSkinCanvas skin(2 * size, size);
    // With no inset the strokes run right into the cell's corners.
    DrawCross(*skin.g, EnterCell(*skin.g, 0, 0, size), 0, colors[0], float(2 * r.s));
    return std::move(skin.bitmap);
  });
}

TSkin TDarkUIThemeLayoutGenerator::CreateSkin_SideBarArrow(IUITheme& theme) {
  return Guarded([&] {
    TDarkReads r(theme);
    int size = r.Num("SideBar.Arrow");
    // Both colours come from the theme's common colours instead of the SideBar.Arrow key, and a
    // missing one abandons the skin.
    TGpColor soft = ToGPColor(Need(r.CommonColor("ControlGlyphSoft")));
    TGpColor selected = ToGPColor(Need(r.CommonColor("SelectedFont")));
    TSkinCanvas skin(2 * size, size);
    // The triangle's square is shorter than the cell by the scale, which leaves a gap at the right
    // and bottom. For size 16 at scale 1 it covers 0 to 14, while the clip is still the whole
    // cell.
    int side = size - r.s;
    for (int part = 0; part < 2; ++part) {
      EnterCell(*skin.g, part * size, 0, size);
      TCell square{float(part * size), 0, float(part * size + side - 1), float(side - 1), side};
      DrawCornerTriangle(*skin.g, square, part == 0 ? soft : selected, true);
    }
    return std::move(skin.bitmap);
  });
}

// An up chevron above a down chevron, both in the active glyph colour.
TSkin TDarkUIThemeLayoutGenerator::CreateSkin_SpinArrows(IUITheme& theme) {
  return Guarded([&] {
    TDarkReads r(theme);
    int size = r.Num("Spin");
    TGpColor color = r.ControlGlyphColors()[1];
    TSkinCanvas skin(size, 2 * size);
    int n = size / 2 + 1;
    TGpPen pen{color, float(r.s)};
    TCell up = EnterCell(*skin.g, 0, 0, size);
    // For size 16, n = 9 and y = 12, so the up chevron has its ends at row 11 and its tip at row
    // 3. The down one below mirrors it: y = 19 gives ends at 20 and a tip at 28, which are rows 4
    // and 12 of its own cell.
    float y = float(Nearest((up.T + up.B + float(n)) / 2));
    skin.g->DrawLines(pen, {{up.L, y - 1}, {(up.L + up.R) / 2, y - float(n)}, {up.R, y - 1}});
    TCell down = EnterCell(*skin.g, 0, size, size);
    y = float(Nearest((down.T + down.B - float(n)) / 2));
    skin.g->DrawLines(pen, {{down.L, y + 1}, {(down.L + down.R) / 2, y + float(n)}, {down.R, y + 1}});
    return std::move(skin.bitmap);
  });
}

// The size is used as passed, without the scale, so the caller gives final pixels. A size of 0 or
// less gives an empty skin; otherwise the four glyph states stand side by side.
TSkin TDarkUIThemeLayoutGenerator::CreateSkin_TriangleArrows(IUITheme& theme, int size, TSide side) {
  return Guarded([&] {
    TDarkReads r(theme);
    auto colors = r.ControlGlyphColors();
    if (size <= 0) return TSkin();
    TSkinCanvas skin(4 * size, size);
    for (int i = 0; i < 4; ++i) DrawTriangleGlyph(*skin.g, EnterCell(*skin.g, i * size, 0, size), colors[static_cast<std::size_t>(i)], side);
    return std::move(skin.bitmap);
  });
}

}  // namespace theming
