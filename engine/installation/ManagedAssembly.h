#pragma once
// Whether a file is a .NET assembly: a program image whose CLR (COM descriptor) data directory is set.
#include <string_view>

namespace quenor::engine {

// False for a file that cannot be opened or is no program image.
bool IsManagedAssembly(std::string_view fileName);

}  // namespace quenor::engine
