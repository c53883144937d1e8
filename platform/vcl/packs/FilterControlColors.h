#pragma once
// The grid pack's filter control draws its four kinds of text in the colours of one global table.
#include "platform/vcl/classes/Enum.h"
#include "platform/vcl/graphics/Colors.h"

namespace vcl {

VCL_ENUM(TcxFilterControlFont, fcfBoolOperator, fcfItem, fcfCondition, fcfValue)

// Indexed by TcxFilterControlFont: red operators, green items, blue conditions, black values.
extern TColor FilterControlFontColors[4];

}  // namespace vcl
