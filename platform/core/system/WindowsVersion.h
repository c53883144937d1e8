#pragma once
// What Windows the emulated machine runs and on which processor, read from its registry so that a test
// can pose as any version. Missing values give Windows 10 (10.0 build 19045), x64, workstation:
//   HKLM\SOFTWARE\Microsoft\Windows NT\CurrentVersion (64-bit view): CurrentMajorVersionNumber and
//     CurrentMinorVersionNumber (DWORD) or else CurrentVersion ("6.1"), CurrentBuildNumber, CSDVersion
//     ("Service Pack 1"), ProductName, EditionID, InstallationType;
//   HKLM\SYSTEM\CurrentControlSet\Control\ProductOptions: ProductType ("WinNT" workstation, "ServerNT"
//     server, "LanmanNT" domain controller; without it InstallationType "Server..." means a server);
//   HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Environment: PROCESSOR_ARCHITECTURE ("AMD64",
//     "x86", "ARM64", ...) and NUMBER_OF_PROCESSORS.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/system/LastError.h"

namespace win {

using BYTE = std::uint8_t;
using WORD = std::uint16_t;

inline constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

inline constexpr BYTE VER_NT_WORKSTATION = 1;
inline constexpr BYTE VER_NT_DOMAIN_CONTROLLER = 2;
inline constexpr BYTE VER_NT_SERVER = 3;

inline constexpr WORD PROCESSOR_ARCHITECTURE_INTEL = 0;
inline constexpr WORD PROCESSOR_ARCHITECTURE_ARM = 5;
inline constexpr WORD PROCESSOR_ARCHITECTURE_IA64 = 6;
inline constexpr WORD PROCESSOR_ARCHITECTURE_AMD64 = 9;
inline constexpr WORD PROCESSOR_ARCHITECTURE_ARM64 = 12;
inline constexpr WORD PROCESSOR_ARCHITECTURE_UNKNOWN = 0xFFFF;

inline constexpr const char* kWindowsCurrentVersionKey = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
inline constexpr const char* kProductOptionsKey = "SYSTEM\\CurrentControlSet\\Control\\ProductOptions";
inline constexpr const char* kSystemEnvironmentKey =
    "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";

// What GetVersionEx reports with the extended record.
struct OsVersionInfo {
  DWORD majorVersion = 0;
  DWORD minorVersion = 0;
  DWORD buildNumber = 0;
  DWORD platformId = VER_PLATFORM_WIN32_NT;
  std::string csdVersion;  // "Service Pack 1", empty without one
  WORD servicePackMajor = 0;
  WORD servicePackMinor = 0;
  WORD suiteMask = 0;
  BYTE productType = VER_NT_WORKSTATION;
};

// What GetNativeSystemInfo reports.
struct SystemInfo {
  WORD processorArchitecture = PROCESSOR_ARCHITECTURE_AMD64;
  DWORD numberOfProcessors = 1;
};

// The texts the system shows for itself.
struct WindowsProductInfo {
  std::string productName;       // "Windows 10 Pro"
  std::string editionId;         // "Professional"
  std::string installationType;  // "Client", "Server"
};

bool GetVersionEx(OsVersionInfo& info);

inline constexpr int SM_SERVERR2 = 89;
// Only SM_SERVERR2 is answered: 1 on a 5.2 server whose "ProductName" holds "R2", else 0. Other indexes
// give 0.
int GetSystemMetrics(int index);
void GetNativeSystemInfo(SystemInfo& info);
WindowsProductInfo GetWindowsProductInfo();
// True when this (32-bit) process runs on a 64-bit Windows.
bool IsWow64Process();

// "AMD64" -> PROCESSOR_ARCHITECTURE_AMD64 and so on, without regard to case; unknown names give
// PROCESSOR_ARCHITECTURE_UNKNOWN.
WORD ProcessorArchitectureFromName(std::string_view name);
bool IsArchitecture64Bit(WORD architecture);

}  // namespace win
