#pragma once
// Making a folder that has to be there, whoever makes it first.
#include <functional>
#include <string_view>

namespace win {

// CreateDirectory and CreatePrivateDirectory for callers that need the folder to be there: a folder of
// that name, also one another process made a moment before, is success (and keeps its own mode). A file
// of that name is still ERROR_ALREADY_EXISTS, a missing parent ERROR_PATH_NOT_FOUND.
bool EnsureDirectory(std::string_view path);
bool EnsurePrivateDirectory(std::string_view path);

// Tests only: runs just before a folder is made, as another process could at that moment; empty removes it.
void SetBeforeCreateDirectoryHook(std::function<void(std::string_view path)> hook);

}  // namespace win
