#include "theming/frames/ClassicFramePainter.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "controls/basic/drawing/AlphaImage.h"
#include "controls/basic/drawing/Blits.h"
#include "platform/vcl/forms/ProgramIcon.h"
#include "platform/vcl/graphics/DeviceContext.h"
#include "platform/vcl/graphics/formats/TIcon.h"
#include "platform/vcl/graphics/TextLayout.h"

namespace theming::classic {

namespace {

using vcl::TRect;

// The eleven frame images, loaded together on first use and kept for the process. An image whose
// resource is missing stays empty and its part is not drawn.
struct TClassicFrameImages {
  std::unique_ptr<xp::TAlphaImage> Bottom, CaptionButton, Caption, CloseButton, CloseGlyph, HelpGlyph, Left, MaxGlyph,
      MinGlyph, RestoreGlyph, Right;

  TClassicFrameImages() {
    const std::pair<std::unique_ptr<xp::TAlphaImage>*, const char*> order[] = {
        {&Bottom, "FRAMEBOTTOM"},     {&CaptionButton, "CAPTIONBUTTON"},  {&Caption, "FRAMECAPTION"},
        {&CloseButton, "CLOSEBUTTON"}, {&CloseGlyph, "CLOSEBUTTONGLYPH"}, {&HelpGlyph, "HELPBUTTONGLYPH"},
        {&Left, "FRAMELEFT"},         {&MaxGlyph, "MAXBUTTONGLYPH"},      {&MinGlyph, "MINBUTTONGLYPH"},
        {&RestoreGlyph, "RESTOREBUTTONGLYPH"}, {&Right, "FRAMERIGHT"}};
    for (const auto& [holder, name] : order) xp::HeldAlphaImage(*holder, name);
  }
};

const TClassicFrameImages& Images() {
  static const TClassicFrameImages images;
  return images;
}

// A caption or border image holds an active cell above an inactive one; it is stretched by its inner
// rectangle over the part's rectangle.
void DrawFramePart(vcl::TCanvas& canvas, const xp::TAlphaImage& image, bool active, const TRect& dest,
                   const TRect& inner) {
  if (!image.Handle() || dest.Width() <= 0 || dest.Height() <= 0) return;
  const int cell = image.Height() / 2;
  xp::DrawBitmapNineGrid(dest, inner, vcl::Bounds(0, active ? 0 : cell, image.Width(), cell), canvas.Handle(),
                         *image.Handle(), false, false);
}

// A button's face and glyph strips hold square cells: the four states in an active window, then in an
// inactive one. The glyph fills the button less 4 pixels on every side.
void DrawButton(vcl::TCanvas& canvas, const xp::TAlphaImage& face, const xp::TAlphaImage& glyph, bool active,
                TButtonState state, const TRect& r) {
  const int index = static_cast<int>(state) + (active ? 0 : 4);
  if (face.Handle()) {
    const int cell = face.Width();
    xp::DrawBitmapNineGrid(r, vcl::Rect(4, 4, 17, 17), vcl::Bounds(0, cell * index, cell, cell), canvas.Handle(),
                           *face.Handle(), true, false);
  }
  if (glyph.Handle()) {
    const int cell = glyph.Width();
    // The glyphs are drawn to keep their pixels when whole rows and columns drop out; the nine-grids
    // before them leave the canvas averaging, which would blur them.
    const int oldMode = vcl::SetStretchBltMode(canvas.Handle(), vcl::COLORONCOLOR);
    xp::AlphaStretchBlt(canvas.Handle(), r.Left + 4, r.Top + 4, r.Width() - 8, r.Height() - 8,
                        glyph.Handle()->Canvas().Handle(), 0, cell * index, cell, cell);
    vcl::SetStretchBltMode(canvas.Handle(), oldMode);
  }
}

}  // namespace

void PaintClassicFrame(vcl::TCanvas& canvas, const TClassicFrameLayout& layout, const TClassicFrameMetrics& metrics,
                       vcl::TSize size, const TClassicFramePaint& paint) {
  const int b = metrics.GetMetrics(TFormMetricsIndex::fmiBorderSize);
  const int c = metrics.GetMetrics(TFormMetricsIndex::fmiCaptionHeight);
  const int w = size.cx, h = size.cy;
  const TClassicFrameImages& images = Images();
  const bool active = paint.Active;

  DrawFramePart(canvas, *images.Caption, active, vcl::Rect(0, 0, w, c), vcl::Rect(27, 9, 31, 13));
  auto state = [&](TButtonKind kind) { return ClassicButtonState(kind, paint.Pressed, paint.Hover, paint.BorderIcons); };
  // The layout is the window's at (0, 0), so its rectangles are the window's own.
  if (layout.Close) DrawButton(canvas, *images.CloseButton, *images.CloseGlyph, active, state(TButtonKind::bkClose), *layout.Close);
  if (layout.Max) DrawButton(canvas, *images.CaptionButton, *images.MaxGlyph, active, state(TButtonKind::bkMax), *layout.Max);
  if (layout.Restore)
    DrawButton(canvas, *images.CaptionButton, *images.RestoreGlyph, active, state(TButtonKind::bkMax), *layout.Restore);
  if (layout.Min) DrawButton(canvas, *images.CaptionButton, *images.MinGlyph, active, state(TButtonKind::bkMin), *layout.Min);
  if (layout.Help) DrawButton(canvas, *images.CaptionButton, *images.HelpGlyph, active, state(TButtonKind::bkHelp), *layout.Help);
  // The system menu shows the program's icon at the button's size.
  if (layout.SystemMenu) {
    vcl::TIcon& icon = vcl::ProgramIcon(std::max(layout.SystemMenu->Width(), layout.SystemMenu->Height()));
    if (!icon.Empty()) canvas.StretchDraw(*layout.SystemMenu, icon);
  }
  DrawFramePart(canvas, *images.Left, active, vcl::Rect(0, c, b, h - b), vcl::Rect(1, 0, 4, 31));
  DrawFramePart(canvas, *images.Bottom, active, vcl::Rect(0, h - b, w, h), vcl::Rect(4, 1, 45, 4));
  DrawFramePart(canvas, *images.Right, active, vcl::Rect(w - b, c, w, h - b), vcl::Rect(1, 0, 4, 31));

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
  canvas.Font().SetColor(vcl::RGB(10, 24, 131));
  canvas.DrawText(paint.Caption, shadow, format);
  TRect text = layout.CaptionText;
  canvas.Font().SetColor(vcl::RGB(255, 255, 255));
  canvas.DrawText(paint.Caption, text, format);
}

}  // namespace theming::classic
