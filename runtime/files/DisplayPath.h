#pragma once
// A path as the log shows it. A host path (the setup run from a folder outside the machine root) gets
// Windows names joined on with "\" and the long-path prefix put before it, which means nothing there: it
// is shown in its host form, "/" between its names. Windows paths stay as they are.
#include <string>
#include <string_view>

namespace rt {

std::string DisplayPath(std::string_view path);

}  // namespace rt
