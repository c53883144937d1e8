/*
 * Checks how TWindowsSystemInfo turns raw version and system records into a platform, an
 * architecture and readable texts. Two tests build those records by hand, mostly through Posed, so
 * their results do not depend on the machine. The fixture tests construct the object without
 * arguments, so it takes its data from the emulated machine, and the last of them imports new
 * registry values before each construction. Memory figures come from static methods and are mostly
 * compared with one another.
 */
#include <gtest/gtest.h>

#include "engine/shared/InfoUtils.h"
#include "platform/core/settings/RegistryFile.h"
#include "platform/core/system/WindowsVersion.h"
#include "runtime/diagnostics/Exception.h"
#include "tests/engine/FormatTestSupport.h"
#include "tests/support/MachineRootTest.h"

namespace quenor::engine {
namespace {

using Platform = TWindowsSystemInfo::TWindowsPlatform;
using Architecture = TWindowsSystemInfo::TProcessorArchitecture;

// The defaults describe a 64-bit workstation without suite bits, so a case spells out just what
// differs from that. platformId and csdVersion keep the defaults of OsVersionInfo, which the
// constructor accepts.
TWindowsSystemInfo Posed(win::DWORD major, win::DWORD minor, win::BYTE productType = win::VER_NT_WORKSTATION,
                         win::WORD architecture = win::PROCESSOR_ARCHITECTURE_AMD64, win::WORD suite = 0) {
  win::OsVersionInfo version;
  version.majorVersion = major;
  version.minorVersion = minor;
  version.buildNumber = 7601;
  version.productType = productType;
  version.suiteMask = suite;
  win::SystemInfo system;
  system.processorArchitecture = architecture;
  system.numberOfProcessors = 8;
  return TWindowsSystemInfo(version, system);
}

// A version number alone does not settle the platform. 6.1 gives Windows 7 for a workstation but
// Windows Server 2008 R2 for a domain controller, and a 5.2 workstation is Windows XP on AMD64 but
// Windows Server 2003 on Intel. The server case with suite bit 0x8000 becomes Windows Home Server.
// Versions outside the known ones, such as 7.0 and 11.0, give Unknown and not the nearest match.
TEST(InfoUtilsTest, PlatformFromVersionAndProductType) {
  constexpr win::BYTE Server = win::VER_NT_SERVER;
  struct Case {
    TWindowsSystemInfo info;
    Platform platform;
    const char* name;
  } cases[] = {
      {Posed(5, 0), Platform::Windows2000, "Windows 2000"},
      {Posed(5, 1), Platform::WindowsXP, "Windows XP"},
      {Posed(5, 2), Platform::WindowsXP, "Windows XP"},
      {Posed(5, 2, win::VER_NT_WORKSTATION, win::PROCESSOR_ARCHITECTURE_INTEL), Platform::WindowsServer2003,
       "Windows Server 2003"},
      {Posed(5, 2, Server, win::PROCESSOR_ARCHITECTURE_AMD64, 0x8000), Platform::WindowsHomeServer,
       "Windows Home Server"},
      {Posed(6, 0), Platform::WindowsVista, "Windows Vista"},
      {Posed(6, 0, Server), Platform::WindowsServer2008, "Windows Server 2008"},
      {Posed(6, 1), Platform::Windows7, "Windows 7"},
      {Posed(6, 1, win::VER_NT_DOMAIN_CONTROLLER), Platform::WindowsServer2008R2, "Windows Server 2008 R2"},
      {Posed(6, 2, Server), Platform::WindowsServer2012, "Windows Server 2012"},
      {Posed(6, 3), Platform::Windows8_1, "Windows 8.1"},
      {Posed(6, 3, Server), Platform::WindowsServer2012R2, "Windows Server 2012 R2"},
      {Posed(10, 0), Platform::Windows10, "Windows 10"},
      {Posed(10, 7, Server), Platform::WindowsServer2016, "Windows Server 2016"},
      {Posed(11, 0), Platform::Unknown, "Unknown"},
      {Posed(7, 0), Platform::Unknown, "Unknown"},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(test.info.WindowsPlatform(), test.platform) << test.name;
    EXPECT_EQ(test.info.WindowsPlatformName(), test.name);
  }
}

TEST(InfoUtilsTest, ArchitecturesAndTexts) {
  // Codes with no known architecture, here 12 and 0xFFFF, must give UNKNOWN with a printable name
  // instead of an exception.
  struct Case {
    win::WORD code;
    Architecture architecture;
    const char* name;
  } cases[] = {{0, Architecture::INTEL, "x86"},        {6, Architecture::IA64, "Itanium (IA64)"},
               {9, Architecture::AMD64, "x64"},        {10, Architecture::IA32_ON_WIN64, "IA32 on WIN64"},
               {12, Architecture::UNKNOWN, "Unknown"}, {0xFFFF, Architecture::UNKNOWN, "Unknown"}};
  for (const auto& test : cases) {
    TWindowsSystemInfo info = Posed(10, 0, win::VER_NT_WORKSTATION, test.code);
    EXPECT_EQ(info.ProcessorArchitecture(), test.architecture) << test.code;
    EXPECT_EQ(info.ProcessorArchitectureName(), test.name);
  }

  // Built by hand because Posed does not set csdVersion. With a service pack the text gains a
  // third part; without one, as for the posed 10.0 below, it ends after the build number with no
  // trailing comma.
  win::OsVersionInfo version;
  version.majorVersion = 6;
  version.minorVersion = 1;
  version.buildNumber = 7601;
  version.csdVersion = "Service Pack 1";
  TWindowsSystemInfo info(version, win::SystemInfo{});
  EXPECT_EQ(info.WindowsVersion(), "6.1.7601");
  EXPECT_EQ(info.WindowsPlatformAndVersion(), "Windows 7, version 6.1.7601, Service Pack 1");
  EXPECT_EQ(Posed(10, 0).WindowsPlatformAndVersion(), "Windows 10, version 10.0.7601");

  // Just platformId changes in a record that was accepted a moment ago, so the refusal by the
  // constructor can come from nothing else.
  version.platformId = 1;
  EXPECT_EQ(test::MessageOf([&] { TWindowsSystemInfo old(version, win::SystemInfo{}); }),
            "Unsupported Windows platform");
}

class InfoUtilsMachineTest : public quenor::test::MachineRootTest {};

TEST_F(InfoUtilsMachineTest, TheEmulatedMachineAndItsMemory) {
  TWindowsSystemInfo info;
  EXPECT_EQ(info.WindowsPlatform(), Platform::Windows10);
  EXPECT_EQ(info.ProcessorArchitecture(), Architecture::AMD64);
  EXPECT_GT(TWindowsSystemInfo::TotalPhysicalMemory(), 0u);
  // Available memory may equal the total, so the bound is not strict.
  EXPECT_LE(TWindowsSystemInfo::AvailablePhysicalMemory(), TWindowsSystemInfo::TotalPhysicalMemory());
  EXPECT_EQ(TWindowsSystemInfo::TotalVirtualMemory(), 0x7FFE0000u);
  EXPECT_LE(TWindowsSystemInfo::AvailableVirtualMemory(), TWindowsSystemInfo::TotalVirtualMemory());
}

// The second release of Windows Server 2003 shares 5.2 with the first; only its product name tells.
TEST_F(InfoUtilsMachineTest, AServerWhoseProductNameHoldsR2IsTheSecondRelease) {
  // The third row is the counterexample: a workstation whose name also holds "R2" stays Windows
  // XP, so the product type counts as well as the name.
  const struct {
    const char* productType;
    const char* productName;
    Platform platform;
  } cases[] = {
      {"ServerNT", "Microsoft Windows Server 2003 R2", Platform::WindowsServer2003R2},
      {"ServerNT", "Microsoft Windows Server 2003", Platform::WindowsServer2003},
      {"WinNT", "Microsoft Windows XP R2", Platform::WindowsXP},
  };
  for (const auto& c : cases) {
    // The import has to come before both checks, since the metric and the default constructor read
    // the machine as it then stands. Each pass sets the same four values again, so no row depends
    // on the one before.
    win::ImportRegistry(std::string("Windows Registry Editor Version 5.00\r\n\r\n"
                                    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion]\r\n"
                                    "\"CurrentVersion\"=\"5.2\"\r\n\"CurrentBuildNumber\"=\"3790\"\r\n\"ProductName\"=\"") +
                        c.productName +
                        "\"\r\n\r\n[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\ProductOptions]\r\n"
                        "\"ProductType\"=\"" + c.productType + "\"\r\n");
    EXPECT_EQ(win::GetSystemMetrics(win::SM_SERVERR2), c.platform == Platform::WindowsServer2003R2 ? 1 : 0)
        << c.productName;
    EXPECT_EQ(TWindowsSystemInfo().WindowsPlatform(), c.platform) << c.productName;
  }
}

}  // namespace
}  // namespace quenor::engine
