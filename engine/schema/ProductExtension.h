#pragma once
// A product extension: a separately released add-on with its human-readable identifier (HRID), version,
// folder and descriptive texts, as the extensions registry and the package locators describe it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/shared/SchemaList.h"
#include "platform/core/text/DateTime.h"

namespace pugi {
class xml_node;
}

namespace quenor::engine {

// Writes an extension's image file with its bytes.
using TImageWriter = std::function<void(const std::string& FileName, const std::vector<std::uint8_t>& Bytes)>;
// The file written in place.
void WriteImageFile(const std::string& FileName, const std::vector<std::uint8_t>& Bytes);

// The platform builds an extension is made for: platform name to version, names in ordinal order.
class TProductPlatformVersions {
 public:
  int Count() const { return static_cast<int>(FPlatformVersions.size()); }
  // The name at a 0-based index in sorted order.
  const std::string& GetPlatform(int index) const;
  // Empty when the platform is absent.
  std::string GetVersion(std::string_view platformName) const;
  void SetVersion(std::string_view platformName, std::string_view value);
  void Clear() { FPlatformVersions.clear(); }
  const std::map<std::string, std::string, std::less<>>& Items() const { return FPlatformVersions; }

 private:
  std::map<std::string, std::string, std::less<>> FPlatformVersions;
};

class TProductExtension {
 public:
  TProductExtension() = default;
  // Every field, images and platforms included; UncompressedFilesSize starts again at 0.
  explicit TProductExtension(const TProductExtension& extension);
  TProductExtension& operator=(const TProductExtension&) = delete;

  // The registry's key, compared without regard to case.
  std::string HRID;
  std::string Guid;
  std::string Path;
  std::string Status;
  std::string VaultGuid;
  std::string CreatedBy;
  std::string CategoryGuid;
  std::string CategoryName;
  std::string ReadMe;
  std::string Help;
  std::string Requirements;
  std::string Title;
  std::string ShortDescription;
  std::string LongDescription;
  std::string SmallImage;
  std::string LargeImage;
  // PNG data.
  std::vector<std::uint8_t> SmallImageBinary;
  std::vector<std::uint8_t> LargeImageBinary;
  std::string Version;
  std::string VersionGuid;
  win::TDateTime ReleasedDate = 0;
  std::string ReleaseNotes;
  // "DateInstalled" in the registry file.
  win::TDateTime InstalledDate = 0;
  // The download address; not stored in the registry file.
  std::string URL;
  TProductPlatformVersions PlatformVersions;
  // Bytes the extension takes once installed; neither copied nor stored.
  std::int64_t UncompressedFilesSize = 0;

  void LoadFromNode(const pugi::xml_node& node);
  // Also writes the images beside the extension, through WriteImage, when its folder exists.
  void SaveToNode(pugi::xml_node& node, const TImageWriter& WriteImage = WriteImageFile) const;
};

class TProductExtensions : public TSchemaObjectList<TProductExtension> {
 public:
  // The first extension with that HRID (ASCII case ignored), or none.
  TProductExtension* FindByHrid(std::string_view hrid) const {
    return FindFirst(hrid, [](const TProductExtension& e) -> const std::string& { return e.HRID; });
  }
};

}  // namespace quenor::engine
