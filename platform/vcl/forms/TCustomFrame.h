#pragma once
// Frames: windowed controls that own the controls placed on them, so a frame and its controls can be
// put on a form (or another frame) as one piece; blocks inside a frame's block in a form file name the
// frame's components. TFrame is the frame class programs derive from.
#include "platform/vcl/controls/TWinControl.h"

namespace vcl {

class TCustomFrame : public TWinControl {
  VCL_CLASS(TCustomFrame, TWinControl)

  TCustomFrame();

  TComponent* GetChildOwner() override { return this; }
};

class TFrame : public TCustomFrame {
  VCL_CLASS(TFrame, TCustomFrame)
};

}  // namespace vcl
