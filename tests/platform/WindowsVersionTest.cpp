/*
 * Checks that the Windows version, edition and processor reported to the program come from the
 * machine's registry, with defaults where nothing is set. Each test writes the values it needs and
 * then asks the version functions, so the answers have to follow the registry as it stands at the
 * call. The later tests settle which value wins when two disagree, and how architecture names
 * become numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "platform/core/settings/Registry.h"
#include "platform/core/settings/RegistryData.h"
#include "platform/core/settings/RegistryFile.h"
#include "platform/core/system/WindowsVersion.h"
#include "tests/platform/RegistryTestSupport.h"
#include "tests/support/MachineRootTest.h"

namespace win {
namespace {

class WindowsVersionTest : public quenor::test::MachineRootTest {
 protected:
  // What GetVersionEx and GetNativeSystemInfo report, as one line to compare.
  static std::string Reported() {
    OsVersionInfo version;
    EXPECT_TRUE(GetVersionEx(version));
    EXPECT_EQ(version.platformId, VER_PLATFORM_WIN32_NT);
    SystemInfo system;
    GetNativeSystemInfo(system);
    return std::to_string(version.majorVersion) + "." + std::to_string(version.minorVersion) + "." +
           std::to_string(version.buildNumber) + " SP" + std::to_string(version.servicePackMajor) + " (" +
           version.csdVersion + ") type " + std::to_string(version.productType) + " processor " +
           std::to_string(system.processorArchitecture) + " x" + std::to_string(system.numberOfProcessors);
  }
};

TEST_F(WindowsVersionTest, AnEmptyMachineIsWindows10X64Workstation) {
  // hardware_concurrency may return 0 when the count is unknown, while a machine reports at least
  // one processor.
  const std::string processors = std::to_string(std::max(1u, std::thread::hardware_concurrency()));
  EXPECT_EQ(Reported(), "10.0.19045 SP0 () type 1 processor 9 x" + processors);
  EXPECT_TRUE(IsWow64Process());
  EXPECT_EQ(GetWindowsProductInfo().productName, "Windows 10 Pro");
}

TEST_F(WindowsVersionTest, ATestCanPoseAsWindows7Sp1X86) {
  // The whole machine is described by registry text alone. With x86 as the processor the system is
  // 32-bit, so the process no longer counts as running under WOW64, unlike on the empty machine
  // above.
  ImportRegistry(
      "Windows Registry Editor Version 5.00\n\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion]\n"
      "\"CurrentVersion\"=\"6.1\"\n"
      "\"CurrentBuildNumber\"=\"7601\"\n"
      "\"CSDVersion\"=\"Service Pack 1\"\n"
      "\"ProductName\"=\"Windows 7 Professional\"\n"
      "\"EditionID\"=\"Professional\"\n\n"
      "[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\ProductOptions]\n"
      "\"ProductType\"=\"WinNT\"\n\n"
      "[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment]\n"
      "\"PROCESSOR_ARCHITECTURE\"=\"x86\"\n"
      "\"NUMBER_OF_PROCESSORS\"=\"2\"\n");
  EXPECT_EQ(Reported(), "6.1.7601 SP1 (Service Pack 1) type 1 processor 0 x2");
  EXPECT_FALSE(IsWow64Process());
  EXPECT_EQ(GetWindowsProductInfo().productName, "Windows 7 Professional");
}

TEST_F(WindowsVersionTest, NumbersWinOverTheCompatibleVersionText) {
  auto key = quenor::test::CreateKey(HKEY_LOCAL_MACHINE, kWindowsCurrentVersionKey,
                                     KEY_ALL_ACCESS | KEY_WOW64_64KEY);
  // "6.3" stands beside major 10 and minor 0. The report must start with 10.0, so the text serves
  // only where the numbers are not set.
  RegSetStringValue(key.get(), "CurrentVersion", "6.3");
  quenor::test::SetData(key.get(), "CurrentMajorVersionNumber", REG_DWORD, RegDwordData(10));
  quenor::test::SetData(key.get(), "CurrentMinorVersionNumber", REG_DWORD, RegDwordData(0));
  RegSetStringValue(key.get(), "CurrentBuildNumber", "22631");
  // The first ten characters are exactly "10.0.22631"; the rest depends on defaults that do not
  // matter here.
  EXPECT_EQ(Reported().substr(0, 10), "10.0.22631");
}

TEST_F(WindowsVersionTest, ProductTypeComesFromProductOptionsOrTheInstallationType) {
  // The first two rows set values that contradict each other, and ProductType wins: "WinNT" with
  // "Server" is a workstation. The last two leave it out, so InstallationType decides, and "Server
  // Core" counts as a server.
  struct Case {
    const char* productType;  // null: not set
    const char* installationType;
    BYTE expected;
  } cases[] = {
      {"WinNT", "Server", VER_NT_WORKSTATION},         {"ServerNT", "Client", VER_NT_SERVER},
      {"LanmanNT", nullptr, VER_NT_DOMAIN_CONTROLLER}, {nullptr, "Server Core", VER_NT_SERVER},
      {nullptr, "Client", VER_NT_WORKSTATION},
  };
  for (const auto& test : cases) {
    // Both places are cleared before each case. Otherwise the "LanmanNT" of the third row would
    // still be there in the fourth and decide it, hiding the fallback to InstallationType.
    RegDeleteTree(HKEY_LOCAL_MACHINE, "SYSTEM");
    RegDeleteKeyEx(HKEY_LOCAL_MACHINE, kWindowsCurrentVersionKey, KEY_WOW64_64KEY, 0);
    if (test.productType)
      quenor::test::SetString(HKEY_LOCAL_MACHINE, kProductOptionsKey, "ProductType", test.productType);
    if (test.installationType)
      quenor::test::SetString(HKEY_LOCAL_MACHINE, kWindowsCurrentVersionKey, "InstallationType",
                              test.installationType, KEY_ALL_ACCESS | KEY_WOW64_64KEY);
    OsVersionInfo version;
    GetVersionEx(version);
    // Every row sets at least one of the two names, so the message never streams a null pointer.
    EXPECT_EQ(version.productType, test.expected)
        << (test.productType ? test.productType : test.installationType);
  }
}

TEST_F(WindowsVersionTest, NamesProcessorArchitectures) {
  struct Case {
    const char* name;
    WORD architecture;
    bool is64Bit;
  } cases[] = {
      {"x86", PROCESSOR_ARCHITECTURE_INTEL, false},   {"AMD64", PROCESSOR_ARCHITECTURE_AMD64, true},
      {"amd64", PROCESSOR_ARCHITECTURE_AMD64, true},  {"ARM64", PROCESSOR_ARCHITECTURE_ARM64, true},
      {"IA64", PROCESSOR_ARCHITECTURE_IA64, true},    {"ARM", PROCESSOR_ARCHITECTURE_ARM, false},
      {"Z80", PROCESSOR_ARCHITECTURE_UNKNOWN, false},
  };
  // Names match in either case, and an unknown one such as "Z80" gives the unknown architecture,
  // which is not 64-bit.
  for (const auto& test : cases) {
    EXPECT_EQ(ProcessorArchitectureFromName(test.name), test.architecture) << test.name;
    EXPECT_EQ(IsArchitecture64Bit(test.architecture), test.is64Bit) << test.name;
  }
  // The numbers themselves are pinned because Reported prints them: 9 on the empty machine, 0 on
  // the x86 one.
  EXPECT_EQ(PROCESSOR_ARCHITECTURE_INTEL, 0);
  EXPECT_EQ(PROCESSOR_ARCHITECTURE_AMD64, 9);
  EXPECT_EQ(PROCESSOR_ARCHITECTURE_ARM64, 12);
}

}  // namespace
}  // namespace win
