#include "theming/companions/ThemedHintWindow.h"

#include <algorithm>

#include "controls/basic/drawing/CaptionDrawing.h"
#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "theming/resources/UIElementResources.h"

namespace theming {

using R = TUIElementResources;
using vcl::TRect;

VCL_DEFINE_CLASS(TQuenorThemedHintWindow) {}

namespace {
// The base window's own right and bottom margins, replaced by the scaled ones.
constexpr int kBaseExtraWidth = 6;
constexpr int kBaseExtraHeight = 2;

vcl::TColor BorderColor() {
  vcl::TColor color = R::TooltipBorderColor();
  return color == vcl::clDefault ? vcl::clWindowFrame : color;
}
}  // namespace

TQuenorThemedHintWindow::TQuenorThemedHintWindow() {
  SetColor(R::TooltipColor());
  Font().Assign(R::TooltipFont());
  Canvas().Font().Assign(Font());
  int ppi = vcl::Screen().PixelsPerInch();
  VCLExtraWidth = vcl::MulDiv(kBaseExtraWidth, ppi, 96);
  VCLExtraHeight = vcl::MulDiv(kBaseExtraHeight, ppi, 96);
}

void TQuenorThemedHintWindow::CreateParams(vcl::TCreateParams& params) {
  THintWindow::CreateParams(params);
  if (!R::TooltipShadow()) params.WindowClassStyle &= ~vcl::CS_DROPSHADOW;
}

TRect TQuenorThemedHintWindow::CalcHintRect(int maxWidth, std::string_view hint, void* data) {
  TRect rect = THintWindow::CalcHintRect(maxWidth, hint, data);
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
  canvas.Brush().SetColor(vcl::ColorToRGB(BorderColor()));
  canvas.FrameRect(rect);
  int margin = std::min(VCLExtraWidth, VCLExtraHeight);
  rect.Left += margin;
  rect.Top += margin;
  rect.Right -= margin;
  rect.Bottom -= margin;
  canvas.Brush().SetStyle(vcl::bsClear);
  xp::DrawControlText(canvas, rect, Caption(), Font(), vcl::clDefault, vcl::taLeftJustify, vcl::tlCenter,
                      xp::TXPDrawCaptionFlags{xp::dcfMultiline, xp::dcfNoPrefix}, vcl::epNone, 100);
}

void InstallThemedHintWindow() {
  vcl::Application().SetHintWindowClass([] { return std::make_unique<TQuenorThemedHintWindow>(); });
}

}  // namespace theming
