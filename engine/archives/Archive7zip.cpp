#include "engine/archives/Archive7zip.h"

#include <archive.h>
#include <archive_entry.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/archives/ArchiveEntryName.h"
#include "engine/archives/SzDecodeAhead.h"
#include "platform/core/files/FileHandle.h"
#include "platform/core/files/ProgramImage.h"
#include "platform/core/process/SealedFile.h"
#include "platform/core/system/LastError.h"
#include "platform/core/text/Text.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileHelpers.h"
#include "runtime/files/FileNames.h"
#include "runtime/diagnostics/Logger.h"

namespace quenor::engine {

namespace {

constexpr std::size_t kSearchBlockSize = 0x8000;
constexpr std::uint64_t kSearchLimit = 0x4000000;
// A start header is 32 bytes; the last 32 bytes of a block are searched again with the next one.
constexpr std::size_t kStartHeaderSize = 32;
constexpr unsigned char kSignature[6] = {'7', 'z', 0xBC, 0xAF, 0x27, 0x1C};
// UTF-16 units of an entry name, its terminating zero included.
constexpr std::size_t kMaxNameUnits = 1000;
constexpr std::size_t kReadBlockSize = 0x10000;

std::uint32_t LittleEndian32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// A hit needs the signature and the start header's own CRC over the 20 bytes after it.
bool IsStartHeader(const unsigned char* p) {
  return std::memcmp(p, kSignature, sizeof kSignature) == 0 &&
         crc32(0, p + 12, 20) == LittleEndian32(p + 8);
}

bool SearchSignature(win::FileHandle& File, std::uint32_t ArIndex, std::uint64_t& Offset) {
  std::vector<unsigned char> buffer(kSearchBlockSize);
  // A program's own image holds no payload: the search starts after it rather than reading the program.
  std::uint64_t blockStart = win::ProgramImageEnd(File);
  if (!File.Seek(static_cast<std::int64_t>(blockStart), win::FILE_BEGIN)) return false;
  std::size_t kept = 0;
  std::uint32_t hits = 0;
  for (;;) {
    if (blockStart > kSearchLimit) return false;
    std::size_t held = kept;
    do {
      std::uint64_t got = 0;
      if (!File.Read(buffer.data() + held, buffer.size() - held, got) || got == 0) return false;
      held += got;
    } while (held <= kStartHeaderSize);
    // Positions 0 .. Held - 33 hold a whole start header.
    for (std::size_t p = 0; p + kStartHeaderSize < held; ++p) {
      auto* seven = static_cast<unsigned char*>(std::memchr(&buffer[p], '7', held - kStartHeaderSize - p));
      if (!seven) break;
      p = static_cast<std::size_t>(seven - buffer.data());
      if (!IsStartHeader(seven)) continue;
      if (hits >= ArIndex) {
        Offset = blockStart + p;
        return true;
      }
      ++hits;
    }
    blockStart += held - kStartHeaderSize;
    std::memmove(buffer.data(), buffer.data() + held - kStartHeaderSize, kStartHeaderSize);
    kept = kStartHeaderSize;
  }
}

// libarchive gives Unix modes only; the folder flag and the read-only flag (no write bits) are what
// survives of the stored attributes.
std::uint32_t AttributesOf(archive_entry* Entry) {
  std::uint32_t attrib = 0;
  if (archive_entry_filetype(Entry) == AE_IFDIR) attrib |= win::FILE_ATTRIBUTE_DIRECTORY;
  if ((archive_entry_perm(Entry) & 0222) == 0) attrib |= win::FILE_ATTRIBUTE_READONLY;
  return attrib;
}

std::string EntryName(archive_entry* Entry) {
  const char* utf8 = archive_entry_pathname_utf8(Entry);
  std::string name = utf8 ? utf8 : archive_entry_pathname(Entry) ? archive_entry_pathname(Entry) : "";
  // libarchive marks folders with a trailing separator that the archive does not store.
  while (name.ends_with('/')) name.pop_back();
  for (char& c : name)
    if (c == '/') c = '\\';
  return name;
}

}  // namespace

// The open file, where its archive starts, and a libarchive reader that sees only the archive. The
// reader moves forward through the entries; NextIndex is the entry whose header it delivers next.
class TSzArchive::TDecoderContext : public TSzEntryReader {
 public:
  win::HFILE File;
  std::uint64_t Offset = 0;
  std::uint64_t Size = 0;
  std::uint32_t NextIndex = 0;
  // The last header read failed for another reason than the end of the archive.
  bool Damaged = false;

  // A new reader at the archive's first entry.
  bool Restart() {
    FReader.reset(archive_read_new());
    FPosition = 0;
    NextIndex = 0;
    archive* reader = FReader.get();
    return reader && archive_read_support_format_7zip(reader) == ARCHIVE_OK &&
           archive_read_set_callback_data(reader, this) == ARCHIVE_OK &&
           archive_read_set_read_callback(reader, &TDecoderContext::ReadCallback) == ARCHIVE_OK &&
           archive_read_set_seek_callback(reader, &TDecoderContext::SeekCallback) == ARCHIVE_OK &&
           archive_read_open1(reader) == ARCHIVE_OK;
  }

  // Reads the next header; false at the end of the archive or when it is damaged.
  bool NextHeader(archive_entry*& Entry) {
    int result = archive_read_next_header(FReader.get(), &Entry);
    Damaged = result != ARCHIVE_OK && result != ARCHIVE_WARN && result != ARCHIVE_EOF;
    if (result != ARCHIVE_OK && result != ARCHIVE_WARN) return false;
    ++NextIndex;
    return true;
  }

  bool MoveTo(std::uint32_t Index) override {
    if (NextIndex > Index && !Restart()) return false;
    archive_entry* entry = nullptr;
    while (NextIndex <= Index)
      if (!NextHeader(entry)) return false;
    return true;
  }

  // Blocks go to Sink from the reader's own buffers: a copy of every byte took as long as the write for a
  // large stored entry.
  TSzDataRead ReadData(const TSzBlockSink& Sink) override {
    for (std::uint64_t read = 0;;) {
      const void* block = nullptr;
      std::size_t size = 0;
      la_int64_t offset = 0;
      const int result = archive_read_data_block(FReader.get(), &block, &size, &offset);
      if (result == ARCHIVE_EOF) return TSzDataRead::Done;
      // A CRC that does not match is only a warning to libarchive, with the damaged block delivered.
      if (result != ARCHIVE_OK || offset < 0 || static_cast<std::uint64_t>(offset) != read)
        return TSzDataRead::Failed;
      read += size;
      if (size > 0 && !Sink(block, size)) return TSzDataRead::Stopped;
    }
  }

 private:
  struct FreeReader {
    void operator()(archive* Reader) const { archive_read_free(Reader); }
  };
  std::unique_ptr<archive, FreeReader> FReader;
  std::uint64_t FPosition = 0;
  std::vector<unsigned char> FReadBuffer = std::vector<unsigned char>(kReadBlockSize);

  static la_ssize_t ReadCallback(archive*, void* Data, const void** Buffer) {
    auto* self = static_cast<TDecoderContext*>(Data);
    *Buffer = self->FReadBuffer.data();
    std::uint64_t wanted = std::min<std::uint64_t>(self->FReadBuffer.size(), self->Size - self->FPosition);
    std::uint64_t got = 0;
    if (wanted == 0) return 0;
    if (!self->File->Seek(static_cast<std::int64_t>(self->Offset + self->FPosition), win::FILE_BEGIN) ||
        !self->File->Read(self->FReadBuffer.data(), wanted, got))
      return ARCHIVE_FATAL;
    self->FPosition += got;
    return static_cast<la_ssize_t>(got);
  }

  static la_int64_t SeekCallback(archive*, void* Data, la_int64_t Offset, int Whence) {
    auto* self = static_cast<TDecoderContext*>(Data);
    la_int64_t base = Whence == SEEK_SET   ? 0
                      : Whence == SEEK_CUR ? static_cast<la_int64_t>(self->FPosition)
                                           : static_cast<la_int64_t>(self->Size);
    la_int64_t target = base + Offset;
    if (target < 0 || static_cast<std::uint64_t>(target) > self->Size) return ARCHIVE_FATAL;
    self->FPosition = static_cast<std::uint64_t>(target);
    return target;
  }
};

TSzArchive::TSzArchive() = default;

TSzArchive::~TSzArchive() { CloseArchive(); }

bool TSzArchive::FindArchiveOffset(std::string_view FileName, std::uint32_t ArIndex, std::uint64_t& Offset) {
  return DoFindArchiveOffset(NormalizeFileName(FileName), ArIndex, Offset);
}

bool TSzArchive::DoFindArchiveOffset(const std::string& FileName, std::uint32_t ArIndex, std::uint64_t& Offset) {
  auto file = win::CreateFile(FileName, win::GENERIC_READ, win::FILE_SHARE_READ, win::OPEN_EXISTING);
  return file && SearchSignature(*file, ArIndex, Offset);
}

bool TSzArchive::DoCreateArchive(const std::string&) { return false; }

bool TSzArchive::DoAddFile(const std::string&, const std::string&, bool) { return false; }

bool TSzArchive::DoOpenArchive(const std::string& FileName, std::uint32_t ArIndex) {
  DoCloseArchive();
  if (!win::FileExists(FileName)) return false;

  auto context = std::make_unique<TDecoderContext>();
  context->File = win::CreateFile(FileName, win::GENERIC_READ, win::FILE_SHARE_READ, win::OPEN_EXISTING);
  std::uint64_t fileSize = 0;
  if (!context->File || !SearchSignature(*context->File, ArIndex, context->Offset) ||
      !context->File->GetSize(fileSize))
    return false;
  context->Size = fileSize - context->Offset;
  if (!context->Restart()) return false;

  // The archive counts as open from here: a name that is too long ends the listing but keeps what it
  // listed so far.
  ArHandle = std::move(context);
  for (;;) {
    archive_entry* entry = nullptr;
    std::uint32_t index = ArHandle->NextIndex;
    if (!ArHandle->NextHeader(entry)) break;
    std::string name = EntryName(entry);
    if (win::Utf16Length(name) + 1 > kMaxNameUnits) return false;

    auto file = std::make_unique<TArchiveFile>(*this);
    file->Index = index;
    file->Name = std::move(name);
    if (archive_entry_mtime_is_set(entry))
      file->Time = win::FileTimeFromUnixNanoseconds(static_cast<std::int64_t>(archive_entry_mtime(entry)) * 1000000000 +
                                                    archive_entry_mtime_nsec(entry));
    file->Size = archive_entry_size_is_set(entry) ? static_cast<std::uint64_t>(archive_entry_size(entry)) : 0;
    file->Attrib = AttributesOf(entry);
    file->IsDir = archive_entry_filetype(entry) == AE_IFDIR;
    Files.Add(std::move(file));
  }
  if (ArHandle->Damaged) {
    // A damaged database: nothing of it is kept.
    DoCloseArchive();
    return false;
  }
  return true;
}

void TSzArchive::DoBeginExtract(const std::vector<std::uint32_t>& FileIndexes) {
  FAhead.reset();
  if (!ArHandle) return;
  std::vector<std::uint32_t> indexes;
  for (std::uint32_t fileIndex : FileIndexes) {
    const TArchiveFile& entry = Files.Get(static_cast<int>(fileIndex));
    if (!entry.IsDir) indexes.push_back(entry.Index);
  }
  // One file has nothing to overlap with.
  if (indexes.size() > 1) FAhead = std::make_unique<TSzDecodeAhead>(*ArHandle, std::move(indexes));
}

void TSzArchive::DoEndExtract() { FAhead.reset(); }

void TSzArchive::DoCloseArchive() {
  FAhead.reset();
  ArHandle.reset();
  Files.Clear();
}

bool TSzArchive::DoExtractFile(std::uint32_t FileIndex, const std::string& DestinationFolder, bool WithPath) {
  if (!ArHandle) return false;
  const TArchiveFile& entry = Files.Get(static_cast<int>(FileIndex));
  std::string relative = WithPath ? entry.Name : rt::ExtractFileName(entry.Name);
  if (!IsContainedEntryName(relative)) {
    rt::Log("TSzArchive.DoExtractFile: entry \"" + entry.Name + "\" lies outside the destination folder, refused", 2);
    return false;
  }

  if (std::string link = FindLinkBelow(DestinationFolder, relative); !link.empty()) {
    rt::Log("TSzArchive.DoExtractFile: entry \"" + entry.Name + "\" is not extracted through the link \"" + link +
                "\"",
            2);
    return false;
  }
  if (entry.IsDir) return rt::ForceFoldersChecked(WithPath ? DestinationFolder + entry.Name : DestinationFolder);

  // The thread decoding ahead has the reader until it is gone.
  const bool ahead = FAhead && FAhead->Offers(entry.Index);
  if (!ahead) {
    FAhead.reset();
    if (!ArHandle->MoveTo(entry.Index)) return false;
  }
  std::string target = DestinationFolder + relative;
  if (!rt::ForceFoldersChecked(rt::ExtractFilePath(target))) return false;
  auto out = win::CreateFile(target, win::GENERIC_WRITE, win::FILE_SHARE_READ, win::CREATE_ALWAYS);
  if (!out) return false;

  win::UniqueFd sealed;
  if (KeepsSealed && KeepsSealed(relative)) {
    sealed = win::CreateSealableFile(rt::ExtractFileName(relative));
    if (!sealed) {
      FWriteError = "Cannot keep \"" + relative + "\" in memory. " + win::SysErrorMessage(win::ErrorFromErrno(errno));
      rt::Log("TSzArchive.DoExtractFile: " + FWriteError, 2);
      return false;
    }
  }
  const auto write = [&](const void* Block, std::size_t Size) {
    if (sealed && !win::WriteSealable(sealed.Get(), Block, Size)) {
      FWriteError = "Cannot keep \"" + relative + "\" in memory. " + win::SysErrorMessage(win::ErrorFromErrno(errno));
      rt::Log("TSzArchive.DoExtractFile: " + FWriteError, 2);
      return false;
    }
    if (out->Write(Block, Size)) return true;
    // A full disk: the file and the reason reach the log and the caller's message.
    FWriteError = "Cannot write to file \"" + rt::RemoveLongPathPrefix(target) + "\". " +
                  win::SysErrorMessage(win::GetLastError());
    rt::Log("TSzArchive.DoExtractFile: " + FWriteError, 2);
    return false;
  };
  if ((ahead ? FAhead->Read(entry.Index, write) : ArHandle->ReadData(write)) != TSzDataRead::Done) {
    // A decoding error writes nothing: the part written so far goes again.
    out.reset();
    win::DeleteFile(target);
    return false;
  }
  // A zero time means "not stored": the file keeps the time it was written. Both are set on the file written,
  // never on whatever its name holds by now.
  if (entry.Time != 0) out->SetLastWriteTime(entry.Time);
  out->SetAttributes(entry.Attrib);
  if (sealed) {
    if (!win::SealFile(sealed.Get())) {
      FWriteError = "Cannot keep \"" + relative + "\" in memory. " + win::SysErrorMessage(win::ErrorFromErrno(errno));
      rt::Log("TSzArchive.DoExtractFile: " + FWriteError, 2);
      return false;
    }
    if (OnSealedCopy) OnSealedCopy(relative, std::move(sealed));
  }
  if (OnFileWritten) OnFileWritten(relative, target, out->NativeDescriptor());
  return true;
}

}  // namespace quenor::engine
