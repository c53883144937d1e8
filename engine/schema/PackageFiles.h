#pragma once
// The files a package installs. A product holds tens of thousands of them and a removal reads them twice,
// so the records lie side by side in one block per package, not one allocation each.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/schema/SchemaEnums.h"
#include "engine/shared/SchemaList.h"
#include "platform/core/text/DateTime.h"

namespace quenor::engine {

class TPackageFile {
 public:
  TPackageFile(TFileBase base, std::string path) : FBase(base), FPath(std::move(path)) {}

  TFileBase Base() const { return FBase; }
  // Below the base folder, folders separated by "\".
  const std::string& Path() const { return FPath; }
  std::int64_t Size() const { return FSize; }
  win::TDateTime DateTime() const { return FDateTime; }
  void SetSizeAndDate(std::int64_t size, win::TDateTime dateTime) {
    FSize = size;
    FDateTime = dateTime;
  }
  // The MD5 digest of the content the run that installed it wrote; none in a description that ships, or
  // in an installed one written before the digests were kept.
  using TContentDigest = std::array<std::uint8_t, 16>;
  const std::optional<TContentDigest>& MD5() const { return FMD5; }
  void SetMD5(const std::optional<TContentDigest>& digest) { FMD5 = digest; }

 private:
  TFileBase FBase;
  std::string FPath;
  std::int64_t FSize = 0;
  win::TDateTime FDateTime = 0;
  std::optional<TContentDigest> FMD5;
};

class TPackageFiles : public TSchemaValueList<TPackageFile> {
 public:
  using TSchemaValueList::Add;
  TPackageFile* Add(TFileBase base, std::string path) { return Add(TPackageFile(base, std::move(path))); }
};

}  // namespace quenor::engine
