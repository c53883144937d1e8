/*
 * Looks up the .NET Framework 4 release in the registry, answering -1 for a missing key or value,
 * which the version test below then takes as not installed.
 */
#include "extension/DotNetFrameworkUtils.h"

#include "platform/core/settings/TRegistry.h"

namespace quenor::extension {

std::int32_t GetNetFramework4Release() {
  try {
    win::TRegistry registry(win::KEY_READ);
    registry.SetRootKey(win::HKEY_LOCAL_MACHINE);
    if (!registry.OpenKeyReadOnly(kNetFramework4Key)) return -1;
    if (!registry.ValueExists("Install") || !registry.ValueExists("Release")) return -1;
    if (registry.ReadInteger("Install") != 1) return -1;
    return registry.ReadInteger("Release");
  } catch (const std::exception&) {
    return -1;
  }
}

// 528039 answers false, 528040 true.
bool IsNetFramework48Installed() { return GetNetFramework4Release() > 528039; }

}  // namespace quenor::extension
