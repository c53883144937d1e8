#include "runtime/host/RegistryUtils.h"

#include "platform/core/settings/TRegistry.h"
#include "platform/core/system/WindowsVersion.h"

namespace rt {

win::REGSAM GetRegistryViewFlag(bool is64Bit) {
  win::OsVersionInfo version;
  win::GetVersionEx(version);
  bool hasViews = version.majorVersion > 5 || (version.majorVersion == 5 && version.minorVersion > 1);
  if (!hasViews) return 0;
  return is64Bit ? win::KEY_WOW64_64KEY : win::KEY_WOW64_32KEY;
}

void AddRegistryAccess(win::TRegistry& registry, win::REGSAM flags) { registry.SetAccess(registry.Access() | flags); }

win::LONG DeleteRegistryKeyEx(win::HKEY rootKey, std::string_view subKey, win::REGSAM accessFlags,
                              win::DWORD reserved) {
  return win::RegDeleteKeyEx(rootKey, subKey, accessFlags, reserved);
}

}  // namespace rt
