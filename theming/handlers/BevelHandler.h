#pragma once
// The class library's bevel in the host's theme: the owner-draw routines' flat bevel in front of the
// bevel's own window procedure (IsThemedBevel tells a themed one).
#include "theming/companions/OwnerDrawRoutines.h"

namespace theming {

// Puts the themed window procedure on the bevel; a bevel with a Tag, or already themed, is left alone.
void ThemeBevel(vcl::TBevel& bevel);

}  // namespace theming
