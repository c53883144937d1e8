#pragma once
// What Windows and processor the installer runs on, read once for the start-up log and the engine's
// Windows check.
#include <cstdint>
#include <string>

#include "platform/core/system/WindowsVersion.h"

namespace quenor::engine {

class TWindowsSystemInfo {
 public:
  enum class TWindowsPlatform {
    Unknown,
    Windows2000,
    WindowsXP,
    WindowsHomeServer,
    WindowsServer2003,
    WindowsServer2003R2,
    WindowsVista,
    WindowsServer2008,
    Windows7,
    WindowsServer2008R2,
    Windows8,
    WindowsServer2012,
    Windows8_1,
    WindowsServer2012R2,
    Windows10,
    WindowsServer2016
  };
  enum class TProcessorArchitecture {
    UNKNOWN,
    INTEL,
    MIPS,
    ALPHA,
    PPC,
    SHX,
    ARM,
    IA64,
    ALPHA64,
    MSIL,
    AMD64,
    IA32_ON_WIN64
  };

  // Reads everything; raises "Unsupported Windows platform" outside the Windows NT family.
  TWindowsSystemInfo();
  // From what the system reported, so that any system can be posed.
  TWindowsSystemInfo(const win::OsVersionInfo& version, const win::SystemInfo& system);

  TWindowsPlatform WindowsPlatform() const { return FWindowsPlatform; }
  std::uint32_t WindowsVersionMajor() const { return FWindowsVersionMajor; }
  std::uint32_t WindowsVersionMinor() const { return FWindowsVersionMinor; }
  std::uint32_t WindowsVersionBuild() const { return FWindowsVersionBuild; }
  const std::string& WindowsCSDVersion() const { return FWindowsCSDVersion; }
  TProcessorArchitecture ProcessorArchitecture() const { return FProcessorArchitecture; }
  std::uint32_t NumberOfProcessors() const { return FNumberOfProcessors; }

  static std::string WindowsPlatformName(TWindowsPlatform platform);
  std::string WindowsPlatformName() const { return WindowsPlatformName(FWindowsPlatform); }
  // "major.minor.build"
  std::string WindowsVersion() const;
  // "<platform>, version <version>", then ", <service pack>" when there is one.
  std::string WindowsPlatformAndVersion() const;
  static std::string ProcessorArchitectureName(TProcessorArchitecture architecture);
  std::string ProcessorArchitectureName() const { return ProcessorArchitectureName(FProcessorArchitecture); }

  // Read fresh on each call.
  static std::uint64_t TotalPhysicalMemory();
  static std::uint64_t AvailablePhysicalMemory();
  static std::uint64_t TotalVirtualMemory();
  static std::uint64_t AvailableVirtualMemory();

 private:
  TWindowsPlatform FWindowsPlatform = TWindowsPlatform::Unknown;
  std::uint32_t FWindowsVersionMajor = 0;
  std::uint32_t FWindowsVersionMinor = 0;
  std::uint32_t FWindowsVersionBuild = 0;
  std::string FWindowsCSDVersion;
  TProcessorArchitecture FProcessorArchitecture = TProcessorArchitecture::UNKNOWN;
  std::uint32_t FNumberOfProcessors = 0;
};

// The process-wide instance, made on the first call.
const TWindowsSystemInfo& WindowsSystemInfo();

}  // namespace quenor::engine
