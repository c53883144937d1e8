/*
 * Converts an extension between its "Item" element and a TProductExtension, and keeps its platform
 * versions in a sorted map. Loading and saving share one table of plain text fields, while dates,
 * release notes, images and platforms are handled by name. Images make no round trip through the
 * XML: loading decodes them from base64 elements, but saving writes them as files into the
 * extension's folder. The download address and the installed size are neither read nor written.
 */
#include "engine/schema/ProductExtension.h"

#include <stdexcept>

#include "engine/shared/InstallerHelpers.h"
#include "engine/schema/XmlDomHelpers.h"
#include "platform/core/files/FileHandle.h"
#include "platform/core/files/Files.h"
#include "platform/core/text/Text.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/files/PathError.h"
#include "runtime/text/StringScrambler.h"

namespace quenor::engine {
namespace {

using E = TProductExtension;

// The text elements of an "Item", in the order they are written.
struct TextElement {
  std::string_view name;
  std::string E::*field;
};
// One row serves both directions, so a new plain text field needs only a row here, plus its line
// in the copy constructor.
constexpr TextElement TextElements[] = {
    {"Path", &E::Path},
    {"Status", &E::Status},
    {"VaultGuid", &E::VaultGuid},
    {"CreatedBy", &E::CreatedBy},
    {"CategoryGuid", &E::CategoryGuid},
    {"CategoryName", &E::CategoryName},
    {"ReadMe", &E::ReadMe},
    {"Help", &E::Help},
    {"Requirements", &E::Requirements},
    {"Title", &E::Title},
    {"ShortDescription", &E::ShortDescription},
    {"LongDescription", &E::LongDescription},
    {"SmallImage", &E::SmallImage},
    {"LargeImage", &E::LargeImage},
    {"Version", &E::Version},
    {"VersionGuid", &E::VersionGuid},
};

std::vector<std::uint8_t> DecodeImage(const std::string& text) {
  std::string bytes = rt::Base64Decode(win::Utf8ToAnsi(text));
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace

// Others may read the image while it is written.
void WriteImageFile(const std::string& FileName, const std::vector<std::uint8_t>& Bytes) {
  // CREATE_ALWAYS empties an existing file first. The write is tried only on an open handle, and
  // either failure raises the error for this path.
  win::HFILE file = win::CreateFile(FileName, win::GENERIC_WRITE, win::FILE_SHARE_READ, win::CREATE_ALWAYS);
  if (!file || !file->Write(Bytes.data(), Bytes.size())) rt::RaisePathError(FileName);
}

// The check comes first because stepping a map iterator past the end is undefined. Each call walks
// from the start, so Items is the cheaper way to visit the whole map.
const std::string& TProductPlatformVersions::GetPlatform(int index) const {
  if (index < 0 || index >= Count()) throw std::out_of_range("Argument out of range");
  return std::next(FPlatformVersions.begin(), index)->first;
}

// An empty result can also mean that an empty version was stored.
std::string TProductPlatformVersions::GetVersion(std::string_view platformName) const {
  auto found = FPlatformVersions.find(platformName);
  return found == FPlatformVersions.end() ? std::string() : found->second;
}

// A name already present gets the new version, so of two equal platform elements in a file the
// later one wins.
void TProductPlatformVersions::SetVersion(std::string_view platformName, std::string_view value) {
  FPlatformVersions.insert_or_assign(std::string(platformName), std::string(value));
}

// Lists the members by hand: a field added to the class but not here would silently take its
// default in the copy.
TProductExtension::TProductExtension(const TProductExtension& extension)
    : HRID(extension.HRID),
      Guid(extension.Guid),
      Path(extension.Path),
      Status(extension.Status),
      VaultGuid(extension.VaultGuid),
      CreatedBy(extension.CreatedBy),
      CategoryGuid(extension.CategoryGuid),
      CategoryName(extension.CategoryName),
      ReadMe(extension.ReadMe),
      Help(extension.Help),
      Requirements(extension.Requirements),
      Title(extension.Title),
      ShortDescription(extension.ShortDescription),
      LongDescription(extension.LongDescription),
      SmallImage(extension.SmallImage),
      LargeImage(extension.LargeImage),
      SmallImageBinary(extension.SmallImageBinary),
      LargeImageBinary(extension.LargeImageBinary),
      Version(extension.Version),
      VersionGuid(extension.VersionGuid),
      ReleasedDate(extension.ReleasedDate),
      ReleaseNotes(extension.ReleaseNotes),
      InstalledDate(extension.InstalledDate),
      URL(extension.URL),
      PlatformVersions(extension.PlatformVersions) {}

// Merges into the object: elements missing from the node leave their fields alone, and platforms
// are added to those already held. Element names match without regard to case, and unknown ones
// are skipped.
void TProductExtension::LoadFromNode(const pugi::xml_node& node) {
  HRID = RequiredAttribute(node, "HRID");
  Guid = RequiredAttribute(node, "Guid");
  for (pugi::xml_node child : node.children()) {
    std::string name = NodeName(child);
    // Only the first child counts; an element without children gives an empty string, which clears
    // a text field.
    std::string value = NodeValue(child.first_child());
    if (win::SameText(name, "SmallImageBinary")) {
      SmallImageBinary = DecodeImage(value);
    } else if (win::SameText(name, "LargeImageBinary")) {
      LargeImageBinary = DecodeImage(value);
    } else if (win::SameText(name, "ReleasedDate")) {
      ReleasedDate = StrToFloatDot(value);
    } else if (win::SameText(name, "DateInstalled")) {
      InstalledDate = StrToFloatDot(value);
    } else if (win::SameText(name, "ReleaseNotes")) {
      ReleaseNotes = value;
    } else if (win::SameText(name, "PlatformVersions")) {
      // The element's name is the platform and its attribute the version. Comments survive
      // parsing, and without the type test one would raise the missing attribute error.
      for (pugi::xml_node platform : child.children())
        if (platform.type() == pugi::node_element)
          PlatformVersions.SetVersion(NodeName(platform), RequiredAttribute(platform, "BuildNumber"));
    } else {
      for (const auto& element : TextElements) {
        if (win::SameText(name, element.name)) {
          this->*element.field = value;
          break;
        }
      }
    }
  }
}

void TProductExtension::SaveToNode(pugi::xml_node& node, const TImageWriter& WriteImage) const {
  SetAttribute(node, "HRID", HRID);
  SetAttribute(node, "Guid", Guid);
  for (const auto& element : TextElements) AddChildTextElement(node, element.name, this->*element.field);
  AddChildTextElement(node, "ReleasedDate", FloatToStrDot(ReleasedDate));
  AddChildTextElement(node, "ReleaseNotes", ReleaseNotes);
  AddChildTextElement(node, "DateInstalled", FloatToStrDot(InstalledDate));
  // An empty image writes nothing, so a file from an earlier save stays. With Path "C:\Ext\A" the
  // small image goes to "C:\Ext\A\.SmallImage.png".
  if (win::DirectoryExists(Path)) {
    std::string folder = Path.ends_with('\\') ? Path : Path + "\\";
    if (!SmallImageBinary.empty()) WriteImage(folder + ".SmallImage.png", SmallImageBinary);
    if (!LargeImageBinary.empty()) WriteImage(folder + ".LargeImage.png", LargeImageBinary);
  }
  pugi::xml_node platforms = AddChildElement(node, "PlatformVersions");
  for (const auto& [platform, version] : PlatformVersions.Items()) {
    // The platform name becomes an element name, so it has to be a valid one in XML.
    pugi::xml_node element = AddChildElement(platforms, platform);
    SetAttribute(element, "BuildNumber", version);
  }
}

}  // namespace quenor::engine
