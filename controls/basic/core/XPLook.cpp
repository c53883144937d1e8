#include "controls/basic/core/XPLook.h"

namespace xp {

bool UseXPLook = true;

}  // namespace xp
