#pragma once
// Windowed controls that paint themselves; the base of the themed controls. The drawing half gives them
// a canvas and calls Paint.
#include "platform/vcl/TWinControl.h"

namespace vcl {

class TCustomControl : public TWinControl {
  VCL_CLASS(TCustomControl, TWinControl)

 protected:
  virtual void Paint() {}
};

}  // namespace vcl
