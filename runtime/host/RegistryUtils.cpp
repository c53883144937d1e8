/*
 * Chooses registry views and removes keys that have become empty. DeleteEmptyRegistryKeys uses the
 * same view flags to inspect and to delete a key, so both steps concern the same view.
 */
#include "runtime/host/RegistryUtils.h"

#include "platform/core/settings/TRegistry.h"
#include "platform/core/system/WindowsVersion.h"
#include "platform/core/text/Text.h"

namespace rt {

win::REGSAM GetRegistryViewFlag(bool is64Bit) {
  win::OsVersionInfo version;
  win::GetVersionEx(version);
  // Version 5.1 gives false, 5.2 and 6.0 give true.
  bool hasViews = version.majorVersion > 5 || (version.majorVersion == 5 && version.minorVersion > 1);
  if (!hasViews) return 0;
  return is64Bit ? win::KEY_WOW64_64KEY : win::KEY_WOW64_32KEY;
}

void AddRegistryAccess(win::TRegistry& registry, win::REGSAM flags) { registry.SetAccess(registry.Access() | flags); }

win::LONG DeleteRegistryKeyEx(win::HKEY rootKey, std::string_view subKey, win::REGSAM accessFlags,
                              win::DWORD reserved) {
  return win::RegDeleteKeyEx(rootKey, subKey, accessFlags, reserved);
}

void DeleteEmptyRegistryKeys(win::HKEY rootKey, std::string_view subKey, std::string_view base,
                             win::REGSAM viewFlags) {
  auto trimmed = [](std::string_view key) {
    while (!key.empty() && key.front() == '\\') key.remove_prefix(1);
    while (!key.empty() && key.back() == '\\') key.remove_suffix(1);
    return key;
  };
  const std::string_view top = trimmed(base);
  std::string key(trimmed(subKey));
  // The length is tested before key[top.size()] is read. The backslash test keeps base "A\B" from
  // matching "A\BC", and an empty base is refused.
  if (top.empty() || key.size() <= top.size() || key[top.size()] != '\\' || !win::StartsText(top, key)) return;
  while (key.size() > top.size()) {
    win::TRegistry registry(win::KEY_READ | viewFlags);
    registry.SetRootKey(rootKey);
    if (registry.OpenKeyReadOnly(key)) {
      win::TRegKeyInfo info;
      if (!registry.GetKeyInfo(info) || info.NumSubKeys > 0 || info.NumValues > 0) return;
      // Our own handle is closed before the key is deleted.
      registry.CloseKey();
      if (DeleteRegistryKeyEx(rootKey, key, viewFlags) != win::ERROR_SUCCESS) return;
    }
    // The backslash after the base is still in the key here, so rfind finds one and the loop ends
    // at the base.
    key.resize(key.rfind('\\'));
  }
}

}  // namespace rt
