#include "controls/basic/drawing/CaptionDrawing.h"

#include <algorithm>
#include <cstring>

#include "controls/basic/drawing/ClipRegion.h"
#include "controls/basic/drawing/DrawingUtils.h"
#include "controls/basic/drawing/SmoothText.h"
#include "controls/basic/core/StringHelpers.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TBitmap.h"

namespace xp {

using namespace vcl;

unsigned CaptionTextFlags(TXPDrawCaptionFlags flags, TEllipsisPosition ellipsis, bool drawing, TAlignment alignment) {
  unsigned result = flags.Contains(dcfMultiline) ? DT_WORDBREAK : DT_SINGLELINE;
  switch (ellipsis) {
    case epPathEllipsis: result |= DT_PATH_ELLIPSIS; break;
    case epEndEllipsis: result |= DT_END_ELLIPSIS; break;
    case epWordEllipsis: result |= DT_WORD_ELLIPSIS; break;
    default: break;
  }
  if (flags.Contains(dcfNoPrefix)) result |= DT_NOPREFIX;
  if (flags.Contains(dcfHidePrefix)) result |= DT_HIDEPREFIX;
  if (flags.Contains(dcfExpandTabs)) result |= DT_EXPANDTABS;
  if (drawing) {
    if (flags.Contains(dcfNoClipping)) result |= DT_NOCLIP;
    result |= alignment == taRightJustify ? DT_RIGHT : alignment == taCenter ? DT_CENTER : DT_LEFT;
  }
  return result;
}

namespace {

// Draws horizontal text laid out in a work rectangle turned a quarter turn onto rect: the text is drawn
// into a transparent bitmap and its pixels are turned, so that counter-clockwise text reads from the
// bottom up with its top to the left, clockwise text from the top down with its top to the right.
void DrawTurned(HDC dc, const TRect& rect, const TRect& work, const TRect& textRect, std::string_view caption,
                unsigned flags, TFont& font, TColor color, bool clockwise) {
  int w = work.Width(), h = work.Height();
  if (w <= 0 || h <= 0) return;
  auto flat = CreateAlphaBitmap(w, h);
  TCanvas& fc = flat->Canvas();
  fc.Font().Assign(font);
  fc.Font().SetColor(color);
  fc.Brush().SetStyle(bsClear);
  TRect local{textRect.Left - work.Left, textRect.Top - work.Top, textRect.Right - work.Left,
              textRect.Bottom - work.Top};
  fc.DrawText(caption, local, flags | DT_NOCLIP);
  auto turned = CreateAlphaBitmap(h, w);
  for (int y = 0; y < h; ++y) {
    const auto* src = static_cast<const std::uint8_t*>(flat->ScanLine(y));
    for (int x = 0; x < w; ++x) {
      int tx = clockwise ? h - 1 - y : y;
      int ty = clockwise ? x : w - 1 - x;
      auto* dst = static_cast<std::uint8_t*>(turned->ScanLine(ty)) + 4 * tx;
      std::memcpy(dst, src + 4 * x, 4);
    }
  }
  dc->AlphaBlend(rect.Left, rect.Top, h, w, turned->Canvas(), 0, 0, h, w, 255, true);
}

}  // namespace

void DrawControlTextDC(HDC dc, const TRect& rect, std::string_view caption, TEllipsisPosition ellipsis,
                       TXPDrawCaptionFlags flags, TTextLayout layout, TAlignment alignment, TColor fontColor,
                       TFont& font) {
  int saved = dc->SaveDC();
  TFont oldFont;
  oldFont.Assign(dc->Font());
  TBrushStyle oldBrush = dc->Brush().Style();
  struct Restore {
    HDC dc;
    int saved;
    TFont& font;
    TBrushStyle brush;
    ~Restore() {
      dc->Font().Assign(font);
      dc->Brush().SetStyle(brush);
      dc->RestoreDC(saved);
    }
  } restore{dc, saved, oldFont, oldBrush};
  dc->Font().Assign(font);
  if (!flags.Contains(dcfNoClipping))
    dc->IntersectClipRect({rect.Left - 1, rect.Top - 1, rect.Right + 1, rect.Bottom + 1});
  bool vertical = IsVerticalText(flags), clockwise = IsClockwiseText(flags);
  TRect work = vertical ? Bounds(rect.Left, rect.Top, rect.Height(), rect.Width()) : rect;
  dc->Brush().SetStyle(bsClear);
  TRect measured = work;
  dc->DrawText(caption, measured, CaptionTextFlags(flags, ellipsis, false) | DT_CALCRECT);
  int tw = measured.Width(), th = measured.Height();
  // The measure reports the whole text; an ellipsis shortens it to the room there is.
  if (ellipsis != epNone) tw = std::min(tw, work.Width());
  TRect t = work;
  if (alignment == taRightJustify) t.Left += work.Width() - tw;
  if (alignment == taCenter) t.Left += (work.Width() - tw) / 2;
  int dy = layout == tlCenter ? (work.Height() - th) / 2 : layout == tlBottom ? work.Height() - th : 0;
  if (dy > 0) t.Top += dy;
  t.Right = t.Left + tw;
  t.Bottom = t.Top + th;
  unsigned drawFlags = CaptionTextFlags(flags, ellipsis, true, alignment);
  auto drawAt = [&](const TRect& r, TColor color) {
    if (vertical) {
      TRect shiftedWork = work, shiftedText = r;
      DrawTurned(dc, rect, shiftedWork, shiftedText, caption, drawFlags, font, color, clockwise);
      return;
    }
    TRect copy = r;
    dc->Font().SetColor(color);
    dc->DrawText(caption, copy, drawFlags);
  };
  if (flags.Contains(dcfSunkenDisabled)) {
    TRect moved{t.Left + 1, t.Top + 1, t.Right + 1, t.Bottom + 1};
    drawAt(moved, clBtnHighlight);
    drawAt(t, clBtnShadow);
  } else {
    drawAt(t, fontColor);
  }
  if (flags.Contains(dcfFocusRect) && !caption.empty()) {
    TRect focus = IntersectRect(t, dc->ClipRect());
    focus = {focus.Left - 1, focus.Top - 1, focus.Right + 1, focus.Bottom + 1};
    dc->Font().SetColor(clBlack);
    dc->Brush().SetStyle(bsSolid);
    dc->Brush().SetColor(clWhite);
    dc->DrawFocusRect(focus);
  }
}

void DrawControlText(TCanvas& canvas, const TRect& rect, std::string_view caption, TFont& font, TColor fontColor,
                     TAlignment alignment, TTextLayout layout, TXPDrawCaptionFlags flags, TEllipsisPosition ellipsis,
                     int lineSpacing) {
  if (fontColor == clDefault) fontColor = font.Color();
  if (flags.Contains(dcfSmoothText)) {
    TSmoothTextRenderer::SmoothTextOut(canvas, rect, caption, font, fontColor, alignment, layout, flags, ellipsis,
                                       lineSpacing);
    return;
  }
  DrawControlTextDC(canvas.Handle(), rect, caption, ellipsis, flags, layout, alignment, fontColor, font);
}

TSize CalcControlTextSize(TCanvas& canvas, const TRect& rect, std::string_view caption, int lineSpacing,
                          TEllipsisPosition ellipsis, TXPDrawCaptionFlags flags, const TFont& font) {
  canvas.Font().Assign(font);
  if (flags.Contains(dcfSmoothText)) {
    std::string text(caption);
    if (!flags.Contains(dcfNoPrefix)) StripAccelChars(text);
    TXPDrawCaptionFlags flat = flags;
    flat.Exclude(dcfVertical);
    flat.Exclude(dcfVertClockwise);
    TSize size{TSmoothTextRenderer::SmoothTextWidth(canvas, text, rect, flat),
               TSmoothTextRenderer::SmoothTextHeight(canvas, text, rect, flat, lineSpacing)};
    if (IsVerticalText(flags)) std::swap(size.cx, size.cy);
    return size;
  }
  TRect r = rect;
  canvas.DrawText(caption, r, CaptionTextFlags(flags, ellipsis, false) | DT_CALCRECT);
  TSize size{r.Width(), r.Height()};
  if (IsVerticalText(flags)) std::swap(size.cx, size.cy);
  return size;
}

}  // namespace xp
