/*
 * Holds the two link routines, which start out empty.
 */
#include "controls/basic/LinkRoutines.h"

namespace xp {

TNavigateLinkProc NavigateLinkProc;
TNavigateLinkProc NavigateLinkInNewWindowProc;

}  // namespace xp
