/*
 * Keeps the records of installed builds in the registry and finds them again by folder or unique
 * ID. BuildSections lists the record keys of one registry view; for each a record object is made
 * with that view's flag, and Load fills it and checks the claimed state against the disk. Save
 * writes the fields back under the same value names, and Delete removes the key. IsWin64 picks the
 * view, so it must be right before any of the three is called. Load turns its failures into false,
 * while a registry store that cannot be read raises out of the list and search functions.
 */
#include "engine/shared/QuenorInstallation.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "engine/shared/InstallerHelpers.h"
#include "platform/core/files/FindFiles.h"
#include "platform/core/settings/Registry.h"
#include "platform/core/settings/TIniFile.h"
#include "platform/core/settings/TRegistry.h"
#include "platform/core/text/Text.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/text/NumberText.h"
#include "runtime/host/RegistryUtils.h"

namespace quenor::engine {
namespace {

// Joined to the programs folder: without this file Load calls an installed record broken, and its
// write time becomes LastChangedDate.
constexpr std::string_view InstalledDescription = "System\\Installation\\Installation.Release";

std::string SectionKey(std::string_view sectionName) {
  return std::string(QuenorBuildsKey) + "\\" + std::string(sectionName);
}

// A registry object on HKEY_LOCAL_MACHINE in the record's view.
std::unique_ptr<win::TRegistry> OpenRegistry(bool isWin64, win::REGSAM access) {
  auto registry = std::make_unique<win::TRegistry>(access | rt::GetRegistryViewFlag(isWin64));
  registry->SetRootKey(win::HKEY_LOCAL_MACHINE);
  return registry;
}

// What the class library's registry ini file reads: text as it stands, numbers as decimal text.
std::string ReadText(win::TRegistry& registry, std::string_view name, std::string_view defaultValue) {
  switch (registry.GetDataType(name)) {
    case win::TRegDataType::rdString:
    case win::TRegDataType::rdExpandString:
      return registry.ReadString(name);
    case win::TRegDataType::rdInteger:
      return std::to_string(registry.ReadInteger(name));
    // A missing value and one of another type, such as binary, both give the default; a stored
    // empty string does not.
    default:
      return std::string(defaultValue);
  }
}

// Text is taken as a decimal number (the default when it is not one), any other type as a 32-bit integer.
int ReadNumber(win::TRegistry& registry, std::string_view name, int defaultValue) {
  switch (registry.GetDataType(name)) {
    case win::TRegDataType::rdUnknown:
      return defaultValue;
    case win::TRegDataType::rdString:
    case win::TRegDataType::rdExpandString:
      return rt::TryStrToInt(registry.ReadString(name)).value_or(defaultValue);
    default:
      return registry.ReadInteger(name);
  }
}

// The date-time's 8 bytes in memory order, two upper-case hexadecimal digits each.
std::string DateTimeToHex(win::TDateTime value) {
  static constexpr char digits[] = "0123456789ABCDEF";
  auto bits = std::bit_cast<std::uint64_t>(value);
  std::string text;
  // The lowest byte goes first: 1.0 has the bits 3FF0000000000000 and gives "000000000000F03F".
  for (int i = 0; i < 8; ++i, bits >>= 8) {
    text += digits[(bits >> 4) & 0xF];
    text += digits[bits & 0xF];
  }
  return text;
}

// The reverse of DateTimeToHex. Fewer than 16 characters or a non-hexadecimal digit among the
// first 16 raises; what follows them is ignored.
win::TDateTime HexToDateTime(std::string_view text) {
  auto invalid = [&] { return rt::EConvertError("'" + std::string(text) + "' is not a valid release date"); };
  if (text.size() < 16) throw invalid();
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) {
    int high = HexDigitValue(text[2 * i]), low = HexDigitValue(text[2 * i + 1]);
    if (high < 0 || low < 0) throw invalid();
    // Pair i returns to byte i: in "000000000000F03F" the pair "F0" has i = 6 and is shifted left
    // by 48 bits.
    bits |= static_cast<std::uint64_t>(high << 4 | low) << (8 * i);
  }
  return std::bit_cast<win::TDateTime>(bits);
}

// The folder's creation time in local time, in the two-second steps of a DOS time; 0 when unknown.
win::TDateTime FolderCreationTime(const std::string& folder) {
  win::FileTimeValue created = 0;
  win::FileAttributeData data;
  if (win::GetFileAttributesEx(folder, data)) {
    created = data.creationTime;
  } else if (win::DWORD code = win::GetLastError();
             code == win::ERROR_SHARING_VIOLATION || code == win::ERROR_LOCK_VIOLATION) {
    // The folder itself is locked by another process, but its directory entry can still be read
    // and holds the creation time too.
    win::FindData found;
    if (win::FindFirstFile(folder, found)) created = found.creationTime;
  }
  if (created == 0) return 0;
  auto dos = win::FileTimeToDosDateTime(win::FileTimeToLocalFileTime(created));
  if (!dos) return 0;
  auto rounded = win::DosDateTimeToFileTime(*dos);
  return rounded ? win::FileTimeToDateTime(*rounded) : 0;
}

// Build is the fourth part of the display version, so a record with only "7.2" there has build 0
// and is not complete.
bool IsComplete(const TQuenorProductInstallation& record) {
  return !record.ApplicationName.empty() && !record.Version.empty() && !record.UniqueID.empty() && record.Build > 0 &&
         !record.ProgramsInstallPath.empty() && rt::FolderExists(record.ProgramsInstallPath);
}

std::vector<std::string> SplitSetupFiles(std::string_view text) {
  std::vector<std::string> files;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('|', start);
    if (end == std::string_view::npos) end = text.size();
    // Empty fields are dropped: "a||b|" gives "a" and "b".
    if (end > start) files.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return files;
}

// An empty list gives empty text, for which Save deletes the value instead of writing it.
std::string JoinSetupFiles(const std::vector<std::string>& files) {
  std::string text;
  for (const auto& file : files) {
    if (!text.empty()) text += '|';
    text += file;
  }
  return text;
}

std::vector<std::string> BuildSections(bool is64Bit) {
  auto registry = OpenRegistry(is64Bit, win::KEY_READ);
  if (!registry->OpenKeyReadOnly(QuenorBuildsKey)) {
    // A store that could not be read holds no answer: taken for one without builds, an installed build
    // would be missed and its folder installed over as a stranger's.
    if (std::string failure = win::RegistryStoreFailure(); !failure.empty()) throw rt::Exception(failure);
    // The key is missing but the store could be read: there are no builds in this view.
    return {};
  }
  return registry->GetKeyNames();
}

}  // namespace

// Only the ID counts, compared with regard to case; name, version and folder may differ.
bool TQuenorProductInstallation::EqualTo(const TQuenorProductInstallation* aInstall) const {
  return aInstall && aInstall->UniqueID == UniqueID;
}

// Both parts are needed because together they name the registry key; Save() and Delete() without a
// name come through here, so a missing part raises before the registry is touched.
std::string TQuenorProductInstallation::GetSectionName() const {
  if (ApplicationName.empty()) throw rt::Exception("ApplicationName is not defined");
  if (UniqueID.empty()) throw rt::Exception("UniqueID is not defined");
  return ApplicationName + " " + UniqueID;
}

bool TQuenorProductInstallation::Load(std::string_view sectionName) {
  try {
    auto registry = OpenRegistry(IsWin64, win::KEY_READ);
    // A missing key reads as every value at its default.
    registry->OpenKeyReadOnly(SectionKey(sectionName));
    auto read = [&](std::string_view name, std::string_view defaultValue = {}) {
      return ReadText(*registry, name, defaultValue);
    };

    // Without "Installed" the record is not installed, whatever "InstallationInProgress" says;
    // with both set a run did not reach its end, and the record is broken.
    InstalledState = TInstalledState::NotInstalled;
    if (win::SameText(read("Installed"), "True"))
      InstalledState =
          win::SameText(read("InstallationInProgress"), "True") ? TInstalledState::Broken : TInstalledState::Installed;

    ApplicationName = read("Name");
    DisplayName = read("Display Name", ApplicationName);
    // Later values fall back on earlier ones, so the order matters. With only "Build" stored as
    // "7.2.0.1234", the version and the display string both take that text, VersionMajor becomes 7
    // and Build 1234.
    Version = read("Build");
    ApplicationVersion = read("Version", Version);
    VersionDisplayString = read("FullBuild", Version);
    VersionMajor = VersionPart(VersionDisplayString, 1);
    Build = VersionPart(VersionDisplayString, 4);
    UniqueID = read("UniqueID");
    ProgramsInstallPath = read("ProgramsInstallPath");
    DocumentsInstallPath = read("DocumentsInstallPath");
    ApplicationSettingsLocation = read("Application");
    SecuritySettingsLocation = read("Security");
    AccountID = read("AccountID");
    Removed = win::SameText(read("Removed"), "True");
    ProgramsMadeBelow = read("ProgramsMadeBelow");
    DocumentsMadeBelow = read("DocumentsMadeBelow");
    SetupFiles = SplitSetupFiles(read("SetupFiles"));
    FirstInstallPending = win::SameText(read("FirstInstallPending"), "True");
    // The key was opened with the flag the caller gave; from here on the stored value decides
    // which view a later Save or Delete works in.
    IsWin64 = ReadNumber(*registry, "Win64", 0) != 0;
    // Without a date the field keeps its value; malformed text raises, and the whole load then
    // gives false.
    if (std::string releaseDate = read("ReleaseDate"); !releaseDate.empty()) ReleaseDate = HexToDateTime(releaseDate);

    // A claim to be installed must hold on disk too. If a required field, the programs folder or
    // the description file is missing, the record becomes broken and the two computed dates stay
    // as they were.
    if (InstalledState == TInstalledState::Installed) {
      std::string description = rt::Path::Combine(ProgramsInstallPath, InstalledDescription);
      if (IsComplete(*this) && win::FileExists(description)) {
        InstallDate = FolderCreationTime(ProgramsInstallPath);
        LastChangedDate = rt::GetFileModifiedTime(description);
      } else {
        InstalledState = TInstalledState::Broken;
      }
    }
    return true;
  } catch (...) {
    // Fields read before the failure keep their new values, so a record whose Load gave false is
    // only partly filled.
    rt::LogException("TQuenorProductInstallation.Load");
    return false;
  }
}

void TQuenorProductInstallation::Save(std::string_view sectionName) const {
  // Load may itself have set this state, so a caller that repairs such a build must set another
  // state before saving.
  if (InstalledState == TInstalledState::Broken) throw rt::Exception("Cannot save broken installation");
  auto registry = OpenRegistry(IsWin64, win::KEY_ALL_ACCESS);
  if (!registry->OpenKey(SectionKey(sectionName), true))
    throw win::ERegistryException("Failed to create key " + SectionKey(sectionName));
  registry->WriteString("Name", ApplicationName);
  registry->WriteString("Display Name", DisplayName);
  registry->WriteString("Application", ApplicationSettingsLocation);
  registry->WriteString("Security", SecuritySettingsLocation);
  registry->WriteString("Version", ApplicationVersion);
  registry->WriteString("Build", Version);
  registry->WriteString("FullBuild", VersionDisplayString);
  registry->WriteString("UniqueID", UniqueID);
  registry->WriteString("DocumentsInstallPath", DocumentsInstallPath);
  registry->WriteString("ProgramsInstallPath", ProgramsInstallPath);
  registry->WriteString("AccountID", AccountID);
  registry->WriteString("Win64", IsWin64 ? "1" : "0");
  registry->WriteString("ReleaseDate", DateTimeToHex(ReleaseDate));
  registry->WriteString("Installed", InstalledState == TInstalledState::Installed ? "True" : "False");
  // Written only when set, so a record keeps the shape earlier builds read.
  auto writeIfSet = [&](std::string_view name, std::string_view value) {
    // Deleting matters when a key is saved again: otherwise a flag or path cleared since would
    // come back with the next Load.
    if (value.empty()) registry->DeleteValue(name);
    else registry->WriteString(name, value);
  };
  writeIfSet("Removed", Removed ? "True" : "");
  writeIfSet("ProgramsMadeBelow", ProgramsMadeBelow);
  writeIfSet("DocumentsMadeBelow", DocumentsMadeBelow);
  writeIfSet("SetupFiles", JoinSetupFiles(SetupFiles));
  writeIfSet("FirstInstallPending", FirstInstallPending ? "True" : "");
  // Comes last: if a write above raises, a mark already in the key stays, and Load still sees the
  // build as broken when "Installed" is true.
  registry->DeleteValue("InstallationInProgress");
}

void TQuenorProductInstallation::Delete(std::string_view sectionName) const {
  auto registry = OpenRegistry(IsWin64, win::KEY_ALL_ACCESS);
  if (!registry->OpenKey(QuenorBuildsKey, true)) return;
  // The section is deleted by name through its parent's handle, so the parent stays open until the
  // end.
  win::HKEY builds = registry->CurrentKey();
  win::TRegistry section(win::KEY_READ | rt::GetRegistryViewFlag(IsWin64));
  section.SetRootKey(win::HKEY_LOCAL_MACHINE);
  win::TRegKeyInfo info;
  if (section.OpenKeyReadOnly(SectionKey(sectionName)) && section.GetKeyInfo(info) && info.NumValues > 0) {
    // Windows keeps a deleted key until its last handle is closed, so this one goes first.
    section.CloseKey();
    rt::DeleteRegistryKeyEx(builds, sectionName, rt::GetRegistryViewFlag(IsWin64), 0);
  }
}

int TQuenorProductInstallationComparer::Compare(const TQuenorProductInstallation& left,
                                                const TQuenorProductInstallation& right) const {
  // Swapped sides put the higher build first: left 1200 and right 1300 give 1, so left goes
  // behind. Comparing instead of subtracting cannot overflow.
  return (right.Build > left.Build) - (right.Build < left.Build);
}

void TQuenorProductInstallations::Sort() {
  TSchemaObjectList::Sort([this](const TQuenorProductInstallation* left, const TQuenorProductInstallation* right) {
    return FComparer.Compare(*left, *right);
  });
}

void TQuenorProductInstallations::LoadView(bool is64Bit) {
  Clear();
  AppendView(is64Bit);
}

void TQuenorProductInstallations::LoadAllViews() {
  Clear();
  AppendView(false);
  AppendView(true);
}

void TQuenorProductInstallations::AppendView(bool is64Bit) {
  for (const std::string& section : BuildSections(is64Bit)) {
    auto record = std::make_unique<TQuenorProductInstallation>(is64Bit);
    // A record that does not load is dropped here, and the others are still listed.
    if (record->Load(section)) Add(std::move(record));
  }
}

bool SameInstallation(const TQuenorProductInstallation* a, const TQuenorProductInstallation* b) {
  // Two nulls are the same; one null and one record are not, as EqualTo gives false for null.
  return a ? a->EqualTo(b) : b == nullptr;
}

std::string ReadInstallationUniqueID(std::string_view folder) {
  // The cast keeps bytes from 128 up, as in UTF-8 names, from counting as negative and so as
  // control characters.
  if (folder.find_first_of("<>|\"") != std::string_view::npos ||
      std::any_of(folder.begin(), folder.end(), [](char c) { return static_cast<unsigned char>(c) < 32; }))
    throw std::invalid_argument("Illegal characters in path.");
  std::string fileName = rt::Path::Combine(folder, PreferenceLocationFile);
  return win::TIniFile(fileName).ReadString("Preference Location", "UniqueID", "");
}

std::unique_ptr<TQuenorProductInstallation> FindInstallationByFolder(std::string_view folder) {
  // Trailing delimiters are taken off both sides, so "C:\Quenor\" finds a record that holds
  // "C:\Quenor".
  const std::string wanted = rt::ExcludeTrailingPathDelimiter(folder);
  TQuenorProductInstallations builds;
  builds.LoadAllViews();
  // An installed build first: a build removed earlier may have left its record naming the same folder.
  const TQuenorProductInstallation* found = nullptr;
  // The first match is kept until an installed one replaces it; among several installed matches
  // the last wins. An empty folder matches nothing, not even a record without a path.
  for (const auto* build : builds)
    if (!wanted.empty() && win::SameText(rt::ExcludeTrailingPathDelimiter(build->ProgramsInstallPath), wanted) &&
        (!found || build->InstalledState == TInstalledState::Installed))
      found = build;
  // A copy, because the list owns its records and destroys them on return.
  return found ? std::make_unique<TQuenorProductInstallation>(*found) : nullptr;
}

std::unique_ptr<TQuenorProductInstallation> FindInstallationByUniqueID(std::string_view uniqueID) {
  for (bool is64Bit : {false, true}) {
    auto registry = OpenRegistry(is64Bit, win::KEY_READ);
    for (const std::string& section : BuildSections(is64Bit)) {
      // Only the ID is read at first; the full load with its disk checks is left for the match.
      if (!registry->OpenKeyReadOnly(SectionKey(section)) || ReadText(*registry, "UniqueID", "") != uniqueID) continue;
      auto record = std::make_unique<TQuenorProductInstallation>(is64Bit);
      // A match that fails to load does not end the search; the remaining sections and the other
      // view are still tried.
      if (record->Load(section)) return record;
    }
  }
  return nullptr;
}

}  // namespace quenor::engine
