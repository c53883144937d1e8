#pragma once
// Rewriting a file so that it is never seen half written: the new bytes go to a file of the writer's own
// beside it, which is then renamed over it. A reader, or a process killed meanwhile, finds the old
// content or one whole new one, also while other processes rewrite the same file.
#include <filesystem>
#include <string_view>

#include "platform/core/files/WriterTemporary.h"

namespace win {

// Host path. The file keeps its permissions (a new one follows the file-creation mask). The temporary
// "<name>.<unique>.~new" is held locked while it is written; a killed writer's one is removed by the
// next write of the file. False with the last error set on failure, the old file untouched; madeTemporary,
// when given, tells whether the failure came after the file to write was made (a write or the rename).
bool ReplaceFileContents(const std::filesystem::path& hostPath, std::string_view bytes,
                         bool* madeTemporary = nullptr);

}  // namespace win
