#pragma once
// The all-users Start menu folder the product's shortcuts go into (besides the Start menu itself): the
// installation is held to the machine root's wall there before it writes anything.
#include <string>
#include <string_view>

#include "runtime/files/FSUtils.h"

namespace quenor::engine {

inline constexpr std::string_view kQuenorProgramsFolder = "Programs\\Quenor";

inline std::string QuenorStartMenuFolder() {
  return rt::Path::Combine(rt::GetCommonStartMenuFolder(), kQuenorProgramsFolder);
}

}  // namespace quenor::engine
