#pragma once
// The grid library's hint window for cut-off cell texts (the class dxHintWindowClass names). Only what a
// program's own class replaces is here; the base paints as the class library's hint window.
#include "platform/vcl/forms/THintWindow.h"

namespace vcl {

class TdxContainerHintWindow : public THintWindow {
  VCL_CLASS(TdxContainerHintWindow, THintWindow)
};

}  // namespace vcl
