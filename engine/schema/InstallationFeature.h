#pragma once
// The feature tree of the product description: what the user can choose, each feature naming the
// components and the product extensions it installs.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/schema/InstallationComponent.h"
#include "engine/schema/SchemaEnums.h"
#include "engine/shared/SchemaList.h"

namespace pugi {
class xml_node;
}

namespace quenor::engine {

class TSchemaFixups;
class TInstallationFeature;

// A reference to a product extension.
class TInstallationExtension {
 public:
  TInstallationExtension() = default;
  explicit TInstallationExtension(const TInstallationExtension&) = default;

  const std::string& HRID() const { return FHRID; }
  void SetHRID(std::string value) { FHRID = std::move(value); }
  // The download size in bytes, 0 when not given.
  std::int64_t CompressedFilesSize() const { return FCompressedFilesSize; }
  void SetCompressedFilesSize(std::int64_t value) { FCompressedFilesSize = value; }

 private:
  std::string FHRID;
  std::int64_t FCompressedFilesSize = 0;
};

class TInstallationExtensions : public TSchemaObjectList<TInstallationExtension> {
 public:
  TInstallationExtension* FindByHrid(std::string_view hrid) const {
    return FindFirst(hrid, [](const TInstallationExtension& e) -> const std::string& { return e.HRID(); });
  }
};

class TInstallationFeatures : public TSchemaObjectList<TInstallationFeature> {
 public:
  explicit TInstallationFeatures(TInstallationFeature* parentFeature = nullptr) : FParentFeature(parentFeature) {}

  // The feature that owns this list; none for the description's top level.
  TInstallationFeature* ParentFeature() const { return FParentFeature; }
  // Depth first: each feature, then its sub-features, before the next feature of the list.
  TInstallationFeature* FindByName(std::string_view name) const;
  // Pre-order over the whole tree.
  void Enumerate(const std::function<void(TInstallationFeature&)>& featureEnumProc) const;
  // Selects each feature that installs a directory package by whether that folder exists; features with
  // plain packages only keep their selection.
  void UpdateFeaturesSelected(const TFileBasePaths& fileBasePaths) const;

  void LoadFromNode(const pugi::xml_node& node, TSchemaFixups& fixups);
  void SaveToNode(pugi::xml_node& node) const;

 private:
  TInstallationFeature* FParentFeature;
};

class TInstallationFeature {
 public:
  explicit TInstallationFeature(TInstallationFeature* parentFeature = nullptr) : FParentFeature(parentFeature) {}

  const TInstallationFeatureComponents& Components() const { return FComponents; }
  const TInstallationFeatures& Features() const { return FFeatures; }
  TInstallationFeatures& Features() { return FFeatures; }
  const std::string& Name() const { return FName; }
  const std::string& Description() const { return FDescription; }
  bool Selected() const { return FSelected; }
  void SetSelected(bool value) { FSelected = value; }
  bool Hidden() const { return FHidden; }
  // A required feature is selected whenever it is read.
  bool Required() const { return FRequired; }
  TInstallationFeature* ParentFeature() const { return FParentFeature; }
  const TInstallationExtensions& Extensions() const { return FExtensions; }
  TInstallationExtensions& Extensions() { return FExtensions; }

  void LoadFromNode(const pugi::xml_node& node, TSchemaFixups& fixups);
  void SaveToNode(pugi::xml_node& node) const;

 private:
  // Declared so that the extension list goes first and the sub-features last on destruction.
  TInstallationFeatures FFeatures{this};
  TInstallationFeatureComponents FComponents;
  TInstallationExtensions FExtensions;
  std::string FName;
  std::string FDescription;
  bool FSelected = false;
  bool FHidden = false;
  bool FRequired = false;
  TInstallationFeature* FParentFeature;
};

}  // namespace quenor::engine
