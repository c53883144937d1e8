/*
 * Provides the themed hint windows for the application and the tree lists, and the tooltip helpers
 * that the editor's hint window shares. The application's hint takes colour, font and scaled
 * margins when it is constructed, enlarges the base class's rectangle by the scaling difference,
 * and then paints background, frame and text itself. The tree lists' hint replaces just the
 * painting. InstallThemedHintWindow makes both known to their libraries.
 */
#include "theming/companions/ThemedHintWindow.h"

#include <algorithm>

#include "controls/basic/drawing/CaptionDrawing.h"
#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/grid/TCustomdxTreeListControl.h"
#include "theming/resources/UIElementResources.h"

namespace theming {

using R = TUIElementResources;
using vcl::TRect;

VCL_DEFINE_CLASS(TQuenorThemedHintWindow) { c.Message(vcl::WM_ERASEBKGND, &TQuenorThemedHintWindow::WMEraseBkgnd); }
VCL_DEFINE_CLASS(TQuenorThemedDxHintWindow) {}

namespace {
// The base window's own right and bottom margins, replaced by the scaled ones.
constexpr int kBaseExtraWidth = 6;
// These two must match what the base class's CalcHintRect adds, since the override subtracts them
// again.
constexpr int kBaseExtraHeight = 2;
}  // namespace

// At 144 pixels per inch the margins become 6 * 144 / 96 = 9 and 2 * 144 / 96 = 3.
int TooltipExtraWidth() { return vcl::MulDiv(kBaseExtraWidth, vcl::Screen().PixelsPerInch(), 96); }
int TooltipExtraHeight() { return vcl::MulDiv(kBaseExtraHeight, vcl::Screen().PixelsPerInch(), 96); }

vcl::TColor TooltipFrameColor() {
  vcl::TColor color = R::TooltipBorderColor();
  return color == vcl::clDefault ? vcl::clWindowFrame : color;
}

void TakeTooltipLook(vcl::THintWindow& window) {
  window.SetColor(R::TooltipColor());
  window.Font().Assign(R::TooltipFont());
  // A canvas has a font of its own, so text measured or drawn through it needs the tooltip font
  // set here as well.
  window.Canvas().Font().Assign(window.Font());
}

void FrameTooltip(vcl::TCanvas& canvas, const TRect& rect) {
  canvas.Brush().SetStyle(vcl::bsSolid);
  canvas.Brush().SetColor(R::TooltipColor());
  canvas.Pen().SetStyle(vcl::psSolid);
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetColor(TooltipFrameColor());
  canvas.Rectangle(rect);
}

void DrawTooltipText(vcl::TCanvas& canvas, const TRect& rect, std::string_view text, vcl::TFont& font) {
  // With a clear brush the text is drawn without a background box over the fill already there.
  canvas.Brush().SetStyle(vcl::bsClear);
  xp::DrawControlText(canvas, rect, text, font, vcl::clDefault, vcl::taLeftJustify, vcl::tlCenter,
                      kTooltipTextFlags, vcl::epNone, 100);
}

TQuenorThemedHintWindow::TQuenorThemedHintWindow() {
  TakeTooltipLook(*this);
  VCLExtraWidth = TooltipExtraWidth();
  VCLExtraHeight = TooltipExtraHeight();
}

void TQuenorThemedHintWindow::CreateParams(vcl::TCreateParams& params) {
  // The base call fills the parameters and so comes first; the shadow bit is then set or cleared
  // outright, so the theme's setting wins over the base's choice.
  THintWindow::CreateParams(params);
  // The platform's hint window does not ask for the shadow the class library's asks for, so it is added here.
  if (R::TooltipShadow()) params.WindowClassStyle |= vcl::CS_DROPSHADOW;
  else params.WindowClassStyle &= ~vcl::CS_DROPSHADOW;
}

TRect TQuenorThemedHintWindow::CalcHintRect(int maxWidth, std::string_view hint, void* data) {
  TRect rect = THintWindow::CalcHintRect(maxWidth, hint, data);
  // The base rectangle already holds the unscaled margins, so just the difference is added:
  // nothing at 96 pixels per inch, 3 to the width and 1 to the height at 144.
  rect.Right += VCLExtraWidth - kBaseExtraWidth;
  rect.Bottom += VCLExtraHeight - kBaseExtraHeight;
  return rect;
}

void TQuenorThemedHintWindow::Paint() {
  vcl::TCanvas& canvas = Canvas();
  TRect rect = ClientRect();
  canvas.Brush().SetStyle(vcl::bsSolid);
  canvas.Brush().SetColor(vcl::ColorToRGB(R::TooltipColor()));
  canvas.FillRect(rect);
  // Hint windows here have no non-client area, so the border goes over the client's outermost pixels.
  canvas.Brush().SetColor(vcl::ColorToRGB(TooltipFrameColor()));
  // FrameRect draws its line with the brush, which is why the frame colour goes there and not into
  // the pen as in FrameTooltip.
  canvas.FrameRect(rect);
  int margin = std::min(VCLExtraWidth, VCLExtraHeight);
  rect.Left += margin;
  rect.Top += margin;
  rect.Right -= margin;
  rect.Bottom -= margin;
  DrawTooltipText(canvas, rect, Caption(), Font());
}

void TQuenorThemedDxHintWindow::Paint() {
  vcl::TCanvas& canvas = Canvas();
  TRect rect = ClientRect();
  // The frame takes one pixel of each side, so the insets below leave two free pixels at the left
  // and top and none at the right and bottom. They are fixed and do not grow with the screen's
  // pixels per inch.
  FrameTooltip(canvas, rect);
  rect.Left += 3;
  rect.Top += 3;
  rect.Right -= 1;
  rect.Bottom -= 1;
  DrawTooltipText(canvas, rect, Caption(), R::TooltipFont());
}

void InstallThemedHintWindow() {
  vcl::Application().SetHintWindowClass([] { return std::make_unique<TQuenorThemedHintWindow>(); });
  // The grid pack takes a pointer to a class description, whereas the application takes a factory
  // that makes a new window per call.
  vcl::dxHintWindowClass = &TQuenorThemedDxHintWindow::StaticClass();
}

}  // namespace theming
