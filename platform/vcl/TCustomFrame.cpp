/*
 * Defines the two frame classes and extends the control style they start with.
 */
#include "platform/vcl/TCustomFrame.h"

#include "platform/vcl/TClassBuilder.h"

namespace vcl {

VCL_DEFINE_CLASS(TCustomFrame) {}

VCL_DEFINE_CLASS(TFrame) {}

TCustomFrame::TCustomFrame() { SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls, csSetCaption}); }

}  // namespace vcl
