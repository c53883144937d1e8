#pragma once
// The patch description: for some packages of a new description, a delta patch archive that can be
// fetched instead of the full package.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/schema/PackageArchive.h"
#include "engine/schema/SchemaEnums.h"
#include "engine/shared/SchemaList.h"

namespace pugi {
class xml_node;
}

namespace quenor::engine {

class TPatchPackage : public TPackageArchive {
 public:
  // The package it patches.
  const std::string& Name() const { return FName; }
  void SetName(std::string value) { FName = std::move(value); }
  const std::string& FileName() const { return FFileName; }
  void SetFileName(std::string value) { FFileName = std::move(value); }
  // The full package archive it replaces; equals that package's FileId.
  const TReleasedFileId& FileId() const { return FFileId; }
  void SetFileId(TReleasedFileId value) { FFileId = std::move(value); }
  const TReleasedFileId& PatchId() const { return FPatchId; }
  void SetPatchId(TReleasedFileId value) { FPatchId = std::move(value); }
  void LoadFromNode(const pugi::xml_node& node);
  void SaveToNode(pugi::xml_node& node) const;

 private:
  std::string FName;
  std::string FFileName;
  TReleasedFileId FFileId;
  TReleasedFileId FPatchId;
};

class TPatchPackages : public TSchemaObjectList<TPatchPackage> {};

class TInstallationPatch {
 public:
  const TPatchPackages& Packages() const { return FPackages; }
  TPatchPackages& Packages() { return FPackages; }
  bool Loaded() const { return FLoaded; }

  void Clear() {
    FPackages.Clear();
    FLoaded = false;
  }
  // The schema reader's messages, with "patch" as the document element.
  void LoadFromFile(std::string_view fileName);
  void SaveToFile(std::string_view fileName) const;

 private:
  TPatchPackages FPackages;
  bool FLoaded = false;
};

}  // namespace quenor::engine
