#pragma once
// The editor's gutter and popup window in the theme: bookmark glyphs from the theme's bookmark strip, and
// a popup that paints its own frame in the dialog colours and can be resized by it.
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

}  // namespace theming
