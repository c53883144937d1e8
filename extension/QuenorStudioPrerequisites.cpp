// Whether this Windows can run the product: its version, required hotfixes and TLS client settings.
#include <algorithm>
#include <vector>

#include "extension/ProcessUtils.h"
#include "extension/QuenorStudioExt.h"
#include "platform/core/files/Files.h"
#include "platform/core/process/ShellExecute.h"
#include "platform/core/settings/TRegistry.h"
#include "platform/core/text/Text.h"
#include "platform/core/system/WindowsVersion.h"
#include "runtime/files/FSUtils.h"

namespace quenor::extension {

namespace {

// The three bits combine to 2688 (0xA80) and are OR-ed into the stored value, so this constant can
// switch bits on but never off.
constexpr int kTlsProtocolFlags = 128 | 512 | 2048;

win::OsVersionInfo WindowsVersion() {
  win::OsVersionInfo version;
  win::GetVersionEx(version);
  return version;
}

// Compares in order of major version, minor version and service pack: 6.0 and 6.1 without a
// service pack are too old, while 6.1 with service pack 1, 6.3 and 10.0 pass. The service pack
// counts for 6.1 alone, so a later version reporting 0 is still accepted.
bool IsTooOld(const win::OsVersionInfo& v) {
  return v.majorVersion < 6 || (v.majorVersion == 6 && v.minorVersion < 1) ||
         (v.majorVersion == 6 && v.minorVersion == 1 && v.servicePackMajor == 0);
}

std::uint32_t HotfixListTimeout() {
  win::TRegistry registry(win::KEY_READ);
  registry.SetRootKey(win::HKEY_LOCAL_MACHINE);
  // A missing key and a missing value both lead to the default; a stored 0 is returned as it is.
  if (registry.OpenKeyReadOnly(kExtensionSettingsKey) && registry.ValueExists(kHotfixListTimeoutValue))
    return static_cast<std::uint32_t>(registry.ReadInteger(kHotfixListTimeoutValue));
  return kDefaultHotfixListTimeout;
}

// Takes the bare number, such as 2670838, while the hotfix check needs the same number with its KB
// prefix.
std::string Article(std::string_view hotfixNumber) {
  return std::string(kSupportSite) + "/en-us/kb/" + std::string(hotfixNumber);
}

// Opens (creating) the key; a key that cannot be opened is skipped, a value that cannot be written raises.
template <typename Write>
void WriteRegistryValue(win::TRegistry& registry, std::string_view key, Write&& write) {
  if (!registry.OpenKey(key, true)) return;
  write();
  registry.CloseKey();
}

}  // namespace

bool TQuenorStudioExt::DoCheckPrerequisites() {
  return RunStep("TQuenorStudioExt.CheckPrerequisites", [&] {
    if (IsTooOld(WindowsVersion())) {
      ShowError("This application requires Windows 7 SP1 or Windows Server 2008 R2 SP1 or higher.");
      return false;
    }
    // The two checks exclude each other: each returns true at once unless its own Windows version
    // is running, so 10.0 passes both without a hotfix lookup.
    if (!CheckWindows7Prerequisites()) return false;
    return CheckWindows81Prerequisites();
  });
}

bool TQuenorStudioExt::CheckWindows7Prerequisites() {
  const auto version = WindowsVersion();
  if (!(version.majorVersion == 6 && version.minorVersion == 1 && version.servicePackMajor == 1)) return true;
  LogMsg("Windows 7 SP1 or Windows Server 2008 R2 SP1 detected. Checking for hotfixes installed...");
  // The second hotfix is looked up only when the first is present, so a machine lacking both gets
  // one error and one browser page per run.
  const bool passed =
      CheckHotfix("KB2670838", Article("2670838")) && CheckHotfix("KB3140245", Article("3140245"));
  if (passed) {
    LogMsg("Windows 7 SP1 or Windows Server 2008 R2 SP1 detected. Checking registry entries...");
    // Reached only with both hotfixes in place; a failed check leaves the registry untouched.
    UpdateTLSSettings();
  }
  return passed;
}

// Unlike the Windows 7 check, a missing hotfix is not final here: the user's answer becomes the
// result. That is why this does not go through CheckHotfix, which shows an error and returns
// false.
bool TQuenorStudioExt::CheckWindows81Prerequisites() {
  const auto version = WindowsVersion();
  if (!(version.majorVersion == 6 && version.minorVersion == 3)) return true;
  LogMsg("Windows 8.1 or Windows Server 2012 R2 detected. Checking for hotfix KB2919355 installed...");
  ShowMessage("Checking for prerequisites...");
  bool installed = false;
  try {
    installed = IsHotfixInstalled("KB2919355");
  } catch (...) {
    // The progress message must go on the failure path too, or it would stay up while the
    // exception travels on.
    HideMessage();
    throw;
  }
  HideMessage();
  if (installed) {
    LogMsg("Required hotfix KB2919355 is installed.");
    return true;
  }
  LogMsg("Required hotfix KB2919355 is missing.");
  OpenURL(Article("2919355"));
  return QueryYesNo(
      "This application requires Windows hotfix KB2919355.\r\nPlease install it using Windows Update or using link "
      "opened in browser.\r\n\r\nDo you want to continue (not recommended)?");
}

bool TQuenorStudioExt::CheckHotfix(std::string_view hotfixID, std::string_view address) {
  ShowMessage("Checking for prerequisites...");
  bool installed = false;
  try {
    installed = IsHotfixInstalled(hotfixID);
  } catch (...) {
    HideMessage();
    throw;
  }
  HideMessage();
  if (installed) {
    LogFmt("Required hotfix %s is installed.", {hotfixID});
    return true;
  }
  LogFmt("Required hotfix %s is missing.", {hotfixID});
  OpenURL(address);
  ShowError(rt::Format(
      "This application requires Windows hotfix %s.\r\nPlease install it using Windows Update or using link opened "
      "in browser.",
      {hotfixID}));
  return false;
}

// Searches the output of wmic for the ID. Without the tool the answer is false, so the hotfix
// counts as missing; a nonzero exit code gives true, so a list that could not be obtained does not
// block the installation.
bool TQuenorStudioExt::IsHotfixInstalled(std::string_view hotfixID) {
  const std::string tool = rt::Path::Combine(rt::GetSystemFolder(), "wbem\\wmic.exe");
  if (!win::FileExists(tool)) {
    LogMsg("wmic.exe not found");
    return false;
  }
  LogMsg("Starting wmic.exe");
  // Declared before the logger and the process that fill it, so it outlives both; it is read only
  // after the wait has returned.
  std::vector<std::string> lines;
  auto logger = rt::CreateInterfaced<TStringsLogger>(lines);
  auto process = CreateProcessObject(false);
  process->Start(tool, "qfe get hotfixid", true, logger, {}, {});
  const std::uint32_t exitCode = process->WaitFor(HotfixListTimeout());
  if (exitCode != 0) {
    LogFmt("wmic.exe returned error code %d", {static_cast<int>(exitCode)});
    return true;
  }
  // The whole line must equal the ID, ignoring case; a line that merely contains it does not
  // count.
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return win::SameText(line, hotfixID); });
}

// Writes machine-wide keys first, then the same Internet Settings value for the machine and the
// current user. A key that cannot be opened is passed over and the remaining ones are still tried.
void TQuenorStudioExt::UpdateTLSSettings() {
  constexpr const char* kSchannel = "SYSTEM\\CurrentControlSet\\Control\\SecurityProviders\\SCHANNEL\\Protocols\\";
  constexpr const char* kInternetSettings = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
  win::TRegistry registry(win::KEY_ALL_ACCESS);
  registry.SetRootKey(win::HKEY_LOCAL_MACHINE);
  for (const char* protocol : {"TLS 1.1", "TLS 1.2"})
    WriteRegistryValue(registry, std::string(kSchannel) + protocol + "\\Client",
                       [&] { registry.WriteInteger("DisabledByDefault", 0); });
  // Added to what is there: protocols that the machine's policy switched on stay on.
  for (win::HKEY root : {win::HKEY_LOCAL_MACHINE, win::HKEY_CURRENT_USER}) {
    registry.SetRootKey(root);
    WriteRegistryValue(registry, kInternetSettings, [&] {
      // A missing value or one of another type counts as 0. For example, an existing 160 becomes
      // 160 | 2688 = 2720, keeping its 32 bit.
      const int existing = registry.GetDataType("SecureProtocols") == win::TRegDataType::rdInteger
                               ? registry.ReadInteger("SecureProtocols")
                               : 0;
      registry.WriteInteger("SecureProtocols", existing | kTlsProtocolFlags);
    });
  }
}

void TQuenorStudioExt::OpenURL(std::string_view address) { win::ShellOpenDocument(address); }

}  // namespace quenor::extension
