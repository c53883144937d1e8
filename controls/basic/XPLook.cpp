#include "controls/basic/XPLook.h"

namespace xp {

bool UseXPLook = true;

}  // namespace xp
