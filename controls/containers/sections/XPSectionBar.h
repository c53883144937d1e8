#pragma once
// What the bars between the sections of both sections panels have in common: how a drag shows itself and
// whether one is running.
#include "platform/vcl/controls/TGraphicControl.h"
#include "platform/vcl/controls/standard/TSplitter.h"

namespace xp {

class TXPSectionBarBase : public vcl::TGraphicControl {
  VCL_CLASS(TXPSectionBarBase, vcl::TGraphicControl)

  vcl::TResizeStyle ResizeStyle() const { return FResizeStyle; }
  void SetResizeStyle(vcl::TResizeStyle value) { FResizeStyle = value; }
  bool InSizing() const { return FInSizing; }

 protected:
  // A line stands for the bar while it is dragged.
  bool DragShowsLine() const { return FResizeStyle == vcl::rsLine || FResizeStyle == vcl::rsPattern; }

  vcl::TResizeStyle FResizeStyle = vcl::rsPattern;
  bool FInSizing = false;
};

}  // namespace xp
