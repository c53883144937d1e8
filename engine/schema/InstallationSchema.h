#pragma once
// The product description ("Installation.Release"): settings, components, packages and the feature tree,
// read from and written to its XML form.
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/schema/InstallationComponent.h"
#include "engine/schema/InstallationFeature.h"
#include "engine/schema/InstallationPackage.h"
#include "engine/schema/InstallationSettings.h"

namespace pugi {
class xml_document;
}

namespace quenor::engine {

class TInstallationSchema {
 public:
  enum class TSkipLoadingItem { Packages, Components, Features };
  using TSkipLoading = std::set<TSkipLoadingItem>;

  TInstallationSchema() = default;
  TInstallationSchema(const TInstallationSchema&) = delete;
  TInstallationSchema& operator=(const TInstallationSchema&) = delete;
  ~TInstallationSchema();

  TInstallationSettings& Settings() { return *FSettings; }
  const TInstallationSettings& Settings() const { return *FSettings; }
  const TInstallationComponents& Components() const { return *FComponents; }
  TInstallationComponents& Components() { return *FComponents; }
  const TInstallationPackages& Packages() const { return *FPackages; }
  TInstallationPackages& Packages() { return *FPackages; }
  const TInstallationFeatures& Features() const { return *FFeatures; }
  TInstallationFeatures& Features() { return *FFeatures; }
  bool Loaded() const { return FLoaded; }

  // Keeps the settings but the platform list, so a later load overwrites only what its file carries.
  void Clear();
  // Replaces the description by the file's content, leaving out the parts named. A failure raises the
  // reader's message and leaves what was read before it, with Loaded false.
  void LoadFromFile(std::string_view fileName, const TSkipLoading& skipLoading = {},
                    TDescriptionSource source = TDescriptionSource::NewDescription);
  // The same of a description held in memory (the bytes its extraction wrote), shownName naming its file.
  void LoadFromBytes(std::string_view bytes, std::string_view shownName, const TSkipLoading& skipLoading = {},
                     TDescriptionSource source = TDescriptionSource::NewDescription);
  void SaveToFile(std::string_view fileName) const;

 private:
  void LoadFromDocument(const pugi::xml_document& document, const TSkipLoading& skipLoading,
                        TDescriptionSource source);
  std::unique_ptr<TInstallationSettings> FSettings = std::make_unique<TInstallationSettings>();
  std::unique_ptr<TInstallationComponents> FComponents = std::make_unique<TInstallationComponents>();
  std::unique_ptr<TInstallationPackages> FPackages = std::make_unique<TInstallationPackages>();
  std::unique_ptr<TInstallationFeatures> FFeatures = std::make_unique<TInstallationFeatures>();
  bool FLoaded = false;
};

}  // namespace quenor::engine
