#pragma once
// The small enumerations by which themed controls and skin generators address parts.
#include <vector>

#include "platform/vcl/classes/Enum.h"
#include "platform/vcl/classes/Set.h"

namespace theming {

VCL_ENUM(TPartState, psNormal, psHover, psPressed, psDisabled)
// Where a part stands in a row of joined parts.
VCL_ENUM(TPartPosition, ppWhole, ppLeft, ppCenter, ppRight)
VCL_ENUM(TSide, sideLeft, sideTop, sideRight, sideBottom)
using TSideArray = std::vector<TSide>;
VCL_ENUM(TPushButtonKind, pbkNormal, pbkSimple, pbkSelect, pbkHighlighted)
VCL_ENUM(TCaptionButtonKind, cbkClose, cbkMaximize, cbkRestore, cbkMinimize, cbkHelp)
VCL_ENUM(TCaptionButtonState, cbsHidden, cbsInactive, cbsInactiveHot, cbsActive, cbsActiveHot, cbsPressed)
VCL_ENUM(TWindowFrameFlag, wfResizeable, wfActive, wfMaximized, wfSystemDialog)
using TWindowFrameFlags = vcl::TSet<TWindowFrameFlag>;

}  // namespace theming
