/*
 * Registers both frame classes without message handlers and adds two control styles to the
 * inherited ones.
 */
#include "platform/vcl/forms/TCustomFrame.h"

#include "platform/vcl/classes/TClassBuilder.h"

namespace vcl {

VCL_DEFINE_CLASS(TCustomFrame) {}

VCL_DEFINE_CLASS(TFrame) {}

TCustomFrame::TCustomFrame() { SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls, csSetCaption}); }

}  // namespace vcl
