#pragma once
// Modify rights for Everyone on a folder and everything below it, through the access-list functions
// and, when they fail, through the system's command-line tool.
#include <string_view>

namespace quenor::extension {

inline constexpr unsigned kEveryoneModifyMask = 0xE0010000;  // generic read, write, execute and delete

void SetFolderPermissions(std::string_view folder);
void GrantEveryoneModify(std::string_view folder);
bool IsUserAdmin();
bool IsWindowsXPOrLater();

}  // namespace quenor::extension
