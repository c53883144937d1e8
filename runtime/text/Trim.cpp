#include "runtime/text/Trim.h"

#include "platform/core/text/Text.h"

namespace rt {

std::string Trim(std::string_view text) { return std::string(win::Trim(text)); }

}  // namespace rt
