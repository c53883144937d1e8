/*
 * Compares the major and minor numbers that Windows reports, asking anew on each call, so no state
 * is kept.
 */
#include "runtime/host/VersionChecks.h"

#include "platform/core/system/WindowsVersion.h"

namespace rt {

namespace {
win::OsVersionInfo Version() {
  win::OsVersionInfo info;
  win::GetVersionEx(info);
  return info;
}
}  // namespace

bool IsWindows2000() {
  auto info = Version();
  return info.majorVersion == 5 && info.minorVersion == 0;
}

bool IsVistaOrLater() { return Version().majorVersion > 5; }

}  // namespace rt
