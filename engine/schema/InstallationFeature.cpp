/*
 * Loads, saves, searches and updates the tree of features. The list and the feature classes call
 * each other: a list creates or visits its features, and each feature passes the work on to its
 * own sub-list, so one call on the top list covers the whole tree. Component names are queued as
 * fixups while loading, so looking at a feature's packages, as the selection update does, has to
 * wait until those are resolved.
 */
#include "engine/schema/InstallationFeature.h"

#include "engine/schema/SchemaFixups.h"
#include "engine/schema/XmlDomHelpers.h"
#include "platform/core/files/Files.h"
#include "platform/core/text/Text.h"
#include "runtime/diagnostics/Exception.h"

namespace quenor::engine {
namespace {

// A drive prefix counts as rooted even without a separator after it: "D:Data" is rooted, "Data" is
// not. The size test guards the read of the second character.
bool IsRooted(std::string_view path) {
  return path.starts_with('\\') || path.starts_with('/') || (path.size() >= 2 && path[1] == ':');
}

// The class library's path combination: a rooted second path stands for itself.
std::string CombineFolder(std::string_view folder, std::string_view path) {
  // A rooted path must win before anything is joined: with folder "C:\App", "D:\Data" stays
  // "D:\Data", while "Data" gives "C:\App\Data".
  if (IsRooted(path) || folder.empty()) return std::string(path);
  if (path.empty()) return std::string(folder);
  std::string combined(folder);
  // No separator is added after a colon, so "C:" and "Data" give "C:Data", which is relative to
  // the drive's current folder.
  if (!combined.ends_with('\\') && !combined.ends_with('/') && !combined.ends_with(':')) combined += '\\';
  return combined + std::string(path);
}

// Counts the feature's packages over all its components and sets the selection from the folder of
// its one directory package. A package with a path is a directory package. Sub-features are not
// looked at here; the enumeration brings each of them in turn.
void UpdateFeatureSelected(TInstallationFeature& feature, const TFileBasePaths& fileBasePaths) {
  int plainPackages = 0, directoryPackages = 0;
  for (const TInstallationComponent* component : feature.Components()) {
    for (const TInstallationPackage* package : component->Packages()) {
      bool isDirectory = !package->Path().empty();
      // Testing against the counts so far catches a mix in either order: a plain package then a
      // directory one fails on the second, and so does the reverse.
      if ((isDirectory && plainPackages > 0) || (!isDirectory && directoryPackages > 0))
        throw rt::Exception("Feature \"" + feature.Name() + "\" contains directory and non directory packages");
      if (!isDirectory) {
        ++plainPackages;
        continue;
      }
      // The selection can follow one folder only, so a second directory package is an error. The
      // first has already set the selection by the time this throws.
      if (directoryPackages > 0)
        throw rt::Exception("Feature \"" + feature.Name() + "\" contains several directory packages");
      ++directoryPackages;
      // The package's base is the index into the base paths, so that array must keep the order of
      // the enumeration's values.
      std::string folder = CombineFolder(fileBasePaths[static_cast<int>(package->Base())], package->Path());
      feature.SetSelected(win::DirectoryExists(folder));
    }
  }
}

}  // namespace

// Names are compared without regard to case, and the first match wins: a sub-feature of an earlier
// feature hides a later top-level feature of the same name. Null means no match in the whole
// subtree.
TInstallationFeature* TInstallationFeatures::FindByName(std::string_view name) const {
  for (TInstallationFeature* feature : *this) {
    if (win::SameText(feature->Name(), name)) return feature;
    if (TInstallationFeature* found = feature->Features().FindByName(name)) return found;
  }
  return nullptr;
}

void TInstallationFeatures::Enumerate(const std::function<void(TInstallationFeature&)>& featureEnumProc) const {
  for (TInstallationFeature* feature : *this) {
    // The callback runs before the sub-features are visited, so it sees a parent before its
    // children. It must not add to or remove from the list being walked.
    featureEnumProc(*feature);
    feature->Features().Enumerate(featureEnumProc);
  }
}

void TInstallationFeatures::UpdateFeaturesSelected(const TFileBasePaths& fileBasePaths) const {
  Enumerate([&](TInstallationFeature& feature) { UpdateFeatureSelected(feature, fileBasePaths); });
}

void TInstallationFeatures::LoadFromNode(const pugi::xml_node& node, TSchemaFixups& fixups) {
  for (pugi::xml_node child : node.children()) {
    ExpectNodeName(child, "feature", "features");
    // The feature joins the list before its own node is read, so a failure while reading leaves it
    // there partly filled.
    Add(std::make_unique<TInstallationFeature>(FParentFeature))->LoadFromNode(child, fixups);
  }
}

void TInstallationFeatures::SaveToNode(pugi::xml_node& node) const {
  for (const TInstallationFeature* feature : *this) {
    pugi::xml_node element = AddChildElement(node, "feature");
    feature->SaveToNode(element);
  }
}

void TInstallationFeature::LoadFromNode(const pugi::xml_node& node, TSchemaFixups& fixups) {
  FName = RequiredAttribute(node, "name");
  FDescription = AttributeText(node, "description");
  // An absent attribute leaves the flag as it was, which is false for a new feature.
  if (HasAttribute(node, "selected")) FSelected = XmlToBoolean(AttributeText(node, "selected"));
  if (HasAttribute(node, "hidden")) FHidden = XmlToBoolean(AttributeText(node, "hidden"));
  if (HasAttribute(node, "required")) FRequired = XmlToBoolean(AttributeText(node, "required"));
  // This comes after the selected attribute is read so that required="true" overrides
  // selected="false".
  if (FRequired) FSelected = true;

  for (pugi::xml_node child : node.children()) {
    std::string name = NodeName(child);
    if (win::SameText(name, "features")) {
      FFeatures.LoadFromNode(child, fixups);
    } else if (win::SameText(name, "components")) {
      for (pugi::xml_node reference : child.children()) {
        ExpectNodeName(reference, "component", "components");
        // Components are named here but belong to the description, so the reference waits until
        // the whole document has been read.
        fixups.Add(std::make_unique<TFeatureComponentFixup>(FComponents, RequiredAttribute(reference, "name")));
      }
    } else if (win::SameText(name, "extensions")) {
      for (pugi::xml_node item : child.children()) {
        ExpectNodeName(item, "extension");
        auto extension = std::make_unique<TInstallationExtension>();
        extension->SetHRID(RequiredAttribute(item, "hrid"));
        if (HasAttribute(item, "compressedFilesSize"))
          extension->SetCompressedFilesSize(XmlToInt64(AttributeText(item, "compressedFilesSize")));
        FExtensions.Add(std::move(extension));
      }
    } else {
      // Unlike an unknown section of the configuration file, an unknown child here stops the load.
      throw rt::Exception("Invalid node name \"" + name + "\" in parent node \"feature\"");
    }
  }
}

void TInstallationFeature::SaveToNode(pugi::xml_node& node) const {
  SetAttribute(node, "name", FName);
  if (!FDescription.empty()) SetAttribute(node, "description", FDescription);
  // Flags are written only when true, since a new feature reads a missing one as false. A required
  // feature is selected on loading, so it is normally saved with both attributes.
  if (FSelected) SetAttribute(node, "selected", "true");
  if (FHidden) SetAttribute(node, "hidden", "true");
  if (FRequired) SetAttribute(node, "required", "true");
  // Empty lists get no element; loading accepts a feature without them.
  if (FFeatures.Count() > 0) {
    pugi::xml_node features = AddChildElement(node, "features");
    FFeatures.SaveToNode(features);
  }
  if (FComponents.Count() > 0) {
    pugi::xml_node components = AddChildElement(node, "components");
    for (const TInstallationComponent* component : FComponents) {
      pugi::xml_node element = AddChildElement(components, "component");
      SetAttribute(element, "name", component->Name());
    }
  }
  if (FExtensions.Count() > 0) {
    pugi::xml_node extensions = AddChildElement(node, "extensions");
    for (const TInstallationExtension* extension : FExtensions) {
      pugi::xml_node element = AddChildElement(extensions, "extension");
      SetAttribute(element, "hrid", extension->HRID());
      // A size of zero is left out and reads back as zero, the default.
      if (extension->CompressedFilesSize() > 0)
        SetAttribute(element, "compressedFilesSize", extension->CompressedFilesSize());
    }
  }
}

}  // namespace quenor::engine
