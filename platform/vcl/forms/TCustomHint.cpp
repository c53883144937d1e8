/*
 * Registers the hint component's class, with no message handlers.
 */
#include "platform/vcl/forms/TCustomHint.h"

#include "platform/vcl/classes/TClassBuilder.h"

namespace vcl {

VCL_DEFINE_CLASS(TCustomHint) {}

}  // namespace vcl
