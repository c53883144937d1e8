#pragma once
// Rewriting a file so that it is never seen half written: the new bytes go to a file beside it, which is
// then renamed over it. A reader, or a process killed meanwhile, finds the old content or the new.
#include <filesystem>
#include <string_view>

namespace win {

// Host path. The file keeps its permissions; a temporary "<name>.~new" is left only by a killed
// process. False with the last error set on failure, the old file untouched.
bool ReplaceFileContents(const std::filesystem::path& hostPath, std::string_view bytes);

}  // namespace win
