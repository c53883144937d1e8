#include "platform/vcl/grid/cxControls.h"

#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/desktop/Messages.h"

namespace vcl {

TcxAutomationRoutine cxAutomationControlRoutine;

VCL_DEFINE_CLASS(TcxControl) { c.Message(WM_GETOBJECT, &TcxControl::WMGetObject); }
VCL_DEFINE_CLASS(TcxCustomDropDownEdit) {}
VCL_DEFINE_CLASS(TcxCustomCheckBox) {}

TcxControl::TcxControl() {
  FLookAndFeel.OnChanged = [this] { Invalidate(); };
}

// The slot goes first, while the control is still whole, so the provider is told its window is gone.
TcxControl::~TcxControl() { FAutomationControl.reset(); }

void TcxControl::WMGetObject(TMessage& message) {
  message.Result = cxAutomationControlRoutine ? cxAutomationControlRoutine(*this, message, FAutomationControl) : 0;
}

}  // namespace vcl
