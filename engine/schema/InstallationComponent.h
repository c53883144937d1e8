#pragma once
// A component of the product description: a named group of packages.
#include <string>
#include <string_view>

#include "engine/schema/InstallationPackage.h"
#include "engine/shared/SchemaList.h"

namespace pugi {
class xml_node;
}

namespace quenor::engine {

class TSchemaFixups;

class TInstallationComponent {
 public:
  TInstallationComponent() = default;
  // The name only: copies are only ever used by name.
  explicit TInstallationComponent(const TInstallationComponent& component) : FName(component.FName) {}

  const std::string& Name() const { return FName; }
  const TComponentPackages& Packages() const { return FPackages; }
  TComponentPackages& Packages() { return FPackages; }

  // Package references become fixups, resolved once the whole document is read.
  void LoadFromNode(const pugi::xml_node& node, TSchemaFixups& fixups);
  void SaveToNode(pugi::xml_node& node) const;

 private:
  std::string FName;
  TComponentPackages FPackages;
};

class TInstallationComponents : public TNamedSchemaList<TSchemaObjectList<TInstallationComponent>> {};

// The components a feature installs; they belong to the description.
class TInstallationFeatureComponents : public TNamedSchemaList<TSchemaList<TInstallationComponent>> {};

}  // namespace quenor::engine
