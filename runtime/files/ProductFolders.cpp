/*
 * Builds the product's folder paths, registry keys and temporary file names by joining fixed names
 * to a few roots: the executable's folder, the system folder and the shell's special folders. The
 * preference location and the language mappings are looked up on first use and kept in one locked
 * state, so later changes to the registry or files go unseen for the rest of the run. The lookups
 * call into the layout functions while that lock is held, so they must not call back into a
 * function here that takes it.
 */
#include "runtime/files/ProductFolders.h"

#include <map>
#include <mutex>
#include <optional>

#include "platform/core/files/Files.h"
#include "platform/core/settings/Registry.h"
#include "platform/core/files/ShellFolders.h"
#include "platform/core/settings/TIniFile.h"
#include "platform/core/settings/TRegistryIniFile.h"
#include "platform/core/text/TStringList.h"
#include "platform/core/files/TempFileName.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/text/Format.h"
#include "runtime/host/HostBinding.h"
#include "runtime/host/MessageBoxes.h"
#include "runtime/text/NumberText.h"
#include "runtime/files/ProductLayout.h"
#include "runtime/text/Trim.h"

namespace rt {

namespace {

constexpr const char* kSection = "Preference Location";
// Starts with a backslash because it is appended directly to "Software" and to a folder without a
// trailing separator.
constexpr const char* kDefaultLocation = "\\Quenor2004";
constexpr const char* kRegistryLocationKey = "Software\\Quenor2004";
// The platform's locale: English with the day-month-year order.
constexpr int kSystemDefaultLCID = 0x0809;

// The lock guards both values. An unset optional means not looked up yet, which differs from an
// empty mapping table that was looked up and is kept.
struct Kept {
  std::mutex lock;
  std::optional<std::string> preferenceLocation;
  std::optional<std::map<int, int>> languageMappings;
};

Kept& FolderState() {
  static Kept kept;
  return kept;
}

// The key is opened only to learn whether it exists and is closed at once; without it the answer
// is empty and the product's own file gets its turn.
std::string RegistryPreferenceLocation() {
  win::HKEY key = nullptr;
  if (win::RegOpenKeyEx(win::HKEY_CURRENT_USER, kRegistryLocationKey, 0, win::KEY_READ, &key) != win::ERROR_SUCCESS)
    return {};
  win::RegCloseKey(key);
  win::TRegistryIniFile ini(kRegistryLocationKey, win::KEY_READ);
  return ini.ValueExists(kSection, "Application") ? ini.ReadString(kSection, "Application", "") : std::string();
}

// In an installed tree, "C:\Prod\Bin\" loses its trailing delimiter, then its last folder, giving
// "C:\Prod\System\PrefFolder.ini". Otherwise the system folder's copy wins over the one beside the
// executable; that last path is returned unchecked, so the caller tests for the file.
std::string ProductPrefFolderIni() {
  if (IsInstalledProductLayout())
    return ExtractFilePath(ExcludeTrailingPathDelimiter(GetApplicationPath())) + "System\\PrefFolder.ini";
  std::string inSystem = GetSystemPath() + "PrefFolder.ini";
  return win::FileExists(inSystem) ? inSystem : GetApplicationPath() + "PrefFolder.ini";
}

std::string ProductPreferenceLocation() {
  std::string file = ProductPrefFolderIni();
  if (!win::FileExists(file)) return {};
  win::TIniFile ini(file);
  return ini.ValueExists(kSection, "Application") ? ini.ReadString(kSection, "Application", "") : std::string();
}

// Looks only in GetSystemPath's folder, without the other places ProductPrefFolderIni tries, and
// reads the file anew on each call.
std::string ReadPrefFolderIni(const char* name) {
  return win::TIniFile(GetSystemPath() + "PrefFolder.ini").ReadString(kSection, name, "");
}

// Each line is "from=to" in decimal, split at the first "="; "2057=1033" makes 2057 answer 1033.
// Lines without "=" or with a part that is no number are skipped, and the first line for a number
// wins over later duplicates.
std::map<int, int> LoadLanguageMappings() {
  std::string file = GetResourcesPath() + "LanguageMappings.dat";
  std::map<int, int> mappings;
  if (!win::FileExists(file)) return mappings;
  try {
    auto bytes = ReadFileBytes(file);
    win::TStringList lines;
    lines.SetText(std::string(bytes.begin(), bytes.end()));
    for (int i = 0; i < lines.Count(); ++i) {
      std::string line = lines[i];
      auto equals = line.find('=');
      if (equals == std::string::npos) continue;
      auto from = TryStrToInt(Trim(line.substr(0, equals)));
      auto to = TryStrToInt(Trim(line.substr(equals + 1)));
      if (from && to && !mappings.count(*from)) mappings[*from] = *to;
    }
  } catch (const std::exception&) {
    // Clearing also drops the lines taken before the failure, so a half-read table is never kept.
    mappings.clear();  // a file that cannot be read maps nothing
  }
  return mappings;
}

}  // namespace

std::string GetExtensionsPath() {
  if (IsClientWrapperPresent()) return GetApplicationPath() + "Extensions\\";
  return GetApplicationDataPath() + "\\Extensions\\";
}

std::string GetResourcesPath() { return GetSystemPath() + "Resources\\"; }
std::string GetButtonsPath() { return GetSystemPath() + "Buttons\\"; }
std::string GetDocumentImagesPath() { return GetSystemPath() + "DocumentImages\\"; }
std::string GetApplicationHelpPath() { return GetApplicationPath() + "Help\\"; }

// With the system language in use, tries "Resources\2057\" when 0x0809 is unmapped, then
// "Resources\9\" for the primary language. The second folder is returned without checking that it
// exists.
std::string GetLocalizedRootPath() {
  if (!GetUseSystemLocaleLanguage()) return GetSystemPath();
  std::string localized = GetResourcesPath() + std::to_string(GetHelpLanguageLCID()) + "\\";
  if (FolderExists(localized)) return localized;
  return GetResourcesPath() + std::to_string(GetSystemPrimaryLanguage()) + "\\";
}

std::string GetHelpPath() { return GetLocalizedRootPath() + "Help\\"; }

// A name that already carries a folder is returned as it is. The fallback path is not checked
// either, so a result does not prove that the file exists.
std::string FindHelpFile(std::string_view name) {
  if (!ExtractFilePath(name).empty()) return std::string(name);
  std::string localized = GetHelpPath() + std::string(name);
  if (win::FileExists(localized)) return localized;
  return GetApplicationHelpPath() + std::string(name);
}

// A locale missing from the table, or a missing table, maps to itself.
int GetHelpLanguageLCID() {
  auto& state = FolderState();
  std::lock_guard guard(state.lock);
  if (!state.languageMappings) state.languageMappings = LoadLanguageMappings();
  auto found = state.languageMappings->find(kSystemDefaultLCID);
  return found == state.languageMappings->end() ? kSystemDefaultLCID : found->second;
}

// Clears the upper six bits, which hold the sublanguage, and keeps the lower ten: 0x0809 becomes
// 9.
int GetSystemPrimaryLanguage() { return kSystemDefaultLCID & ~0xFC00; }

std::string GetCommonAppDataPath() { return GetSpecialFolder(win::CSIDL_COMMON_APPDATA); }
std::string GetCommonDocumentsPath() { return GetSpecialFolder(win::CSIDL_COMMON_DOCUMENTS); }
std::string GetWindowsPath() { return GetSpecialFolder(win::CSIDL_WINDOWS); }

// The two parts join without a separator because the location brings its own leading backslash.
// The folder is created on each call, so asking for this path writes to the disk.
std::string GetApplicationDataPath() {
  std::string path = GetCommonAppDataPath() + GetApplicationPreferenceLocation();
  ForceFolders(path);
  return path;
}

std::string GetPortalTableCachePath() {
  return GetCommonAppDataPath() + GetApplicationPreferenceLocation() + "\\PortalTableCache\\";
}

// The registry goes before the product's file, and the default comes last. A found value "Alpha"
// is kept as "\Alpha"; callers rely on that leading backslash.
std::string GetApplicationPreferenceLocation() {
  auto& state = FolderState();
  std::lock_guard guard(state.lock);
  if (!state.preferenceLocation) {
    std::string location = RegistryPreferenceLocation();
    if (location.empty()) location = ProductPreferenceLocation();
    state.preferenceLocation = location.empty() ? kDefaultLocation : "\\" + location;
  }
  return *state.preferenceLocation;
}

std::string GetPreferenceName() { return ReadPrefFolderIni("Name"); }
std::string GetPreferenceBuild() { return ReadPrefFolderIni("Build"); }

// The name comes from "Name" in the ini file, not from the preference location, so product keys
// and application keys can lead to different places in the registry.
std::string GetProductKeyPath() {
  std::string name = GetPreferenceName();
  return Format("\\Quenor\\%s", {name.empty() ? std::string("Quenor2004") : name});
}

std::string GetProductRegistryKey() { return "Software" + GetProductKeyPath(); }
std::string GetProductPreferencesKey() { return GetProductRegistryKey() + "\\Corvane"; }
std::string GetApplicationRegistryKey() { return "Software" + GetApplicationPreferenceLocation(); }
std::string GetApplicationPreferencesKey() { return GetApplicationRegistryKey() + "\\Corvane"; }

std::string GetTemporaryPath() { return win::GetTempPath(); }
std::string GetLongTempPath() { return IncludeTrailingPathDelimiter(GetTemporaryPath()); }

// A failure is shown to the user and also gives an empty name, which callers must test before
// using it as a path.
std::string GetTemporaryFileName(std::string_view folder) {
  std::string name = win::GetTempFileName(folder, "Pro.F7EB4A36-B0DC-425B-8DD2-931A47879962");
  if (name.empty()) ShowError(win::SysErrorMessage(win::GetLastError()), "GetTemporaryFileName");
  return name;
}

std::string NewTemporaryFileName() { return GetTemporaryFileName(GetTemporaryPath()); }

// Forgets only this state; the module path and layout answers are kept elsewhere and are reset by
// SetModulePathForTesting.
void ResetProductFoldersForTesting() {
  auto& state = FolderState();
  std::lock_guard guard(state.lock);
  state.preferenceLocation.reset();
  state.languageMappings.reset();
}

}  // namespace rt
