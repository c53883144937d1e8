#pragma once
// What a package description and a patch description tell of an archive to fetch: its sizes and digest.
#include <cstdint>
#include <string>

namespace pugi {
class xml_node;
}

namespace quenor::engine {

class TPackageArchive {
 public:
  // Bytes the archive's files take once installed.
  std::int64_t UncompressedFilesSize() const { return FUncompressedFilesSize; }
  // Bytes of the archive: the download size, which a downloaded archive must match exactly.
  std::int64_t CompressedFilesSize() const { return FCompressedFilesSize; }
  // The archive's digest in the text form of the MD5 unit.
  const std::string& MD5() const { return FMD5; }

  void AddUncompressedFileSize(std::int64_t size) { FUncompressedFilesSize += size; }
  void SetUncompressedFileSize(std::int64_t size) { FUncompressedFilesSize = size; }
  void SetCompressedFileSize(std::int64_t size) { FCompressedFilesSize = size; }
  void SetMD5(std::string md5) { FMD5 = std::move(md5); }

 protected:
  // The optional "uncompressedFilesSize", "compressedFilesSize" and "md5" attributes.
  void LoadArchiveAttributes(const pugi::xml_node& node);
  // Each written only when it holds something.
  void SaveArchiveAttributes(pugi::xml_node& node) const;

  std::int64_t FUncompressedFilesSize = 0;
  std::int64_t FCompressedFilesSize = 0;
  std::string FMD5;
};

}  // namespace quenor::engine
