/*
 * Defines the hint window class with nothing added to its base.
 */
#include "platform/vcl/grid/TdxContainerHintWindow.h"

#include "platform/vcl/classes/TClassBuilder.h"

namespace vcl {

VCL_DEFINE_CLASS(TdxContainerHintWindow) {}

}  // namespace vcl
