#pragma once
#include "runtime/SplitFirst.h"

namespace xp {

// head = the text before the first separator and s = the text after it; without the separator,
// head = s and s becomes empty.
using rt::SplitFirst;

}  // namespace xp
