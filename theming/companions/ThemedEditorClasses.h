#pragma once
// The editor's gutter, popup window and hint in the theme: bookmark glyphs from the theme's bookmark strip,
// a popup that paints its own frame in the dialog colours and can be resized by it, and hints in the
// tooltip colours.
#include "platform/vcl/packs/EasyEditor.h"

namespace theming {

class TQuenorEditorGutter : public vcl::TEasyEditorGutter {
 public:
  // One image per part of MemoBookmarkParts, none without a theme's bookmark strip.
  void LoadBookmarkImages(vcl::TCustomImageList& imageList) override;
};

class TQuenorEasyPopupWindow : public vcl::TEasyPopup {
  VCL_CLASS(TQuenorEasyPopupWindow, vcl::TEasyPopup)

  // Under a theme: the frame's thickness as padding, double buffered.
  TQuenorEasyPopupWindow();

  vcl::TSize Border() const { return FBorder; }
  // Under a theme the painted frame band answers as the window's edges and corners.
  vcl::LRESULT NCHitTest(vcl::TPoint screenPoint) override;
  bool AllClientArea() const override;
  void CreateParams(vcl::TCreateParams& params) override;

 protected:
  // Under a theme only the frame band: the outer bevel over the active dialog colour, the inner bevel.
  void PaintWindow(vcl::TCanvas& canvas) override;

 private:
  vcl::TSize FBorder{0, 0};
};

// The editor's hint window: the tooltip colours in a one-pixel frame, no raised edge, margins that grow
// with the screen's pixels per inch.
class TQuenorEasyHintWindow : public vcl::TEasyHintWindow {
  VCL_CLASS(TQuenorEasyHintWindow, vcl::TEasyHintWindow)

  TQuenorEasyHintWindow();

  void CreateParams(vcl::TCreateParams& params) override;
  int ExtraWidth() const { return VCLExtraWidth; }
  int ExtraHeight() const { return VCLExtraHeight; }

 protected:
  void Paint() override;
  void DrawBorder() override {}
  void WMEraseBkgnd(vcl::TMessage& message) { message.Result = 1; }

 private:
  // The text measured in the window's font, plus the margins.
  void CalcSize(std::string_view text, vcl::TSize& size);

  int VCLExtraWidth = 6;
  int VCLExtraHeight = 2;
};

class TQuenorEasyHint : public vcl::TEasyHint {
 public:
  vcl::THintWindowClass GetHintWindowClass() override;
};

}  // namespace theming
