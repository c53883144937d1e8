/*
 * Reads the version afresh on each call and compares major before minor, so a higher major passes
 * whatever its minor: 6.0 counts as XP or later but not as 7 or later.
 */
#include "controls/basic/core/WindowsVersionTests.h"

#include "platform/core/system/WindowsVersion.h"

namespace xp {

namespace {

struct Version {
  unsigned major, minor;
};

Version Current() {
  win::OsVersionInfo info;
  win::GetVersionEx(info);
  return {info.majorVersion, info.minorVersion};
}

}  // namespace

bool IsWindowsXPOrLater() {
  auto v = Current();
  return v.major > 5 || (v.major == 5 && v.minor > 0);
}

bool IsWindowsVistaOrLater() { return Current().major >= 6; }

bool IsWindows7OrLater() {
  auto v = Current();
  return v.major > 6 || (v.major == 6 && v.minor > 0);
}

bool IsWindows10OrLater() { return Current().major > 9; }

}  // namespace xp
