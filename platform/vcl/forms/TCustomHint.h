#pragma once
// A component an application places to show the hints of the controls that name it in their own way. The
// controls ask only whether they have one: a control with its own hint component leaves its hints to it.
#include "platform/vcl/classes/TComponent.h"

namespace vcl {

class TCustomHint : public TComponent {
  VCL_CLASS(TCustomHint, TComponent)
};

}  // namespace vcl
