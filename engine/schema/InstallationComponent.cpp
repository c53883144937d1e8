/*
 * Reads and writes a component's name and its package names; reading queues the packages as
 * fixups, while writing expects the list to hold resolved packages.
 */
#include "engine/schema/InstallationComponent.h"

#include "engine/schema/SchemaFixups.h"
#include "engine/schema/XmlDomHelpers.h"

namespace quenor::engine {

void TInstallationComponent::LoadFromNode(const pugi::xml_node& node, TSchemaFixups& fixups) {
  FName = RequiredAttribute(node, "name");
  for (pugi::xml_node child : RequiredChildNode(node, "packages").children()) {
    ExpectNodeName(child, "package");
    // The package may not have been read yet, so FPackages is not filled here and must not be
    // relied on until the fixups have run.
    fixups.Add(std::make_unique<TComponentPackageFixup>(FPackages, RequiredAttribute(child, "name")));
  }
}

void TInstallationComponent::SaveToNode(pugi::xml_node& node) const {
  SetAttribute(node, "name", FName);
  pugi::xml_node packages = AddChildElement(node, "packages");
  for (const TInstallationPackage* package : FPackages) {
    pugi::xml_node element = AddChildElement(packages, "package");
    SetAttribute(element, "name", package->Name());
  }
}

}  // namespace quenor::engine
