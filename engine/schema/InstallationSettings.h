/*
 * Carries the settings between a description's XML node and the code that uses them, as one record
 * of plain fields. LoadFromNode fills the record and SaveToNode writes it; setters exist only for
 * the build, release date, locator and portal address, so the other single values change through
 * loading or through the friend SettingsFieldTable. Getters that return references point into the
 * record, which must outlive them. The full version, about address and help link are worked out on
 * each call, not stored in finished form.
 */
#pragma once
// The settings of a product description: name, version and build, folders, package locator, Windows
// platform and minimum version, and the wizard's switches.
#include <string>
#include <string_view>

#include "engine/schema/SchemaEnums.h"
#include "engine/shared/SchemaList.h"
#include "platform/core/text/DateTime.h"

namespace pugi {
class xml_node;
}

namespace quenor::engine {

// The maker's web site, the about address of a product whose description names none.
inline constexpr std::string_view MakerWebSiteUrl = "https://www.quenor.com";

// A name and version pair. Both are free text: neither the constructor nor the setters check them,
// and empty strings are accepted.
class TInstallationPlatform {
 public:
  TInstallationPlatform(std::string name, std::string version) : FName(std::move(name)), FVersion(std::move(version)) {}
  const std::string& Name() const { return FName; }
  void SetName(std::string value) { FName = std::move(value); }
  const std::string& Version() const { return FVersion; }
  void SetVersion(std::string value) { FVersion = std::move(value); }

 private:
  std::string FName;
  std::string FVersion;
};

class TInstallationPlatforms : public TSchemaObjectList<TInstallationPlatform> {};

// The initializers beside the fields matter: a setting that a file leaves out keeps the value the
// object already had, which for a new object is its initializer.
class TInstallationSettings {
 public:
  // Empties the platform list only: a later load overwrites just the settings its file carries.
  void Clear() { FPlatforms.Clear(); }

  const std::string& ProductName() const { return FProductName; }
  const std::string& ProductVersion() const { return FProductVersion; }
  int ProductBuild() const { return FProductBuild; }
  void SetProductBuild(int value) { FProductBuild = value; }
  const std::string& ProductFolder() const { return FProductFolder; }
  win::TDateTime ReleaseDate() const { return FReleaseDate; }
  void SetReleaseDate(win::TDateTime value) { FReleaseDate = value; }
  const std::string& MainExeFileName() const { return FMainExeFileName; }
  TLocatorType LocatorType() const { return FLocatorType; }
  void SetLocatorType(TLocatorType value) { FLocatorType = value; }
  const std::string& LocatorParams() const { return FLocatorParams; }
  void SetLocatorParams(std::string value) { FLocatorParams = std::move(value); }
  const std::string& PortalServiceUrl() const { return FPortalServiceUrl; }
  void SetPortalServiceUrl(std::string value) { FPortalServiceUrl = std::move(value); }
  bool HasPreferences() const { return FHasPreferences; }
  // Read-only for callers; from outside, only Clear and the friend can change the list.
  const TInstallationPlatforms& Platforms() const { return FPlatforms; }
  const std::string& UpdateMinVersion() const { return FUpdateMinVersion; }
  const std::string& WindowsMinVersion() const { return FWindowsMinVersion; }
  TWindowsPlatform WindowsPlatform() const { return FWindowsPlatform; }
  bool IncludeDevBuilds() const { return FIncludeDevBuilds; }
  const std::string& Branches() const { return FBranches; }
  bool DownloadEULA() const { return FDownloadEULA; }
  const std::string& DocumentationHelpID() const { return FDocumentationHelpID; }
  bool StoreLoginCredentials() const { return FStoreLoginCredentials; }
  bool AllowSelectFeatures() const { return FAllowSelectFeatures; }
  bool ChooseUITheme() const { return FChooseUITheme; }

  // "%s.%d" of version and build: 21.3 with build 42 gives 21.3.42.
  std::string GetProductFullVersion() const;
  int GetProductVersionMajor() const;
  int GetProductVersionMinor() const;
  // The stored address, else the maker's web site.
  std::string GetURLInfoAbout() const;
  // The stored address, else GetURLInfoAbout.
  std::string GetHelpLink() const;

  void LoadFromNode(const pugi::xml_node& node);
  void SaveToNode(pugi::xml_node& node) const;

 private:
  // Lets the table name the private fields below, so renaming or retyping a field may require a
  // change there too.
  friend struct SettingsFieldTable;

  std::string FProductName;
  std::string FProductVersion;
  int FProductBuild = 0;
  std::string FProductFolder;
  win::TDateTime FReleaseDate = 0;
  std::string FMainExeFileName;
  // Stays Vault until a load or SetLocatorType changes it.
  TLocatorType FLocatorType = TLocatorType::Vault;
  std::string FLocatorParams;
  std::string FPortalServiceUrl;
  bool FHasPreferences = false;
  TInstallationPlatforms FPlatforms;
  std::string FUpdateMinVersion;
  // May be empty. Neither this field nor FHelpLink has a plain getter: with both empty,
  // GetHelpLink falls back to GetURLInfoAbout, which in turn gives MakerWebSiteUrl.
  std::string FURLInfoAbout;
  std::string FHelpLink;
  std::string FWindowsMinVersion;
  // The text form of Win32 is "x86", that of Win64 "x64".
  TWindowsPlatform FWindowsPlatform = TWindowsPlatform::Win32;
  bool FIncludeDevBuilds = false;
  std::string FBranches;
  // This switch and FAllowSelectFeatures start true; the other switches start false.
  bool FDownloadEULA = true;
  std::string FDocumentationHelpID;
  bool FStoreLoginCredentials = false;
  bool FAllowSelectFeatures = true;
  bool FChooseUITheme = false;
};

}  // namespace quenor::engine
