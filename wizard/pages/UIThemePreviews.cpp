/*
 * Paints a small sketch of an application window into a bitmap, using filled rectangles and a few
 * pen lines. DrawUIThemePreview picks one of two colour sets, sizes the bitmap and draws from back
 * to front, so a later shape covers an earlier one.
 */
#include "wizard/pages/UIThemePreviews.h"

#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TBrush.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/TPen.h"

namespace quenor::wizard {

namespace {

struct TPreviewColors {
  // The two tables below give their values by position, so a change of order here must be made in
  // both.
  vcl::TColor Frame, TitleBar, ToolBar, Panel, Work, Line, Accent, Text;
};

// TColor is $BBGGRR.
constexpr TPreviewColors kLight{0xA0A0A0, 0xE8E8E8, 0xF4F4F4, 0xEDEDED, 0xFFFFFF, 0xC8C8C8, 0xD77800, 0x707070};
constexpr TPreviewColors kDark{0x101010, 0x1E1E1E, 0x2B2B2B, 0x333333, 0x252526, 0x505050, 0xF0A030, 0xA0A0A0};

void Fill(vcl::TCanvas& Canvas, vcl::TColor Color, int Left, int Top, int Right, int Bottom) {
  Canvas.Brush().SetColor(Color);
  Canvas.FillRect(vcl::TRect{Left, Top, Right, Bottom});
}

}  // namespace

void DrawUIThemePreview(vcl::TBitmap& Bitmap, bool Dark) {
  const TPreviewColors& c = Dark ? kDark : kLight;
  const int w = kUIThemePreviewWidth, h = kUIThemePreviewHeight;
  Bitmap.SetPixelFormat(vcl::pf32bit);
  Bitmap.SetSize(w, h);
  vcl::TCanvas& canvas = Bitmap.Canvas();
  canvas.Brush().SetStyle(vcl::bsSolid);
  // The frame colour stays visible wherever later fills leave a gap: the outer border of one
  // pixel, row 19 under the tool bar, and columns 34 and 110 between the three areas.
  Fill(canvas, c.Frame, 0, 0, w, h);
  Fill(canvas, c.TitleBar, 1, 1, w - 1, 9);
  // Counted from the right edge: with w = 140 the marks span 132 to 136, 125 to 129 and 118 to
  // 122.
  for (int i = 0; i < 3; ++i) Fill(canvas, c.Line, w - 8 - 7 * i, 4, w - 4 - 7 * i, 6);
  Fill(canvas, c.ToolBar, 1, 9, w - 1, 19);
  for (int i = 0; i < 6; ++i) Fill(canvas, i == 0 ? c.Accent : c.Line, 4 + 9 * i, 11, 10 + 9 * i, 17);
  // A project tree on the left, the work area with a drawing, a property list on the right.
  Fill(canvas, c.Panel, 1, 20, 34, h - 1);
  for (int i = 0; i < 7; ++i)
    Fill(canvas, i == 2 ? c.Accent : c.Text, 4 + (i % 3) * 3, 24 + 8 * i, 26 - (i % 2) * 5, 26 + 8 * i);
  Fill(canvas, c.Work, 35, 20, w - 30, h - 1);
  canvas.Pen().SetColor(c.Line);
  for (int x = 41; x < w - 30; x += 8) {
    canvas.MoveTo(x, 21);
    canvas.LineTo(x, h - 1);
  }
  canvas.Pen().SetColor(c.Accent);
  // With a clear brush the rectangle and the circle are outlines, and the grid stays visible
  // inside them.
  canvas.Brush().SetStyle(vcl::bsClear);
  canvas.Rectangle(52, 34, 84, 58);
  // The line starts halfway down the rectangle's right side, (34 + 58) / 2 = 46, and ends at 98,
  // 70, the centre of the circle drawn next.
  canvas.MoveTo(84, 46);
  canvas.LineTo(98, 46);
  canvas.LineTo(98, 70);
  canvas.Pen().SetColor(c.Text);
  canvas.Ellipse(92, 64, 104, 76);
  canvas.Brush().SetStyle(vcl::bsSolid);
  Fill(canvas, c.Panel, w - 29, 20, w - 1, h - 1);
  for (int i = 0; i < 7; ++i) Fill(canvas, c.Text, w - 26, 24 + 8 * i, w - 6 - (i % 3) * 4, 26 + 8 * i);
}

}  // namespace quenor::wizard
