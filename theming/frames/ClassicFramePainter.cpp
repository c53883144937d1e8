#include "theming/frames/ClassicFramePainter.h"

#include <algorithm>

#include "platform/vcl/graphics/TextLayout.h"

namespace theming::classic {

namespace {

using vcl::RGB;
using vcl::TColor;
using vcl::TRect;

TColor Mix(TColor a, TColor b, int percentOfB) {
  auto channel = [&](int shift) {
    const int x = (a >> shift) & 0xFF, y = (b >> shift) & 0xFF;
    return x + (y - x) * percentOfB / 100;
  };
  return RGB(channel(0), channel(8), channel(16));
}

TColor BorderColor(bool active) { return active ? RGB(0, 84, 227) : RGB(122, 150, 223); }

void Fill(vcl::TCanvas& canvas, const TRect& rect, TColor color) {
  canvas.Brush().SetStyle(vcl::bsSolid);
  canvas.Brush().SetColor(color);
  canvas.FillRect(rect);
}

void Line(vcl::TCanvas& canvas, int x1, int y1, int x2, int y2) {
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y2);
}

void PaintButton(vcl::TCanvas& canvas, const TRect& r, TButtonKind kind, bool restore, TButtonState state,
                 bool active) {
  TColor face = kind == TButtonKind::bkClose ? RGB(225, 84, 44) : RGB(44, 112, 238);
  if (state == TButtonState::bsHot) face = Mix(face, RGB(255, 255, 255), 25);
  if (state == TButtonState::bsPressed) face = Mix(face, RGB(0, 0, 0), 25);
  if (!active || state == TButtonState::bsDisabled) face = Mix(face, BorderColor(active), 50);
  Fill(canvas, r, face);
  canvas.Brush().SetColor(RGB(255, 255, 255));
  canvas.FrameRect(r);

  // The glyph fills the button less 4 pixels on every side, as the glyph cells do.
  const TRect g{r.Left + 4, r.Top + 4, r.Right - 4, r.Bottom - 4};
  const TColor ink = state == TButtonState::bsDisabled ? Mix(face, RGB(255, 255, 255), 45) : RGB(255, 255, 255);
  canvas.Pen().SetColor(ink);
  canvas.Pen().SetWidth(std::max(1, r.Width() / 10));
  switch (kind) {
    case TButtonKind::bkClose:
      Line(canvas, g.Left, g.Top, g.Right, g.Bottom);
      Line(canvas, g.Right - 1, g.Top, g.Left - 1, g.Bottom);
      break;
    case TButtonKind::bkMin: Line(canvas, g.Left, g.Bottom - 2, g.Left + g.Width() / 2 + 1, g.Bottom - 2); break;
    case TButtonKind::bkMax:
      canvas.Brush().SetStyle(vcl::bsClear);
      if (restore) {
        const int d = g.Width() / 3;
        canvas.Rectangle(g.Left + d, g.Top, g.Right, g.Bottom - d);
        Fill(canvas, TRect{g.Left, g.Top + d, g.Right - d, g.Bottom}, face);
        canvas.Brush().SetStyle(vcl::bsClear);
        canvas.Rectangle(g.Left, g.Top + d, g.Right - d, g.Bottom);
      } else {
        canvas.Rectangle(g);
        Line(canvas, g.Left, g.Top + 1, g.Right, g.Top + 1);
      }
      break;
    case TButtonKind::bkHelp: {
      canvas.Brush().SetStyle(vcl::bsClear);
      canvas.Font().SetColor(ink);
      canvas.Font().SetStyle({vcl::fsBold});
      canvas.Font().SetHeight(-g.Height());
      TRect text = r;
      canvas.DrawText("?", text, vcl::DT_CENTER | vcl::DT_VCENTER | vcl::DT_SINGLELINE | vcl::DT_NOPREFIX);
      break;
    }
    case TButtonKind::bkNone: break;
  }
  canvas.Pen().SetWidth(1);
}

}  // namespace

void PaintClassicFrame(vcl::TCanvas& canvas, const TClassicFrameLayout& layout, const TClassicFrameMetrics& metrics,
                       vcl::TSize size, const TClassicFramePaint& paint) {
  const int b = metrics.GetMetrics(TFormMetricsIndex::fmiBorderSize);
  const int c = metrics.GetMetrics(TFormMetricsIndex::fmiCaptionHeight);
  const int w = size.cx, h = size.cy;
  const TColor border = BorderColor(paint.Active);

  canvas.GradientFill(layout.CaptionBand, Mix(border, RGB(255, 255, 255), 30), border, false);
  Fill(canvas, TRect{0, c, b, h - b}, border);
  Fill(canvas, TRect{0, h - b, w, h}, border);
  Fill(canvas, TRect{w - b, c, w, h - b}, border);

  auto state = [&](TButtonKind kind) { return ClassicButtonState(kind, paint.Pressed, paint.Hover, paint.BorderIcons); };
  if (layout.Close) PaintButton(canvas, *layout.Close, TButtonKind::bkClose, false, state(TButtonKind::bkClose), paint.Active);
  if (layout.Max) PaintButton(canvas, *layout.Max, TButtonKind::bkMax, false, state(TButtonKind::bkMax), paint.Active);
  if (layout.Restore) PaintButton(canvas, *layout.Restore, TButtonKind::bkMax, true, state(TButtonKind::bkMax), paint.Active);
  if (layout.Min) PaintButton(canvas, *layout.Min, TButtonKind::bkMin, false, state(TButtonKind::bkMin), paint.Active);
  if (layout.Help) PaintButton(canvas, *layout.Help, TButtonKind::bkHelp, false, state(TButtonKind::bkHelp), paint.Active);

  // A dark shadow one pixel down and right, then the text in white.
  canvas.Brush().SetStyle(vcl::bsClear);
  canvas.Font().SetStyle({vcl::fsBold});
  canvas.Font().SetHeight(-metrics.GetMetrics(TFormMetricsIndex::fmiCaptionFontHeight) * 13 / 16);
  const unsigned format = vcl::DT_SINGLELINE | vcl::DT_NOPREFIX | vcl::DT_END_ELLIPSIS | vcl::DT_VCENTER;
  TRect shadow = layout.CaptionText;
  shadow.Left += 1;
  shadow.Top += 1;
  shadow.Right += 1;
  shadow.Bottom += 1;
  canvas.Font().SetColor(RGB(10, 24, 131));
  canvas.DrawText(paint.Caption, shadow, format);
  TRect text = layout.CaptionText;
  canvas.Font().SetColor(RGB(255, 255, 255));
  canvas.DrawText(paint.Caption, text, format);
}

}  // namespace theming::classic
