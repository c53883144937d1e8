/*
 * Loads the product description from a file or from memory and writes it back. Both loaders clear
 * the old content, parse the XML and hand the document to one shared routine, which sends each
 * section to the object that holds it. References between the parts are collected during reading
 * and resolved at the end, and only then does the description count as loaded.
 */
#include "engine/schema/InstallationSchema.h"

#include "engine/schema/SchemaFixups.h"
#include "engine/schema/XmlDomHelpers.h"
#include "platform/core/text/Text.h"
#include "runtime/diagnostics/Exception.h"

namespace quenor::engine {

TInstallationSchema::~TInstallationSchema() {
  // Features and components only refer to what the later lists own.
  FFeatures.reset();
  // The packages go before the components that list them, so destroying a component must not touch
  // its packages.
  FPackages.reset();
  FComponents.reset();
  FSettings.reset();
}

// The four container objects stay and only their content changes, so a reference from Packages()
// survives a reload, while a pointer to a single package does not.
void TInstallationSchema::Clear() {
  FSettings->Clear();
  FFeatures->Clear();
  FComponents->Clear();
  FPackages->Clear();
  FLoaded = false;
}

void TInstallationSchema::LoadFromFile(std::string_view fileName, const TSkipLoading& skipLoading,
                                       TDescriptionSource source) {
  // Clearing comes before parsing, so an absent or malformed file does not leave the previous
  // components, packages and features in place.
  Clear();
  pugi::xml_document document;
  LoadXmlDocument(document, fileName, "Cannot find schema file ", "Cannot load schema from ", MaxDescriptionNesting);
  LoadFromDocument(document, skipLoading, source);
}

void TInstallationSchema::LoadFromBytes(std::string_view bytes, std::string_view shownName,
                                        const TSkipLoading& skipLoading, TDescriptionSource source) {
  Clear();
  pugi::xml_document document;
  LoadXmlBytes(document, bytes, shownName, "Cannot load schema from ", MaxDescriptionNesting);
  LoadFromDocument(document, skipLoading, source);
}

void TInstallationSchema::LoadFromDocument(const pugi::xml_document& document, const TSkipLoading& skipLoading,
                                           TDescriptionSource source) {
  pugi::xml_node root = RequiredRootNode(document, "installation");

  // SaveToFile writes components ahead of packages and features, so a reference may name something
  // not yet read. It is recorded here and linked after the loop, which makes the order of the
  // sections irrelevant.
  TSchemaFixups fixups;
  for (pugi::xml_node child : root.children()) {
    std::string name = NodeName(child);
    if (win::SameText(name, "settings")) {
      FSettings->LoadFromNode(child);
    } else if (win::SameText(name, "components")) {
      // A skipped section is passed over before its content is looked at, so mistakes inside it
      // raise nothing. An unknown section name still raises.
      if (skipLoading.contains(TSkipLoadingItem::Components)) continue;
      // An empty "components" element is an error, whereas an empty "packages" element is
      // accepted.
      if (!child.first_child()) throw rt::Exception("Cannot find \"components\" node");
      for (pugi::xml_node item : child.children()) {
        ExpectNodeName(item, "component");
        FComponents->Add(std::make_unique<TInstallationComponent>())->LoadFromNode(item, fixups);
      }
    } else if (win::SameText(name, "packages")) {
      if (skipLoading.contains(TSkipLoadingItem::Packages)) continue;
      for (pugi::xml_node item : child.children()) {
        ExpectNodeName(item, "package");
        FPackages->Add(std::make_unique<TInstallationPackage>())->LoadFromNode(item, source);
      }
    } else if (win::SameText(name, "features")) {
      if (skipLoading.contains(TSkipLoadingItem::Features)) continue;
      FFeatures->LoadFromNode(child, fixups);
    } else {
      throw rt::Exception("Unknown node \"" + name + "\" in parent node \"installation\"");
    }
  }
  // Must follow the whole loop. If resolving raises, Loaded stays false although all sections have
  // been read.
  fixups.Resolve(*this);
  FLoaded = true;
}

// All four section elements are written even when they have no content.
void TInstallationSchema::SaveToFile(std::string_view fileName) const {
  pugi::xml_document document;
  pugi::xml_node root = CreateRootElement(document, "installation");
  pugi::xml_node settings = AddChildElement(root, "settings");
  FSettings->SaveToNode(settings);
  pugi::xml_node components = AddChildElement(root, "components");
  for (const TInstallationComponent* component : *FComponents) {
    pugi::xml_node element = AddChildElement(components, "component");
    component->SaveToNode(element);
  }
  pugi::xml_node packages = AddChildElement(root, "packages");
  for (const TInstallationPackage* package : *FPackages) {
    pugi::xml_node element = AddChildElement(packages, "package");
    package->SaveToNode(element);
  }
  pugi::xml_node features = AddChildElement(root, "features");
  FFeatures->SaveToNode(features);
  SaveXmlDocument(document, fileName, false);
}

}  // namespace quenor::engine
