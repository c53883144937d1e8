/*
 * Turns the version and processor data that Windows reports into an edition, an architecture and
 * display texts, and reads memory figures. The public constructor fetches both structures and
 * delegates to the second one, which maps them to enumerators. Those values stay fixed for the
 * object's life, and the name functions use them as table indexes. The memory functions keep
 * nothing and ask the system again on each call.
 */
#include "engine/shared/InfoUtils.h"

#include "platform/core/system/MemoryStatus.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/text/Format.h"

namespace quenor::engine {
namespace {

using TWindowsPlatform = TWindowsSystemInfo::TWindowsPlatform;
using TProcessorArchitecture = TWindowsSystemInfo::TProcessorArchitecture;

// Indexed by the enumerator's value, so the entries must keep the order and number of
// TWindowsPlatform: Windows8_1 is 12 and finds "Windows 8.1". An enumerator inserted without its
// text here would shift every later name.
constexpr const char* PlatformNames[] = {"Unknown",
                                         "Windows 2000",
                                         "Windows XP",
                                         "Windows Home Server",
                                         "Windows Server 2003",
                                         "Windows Server 2003 R2",
                                         "Windows Vista",
                                         "Windows Server 2008",
                                         "Windows 7",
                                         "Windows Server 2008 R2",
                                         "Windows 8",
                                         "Windows Server 2012",
                                         "Windows 8.1",
                                         "Windows Server 2012 R2",
                                         "Windows 10",
                                         "Windows Server 2016"};
// Indexed by TProcessorArchitecture in the same way; AMD64 is 10 and finds "x64".
constexpr const char* ArchitectureNames[] = {"Unknown",        "x86",     "MIPS", "Alpha", "PowerPC",      "SHX", "ARM",
                                             "Itanium (IA64)", "Alpha64", "MSIL", "x64",   "IA32 on WIN64"};
constexpr win::WORD SuiteWhsMask = 0x8000;

// System codes 0 to 10 follow UNKNOWN in the enumeration; any other code is unknown.
TProcessorArchitecture ArchitectureFromCode(win::WORD code) {
  // The shift by one makes room for UNKNOWN at 0: code 0 becomes INTEL (1) and code 9 becomes
  // AMD64 (10).
  return code <= 10 ? static_cast<TProcessorArchitecture>(code + 1) : TProcessorArchitecture::UNKNOWN;
}

// A client and a server edition share each version number from 6.0 on, so the product type decides
// between them: 6.1 is Windows 7 on a workstation, otherwise Windows Server 2008 R2. Minor
// versions of 5 and 6 without a case leave the switch and end as Unknown.
TWindowsPlatform PlatformOf(const win::OsVersionInfo& version, TProcessorArchitecture architecture) {
  bool workstation = version.productType == win::VER_NT_WORKSTATION;
  auto pick = [workstation](TWindowsPlatform client, TWindowsPlatform server) { return workstation ? client : server; };
  if (version.majorVersion == 10) return pick(TWindowsPlatform::Windows10, TWindowsPlatform::WindowsServer2016);
  if (version.majorVersion == 5) {
    switch (version.minorVersion) {
      case 0:
        return TWindowsPlatform::Windows2000;
      case 1:
        return TWindowsPlatform::WindowsXP;
      case 2:
        // Version 5.2 covers several systems, so the tests run from the special ones to the
        // general one. The 64-bit XP client carries the server's number and is told apart by
        // product type and architecture together.
        if (workstation && architecture == TProcessorArchitecture::AMD64) return TWindowsPlatform::WindowsXP;
        if (version.suiteMask & SuiteWhsMask) return TWindowsPlatform::WindowsHomeServer;
        // R2 has the same version number as the first release; only this metric separates them.
        if (win::GetSystemMetrics(win::SM_SERVERR2) != 0) return TWindowsPlatform::WindowsServer2003R2;
        return TWindowsPlatform::WindowsServer2003;
    }
  }
  if (version.majorVersion == 6) {
    switch (version.minorVersion) {
      case 0:
        return pick(TWindowsPlatform::WindowsVista, TWindowsPlatform::WindowsServer2008);
      case 1:
        return pick(TWindowsPlatform::Windows7, TWindowsPlatform::WindowsServer2008R2);
      case 2:
        return pick(TWindowsPlatform::Windows8, TWindowsPlatform::WindowsServer2012);
      case 3:
        return pick(TWindowsPlatform::Windows8_1, TWindowsPlatform::WindowsServer2012R2);
    }
  }
  return TWindowsPlatform::Unknown;
}

win::OsVersionInfo SystemVersion() {
  win::OsVersionInfo version;
  win::GetVersionEx(version);
  return version;
}

// The native call reports the real processor even to a 32-bit process on 64-bit Windows, which the
// test for 64-bit XP relies on.
win::SystemInfo NativeSystemInfo() {
  win::SystemInfo system;
  win::GetNativeSystemInfo(system);
  return system;
}

win::MEMORYSTATUSEX MemoryStatus() {
  win::MEMORYSTATUSEX status;
  win::GlobalMemoryStatusEx(status);
  return status;
}

}  // namespace

TWindowsSystemInfo::TWindowsSystemInfo() : TWindowsSystemInfo(SystemVersion(), NativeSystemInfo()) {}

TWindowsSystemInfo::TWindowsSystemInfo(const win::OsVersionInfo& version, const win::SystemInfo& system)
    : FWindowsVersionMajor(version.majorVersion),
      FWindowsVersionMinor(version.minorVersion),
      FWindowsVersionBuild(version.buildNumber),
      FWindowsCSDVersion(version.csdVersion.substr(0, 128)),
      FProcessorArchitecture(ArchitectureFromCode(system.processorArchitecture)),
      FNumberOfProcessors(system.numberOfProcessors) {
  if (version.platformId != win::VER_PLATFORM_WIN32_NT) throw rt::Exception("Unsupported Windows platform");
  // Set here and not in the initialiser list: FWindowsPlatform is declared before
  // FProcessorArchitecture, so an initialiser would read the architecture before it has its value.
  FWindowsPlatform = PlatformOf(version, FProcessorArchitecture);
}

std::string TWindowsSystemInfo::WindowsPlatformName(TWindowsPlatform platform) {
  return PlatformNames[static_cast<int>(platform)];
}

std::string TWindowsSystemInfo::WindowsVersion() const {
  return rt::Format("%d.%d.%d", {FWindowsVersionMajor, FWindowsVersionMinor, FWindowsVersionBuild});
}

// For example "Windows 7, version 6.1.7601, Service Pack 1"; without a service pack the text ends
// after the build number.
std::string TWindowsSystemInfo::WindowsPlatformAndVersion() const {
  std::string text = rt::Format("%s, version %s", {WindowsPlatformName(), WindowsVersion()});
  return FWindowsCSDVersion.empty() ? text : text + ", " + FWindowsCSDVersion;
}

std::string TWindowsSystemInfo::ProcessorArchitectureName(TProcessorArchitecture architecture) {
  return ArchitectureNames[static_cast<int>(architecture)];
}

std::uint64_t TWindowsSystemInfo::TotalPhysicalMemory() { return MemoryStatus().ullTotalPhys; }
std::uint64_t TWindowsSystemInfo::AvailablePhysicalMemory() { return MemoryStatus().ullAvailPhys; }
// The virtual figures describe the address space of the calling process, not the machine's page
// file.
std::uint64_t TWindowsSystemInfo::TotalVirtualMemory() { return MemoryStatus().ullTotalVirtual; }
std::uint64_t TWindowsSystemInfo::AvailableVirtualMemory() { return MemoryStatus().ullAvailVirtual; }

// If the constructor throws, the static stays uninitialised and the next call tries again.
const TWindowsSystemInfo& WindowsSystemInfo() {
  static const TWindowsSystemInfo instance;
  return instance;
}

}  // namespace quenor::engine
