#pragma once
// The engine's ZIP reader and writer (no ZIP64, no encryption, one disk). Names are UTF-8 text with "\"
// separators whatever the archive stores; new entries get UTF-8 names while the archive allows it; the
// private extra-field record 0x9790 marks times stored in UTC. Extraction restores each file's time,
// not its attributes, checks each entry's CRC-32 and refuses names that would land outside the target.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/archives/ZipHeader.h"
#include "engine/archives/ZipInflateAhead.h"
#include "engine/archives/ZipStreams.h"
#include "platform/core/files/ReadAheadStream.h"
#include "platform/core/files/Stream.h"

namespace quenor::engine {

enum class TZipMode { zmClosed, zmRead, zmReadWrite, zmWrite };

class TZipFile {
 public:
  TZipFile() = default;
  ~TZipFile();
  TZipFile(const TZipFile&) = delete;
  TZipFile& operator=(const TZipFile&) = delete;

  static void RegisterCompressionHandler(TZipCompression Compression, TStreamConstructor CompressionStream,
                                         TStreamConstructor DecompressionStream);
  // True when the file has an end-of-central-directory record; never raises.
  static bool IsValid(std::string_view ZipFileName);
  static void ExtractZipFile(std::string_view ZipFileName, std::string_view Path);
  // Every file below Path, named by its path relative to Path with "/" separators.
  static void ZipDirectoryContents(std::string_view ZipFileName, std::string_view Path,
                                   TZipCompression Compression = TZipCompression::zcDeflate);

  void Open(std::string_view ZipFileName, TZipMode OpenMode);
  // The stream stays the caller's.
  void Open(win::TStream& ZipFileStream, TZipMode OpenMode);
  void Close();

  TZipMode Mode() const { return FMode; }
  int FileCount() const;
  // The archive comment's bytes, written back as they were read.
  const std::string& Comment() const { return FComment; }
  void SetComment(std::string_view Value) { FComment = Value; }
  bool UTF8Support() const { return FUTF8Support; }
  void SetUTF8Support(bool Value);

  std::string GetFileName(int Index) const;
  TZipHeader GetFileInfo(int Index) const;
  std::string GetFileComment(int Index) const;
  void SetFileComment(int Index, std::string_view Value);
  // The first entry whose name equals FileName with ASCII case ignored; -1 when none.
  int IndexOf(std::string_view FileName) const;

  // A decompressing stream positioned at the entry's data, and the entry's local header.
  void Read(int Index, std::unique_ptr<TZipDataStream>& Stream, TZipHeader& LocalHeader);
  void Read(std::string_view FileName, std::unique_ptr<TZipDataStream>& Stream, TZipHeader& LocalHeader);
  void Read(int Index, TBytes& Bytes);
  void Read(std::string_view FileName, TBytes& Bytes);

  // Has a thread inflate the deflated entries ahead of reads in archive order, for extracting most of an
  // archive opened by name for reading; reads out of order stay correct, only slower.
  void InflateAhead();

  // What an extraction made: which file, known as soon as it is made, so that a caller can tell it from
  // one another process puts there; and its size once written, as its open descriptor tells it.
  struct TMadeFile {
    win::FileIdentity Identity;
    std::uint64_t Size = 0;
    // Told the identity and the new descriptor once the file is written whole with its time, just before
    // it is named; given, the file is made without a name until then, so that nothing stands at the name
    // that the caller was not told of first. A file that is never whole is never told of.
    std::function<void(const win::FileIdentity&, int Descriptor)> OnWhole;
    // Told the same once the file has its name, its descriptor still open; only with OnWhole.
    std::function<void(const win::FileIdentity&, int Descriptor)> OnNamed;
  };
  // Where a file made goes: in place of any file at its name, or only where nothing stands at its name in any
  // case of it, which spares the caller a look at the place before.
  enum class TPlacing { Replace, OnlyNew };
  // Writes the entry to FileName as given (callers pass long-path names), telling Made, when given, what
  // it made; false, with nothing made, when OnlyNew finds the name taken.
  bool ExtractAsFileName(int Index, std::string_view FileName, TMadeFile* Made = nullptr,
                         TPlacing Placing = TPlacing::Replace);
  // Extraction in two halves, so that files are written on other threads while the archive is read on:
  // ReadWhole gives the data of an entry small enough to inflate whole, checked against its sizes and CRC-32;
  // false for any other entry (stored, large or damaged), which ExtractAsFileName then extracts and words
  // the fault of. WriteWhole makes the file of such data with the entry's time; it reads only the central
  // directory, so threads may call it at once while the archive stays open.
  bool ReadWhole(int Index, std::vector<std::uint8_t>& Data);
  bool WriteWhole(int Index, std::string_view FileName, const std::vector<std::uint8_t>& Data,
                  TMadeFile* Made = nullptr, TPlacing Placing = TPlacing::Replace) const;
  // Data that ReadWhole gave and that is written, back for later entries; any thread may give it.
  void GiveBack(std::vector<std::uint8_t>&& Data);
  void Extract(int Index, std::string_view Path, bool CreateSubdirs = true);
  void Extract(std::string_view FileName, std::string_view Path, bool CreateSubdirs = true);
  void ExtractAll(std::string_view Path);
  // Told each file Extract writes: its Windows path and the identity of the file made, so that a caller can
  // later tell it from whatever another program puts at its name.
  std::function<void(const std::string& FileName, const win::FileIdentity& Identity)> OnExtracted;

  // Adds Data's remaining bytes; CentralHeader null: the local header serves as the central record.
  void Add(win::TStream& Data, const TZipHeader& LocalHeader, const TZipHeader* CentralHeader = nullptr);
  void Add(std::string_view FileName, std::string_view ArchiveFileName,
           TZipCompression Compression = TZipCompression::zcDeflate, bool UseUTCTime = false);
  void Add(const TBytes& Data, std::string_view ArchiveFileName,
           TZipCompression Compression = TZipCompression::zcDeflate);
  void Add(win::TStream& Data, std::string_view ArchiveFileName,
           TZipCompression Compression = TZipCompression::zcDeflate);

 private:
  // OpenFlags: CreateFile's, for the target.
  bool ExtractAsFileName(int Index, std::string_view FileName, win::DWORD OpenFlags, TMadeFile* Made,
                         TPlacing Placing);
  void ReadCentralHeader();
  void WriteCentralHeader();
  void CheckOpen() const;
  void CheckReadable() const;
  void CheckWritable() const;
  void CheckIndex(int Index) const;
  const TZipCompressionHandler CheckedHandler(std::uint16_t Method) const;
  // A header for a new entry: method, time and the name encoded by the archive's UTF-8 setting.
  TZipHeader NewEntryHeader(std::string_view ArchiveFileName, TZipCompression Compression,
                            std::uint32_t ModifiedDateTime) const;
  std::string EncodeText(std::string_view Text) const;
  // Reads the entry's local header and leaves the archive stream at its data; the entry's central record.
  const TZipHeader& SeekEntryData(int Index, TZipHeader& LocalHeader);
  // Copies the entry's data to Target and checks its CRC-32.
  void CopyEntry(int Index, win::TStream& Target);
  // CopyEntry for a deflated entry small enough to inflate whole, from the archive stream at its data. False,
  // with nothing written, for any entry that does not inflate whole to exactly its size and CRC-32.
  bool CopyWholeEntry(int Index, const TZipHeader& Central, win::TStream& Target);
  // Inflates such an entry from the archive stream at its data into Out (its uncompressed size).
  bool InflateWhole(const TZipHeader& Central, std::uint8_t* Out);
  // Gives the extracted file the entry's time, through the open file.
  void SetEntryTime(int Index, win::TFileStream& Target, std::string_view FileName) const;

  // A block kept for the next entry: packages hold thousands of small ones.
  class TBuffer {
   public:
    std::uint8_t* Room(std::size_t Size);

   private:
    std::unique_ptr<std::uint8_t[]> FData;
    std::size_t FCapacity = 0;
  };

  TZipMode FMode = TZipMode::zmClosed;
  win::TStream* FStream = nullptr;
  // Reading goes through a buffer: entries are read in many small pieces.
  std::unique_ptr<win::TReadAheadStream> FReadAhead;
  // The folder the last entry was extracted into, found free of links and made.
  std::string FVerifiedFolder;
  std::unique_ptr<win::TFileStream> FFileStream;
  std::int64_t FStartFileData = 0;
  std::int64_t FEndFileData = 0;
  std::vector<TZipHeader> FFiles;
  // The entries' names as text with "\" separators, beside FFiles.
  std::vector<std::string> FNames;
  std::string FComment;
  bool FUTF8Support = true;
  std::unique_ptr<TWholeInflater> FInflater;
  std::string FFileName;  // the archive opened by name
  std::unique_ptr<TZipInflateAhead> FAhead;
  TBuffer FWholeIn;
  TBuffer FWholeOut;
};

}  // namespace quenor::engine
