/*
 * Defines TGraphicControl through the class macro, with an empty body.
 */
#include "platform/vcl/TGraphicControl.h"

#include "platform/vcl/TClassBuilder.h"

namespace vcl {

VCL_DEFINE_CLASS(TGraphicControl) {}

}  // namespace vcl
