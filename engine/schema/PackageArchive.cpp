/*
 * Moves an archive's sizes and digest between its fields and XML attributes; a size of zero or an
 * empty digest is left out when saving.
 */
#include "engine/schema/PackageArchive.h"

#include "engine/schema/XmlDomHelpers.h"

namespace quenor::engine {

void TPackageArchive::LoadArchiveAttributes(const pugi::xml_node& node) {
  // An absent size keeps the field's earlier value, whereas an absent "md5" empties FMD5.
  if (HasAttribute(node, "uncompressedFilesSize"))
    FUncompressedFilesSize = XmlToInt64(AttributeText(node, "uncompressedFilesSize"));
  if (HasAttribute(node, "compressedFilesSize"))
    FCompressedFilesSize = XmlToInt64(AttributeText(node, "compressedFilesSize"));
  FMD5 = AttributeText(node, "md5");
}

void TPackageArchive::SaveArchiveAttributes(pugi::xml_node& node) const {
  if (FUncompressedFilesSize > 0) SetAttribute(node, "uncompressedFilesSize", FUncompressedFilesSize);
  if (FCompressedFilesSize > 0) SetAttribute(node, "compressedFilesSize", FCompressedFilesSize);
  if (!FMD5.empty()) SetAttribute(node, "md5", FMD5);
}

}  // namespace quenor::engine
