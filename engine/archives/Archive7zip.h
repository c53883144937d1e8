#pragma once
// A 7z archive found anywhere in the first 64 MiB of a file by its start header, as the installer carries
// its payload after its own image. Read only: the decoding is libarchive's, fed from the found offset,
// so the archive reads exactly as a stand-alone 7z file.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/archives/ArchiveCommon.h"

namespace quenor::engine {

class TSzDecodeAhead;

class TSzArchive : public TArchive {
 public:
  TSzArchive();
  ~TSzArchive() override;

  // The offset of the ArIndex-th valid 7z start header (counted from 0) in the file.
  static bool FindArchiveOffset(std::string_view FileName, std::uint32_t ArIndex, std::uint64_t& Offset);

 protected:
  bool DoCreateArchive(const std::string& FileName) override;
  bool DoOpenArchive(const std::string& FileName, std::uint32_t ArIndex) override;
  void DoCloseArchive() override;
  bool DoAddFile(const std::string& FileName, const std::string& RootFolder, bool WithPath) override;
  bool DoExtractFile(std::uint32_t FileIndex, const std::string& DestinationFolder, bool WithPath) override;
  void DoBeginExtract(const std::vector<std::uint32_t>& FileIndexes) override;
  void DoEndExtract() override;

  static bool DoFindArchiveOffset(const std::string& FileName, std::uint32_t ArIndex, std::uint64_t& Offset);

 private:
  class TDecoderContext;
  // The decoder context of the open archive; null while closed.
  std::unique_ptr<TDecoderContext> ArHandle;
  // Decodes the entries of a walk ahead of their writing; it drives ArHandle while it exists.
  std::unique_ptr<TSzDecodeAhead> FAhead;
};

}  // namespace quenor::engine
