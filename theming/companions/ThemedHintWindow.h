#pragma once
// The program-wide hint window in the theme's tooltip colours and font, with margins that grow with the
// screen's pixels per inch. Used in every run: without a theme the tooltip defaults stand.
#include <memory>

#include "platform/vcl/forms/THintWindow.h"

namespace theming {

class TQuenorThemedHintWindow : public vcl::THintWindow {
  VCL_CLASS(TQuenorThemedHintWindow, vcl::THintWindow)

  TQuenorThemedHintWindow();

  vcl::TRect CalcHintRect(int maxWidth, std::string_view hint, void* data) override;
  void CreateParams(vcl::TCreateParams& params) override;

  // False keeps the hint up when the application would hide it.
  bool AutoHide() const { return FAutoHide; }
  void SetAutoHide(bool value) { FAutoHide = value; }
  bool ShouldHideHint() const { return FAutoHide; }

  int ExtraWidth() const { return VCLExtraWidth; }
  int ExtraHeight() const { return VCLExtraHeight; }

 protected:
  // The tooltip colour with a one-pixel border in the tooltip border colour, the text inside the margin.
  void Paint() override;

 private:
  int VCLExtraWidth = 6;
  int VCLExtraHeight = 2;
  bool FAutoHide = true;
};

// Makes the application's hints themed ones.
void InstallThemedHintWindow();

}  // namespace theming
