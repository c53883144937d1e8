/*
 * Answers questions about the Windows version, processor and product from values in the machine's
 * registry, with a fallback when a value cannot be read. SystemKey opens a key once and turns each
 * read into an optional, so the public functions choose their defaults with value_or or a plain
 * test. Nothing is cached: each query opens its keys again and sees the registry as it is then.
 * GetSystemMetrics builds on GetVersionEx and GetWindowsProductInfo, and IsWow64Process on
 * GetNativeSystemInfo.
 */
#include "platform/core/system/WindowsVersion.h"

#include <charconv>
#include <optional>
#include <thread>

#include "platform/core/settings/Registry.h"
#include "platform/core/settings/RegistryData.h"
#include "platform/core/text/Text.h"

namespace win {

namespace {

constexpr DWORD kDefaultMajor = 10;
constexpr DWORD kDefaultMinor = 0;
constexpr DWORD kDefaultBuild = 19045;

// One key of the machine's own settings, read in the 64-bit view where Windows keeps them.
class SystemKey {
 public:
  // A key that cannot be opened leaves key_ empty and raises nothing; each read then gives
  // nullopt, the same as for a missing value.
  explicit SystemKey(const char* path) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, path, 0, KEY_READ | KEY_WOW64_64KEY, &key) == ERROR_SUCCESS)
      key_.reset(key);
  }

  std::optional<std::string> Text(std::string_view name) const {
    std::string value;
    if (!key_ || RegQueryStringValue(key_.get(), name, value) != ERROR_SUCCESS) return std::nullopt;
    return value;
  }

  // The stored type must be REG_DWORD: a number kept as text gives nullopt here and has to be read
  // with Number.
  std::optional<DWORD> Dword(std::string_view name) const {
    DWORD type = REG_NONE;
    std::string data;
    if (!key_ || RegQueryValueData(key_.get(), name, type, data) != ERROR_SUCCESS || type != REG_DWORD)
      return std::nullopt;
    return static_cast<DWORD>(RegDataNumber(data));
  }

  // A number kept as text, as Windows keeps build numbers.
  std::optional<DWORD> Number(std::string_view name) const {
    auto text = Text(name);
    DWORD value = 0;
    // Only the leading digits count, so "19045 x" gives 19045. Text that starts with anything but
    // a digit, or a number too large for a DWORD, gives nullopt.
    if (!text || std::from_chars(text->data(), text->data() + text->size(), value).ec != std::errc())
      return std::nullopt;
    return value;
  }

 private:
  UniqueHKEY key_;
};

// "6.1" -> 6 and 1.
bool ParseVersion(std::string_view text, DWORD& major, DWORD& minor) {
  // Text after the minor number is ignored: "6.3.9600" gives 6 and 3. On false, major may already
  // have been written, so callers must not use the outputs then.
  const char* end = text.data() + text.size();
  auto [dot, error] = std::from_chars(text.data(), end, major);
  if (error != std::errc() || dot == end || *dot != '.') return false;
  return std::from_chars(dot + 1, end, minor).ec == std::errc();
}

// "Service Pack 1" -> 1; other texts give 0.
WORD ServicePackNumber(std::string_view text) {
  constexpr std::string_view prefix = "Service Pack ";
  if (!StartsText(prefix, text)) return 0;
  WORD number = 0;
  // from_chars leaves number alone when it fails, so a prefix without digits, or a number above
  // 65535, still gives 0.
  std::from_chars(text.data() + prefix.size(), text.data() + text.size(), number);
  return number;
}

// A readable ProductType settles the matter, even with an unknown text, which counts as a
// workstation. InstallationType is looked at only when ProductType is missing.
BYTE ProductType(const SystemKey& options, const SystemKey& version) {
  if (auto type = options.Text("ProductType")) {
    if (SameText(*type, "LanmanNT")) return VER_NT_DOMAIN_CONTROLLER;
    if (SameText(*type, "ServerNT")) return VER_NT_SERVER;
    return VER_NT_WORKSTATION;
  }
  auto installation = version.Text("InstallationType");
  return installation && StartsText("Server", *installation) ? VER_NT_SERVER : VER_NT_WORKSTATION;
}

}  // namespace

bool GetVersionEx(OsVersionInfo& info) {
  const SystemKey version(kWindowsCurrentVersionKey);
  // Resetting the whole record drops what the caller had in it and gives platformId,
  // servicePackMinor and suiteMask their defaults, as nothing below sets them.
  info = OsVersionInfo{};
  info.majorVersion = kDefaultMajor;
  info.minorVersion = kDefaultMinor;
  // The DWORD pair must come first: Windows 10 still keeps "6.3" in CurrentVersion for old
  // programs. A major number without a minor one reads as minor 0.
  if (auto major = version.Dword("CurrentMajorVersionNumber")) {
    info.majorVersion = *major;
    info.minorVersion = version.Dword("CurrentMinorVersionNumber").value_or(0);
  } else if (auto text = version.Text("CurrentVersion")) {
    // Parsed into locals, so a malformed text such as "6" leaves the 10.0 defaults whole instead
    // of changing only the major number.
    DWORD major = 0, minor = 0;
    if (ParseVersion(*text, major, minor)) {
      info.majorVersion = major;
      info.minorVersion = minor;
    }
  }
  info.buildNumber =
      version.Number("CurrentBuildNumber").value_or(version.Number("CurrentBuild").value_or(kDefaultBuild));
  info.csdVersion = version.Text("CSDVersion").value_or("");
  info.servicePackMajor = ServicePackNumber(info.csdVersion);
  info.productType = ProductType(SystemKey(kProductOptionsKey), version);
  return true;
}

void GetNativeSystemInfo(SystemInfo& info) {
  const SystemKey environment(kSystemEnvironmentKey);
  info = SystemInfo{};
  // A missing value keeps the AMD64 default of SystemInfo, while a name that is present but
  // unknown gives PROCESSOR_ARCHITECTURE_UNKNOWN.
  if (auto name = environment.Text("PROCESSOR_ARCHITECTURE"))
    info.processorArchitecture = ProcessorArchitectureFromName(*name);
  // Counting the host's processors reads a system file: only when the machine does not say.
  const auto processors = environment.Number("NUMBER_OF_PROCESSORS");
  // hardware_concurrency may return 0 when the count cannot be found, hence the minimum of 1.
  info.numberOfProcessors = processors ? *processors : std::max(1u, std::thread::hardware_concurrency());
}

int GetSystemMetrics(int index) {
  if (index != SM_SERVERR2) return 0;
  OsVersionInfo version;
  // Version 5.2 is shared by Windows Server 2003 and the x64 edition of XP, so the product type is
  // tested too. Windows Server 2008 R2 is 6.1 and gives 0 despite its name.
  if (!GetVersionEx(version) || version.majorVersion != 5 || version.minorVersion != 2) return 0;
  if (version.productType == VER_NT_WORKSTATION) return 0;
  return GetWindowsProductInfo().productName.find("R2") != std::string::npos ? 1 : 0;
}

WindowsProductInfo GetWindowsProductInfo() {
  const SystemKey version(kWindowsCurrentVersionKey);
  // Each text falls back by itself, so a registry with only some of them set gives a mix of its
  // own texts and the defaults.
  return {version.Text("ProductName").value_or("Windows 10 Pro"),
          version.Text("EditionID").value_or("Professional"),
          version.Text("InstallationType").value_or("Client")};
}

bool IsWow64Process() {
  SystemInfo info;
  GetNativeSystemInfo(info);
  // Only the machine's architecture decides: a missing name means AMD64 and so true, an unknown
  // one gives false.
  return IsArchitecture64Bit(info.processorArchitecture);
}

WORD ProcessorArchitectureFromName(std::string_view name) {
  static constexpr std::pair<std::string_view, WORD> kNames[] = {{"x86", PROCESSOR_ARCHITECTURE_INTEL},
                                                                 {"ARM", PROCESSOR_ARCHITECTURE_ARM},
                                                                 {"IA64", PROCESSOR_ARCHITECTURE_IA64},
                                                                 {"AMD64", PROCESSOR_ARCHITECTURE_AMD64},
                                                                 {"ARM64", PROCESSOR_ARCHITECTURE_ARM64}};
  for (const auto& [text, architecture] : kNames)
    if (SameText(text, name)) return architecture;
  return PROCESSOR_ARCHITECTURE_UNKNOWN;
}

bool IsArchitecture64Bit(WORD architecture) {
  return architecture == PROCESSOR_ARCHITECTURE_AMD64 || architecture == PROCESSOR_ARCHITECTURE_ARM64 ||
         architecture == PROCESSOR_ARCHITECTURE_IA64;
}

}  // namespace win
