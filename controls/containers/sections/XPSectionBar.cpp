/*
 * Registers the common base of the bars, without message handlers.
 */
#include "controls/containers/sections/XPSectionBar.h"

#include "platform/vcl/classes/TClassBuilder.h"

namespace xp {

VCL_DEFINE_CLASS(TXPSectionBarBase) {}

}  // namespace xp
