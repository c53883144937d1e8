#pragma once
// The program's hint windows in the theme's tooltip colours and font, with margins that grow with the
// screen's pixels per inch. Used in every run: without a theme the tooltip defaults stand.
#include <memory>
#include <string_view>

#include "controls/basic/drawing/CaptionDrawing.h"
#include "platform/vcl/forms/THintWindow.h"
#include "platform/vcl/grid/TdxContainerHintWindow.h"

namespace vcl {
class TCanvas;
class TFont;
}  // namespace vcl

namespace theming {

class TQuenorThemedHintWindow : public vcl::THintWindow {
  VCL_CLASS(TQuenorThemedHintWindow, vcl::THintWindow)

  TQuenorThemedHintWindow();

  vcl::TRect CalcHintRect(int maxWidth, std::string_view hint, void* data) override;
  void CreateParams(vcl::TCreateParams& params) override;

  // False keeps the hint up when the application would hide it.
  bool AutoHide() const { return FAutoHide; }
  void SetAutoHide(bool value) { FAutoHide = value; }
  bool ShouldHideHint() override { return FAutoHide; }

  int ExtraWidth() const { return VCLExtraWidth; }
  int ExtraHeight() const { return VCLExtraHeight; }

 protected:
  // The tooltip colour with a one-pixel border in the tooltip border colour, the text inside the margin.
  void Paint() override;
  // The whole window is painted, so nothing is erased first.
  void WMEraseBkgnd(vcl::TMessage& message) { message.Result = 1; }

 private:
  int VCLExtraWidth = 6;
  int VCLExtraHeight = 2;
  bool FAutoHide = true;
};

// The tree lists' hint for cut-off texts: the tooltip colour framed in the border colour.
class TQuenorThemedDxHintWindow : public vcl::TdxContainerHintWindow {
  VCL_CLASS(TQuenorThemedDxHintWindow, vcl::TdxContainerHintWindow)

 protected:
  void Paint() override;
};

// Makes the application's hints and the tree lists' hints themed ones.
void InstallThemedHintWindow();

// The right and bottom margins of 6 and 2 pixels at 96 pixels per inch, scaled to the screen's.
int TooltipExtraWidth();
int TooltipExtraHeight();
// The tooltip border colour; clDefault, which names no colour, draws the window frame colour.
vcl::TColor TooltipFrameColor();
// The tooltip colour and font for a hint window and its canvas.
void TakeTooltipLook(vcl::THintWindow& window);
// The rectangle in the tooltip colour, framed by a one-pixel pen in the tooltip frame colour.
void FrameTooltip(vcl::TCanvas& canvas, const vcl::TRect& rect);
inline const xp::TXPDrawCaptionFlags kTooltipTextFlags{xp::dcfMultiline, xp::dcfNoPrefix};
// Hint text left-aligned and vertically centred, several lines, no prefix characters.
void DrawTooltipText(vcl::TCanvas& canvas, const vcl::TRect& rect, std::string_view text, vcl::TFont& font);

}  // namespace theming
