#pragma once
// Installed-build records: one registry key per build of the product on this machine, under
// HKEY_LOCAL_MACHINE "\Software\Quenor\Builds" in the build's registry view. The extension library
// builds this file as well, so it depends on the runtime and the platform only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/shared/SchemaList.h"
#include "platform/core/text/DateTime.h"

namespace quenor::engine {

// Stored in one byte.
enum class TInstalledState : std::uint8_t { NotInstalled, Broken, Installed };

inline constexpr std::string_view QuenorBuildsKey = "\\Software\\Quenor\\Builds";

class TQuenorProductInstallation {
 public:
  explicit TQuenorProductInstallation(bool aIsWin64) : IsWin64(aIsWin64) {}
  TQuenorProductInstallation(const TQuenorProductInstallation&) = default;
  TQuenorProductInstallation& operator=(const TQuenorProductInstallation&) = default;

  // The same build: aInstall exists and has exactly this UniqueID.
  bool EqualTo(const TQuenorProductInstallation* aInstall) const;
  // "<ApplicationName> <UniqueID>"; raises "ApplicationName is not defined" or "UniqueID is not defined".
  std::string GetSectionName() const;

  // Fills the record from its key. Never raises: a failure is logged and gives false.
  bool Load(std::string_view sectionName);
  // Raises "Cannot save broken installation" before anything is written.
  void Save() const { Save(GetSectionName()); }
  void Save(std::string_view sectionName) const;
  // Removes a key that holds values and no subkeys; failures are ignored.
  void Delete() const { Delete(GetSectionName()); }
  void Delete(std::string_view sectionName) const;

  std::string UniqueID;
  std::string ApplicationName;              // "Name"
  std::string DisplayName;                  // "Display Name"
  std::string ApplicationVersion;           // "Version"
  std::string ApplicationSettingsLocation;  // "Application"
  std::string SecuritySettingsLocation;     // "Security"
  std::string Version;                      // "Build"
  std::string VersionDisplayString;         // "FullBuild": major.minor.release.build
  std::int32_t VersionMajor = 0;
  std::int32_t Build = 0;
  TInstalledState InstalledState = TInstalledState::NotInstalled;
  win::TDateTime ReleaseDate = 0;
  // Computed on load: the creation time of the programs folder.
  win::TDateTime InstallDate = 0;
  // Computed on load: the last write time of the installed product description.
  win::TDateTime LastChangedDate = 0;
  std::string ProgramsInstallPath;
  std::string DocumentsInstallPath;
  std::string AccountID;
  // What a removal needs beyond the description. Records of earlier builds lack them and load as empty.
  // A removal that kept the preferences marks the record so: it is no unfinished run.
  bool Removed = false;  // "Removed"
  // The folder that stood when the build was installed, below which the installation made the folders
  // down to its programs (documents) folder; empty when it made none above that folder.
  std::string ProgramsMadeBelow;   // "ProgramsMadeBelow"
  std::string DocumentsMadeBelow;  // "DocumentsMadeBelow"
  // Files the setup itself put into the programs folder besides those its description lists, relative
  // to that folder.
  std::vector<std::string> SetupFiles;  // "SetupFiles": the names joined with "|", which no file name holds
  // What the build's first installation writes once (the user's first preferences) is not all written yet:
  // set by the first installation, kept by a run that repeats or updates it, cleared by the run that ends
  // with them written. A run killed between its registration and its last step leaves it for the next,
  // which writes only the values that do not stand: those that do are the user's or that run's already.
  bool FirstInstallPending = false;  // "FirstInstallPending"
  // Selects the registry view of every operation on the record.
  bool IsWin64;
};

// Orders the highest build first.
struct TQuenorProductInstallationComparer {
  int Compare(const TQuenorProductInstallation& left, const TQuenorProductInstallation& right) const;
};

class TQuenorProductInstallations : public TSchemaObjectList<TQuenorProductInstallation> {
 public:
  // Highest build first; equal builds keep no defined order.
  void Sort();
  // Every record of one view that loads, in the registry's order.
  void LoadView(bool is64Bit);
  // The 32-bit view's records, then the 64-bit view's.
  void LoadAllViews();

 private:
  void AppendView(bool is64Bit);

  TQuenorProductInstallationComparer FComparer;
};

// Nil-safe: two absent records are the same.
bool SameInstallation(const TQuenorProductInstallation* a, const TQuenorProductInstallation* b);
// The file below the Programs folder where the extension tells the product its build and folders.
inline constexpr std::string_view PreferenceLocationFile = "System\\PrefFolder.ini";
// "UniqueID" of section "Preference Location" in the folder's "System\PrefFolder.ini"; empty without one.
std::string ReadInstallationUniqueID(std::string_view folder);
// The build whose "ProgramsInstallPath" is the folder, of either view, an installed one first; null when none.
std::unique_ptr<TQuenorProductInstallation> FindInstallationByFolder(std::string_view folder);
// The build with exactly this UniqueID, searched in the 32-bit view first; null when none loads.
std::unique_ptr<TQuenorProductInstallation> FindInstallationByUniqueID(std::string_view uniqueID);

}  // namespace quenor::engine
