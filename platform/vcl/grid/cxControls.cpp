#include "platform/vcl/grid/cxControls.h"

#include "platform/vcl/classes/TClassBuilder.h"

namespace vcl {

VCL_DEFINE_CLASS(TcxControl) {}
VCL_DEFINE_CLASS(TcxCustomDropDownEdit) {}
VCL_DEFINE_CLASS(TcxCustomCheckBox) {}

TcxControl::TcxControl() {
  FLookAndFeel.OnChanged = [this] { Invalidate(); };
}

}  // namespace vcl
