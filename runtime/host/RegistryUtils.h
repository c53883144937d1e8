#pragma once
// Registry views: the access flag that selects the 64-bit or 32-bit view, and key deletions that
// honour it.
#include <string_view>

#include "platform/core/settings/Registry.h"

namespace win {
class TRegistry;
}

namespace rt {

// KEY_WOW64_64KEY or KEY_WOW64_32KEY; 0 on Windows 5.1 and earlier, which have no views.
win::REGSAM GetRegistryViewFlag(bool is64Bit);
// Adds the flags to the registry object's access before a key is opened.
void AddRegistryAccess(win::TRegistry& registry, win::REGSAM flags);
// Deletes a key without subkeys in the view that accessFlags names; a Win32 result code.
win::LONG DeleteRegistryKeyEx(win::HKEY rootKey, std::string_view subKey, win::REGSAM accessFlags,
                              win::DWORD reserved = 0);
// Deletes subKey and then each of its parents while it holds neither sub-keys nor values, stopping below
// base, which always stays (both relative to rootKey, base a leading part of subKey). A key already gone
// counts as deleted.
void DeleteEmptyRegistryKeys(win::HKEY rootKey, std::string_view subKey, std::string_view base,
                             win::REGSAM viewFlags);

}  // namespace rt
