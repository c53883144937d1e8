/*
 * Keeps the product extensions in memory and moves them to and from an XML document with one
 * "Item" under "Extensions" for each record. Loading replaces the whole list, while saving checks
 * the platform names of the full list first and only then builds the document. Lookup, replacement
 * and removal by HRID all go through FindExtension, so they act on the same first match.
 */
#include "engine/locators/ExtensionRegistry.h"

#include "engine/schema/XmlDomHelpers.h"
#include "runtime/diagnostics/Exception.h"

namespace quenor::engine {
namespace {

bool IsNameStartChar(unsigned char c) {
  // Bytes from 0x80 up pass undecoded, so non-ASCII UTF-8 letters are accepted.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}
bool IsNameChar(unsigned char c) { return IsNameStartChar(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// Platform names become element names.
bool IsXmlName(std::string_view name) {
  // The first character has the stricter rule: "x-64" passes, but "64x" fails here because a digit
  // may only follow.
  if (name.empty() || !IsNameStartChar(static_cast<unsigned char>(name.front()))) return false;
  for (char c : name)
    if (!IsNameChar(static_cast<unsigned char>(c))) return false;
  return true;
}

void CheckPlatformNames(const TProductExtension& extension) {
  for (const auto& [platform, version] : extension.PlatformVersions.Items()) {
    if (!IsXmlName(platform))
      throw rt::Exception("Invalid platform name \"" + platform + "\" of extension \"" + extension.HRID + "\"");
  }
}

}  // namespace

void TExtensionRegistry::LoadFromFile(std::string_view fileName) {
  // Clearing comes first, so a file that cannot be found or parsed leaves the registry empty, not
  // with its former records.
  Clear();
  pugi::xml_document document;
  LoadXmlDocument(document, fileName, "Cannot find extensions registry file ", "Cannot load extensions registry from ",
                  MaxExtensionRegistryNesting);
  pugi::xml_node root = FindChildNode(document, "Extensions");
  for (pugi::xml_node item : root.children()) {
    ExpectNodeName(item, "Item");
    FExtensions.Add(std::make_unique<TProductExtension>())->LoadFromNode(item);
  }
}

void TExtensionRegistry::SaveToFile(std::string_view fileName, const TImageWriter& WriteImage) const {
  // A separate pass over the whole list, so a bad name in the last record stops the save before
  // the first one is serialised.
  for (const TProductExtension* extension : FExtensions) CheckPlatformNames(*extension);
  pugi::xml_document document;
  pugi::xml_node root = CreateRootElement(document, "Extensions");
  for (const TProductExtension* extension : FExtensions) {
    pugi::xml_node item = AddChildElement(root, "Item");
    extension->SaveToNode(item, WriteImage);
  }
  SaveXmlDocument(document, fileName, true);
}

TProductExtension* TExtensionRegistry::FindExtension(std::string_view hrid) const {
  return FExtensions.FindByHrid(hrid);
}

TProductExtension* TExtensionRegistry::AddExtension(std::unique_ptr<TProductExtension> extension) {
  return FExtensions.Add(std::move(extension));
}

TProductExtension* TExtensionRegistry::AddOrReplaceExtension(std::unique_ptr<TProductExtension> extension) {
  // Only the first match is removed; a second record with the same HRID would stay beside the new
  // one.
  if (TProductExtension* existing = FindExtension(extension->HRID)) FExtensions.Remove(existing);
  return FExtensions.Add(std::move(extension));
}

void TExtensionRegistry::RemoveExtension(const TProductExtension* extension) { FExtensions.Remove(extension); }

void TExtensionRegistry::RemoveExtension(std::string_view hrid) {
  TProductExtension* extension = FindExtension(hrid);
  if (!extension) throw rt::Exception("Extension \"" + std::string(hrid) + "\" not found");
  FExtensions.Remove(extension);
}

}  // namespace quenor::engine
