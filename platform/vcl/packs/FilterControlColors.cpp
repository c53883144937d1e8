/*
 * Holds the filter control's changeable text colours, in the enumeration's order.
 */
#include "platform/vcl/packs/FilterControlColors.h"

namespace vcl {

TColor FilterControlFontColors[4] = {clRed, clGreen, clBlue, clBlack};

}  // namespace vcl
