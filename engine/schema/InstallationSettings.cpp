/*
 * Reads and writes the "settings" section through one table that binds each element name to a
 * member of the settings object. The type of the bound member selects the text conversion in both
 * directions, so reading and writing cannot disagree about which field an element means. Platforms
 * form a list rather than a single value and are handled beside the table. The getters at the end
 * derive version texts and fall back to default links.
 */
#include "engine/schema/InstallationSettings.h"

#include <variant>

#include "engine/shared/InstallerHelpers.h"
#include "engine/schema/XmlDomHelpers.h"
#include "platform/core/text/Text.h"
#include "runtime/diagnostics/Exception.h"

namespace quenor::engine {

// The "settings" elements in the order the writer emits them, each bound to its field.
struct SettingsFieldTable {
  using S = TInstallationSettings;
  using Field = std::variant<std::string S::*, int S::*, bool S::*, win::TDateTime S::*, TLocatorType S::*,
                             TWindowsPlatform S::*>;
  // A new setting of a supported type needs only a row here. Its position decides where it is
  // written and has no effect on reading. The flag matters for text fields only, since a number or
  // boolean never converts to an empty text.
  struct Entry {
    std::string_view element;
    Field field;
    bool onlyWhenNotEmpty = false;
  };
  static constexpr std::string_view PlatformsElement = "platforms";

  // The vector is built on the first call and shared by later ones.
  static const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {"productName", &S::FProductName},
        {"productVersion", &S::FProductVersion},
        {"productBuild", &S::FProductBuild},
        {"productFolder", &S::FProductFolder},
        {"releaseDate", &S::FReleaseDate},
        {"mainExeFileName", &S::FMainExeFileName},
        {"locatorType", &S::FLocatorType},
        {"locatorParams", &S::FLocatorParams},
        {"portalServiceUrl", &S::FPortalServiceUrl},
        {"hasPreferences", &S::FHasPreferences},
        {"urlInfoAbout", &S::FURLInfoAbout},
        {"helpLink", &S::FHelpLink},
        {"windowsPlatform", &S::FWindowsPlatform},
        {"includeDevBuilds", &S::FIncludeDevBuilds},
        {"branches", &S::FBranches},
        {"downloadEULA", &S::FDownloadEULA},
        {"documentationHelpID", &S::FDocumentationHelpID},
        {"storeLoginCredentials", &S::FStoreLoginCredentials},
        {"allowSelectFeatures", &S::FAllowSelectFeatures},
        {"chooseUITheme", &S::FChooseUITheme},
        {"updateMinVersion", &S::FUpdateMinVersion, true},
        {"windowsMinVersion", &S::FWindowsMinVersion, true},
    };
    return entries;
  }

  static void Read(S& settings, const Field& field, const std::string& text) {
    std::visit(
        [&](auto member) {
          using T = std::remove_reference_t<decltype(settings.*member)>;
          // The branch is chosen at compile time from the member's type: "7" is stored as the
          // number 7 in an int field and unchanged in a string field. The last branch takes
          // whatever is left, now only the Windows platform, so a type added to Field needs its
          // own branch before it.
          if constexpr (std::is_same_v<T, std::string>)
            settings.*member = text;
          else if constexpr (std::is_same_v<T, int>)
            settings.*member = XmlToInteger(text);
          else if constexpr (std::is_same_v<T, bool>)
            settings.*member = XmlToBoolean(text);
          else if constexpr (std::is_same_v<T, win::TDateTime>)
            settings.*member = StrToFloatDot(text);
          else if constexpr (std::is_same_v<T, TLocatorType>)
            settings.*member = TextToLocatorType(text);
          else
            settings.*member = TextToWindowsPlatform(text);
        },
        field);
  }

  // Empty for a text field that is empty.
  static std::string Write(const S& settings, const Field& field) {
    return std::visit(
        [&](auto member) -> std::string {
          const auto& value = settings.*member;
          using T = std::remove_cvref_t<decltype(value)>;
          // Mirrors the branches of Read, and each conversion must produce text that its
          // counterpart there accepts. The type is stripped of const and reference first, because
          // the settings are const here and the comparisons would otherwise fail.
          if constexpr (std::is_same_v<T, std::string>)
            return value;
          else if constexpr (std::is_same_v<T, int>)
            return std::to_string(value);
          else if constexpr (std::is_same_v<T, bool>)
            return value ? "True" : "False";
          else if constexpr (std::is_same_v<T, win::TDateTime>)
            return FloatToStrDot(value);
          else if constexpr (std::is_same_v<T, TLocatorType>)
            return std::string(LocatorTypeToText(value));
          else
            return std::string(WindowsPlatformToText(value));
        },
        field);
  }

  // Adds to the platforms already present. The schema's Clear empties that list before a load, so
  // they do not pile up over reloads.
  static void ReadPlatforms(S& settings, const pugi::xml_node& node) {
    for (pugi::xml_node child : node.children()) {
      ExpectNodeName(child, "platform");
      std::string name = RequiredAttribute(child, "name");
      settings.FPlatforms.Add(std::make_unique<TInstallationPlatform>(name, RequiredAttribute(child, "version")));
    }
  }
};

// Version "2.4" with build 17 gives "2.4.17".
std::string TInstallationSettings::GetProductFullVersion() const {
  return FProductVersion + "." + std::to_string(FProductBuild);
}

int TInstallationSettings::GetProductVersionMajor() const { return VersionMajor(FProductVersion); }
int TInstallationSettings::GetProductVersionMinor() const { return VersionMinor(FProductVersion); }

std::string TInstallationSettings::GetURLInfoAbout() const {
  return FURLInfoAbout.empty() ? std::string(MakerWebSiteUrl) : FURLInfoAbout;
}

// The fallback runs in two steps: an empty help link yields the about link, and if that is empty
// too, the maker's web site.
std::string TInstallationSettings::GetHelpLink() const { return FHelpLink.empty() ? GetURLInfoAbout() : FHelpLink; }

// Values are stored one by one, so when a conversion raises, the settings read before it keep
// their new values.
void TInstallationSettings::LoadFromNode(const pugi::xml_node& node) {
  for (pugi::xml_node child : node.children()) {
    // An empty element leaves its setting as it was.
    pugi::xml_node value = child.first_child();
    if (!value) continue;
    std::string name = NodeName(child);
    if (win::SameText(name, SettingsFieldTable::PlatformsElement)) {
      SettingsFieldTable::ReadPlatforms(*this, child);
      continue;
    }
    // A name found in no row is ignored without an error, unlike an unknown section in the schema,
    // so a description with additional settings still loads.
    for (const auto& entry : SettingsFieldTable::Entries()) {
      if (win::SameText(name, entry.element)) {
        // Only the first child node supplies the text; further nodes in the element are not read.
        SettingsFieldTable::Read(*this, entry.field, NodeValue(value));
        break;
      }
    }
  }
}

void TInstallationSettings::SaveToNode(pugi::xml_node& node) const {
  for (const auto& entry : SettingsFieldTable::Entries()) {
    std::string text = SettingsFieldTable::Write(*this, entry.field);
    // Most empty text fields still produce an empty element, which LoadFromNode passes over.
    // Loading it into an object that already has a value therefore keeps that value. The flagged
    // minimum versions are left out altogether when empty.
    if (!entry.onlyWhenNotEmpty || !text.empty()) AddChildTextElement(node, entry.element, text);
  }
  // Leaving the element out loses nothing, since an empty one would be passed over on loading.
  if (FPlatforms.Count() == 0) return;
  pugi::xml_node platforms = AddChildElement(node, SettingsFieldTable::PlatformsElement);
  for (const TInstallationPlatform* platform : FPlatforms) {
    pugi::xml_node element = AddChildElement(platforms, "platform");
    SetAttribute(element, "name", platform->Name());
    SetAttribute(element, "version", platform->Version());
  }
}

}  // namespace quenor::engine
