#pragma once
// A package of the product description: one archive and the files it installs.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/schema/PackageArchive.h"
#include "engine/schema/PackageFiles.h"
#include "engine/schema/SchemaEnums.h"
#include "engine/shared/SchemaList.h"

namespace pugi {
class xml_node;
}

namespace quenor::engine {

// Where a description comes from: one to install, or the record of an installed build, which an older
// build may have written with what is refused today.
enum class TDescriptionSource { NewDescription, InstalledRecord };

class TInstallationPackage : public TPackageArchive {
 public:
  TInstallationPackage() = default;
  // Everything but the file list: the analyser reaches files through the description's own package.
  explicit TInstallationPackage(const TInstallationPackage& package);

  const std::string& Name() const { return FName; }
  const TPackageFiles& Files() const { return FFiles; }
  const std::string& FileName() const { return FFileName; }
  void SetFileName(std::string value) { FFileName = std::move(value); }
  TFileBase Base() const { return FBase; }
  // Not empty for a directory package, whose content all lies in this folder below Base.
  const std::string& Path() const { return FPath; }
  const TReleasedFileId& FileId() const { return FFileId; }
  void SetFileId(TReleasedFileId value) { FFileId = std::move(value); }
  // Raises "Invalid path "%s"" for a file that names its base folder itself, and for a new
  // description "Invalid path "%s" of package "%s"" for a directory package whose folder is rooted,
  // climbs out or is its base folder; an installed record keeps such a folder for the analyser to skip.
  void LoadFromNode(const pugi::xml_node& node, TDescriptionSource source = TDescriptionSource::NewDescription);
  void SaveToNode(pugi::xml_node& node) const;
  // A directory package's folder that lies inside its base and is not the base itself.
  bool HasValidPath() const;

 private:
  std::string FName;
  TPackageFiles FFiles;
  std::string FFileName;
  TFileBase FBase = TFileBase::Programs;
  std::string FPath;
  TReleasedFileId FFileId;
};

class TInstallationPackages : public TNamedSchemaList<TSchemaObjectList<TInstallationPackage>> {};

// The packages a component consists of; they belong to the description.
class TComponentPackages : public TNamedSchemaList<TSchemaList<TInstallationPackage>> {};

}  // namespace quenor::engine
