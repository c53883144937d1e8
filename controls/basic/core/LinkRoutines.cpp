/*
 * Defines the two link routines, empty until assigned.
 */
#include "controls/basic/core/LinkRoutines.h"

namespace xp {

TNavigateLinkProc NavigateLinkProc;
TNavigateLinkProc NavigateLinkInNewWindowProc;

}  // namespace xp
