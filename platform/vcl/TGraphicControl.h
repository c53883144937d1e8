#pragma once
// Controls without a window of their own (labels, images): they paint on their parent's surface. The
// drawing half gives them a canvas and calls Paint.
#include "platform/vcl/TControl.h"

namespace vcl {

class TGraphicControl : public TControl {
  VCL_CLASS(TGraphicControl, TControl)

 protected:
  virtual void Paint() {}
};

}  // namespace vcl
