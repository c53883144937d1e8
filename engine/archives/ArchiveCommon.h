#pragma once
// The archive-neutral base: an open archive's entry list and the add and extract walks that every archive
// kind shares. Failures are reported as false, never raised; the caller words its own message.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/text/DateTime.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/UniqueFd.h"
#include "platform/core/text/TStringList.h"

namespace quenor::engine {

// Returns false to ask the running operation to stop.
using TProgressCallback = std::function<bool(std::int64_t ProgressPos, std::int64_t ProgressMax)>;

// A list of file masks; a null list matches every name.
using TFileMasks = const win::TStrings*;

class TArchive;

class TArchiveFile {
 public:
  explicit TArchiveFile(TArchive& Archive) : FArchive(&Archive) {}

  std::uint32_t Index = 0;
  // The path inside the archive, with "\" separators.
  std::string Name;
  // FILETIME in UTC; 0 when the archive stores none.
  win::FileTimeValue Time = 0;
  std::uint64_t Size = 0;
  // Windows attributes; 0 when the archive stores none.
  std::uint32_t Attrib = 0;
  // CRC-32 of the unpacked data; 0 when the archive stores none.
  std::uint32_t Crc = 0;
  bool IsDir = false;

  // The time in local time as the class library's date-time.
  win::TDateTime GetTimeAsDateTime() const;
  bool Extract(std::string_view DestinationFolder, bool WithPath);

 private:
  TArchive* FArchive;
};

class TArchiveFiles {
 public:
  int Count() const { return static_cast<int>(FItems.size()); }
  // An index outside the list raises the list's index error.
  TArchiveFile& Get(int Index) const;
  TArchiveFile& operator[](int Index) const { return Get(Index); }
  void Add(std::unique_ptr<TArchiveFile> Item) { FItems.push_back(std::move(Item)); }
  void Clear() { FItems.clear(); }

 private:
  std::vector<std::unique_ptr<TArchiveFile>> FItems;
};

class TArchive {
 public:
  TArchive() = default;
  // Each archive kind closes itself in its own destructor, while its overrides still exist.
  virtual ~TArchive() = default;
  TArchive(const TArchive&) = delete;
  TArchive& operator=(const TArchive&) = delete;

  TArchiveFiles Files;
  // Called for each file an extraction writes, once its content is whole and before the descriptor it was
  // written through closes, with the entry's name as extracted (relative to the destination folder), the file's
  // path and that descriptor: a caller that will start or load the file keeps it as written (HeldFile.h) rather
  // than look its name up again.
  using TFileWritten = std::function<void(const std::string& RelativeName, const std::string& FileName, int Written)>;
  TFileWritten OnFileWritten;
  // Entries the caller will start, load or read back: their bytes also go, as they are decoded, to a copy in
  // memory sealed once whole (SealedFile.h), handed over before OnFileWritten; what another program writes at
  // the file meanwhile never reaches it. An entry whose copy cannot be made is not extracted.
  std::function<bool(const std::string& RelativeName)> KeepsSealed;
  std::function<void(const std::string& RelativeName, win::UniqueFd Sealed)> OnSealedCopy;
  // Why the last extraction stopped when the system refused a file ("Cannot write to file \"%s\". %s"),
  // else empty.
  const std::string& WriteError() const { return FWriteError; }

  bool CreateArchive(std::string_view FileName);
  // ArIndex counts the valid archive signatures in the file from 0.
  bool OpenArchive(std::string_view FileName, std::uint32_t ArIndex);
  void CloseArchive();

  bool AddFile(std::string_view FileName, std::string_view RootFolder, bool WithPath);
  bool AddFiles(TFileMasks FileMasks, std::string_view RootFolder, const TProgressCallback& ProgressCallback,
                bool WithPath);
  bool AddFiles(const std::string& FileMask, std::string_view RootFolder,
                const TProgressCallback& ProgressCallback, bool WithPath);
  bool AddAllFiles(std::string_view RootFolder, const TProgressCallback& ProgressCallback, bool WithPath);

  bool ExtractFile(std::uint32_t FileIndex, std::string_view DestinationFolder, bool WithPath);
  bool ExtractFiles(TFileMasks FileMasks, std::string_view DestinationFolder,
                    const TProgressCallback& ProgressCallback, bool WithPath);
  bool ExtractFiles(const std::string& FileMask, std::string_view DestinationFolder,
                    const TProgressCallback& ProgressCallback, bool WithPath);
  bool ExtractAllFiles(std::string_view DestinationFolder, const TProgressCallback& ProgressCallback,
                       bool WithPath);

  // A file name made absolute and given the long-path prefix; a folder also gets a trailing "\".
  static std::string NormalizeFileName(std::string_view FileName);
  static std::string NormalizeFolder(std::string_view Folder);

 protected:
  virtual bool DoCreateArchive(const std::string& FileName) = 0;
  virtual bool DoOpenArchive(const std::string& FileName, std::uint32_t ArIndex) = 0;
  virtual void DoCloseArchive() = 0;
  virtual bool DoAddFile(const std::string& FileName, const std::string& RootFolder, bool WithPath) = 0;
  // DestinationFolder is already normalised.
  virtual bool DoExtractFile(std::uint32_t FileIndex, const std::string& DestinationFolder, bool WithPath) = 0;
  // A walk is about to extract these entries in this order, so an archive kind may read them ahead;
  // DoEndExtract follows however the walk ends.
  virtual void DoBeginExtract(const std::vector<std::uint32_t>&) {}
  virtual void DoEndExtract() {}

 protected:
  std::string FWriteError;

 private:
  bool AddFolder(TFileMasks FileMasks, const std::string& RootFolder, const std::string& Sub, bool WithPath);
};

}  // namespace quenor::engine
