#pragma once
// Paints the classic-look frame onto a canvas whose origin is the window's top-left corner from the
// program's frame images (frames/images/make-frame-images.py draws them): the caption band with its
// buttons and text, and the left, right and bottom borders, each stretched to its place.
#include <string>

#include "platform/vcl/graphics/TCanvas.h"
#include "theming/frames/ClassicFrame.h"

namespace theming::classic {

struct TClassicFramePaint {
  bool Active = true;
  std::string Caption;
  vcl::TBorderIcons BorderIcons{vcl::biSystemMenu, vcl::biMinimize, vcl::biMaximize};
  TButtonKind Pressed = TButtonKind::bkNone;
  TButtonKind Hover = TButtonKind::bkNone;
};

// layout: laid out for the window at (0, 0) with the given size.
void PaintClassicFrame(vcl::TCanvas& canvas, const TClassicFrameLayout& layout, const TClassicFrameMetrics& metrics,
                       vcl::TSize size, const TClassicFramePaint& paint);

}  // namespace theming::classic
