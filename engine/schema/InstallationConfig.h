#pragma once
// The installation configuration file: the XML that presets or drives an unattended installation (the
// executable's ".cfg" file and the "-Config:" file, loaded in turn into one object).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/shared/InstallationTypes.h"

namespace quenor::engine {

class TConfigurationSettings {
 public:
  const std::string& ProgramsPath() const { return FProgramsPath; }
  const std::string& DocumentsPath() const { return FDocumentsPath; }
  const std::string& UserName() const { return FUserName; }
  const std::string& UserPassword() const { return FUserPassword; }
  TUIType UIType() const { return FUIType; }
  const std::string& PreferencesId() const { return FPreferencesId; }

  // Sets the setting that the element names (ASCII case ignored); other names are ignored.
  void SetByElement(std::string_view element, const std::string& value);

 private:
  std::string FProgramsPath;
  std::string FDocumentsPath;
  std::string FUserName;
  std::string FUserPassword;
  TUIType FUIType = TUIType::uiFull;
  std::string FPreferencesId;
};

class TConfigurationFeature {
 public:
  explicit TConfigurationFeature(std::string name) : FName(std::move(name)) {}
  const std::string& Name() const { return FName; }

 private:
  std::string FName;
};

class TConfigurationExtension {
 public:
  const std::string& HRID() const { return FHRID; }
  void SetHRID(std::string value) { FHRID = std::move(value); }
  const std::string& VersionGuid() const { return FVersionGuid; }
  void SetVersionGuid(std::string value) { FVersionGuid = std::move(value); }

 private:
  std::string FHRID;
  std::string FVersionGuid;
};

using TConfigurationFeatures = std::vector<std::unique_ptr<TConfigurationFeature>>;
using TConfigurationExtensions = std::vector<std::unique_ptr<TConfigurationExtension>>;

class TInstallationConfiguration {
 public:
  const TConfigurationSettings& Settings() const { return FSettings; }
  const TConfigurationFeatures& Features() const { return FFeatures; }
  const TConfigurationExtensions& Extensions() const { return FExtensions; }
  bool Loaded() const { return FLoaded; }

  // Empties the features and extensions; the settings stay, so that a second file merges into the first.
  void Clear();
  // A failure raises and leaves what was read before it, with Loaded false.
  void LoadFromFile(std::string_view fileName);

 private:
  TConfigurationSettings FSettings;
  TConfigurationFeatures FFeatures;
  TConfigurationExtensions FExtensions;
  bool FLoaded = false;
};

}  // namespace quenor::engine
