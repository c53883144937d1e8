/*
 * Paints classic bevelled edges, buttons, check and radio boxes, menu glyphs and scroll arrows
 * from plain rectangles and ellipses. DrawFrameControl chooses the shape from type and state, has
 * DrawEdge draw most frames and shrink the rectangle to the inside, then adds the mark.
 * LoadSystemBitmap calls it once per cell to build a sheet of check and radio boxes. Drawing
 * leaves its own brush and pen settings on the canvas.
 */
#include "platform/vcl/controls/ClassicPainter.h"

#include <algorithm>
#include <array>

#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/SystemColors.h"

namespace vcl {

namespace {

void Fill(HDC dc, const TRect& r, TColor color) {
  if (r.IsEmpty()) return;
  dc->Brush().SetStyle(bsSolid);
  dc->Brush().SetColor(color);
  dc->FillRect(r);
}

// One ring of an edge: the top and left sides in one colour, the bottom and right in the other.
void Ring(HDC dc, TRect& r, TColor topLeft, TColor bottomRight, unsigned flags) {
  // Right and Bottom are exclusive, hence the one-pixel strips. The bottom and right sides come
  // last and so own the corners they share with the top and left.
  if (flags & BF_TOP) Fill(dc, {r.Left, r.Top, r.Right, r.Top + 1}, topLeft);
  if (flags & BF_LEFT) Fill(dc, {r.Left, r.Top, r.Left + 1, r.Bottom}, topLeft);
  if (flags & BF_BOTTOM) Fill(dc, {r.Left, r.Bottom - 1, r.Right, r.Bottom}, bottomRight);
  if (flags & BF_RIGHT) Fill(dc, {r.Right - 1, r.Top, r.Right, r.Bottom}, bottomRight);
  // Only the sides drawn move inwards, so the next ring fits inside this one: 0,0,10,10 with all
  // four sides becomes 1,1,9,9.
  if (flags & BF_LEFT) ++r.Left;
  if (flags & BF_TOP) ++r.Top;
  if (flags & BF_RIGHT) --r.Right;
  if (flags & BF_BOTTOM) --r.Bottom;
}

}  // namespace

bool DrawEdge(HDC dc, TRect& rect, unsigned edge, unsigned flags) {
  // Works on a copy; the caller's rectangle changes only with BF_ADJUST.
  TRect r = rect;
  bool soft = flags & BF_SOFT;
  // One colour goes all round a ring here, so raised and sunken edges look alike.
  if (flags & (BF_FLAT | BF_MONO)) {
    TColor outer = flags & BF_MONO ? clWindowFrame : clBtnShadow;
    TColor inner = flags & BF_MONO ? clWindow : clBtnFace;
    if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) Ring(dc, r, outer, outer, flags);
    if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) Ring(dc, r, inner, inner, flags);
  } else {
    // The outer ring must come first, since it shrinks r for the inner one. BF_SOFT swaps the two
    // light colours of a raised edge and the two dark ones of a sunken edge between the rings.
    // With both rings and all sides, 0,0,20,20 ends as 2,2,18,18.
    if (edge & BDR_RAISEDOUTER) Ring(dc, r, soft ? clBtnHighlight : cl3DLight, cl3DDkShadow, flags);
    else if (edge & BDR_SUNKENOUTER) Ring(dc, r, soft ? cl3DDkShadow : clBtnShadow, clBtnHighlight, flags);
    if (edge & BDR_RAISEDINNER) Ring(dc, r, soft ? cl3DLight : clBtnHighlight, clBtnShadow, flags);
    else if (edge & BDR_SUNKENINNER) Ring(dc, r, soft ? clBtnShadow : cl3DDkShadow, cl3DLight, flags);
  }
  if (flags & BF_MIDDLE) Fill(dc, r, flags & BF_MONO ? clWindow : clBtnFace);
  if (flags & BF_ADJUST) rect = r;
  return true;
}

namespace {

// The check mark of a 13-pixel box: seven columns, three pixels high each; `unit` pixels a pixel.
void CheckMark(HDC dc, int x, int y, TColor color, int unit = 1) {
  // The top row of each column; the stroke falls to column 2 and climbs to column 6. With unit 2,
  // column 2 starts at x + 4 and covers y + 8 up to y + 14.
  static constexpr std::array<int, 7> kTops = {2, 3, 4, 3, 2, 1, 0};
  for (int i = 0; i < 7; ++i)
    Fill(dc, {x + i * unit, y + kTops[i] * unit, x + (i + 1) * unit, y + (kTops[i] + 3) * unit}, color);
}

void MenuGlyph(HDC dc, const TRect& r, unsigned glyph) {
  // The glyph takes the font's colour, so the caller chooses it through the canvas's font.
  const TColor color = dc->Font().Color();
  // Whole steps only: a shorter side of 13 to 25 pixels gives 1, 26 gives 2, and anything smaller
  // still gives 1.
  const int unit = std::max(1, std::min(r.Width(), r.Height()) / 13);
  const int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
  if (glyph == DFCS_MENUCHECK) {
    CheckMark(dc, cx - 7 * unit / 2, cy - 5 * unit / 2, color, unit);
  } else if (glyph == DFCS_MENUBULLET) {
    // Without the outline the bullet shows in the brush colour alone.
    dc->Pen().SetStyle(psClear);
    dc->Brush().SetStyle(bsSolid);
    dc->Brush().SetColor(color);
    dc->Ellipse(Rect(cx - 3 * unit, cy - 3 * unit, cx + 3 * unit, cy + 3 * unit));
  } else if (glyph == DFCS_MENUARROWUP || glyph == DFCS_MENUARROWDOWN) {
    // Rows seven pixels wide, two narrower each, towards the point.
    const int step = glyph == DFCS_MENUARROWUP ? -1 : 1;
    // Rows run from the base to the point. With unit 1 the widths are 7, 5, 3, 1, placed from cy -
    // 2 to cy + 1 for the down arrow and from cy + 2 back to cy - 1 for the up arrow.
    for (int i = 0, width = 7 * unit; width > 0; ++i, width -= 2) {
      const int y = cy - step * 2 * unit + step * i;
      Fill(dc, {cx - width / 2, y, cx - width / 2 + width, y + 1}, color);
    }
  } else {
    // Pointing right: columns seven pixels high, two shorter each.
    for (int i = 0, height = 7 * unit; height > 0; ++i, height -= 2)
      Fill(dc, {cx - 2 * unit + i, cy - height / 2, cx - 2 * unit + i + 1, cy - height / 2 + height}, color);
  }
}

// Builds a triangle from its point outwards, line i being 2i + 1 pixels long: a 16 by 16 rectangle
// gives size 4 and lines of 1, 3, 5 and 7. A direction that is not up, down or left points right.
void Arrow(HDC dc, const TRect& r, unsigned direction, TColor color) {
  int size = std::max(2, std::min(r.Width(), r.Height()) / 4);
  int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
  for (int i = 0; i < size; ++i) {
    switch (direction) {
      case DFCS_SCROLLUP: Fill(dc, {cx - i, cy - size / 2 + i, cx + i + 1, cy - size / 2 + i + 1}, color); break;
      case DFCS_SCROLLDOWN: Fill(dc, {cx - i, cy + size / 2 - i, cx + i + 1, cy + size / 2 - i + 1}, color); break;
      case DFCS_SCROLLLEFT: Fill(dc, {cx - size / 2 + i, cy - i, cx - size / 2 + i + 1, cy + i + 1}, color); break;
      default: Fill(dc, {cx + size / 2 - i, cy - i, cx + size / 2 - i + 1, cy + i + 1}, color); break;
    }
  }
}

}  // namespace

// Only a push button can hand back its inner rectangle, through DFCS_ADJUSTRECT; the other kinds
// leave rect as it came.
bool DrawFrameControl(HDC dc, TRect& rect, unsigned type, unsigned state) {
  bool inactive = state & DFCS_INACTIVE, pushed = state & DFCS_PUSHED, flat = state & DFCS_FLAT;
  if (type == DFC_BUTTON && (state & 0x1F) == DFCS_BUTTONPUSH) {
    TRect r = rect;
    if (flat) DrawEdge(dc, r, pushed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT | BF_MIDDLE | BF_ADJUST);
    else DrawEdge(dc, r, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST | (pushed ? 0 : BF_SOFT));
    if (state & DFCS_ADJUSTRECT) rect = r;
    return true;
  }
  if (type == DFC_BUTTON) {
    // A box (or circle) of 13 pixels at 96 pixels per inch, centred in the rectangle.
    int size = std::min({MulDiv(13, Screen().PixelsPerInch(), 96), rect.Width(), rect.Height()});
    // The box scales with the screen but its mark in whole steps: 120 pixels per inch gives size
    // 16 and u 1, 192 gives 26 and 2.
    int u = std::max(1, size / 13);
    TRect box = Bounds(rect.Left + (rect.Width() - size) / 2, rect.Top + (rect.Height() - size) / 2, size, size);
    TColor face = pushed || inactive ? clBtnFace : clWindow;
    TColor mark = inactive ? clGrayText : clWindowText;
    if ((state & 0x1F) == DFCS_BUTTONRADIO) {
      dc->Pen().SetStyle(psSolid);
      dc->Pen().SetWidth(1);
      dc->Pen().SetColor(clBtnShadow);
      dc->Brush().SetStyle(bsSolid);
      dc->Brush().SetColor(face);
      dc->Ellipse(box);
      if (state & DFCS_CHECKED) {
        dc->Pen().SetColor(mark);
        dc->Brush().SetColor(mark);
        // An inset of 4 units on each side leaves a 5-pixel dot in a 13-pixel circle.
        dc->Ellipse(Rect(box.Left + 4 * u, box.Top + 4 * u, box.Right - 4 * u, box.Bottom - 4 * u));
      }
      return true;
    }
    TRect r = box;
    if (flat) DrawEdge(dc, r, BDR_SUNKENOUTER, BF_RECT | BF_FLAT | BF_ADJUST);
    else DrawEdge(dc, r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    Fill(dc, r, face);
    // Two sunken rings leave 9 of 13 pixels inside, so the 7-pixel mark starts 1 pixel from the
    // left and, with the extra u, 2 from the top.
    if (state & DFCS_CHECKED)
      CheckMark(dc, r.Left + (r.Width() - 7 * u) / 2, r.Top + (r.Height() - 7 * u) / 2 + u, mark, u);
    return true;
  }
  if (type == DFC_MENU) {
    MenuGlyph(dc, rect, state & 0xFF);
    return true;
  }
  if (type == DFC_SCROLL) {
    TRect r = rect;
    if (flat) DrawEdge(dc, r, pushed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT | BF_MIDDLE | BF_FLAT | BF_ADJUST);
    else DrawEdge(dc, r, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST | BF_SOFT);
    // Shifted after the edge is drawn, so the arrow moves with the press while the frame stays
    // put.
    if (pushed) r = {r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1};
    unsigned direction = state & 0xF;
    if (inactive) {
      // The light copy, one pixel down and right, goes first so that the dark arrow covers it and
      // only a rim shows; in reverse order it would hide the arrow.
      Arrow(dc, {r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1}, direction, clBtnHighlight);
      Arrow(dc, r, direction, clBtnShadow);
    } else {
      Arrow(dc, r, direction, clBtnText);
    }
    return true;
  }
  return false;
}

std::unique_ptr<TBitmap> LoadSystemBitmap(int id) {
  // The check box sheet is the only bitmap made here; other ids give null.
  if (id != OBM_CHECKBOXES) return nullptr;
  const int cell = MulDiv(13, Screen().PixelsPerInch(), 96);
  auto bitmap = std::make_unique<TBitmap>();
  // Four states across and three kinds down: at 96 pixels per inch a cell is 13 pixels and the
  // sheet 52 by 39.
  bitmap->SetSize(cell * 4, cell * 3);
  TCanvas& canvas = bitmap->Canvas();
  // Radio circles do not cover their cells, so the background has to be laid down first.
  Fill(&canvas, Rect(0, 0, cell * 4, cell * 3), clBtnFace);
  static constexpr std::array<unsigned, 4> kColumns = {0, DFCS_CHECKED, DFCS_PUSHED, DFCS_PUSHED | DFCS_CHECKED};
  // The third row's marks are greyed, as a check box in its third state shows them.
  static constexpr std::array<unsigned, 3> kRows = {DFCS_BUTTONCHECK, DFCS_BUTTONRADIO, DFCS_BUTTONCHECK | DFCS_INACTIVE};
  for (std::size_t row = 0; row < kRows.size(); ++row)
    for (std::size_t column = 0; column < kColumns.size(); ++column) {
      TRect r = Bounds(static_cast<int>(column) * cell, static_cast<int>(row) * cell, cell, cell);
      // Row 1, column 3 at 96 pixels per inch, for example, is a pushed and checked radio button
      // with its corner at 39,13.
      DrawFrameControl(&canvas, r, DFC_BUTTON, kRows[row] | kColumns[column]);
    }
  return bitmap;
}

}  // namespace vcl
