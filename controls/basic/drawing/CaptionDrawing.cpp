#include "controls/basic/drawing/CaptionDrawing.h"

#include <algorithm>

#include "controls/basic/drawing/ClipRegion.h"
#include "controls/basic/drawing/SmoothText.h"
#include "controls/basic/core/StringHelpers.h"
#include "platform/vcl/graphics/DeviceContext.h"
#include "platform/vcl/graphics/SystemColors.h"

namespace xp {

using namespace vcl;

unsigned CaptionTextFlags(TXPDrawCaptionFlags flags, TEllipsisPosition ellipsis, bool drawing, TAlignment alignment) {
  // A wrapped caption breaks a word too long for its line (a path, an address) rather than cut it off.
  unsigned result = flags.Contains(dcfMultiline) ? DT_WORDBREAK | DT_EDITCONTROL : DT_SINGLELINE;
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
  // An ellipsis also cuts a wrapped text higher than the room to the lines it holds whole.
  if (ellipsis != epNone) t.Bottom = std::min(t.Bottom, work.Bottom);
  unsigned drawFlags = CaptionTextFlags(flags, ellipsis, true, alignment);
  // Vertical text is laid out in the working rectangle and turned a quarter turn onto rect: counter-clockwise
  // it reads from the bottom up with its top to the left, clockwise from the top down with its top to the
  // right.
  struct Turn {
    HDC dc;
    bool on;
    ~Turn() {
      if (!on) return;
      ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
      SetGraphicsMode(dc, GM_COMPATIBLE);
    }
  } turn{dc, vertical};
  if (vertical) {
    SetGraphicsMode(dc, GM_ADVANCED);
    auto f = [](int v) { return static_cast<float>(v); };
    XFORM matrix = clockwise ? XFORM{0, 1, -1, 0, f(work.Left + work.Bottom), f(work.Top - work.Left)}
                             : XFORM{0, -1, 1, 0, f(work.Left - work.Top), f(work.Right + work.Top)};
    SetWorldTransform(dc, matrix);
  }
  auto drawAt = [&](const TRect& r, TColor color) {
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
    // Around the text where there is room, else along the edge of what may be drawn: text that fills its
    // control, as a label sized to it does, still shows the frame on every side.
    const TRect focus = IntersectRect({t.Left - 1, t.Top - 1, t.Right + 1, t.Bottom + 1}, dc->ClipRect());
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
