/*
 * Reads the XML configuration into settings, features and extensions. Loading first empties the
 * two lists, then goes through the root's sections in document order, handing the settings to
 * SetByElement one at a time. The loaded flag is cleared at the start and set at the very end, so
 * it tells whether the last load ran through.
 */
#include "engine/schema/InstallationConfig.h"

#include "engine/schema/XmlDomHelpers.h"
#include "platform/core/text/Text.h"

namespace quenor::engine {

void TConfigurationSettings::SetByElement(std::string_view element, const std::string& value) {
  // An empty value is stored like any other, so it replaces one set by an earlier file.
  if (win::SameText(element, "programsPath"))
    FProgramsPath = value;
  else if (win::SameText(element, "documentsPath"))
    FDocumentsPath = value;
  else if (win::SameText(element, "userName"))
    FUserName = value;
  else if (win::SameText(element, "userPassword"))
    FUserPassword = value;
  else if (win::SameText(element, "uiType"))
    FUIType = StrToUIType(value);
  else if (win::SameText(element, "preferencesId"))
    FPreferencesId = value;
}

void TInstallationConfiguration::Clear() {
  FFeatures.clear();
  FExtensions.clear();
  FLoaded = false;
}

void TInstallationConfiguration::LoadFromFile(std::string_view fileName) {
  // After a first file with userName and programsPath and a second with programsPath alone,
  // userName is still the first file's, but the first file's features and extensions are gone.
  Clear();
  pugi::xml_document document;
  LoadXmlDocument(document, fileName, "Cannot find config file ", "Cannot load config from ", MaxConfigNesting,
                  MaxConfigBytes);
  pugi::xml_node root = RequiredRootNode(document, "installationConfiguration");
  // A section with another name is skipped without an error, and a repeated section adds to the
  // lists.
  for (pugi::xml_node section : root.children()) {
    std::string sectionName = NodeName(section);
    if (win::SameText(sectionName, "settings")) {
      for (pugi::xml_node setting : section.children()) FSettings.SetByElement(NodeName(setting), NodeText(setting));
    } else if (win::SameText(sectionName, "features")) {
      for (pugi::xml_node item : section.children()) {
        ExpectNodeName(item, "feature", sectionName);
        FFeatures.push_back(std::make_unique<TConfigurationFeature>(RequiredAttribute(item, "name")));
      }
    } else if (win::SameText(sectionName, "extensions")) {
      for (pugi::xml_node item : section.children()) {
        ExpectNodeName(item, "extension", sectionName);
        auto extension = std::make_unique<TConfigurationExtension>();
        extension->SetHRID(RequiredAttribute(item, "hrid"));
        // Unlike hrid, versionGuid is not read as a required attribute.
        extension->SetVersionGuid(AttributeText(item, "versionGuid"));
        FExtensions.push_back(std::move(extension));
      }
    }
  }
  FLoaded = true;
}

}  // namespace quenor::engine
