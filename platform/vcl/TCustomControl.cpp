/*
 * Defines TCustomControl through the class macro, with an empty body.
 */
#include "platform/vcl/TCustomControl.h"

#include "platform/vcl/TClassBuilder.h"

namespace vcl {

VCL_DEFINE_CLASS(TCustomControl) {}

}  // namespace vcl
