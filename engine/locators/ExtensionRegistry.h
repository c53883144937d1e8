#pragma once
// The extensions registry: the installed product extensions, kept in "ExtensionsRegistry.xml".
#include <string_view>

#include "engine/schema/ProductExtension.h"

namespace quenor::engine {

class TExtensionRegistry {
 public:
  const TProductExtensions& Extensions() const { return FExtensions; }

  void Clear() { FExtensions.Clear(); }
  // Raises "Cannot find extensions registry file " or "Cannot load extensions registry from " and the
  // file name; a document without "Extensions" gives an empty registry. A failure keeps the extensions
  // read before it.
  void LoadFromFile(std::string_view fileName);
  // A platform name that cannot be an XML element name is refused before anything is written. The
  // extensions' images are written through WriteImage.
  void SaveToFile(std::string_view fileName, const TImageWriter& WriteImage = WriteImageFile) const;

  // The first extension with that HRID (ASCII case ignored), or none.
  TProductExtension* FindExtension(std::string_view hrid) const;
  TProductExtension* AddExtension(std::unique_ptr<TProductExtension> extension);
  // Replaces the extension of the same HRID, if any.
  TProductExtension* AddOrReplaceExtension(std::unique_ptr<TProductExtension> extension);
  void RemoveExtension(const TProductExtension* extension);
  // Raises "Extension "%s" not found" when there is none.
  void RemoveExtension(std::string_view hrid);

 private:
  TProductExtensions FExtensions;
};

}  // namespace quenor::engine
