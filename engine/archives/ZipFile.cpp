/*
 * Reads, writes and extracts ZIP archives whose sizes and offsets fit in 32 bits. Opening for
 * reading finds the end record, loads the central directory into FFiles and keeps the decoded
 * names in FNames under the same indexes. An entry is read by seeking through its local header;
 * small deflated ones are inflated whole in memory, if possible ahead of time through FAhead, and
 * the rest go through a decompression stream. Adding appends at FEndFileData, and Close writes the
 * directory there, so a written archive is complete only once Close has succeeded.
 */
#include "engine/archives/ZipFile.h"


#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "engine/archives/ArchiveEntryName.h"
#include "platform/core/text/DateTime.h"
#include "platform/core/files/Files.h"
#include "platform/core/text/Text.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileHelpers.h"
#include "runtime/files/FileNames.h"
#include "runtime/text/Format.h"

namespace quenor::engine {

namespace {

// The signatures are read as little-endian numbers: 0x02014B50 stands in the file as the bytes 50
// 4B 01 02, beginning with the letters PK.
constexpr std::uint32_t kCentralHeaderSignature = 0x02014B50;
constexpr std::uint32_t kEndOfCentralDirSignature = 0x06054B50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064B50;
// Both fixed sizes leave out the 4 signature bytes, which are read and checked apart. The local
// one is the 26 bytes of PutSharedFields; the central one adds 2 bytes before them and 14 after,
// 42 together.
constexpr std::int64_t kLocalFixedSize = 26;
constexpr std::int64_t kCentralFixedSize = 42;
constexpr std::int64_t kEndRecordSize = 22;
constexpr std::int64_t kZip64LocatorSize = 20;
constexpr std::uint16_t kZip64ExtraField = 0x0001;
constexpr std::uint16_t kMinimumVersion = 20;
constexpr std::uint16_t kMadeOnNtfs = 11 << 8;
// The end record counts entries in 16 bits, which sets this limit.
constexpr std::size_t kMaxEntries = 0xFFFF;
// The largest value of a 32-bit size or offset. In a record that is read it may also mark a value
// moved to the ZIP64 extra field.
constexpr std::uint64_t kMax32 = 0xFFFFFFFF;
constexpr std::size_t kMaxFieldLength = 0xFFFF;
constexpr std::int64_t kCopyBlockSize = 0x10000;
// Entries up to this size, compressed and not, are inflated whole in memory; larger ones are streamed.
constexpr std::uint32_t kWholeEntryLimit = 16 * 1024 * 1024;

// The sizes come from the directory and are compared before a buffer is made for them, so an entry
// inflated whole takes at most 16 MiB for its input and as much for its output. In CopyEntry a
// false answer sends the entry to the decompression stream.
bool InflatesWhole(const TZipHeader& Central) {
  return Central.CompressionMethod == static_cast<std::uint16_t>(TZipCompression::zcDeflate) &&
         Central.CompressedSize <= kWholeEntryLimit && Central.UncompressedSize <= kWholeEntryLimit &&
         UsesBuiltInInflate();
}
// 1980-01-01 00:00, the earliest DOS time, for files older than that.
constexpr std::uint32_t kEarliestDosDateTime = 0x00210000;

// Low byte first, whatever the byte order of the machine: 0x1234 goes out as 34 12. Put32 keeps
// the same order by writing its low half first.
void Put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put16(out, static_cast<std::uint16_t>(value));
  Put16(out, static_cast<std::uint16_t>(value >> 16));
}

// The fields a local header shares with a central record, from RequiredVersion to ExtraFieldLength.
void PutSharedFields(std::vector<std::uint8_t>& out, const TZipHeader& h) {
  Put16(out, h.RequiredVersion);
  Put16(out, h.Flag);
  Put16(out, h.CompressionMethod);
  Put32(out, h.ModifiedDateTime);
  Put32(out, h.CRC32);
  Put32(out, h.CompressedSize);
  Put32(out, h.UncompressedSize);
  Put16(out, h.FileNameLength);
  Put16(out, h.ExtraFieldLength);
}

// Mirrors PutSharedFields offset by offset, so the two must change together. The caller supplies
// 26 readable bytes at p.
void GetSharedFields(const std::uint8_t* p, TZipHeader& h) {
  h.RequiredVersion = ZipGet16(p);
  h.Flag = ZipGet16(p + 2);
  h.CompressionMethod = ZipGet16(p + 4);
  h.ModifiedDateTime = ZipGet32(p + 6);
  h.CRC32 = ZipGet32(p + 10);
  h.CompressedSize = ZipGet32(p + 14);
  h.UncompressedSize = ZipGet32(p + 18);
  h.FileNameLength = ZipGet16(p + 22);
  h.ExtraFieldLength = ZipGet16(p + 24);
}

// The three length fields are written as the header has them, not counted from the name, extra
// field and comment behind them. They must agree, or a reader loses its place in the directory.
void AppendCentralRecord(std::vector<std::uint8_t>& out, const TZipHeader& h) {
  Put32(out, kCentralHeaderSignature);
  Put16(out, h.MadeByVersion);
  PutSharedFields(out, h);
  Put16(out, h.FileCommentLength);
  Put16(out, h.DiskNumberStart);
  Put16(out, h.InternalAttributes);
  Put32(out, h.ExternalAttributes);
  Put32(out, h.LocalHeaderOffset);
  out.insert(out.end(), h.FileName.begin(), h.FileName.end());
  out.insert(out.end(), h.ExtraField.begin(), h.ExtraField.end());
  out.insert(out.end(), h.FileComment.begin(), h.FileComment.end());
}

// The callers pass 16-bit lengths, so at most 65535 bytes are set aside.
std::string ReadText(win::TStream& Stream, std::size_t Length) {
  std::string text(Length, '\0');
  ZipReadExactly(Stream, text.data(), static_cast<std::int64_t>(Length));
  return text;
}

// Text by the entry's flag: UTF-8 with bit 11, else code page 437.
std::string DecodeText(const std::string& Bytes, std::uint16_t Flag) {
  return (Flag & ZipFlagUTF8) ? Bytes : win::OemToUtf8(Bytes);
}

// FNames takes this form while FFiles keeps the stored bytes, so a directory that is written back
// has its names unchanged.
std::string NameWithBackslashes(std::string Name) {
  std::replace(Name.begin(), Name.end(), '/', '\\');
  return Name;
}

// Cuts UTF-8 bytes to at most Limit without splitting a character.
std::string CutUtf8(std::string Bytes, std::size_t Limit) {
  if (Bytes.size() <= Limit) return Bytes;
  // Steps back over continuation bytes (binary 10xxxxxx) to the start of the character that the
  // limit cuts. With the bytes 61 62 63 C3 A9 and a limit of 4, end moves from A9 to C3 at index
  // 3, and the three letters before it remain.
  std::size_t end = Limit;
  while (end > 0 && (static_cast<unsigned char>(Bytes[end]) & 0xC0) == 0x80) --end;
  Bytes.resize(end);
  return Bytes;
}

// Cuts text to at most Count characters (UTF-16 units, as the class library counts them).
std::string CutCharacters(std::string_view Text, std::size_t Count) {
  std::u16string wide = win::Utf8ToUtf16(Text);
  if (wide.size() <= Count) return std::string(Text);
  // A high surrogate as the last unit kept would be half a character, so it is dropped too. With
  // Count 3 and a pair in units 2 and 3, two units remain.
  if (Count > 0 && wide[Count - 1] >= 0xD800 && wide[Count - 1] <= 0xDBFF) --Count;
  return win::Utf16ToUtf8(wide.substr(0, Count));
}

struct EndRecord {
  std::uint16_t TotalEntries = 0;
  std::uint32_t CentralDirSize = 0;
  std::uint32_t CentralDirOffset = 0;
  // Where the signature starts in the stream; HasZip64Locator looks just before it.
  std::int64_t Position = 0;
  std::string Comment;
};

// Searches backwards in 1 KiB windows that overlap by 4 bytes. The limit reaches back far enough for the
// longest comment the record can announce.
bool FindEndRecord(win::TStream& Stream, EndRecord& Record) {
  std::int64_t size = Stream.Size();
  std::int64_t limit = std::min<std::int64_t>(size, kMaxFieldLength + kEndRecordSize);
  std::array<std::uint8_t, 1028> window{};
  // The distance from the window's start to the end of the stream. Starting at 4 makes the first
  // step reach 1028, a full window, and the later steps of 1024 leave the overlap that catches a
  // signature cut by an edge. In 3000 bytes the windows start at 1972, 948 and 0. A stream of 4
  // bytes or fewer is not searched.
  for (std::int64_t back = 4; back < limit;) {
    back = std::min<std::int64_t>(back + 1024, limit);
    std::int64_t start = size - back;
    Stream.SetPosition(start);
    std::int64_t held = Stream.Read(window.data(), static_cast<std::int64_t>(window.size()));
    // Going backwards makes the signature nearest the end win, so the same four bytes in the data
    // of an earlier entry do not count. When fewer than 4 bytes were read, the loop does not run.
    for (std::int64_t p = held - 4; p >= 0; --p) {
      if (ZipGet32(&window[static_cast<std::size_t>(p)]) != kEndOfCentralDirSignature) continue;
      // The fields start behind the signature, so the offsets used here are 4 less than those
      // counted from the start of the 22-byte record.
      std::uint8_t fields[18];
      Stream.SetPosition(start + p + 4);
      ZipReadExactly(Stream, fields, sizeof fields);
      Record.TotalEntries = ZipGet16(fields + 6);
      Record.CentralDirSize = ZipGet32(fields + 8);
      Record.CentralDirOffset = ZipGet32(fields + 12);
      Record.Position = start + p;
      std::uint16_t commentLength = ZipGet16(fields + 16);
      Record.Comment = commentLength ? ReadText(Stream, commentLength) : std::string();
      return true;
    }
  }
  return false;
}

bool HasZip64Locator(win::TStream& Stream, std::int64_t EndRecordPosition) {
  // The locator has a fixed size and stands directly before the end record, so one look is enough:
  // with the end record at 1000 it would start at 980. An end record nearer to the start than 20
  // bytes leaves no room for one.
  if (EndRecordPosition < kZip64LocatorSize) return false;
  std::uint8_t signature[4];
  Stream.SetPosition(EndRecordPosition - kZip64LocatorSize);
  return Stream.Read(signature, 4) == 4 && ZipGet32(signature) == kZip64LocatorSignature;
}

[[noreturn]] void RaiseZip64() {
  throw EZipException("Zip archive uses ZIP64 extensions, which are not supported");
}

[[noreturn]] void RaiseTooLarge() { throw EZipException("Zip archive cannot hold more than 4 GiB"); }

std::uint32_t DosDateTimeOf(win::FileTimeValue Time) {
  // A time that the DOS format cannot hold does not stop a file from being added; the entry gets
  // the earliest time instead.
  return win::FileTimeToDosDateTime(Time).value_or(kEarliestDosDateTime);
}

// The class library's path join refuses what Windows never allows in a name.
void CheckPathCharacters(std::string_view Name) {
  // Bytes from 0x80 up pass, so UTF-8 names are accepted. As plain char they could be negative and
  // would then count as below 0x20.
  for (unsigned char c : Name)
    if (c < 0x20 || c == '<' || c == '>' || c == '"' || c == '|' || c == '?' || c == '*')
      throw rt::Exception("Illegal characters in path.");
}

}  // namespace

TZipFile::~TZipFile() {
  try {
    Close();
  } catch (const std::exception&) {
    // A destructor cannot report; Close has already released the stream.
  }
}

void TZipFile::RegisterCompressionHandler(TZipCompression Compression, TStreamConstructor CompressionStream,
                                          TStreamConstructor DecompressionStream) {
  RegisterZipCompressionHandler(static_cast<std::uint16_t>(Compression), std::move(CompressionStream),
                                std::move(DecompressionStream));
}

// Looks for the end record and checks neither the directory nor the entries, so Open may still
// refuse a file that passes here. A file that cannot be opened counts as not valid.
bool TZipFile::IsValid(std::string_view ZipFileName) {
  try {
    win::TFileStream stream(ZipFileName, win::fmOpenRead | win::fmShareDenyWrite);
    EndRecord record;
    return FindEndRecord(stream, record);
  } catch (const std::exception&) {
    return false;
  }
}

void TZipFile::ExtractZipFile(std::string_view ZipFileName, std::string_view Path) {
  TZipFile zip;
  zip.Open(ZipFileName, TZipMode::zmRead);
  zip.ExtractAll(Path);
  zip.Close();
}

void TZipFile::ZipDirectoryContents(std::string_view ZipFileName, std::string_view Path,
                                    TZipCompression Compression) {
  TZipFile zip;
  zip.Open(ZipFileName, TZipMode::zmWrite);
  std::string folder = rt::IncludeTrailingPathDelimiter(Path);
  std::vector<std::string> files;
  rt::ListFiles(folder, true, files);
  for (const auto& file : files) {
    std::string archiveName = file.substr(folder.size());
    std::replace(archiveName.begin(), archiveName.end(), '\\', '/');
    zip.Add(file, archiveName, Compression, false);
  }
  // The directory is written here. Leaving it to the destructor would hide a failure, since that
  // one swallows exceptions.
  zip.Close();
}

void TZipFile::Open(std::string_view ZipFileName, TZipMode OpenMode) {
  Close();
  unsigned mode = win::fmShareDenyWrite;
  switch (OpenMode) {
    case TZipMode::zmClosed:
      throw EZipException("ZipError : Argument invalid");
    case TZipMode::zmRead:
      mode |= win::fmOpenRead;
      break;
    case TZipMode::zmReadWrite:
      mode |= win::fmOpenReadWrite;
      break;
    case TZipMode::zmWrite:
      mode |= win::fmCreate;
      break;
  }
  auto file = std::make_unique<win::TFileStream>(ZipFileName, mode);
  // The two members are set after this call because it begins with Close, which would clear them.
  // If it throws, the local pointer closes the file and the archive stays closed.
  Open(*file, OpenMode);
  FFileStream = std::move(file);
  FFileName = ZipFileName;
}

// The stream remains the caller's and must outlive the open archive, since just its address is
// kept. For reading, a read-ahead stream is put over it and FStream points to that one.
void TZipFile::Open(win::TStream& ZipFileStream, TZipMode OpenMode) {
  Close();
  if (OpenMode == TZipMode::zmClosed) throw EZipException("ZipError : Argument invalid");
  // An empty stream is refused in read mode alone. Opened for reading and writing it is a new
  // archive, which ReadCentralHeader accepts.
  if (OpenMode == TZipMode::zmRead && ZipFileStream.Size() == 0)
    throw EZipException("Error read from zip archive");
  FStream = &ZipFileStream;
  if (OpenMode == TZipMode::zmRead) {
    FReadAhead = std::make_unique<win::TReadAheadStream>(ZipFileStream);
    FStream = FReadAhead.get();
  }
  FStartFileData = ZipFileStream.Position();
  FEndFileData = 0;
  if (OpenMode == TZipMode::zmRead || OpenMode == TZipMode::zmReadWrite) {
    try {
      ReadCentralHeader();
    } catch (...) {
      FStream = nullptr;
      FReadAhead.reset();
      FFiles.clear();
      FNames.clear();
      throw;
    }
  }
  // Set last: when the directory cannot be read the mode is still closed, and a later Close or the
  // destructor writes nothing.
  FMode = OpenMode;
}

void TZipFile::Close() {
  bool write = FMode == TZipMode::zmReadWrite || FMode == TZipMode::zmWrite;
  // Ends the work ahead before the directory is written and before the lists and streams are given
  // up.
  FAhead.reset();
  auto release = [this] {
    FMode = TZipMode::zmClosed;
    FFileName.clear();
    FFiles.clear();
    FNames.clear();
    FStream = nullptr;
    // The read-ahead stream refers to the stream under it, so it goes before FFileStream.
    FReadAhead.reset();
    FFileStream.reset();
    FVerifiedFolder.clear();
  };
  try {
    if (write) WriteCentralHeader();
  } catch (...) {
    // The archive counts as closed even when its directory could not be written, so a second Close
    // or the destructor does not try again.
    release();
    throw;
  }
  release();
}

void TZipFile::ReadCentralHeader() {
  FFiles.clear();
  FNames.clear();
  // An empty stream has no end record yet. FEndFileData keeps the 0 that Open gave it, and the
  // first entry is written there.
  if (FStream->Size() == 0) return;

  EndRecord record;
  if (!FindEndRecord(*FStream, record)) throw EZipException("Error read  zip archive");
  // In a ZIP64 archive the 32-bit fields of the end record may be mere placeholders, so this comes
  // before the directory is looked for with them.
  if (HasZip64Locator(*FStream, record.Position)) RaiseZip64();
  FComment = record.Comment;

  FStream->SetPosition(record.CentralDirOffset);
  // New entries go where the directory begins. The first Add writes over it, and Close puts a new
  // one behind the last entry; in between, the stream holds no complete directory.
  FEndFileData = record.CentralDirOffset;
  // The whole directory is read at once and taken apart in memory; it never reaches past the stream.
  std::int64_t size = std::min<std::int64_t>(record.CentralDirSize, FStream->Size() - record.CentralDirOffset);
  // An offset past the end gives a negative size, which becomes 0: with 1000 bytes and offset 1200
  // the minimum above is at most -200. The first take then reports the archive as unreadable if
  // entries are announced.
  std::vector<std::uint8_t> directory(static_cast<std::size_t>(std::max<std::int64_t>(size, 0)));
  directory.resize(static_cast<std::size_t>(
      std::max<std::int64_t>(0, FStream->Read(directory.data(), static_cast<std::int64_t>(directory.size())))));
  std::size_t at = 0;
  auto take = [&](std::size_t count) {
    // The position does not pass the size, so the subtraction cannot wrap, and a length from the
    // archive is compared with what is left before its bytes are touched.
    if (directory.size() - at < count) throw EZipException("Error read zip archive");
    const std::uint8_t* p = directory.data() + at;
    at += count;
    return p;
  };
  auto takeText = [&](std::size_t count) {
    const std::uint8_t* p = take(count);
    return std::string(reinterpret_cast<const char*>(p), count);
  };
  // The count is 16 bits wide, so even a wrong one reserves room for no more than 65535 entries.
  FFiles.reserve(record.TotalEntries);
  FNames.reserve(record.TotalEntries);
  for (std::uint16_t i = 0; i < record.TotalEntries; ++i) {
    if (ZipGet32(take(4)) != kCentralHeaderSignature) throw EZipException("Error : corrupted header");
    const std::uint8_t* fixed = take(kCentralFixedSize);
    TZipHeader h;
    h.MadeByVersion = ZipGet16(fixed);
    // In the central record MadeByVersion comes before the shared fields, so they lie at 2 to 27
    // and the comment length follows at 28.
    GetSharedFields(fixed + 2, h);
    h.FileCommentLength = ZipGet16(fixed + 28);
    h.DiskNumberStart = ZipGet16(fixed + 30);
    h.InternalAttributes = ZipGet16(fixed + 32);
    h.ExternalAttributes = ZipGet32(fixed + 34);
    h.LocalHeaderOffset = ZipGet32(fixed + 38);
    h.FileName = takeText(h.FileNameLength);
    const std::uint8_t* extra = take(h.ExtraFieldLength);
    h.ExtraField.assign(extra, extra + h.ExtraFieldLength);
    h.FileComment = takeText(h.FileCommentLength);

    // The largest 32-bit value is not proof of ZIP64. It stands for a 64-bit one when the extra
    // field 0x0001 is there as well; without that it is taken as it is.
    bool sizesAbove32Bits =
        h.CompressedSize == kMax32 || h.UncompressedSize == kMax32 || h.LocalHeaderOffset == kMax32;
    if (sizesAbove32Bits) {
      TExtraFieldParameterCollection fields;
      fields.SetRawExtraField(h.ExtraField);
      if (fields.Find(kZip64ExtraField)) RaiseZip64();
    }
    // One entry without the flag switches the archive to code page 437 for text encoded later.
    // Text already stored is still decoded by the flag of its own entry.
    if (!(h.Flag & ZipFlagUTF8)) FUTF8Support = false;
    // Here and in Add both lists grow by one together, which keeps FNames[i] the name of
    // FFiles[i].
    FNames.push_back(NameWithBackslashes(DecodeText(h.FileName, h.Flag)));
    FFiles.push_back(std::move(h));
  }
}

void TZipFile::WriteCentralHeader() {
  // The directory is put together in memory and written at once.
  std::vector<std::uint8_t> directory;
  std::size_t estimate = 0;
  for (const auto& h : FFiles) estimate += 4 + kCentralFixedSize + h.FileName.size() + h.ExtraField.size() + h.FileComment.size();
  directory.reserve(estimate);
  for (const auto& h : FFiles) AppendCentralRecord(directory, h);
  auto size = static_cast<std::int64_t>(directory.size());
  if (static_cast<std::uint64_t>(size) > kMax32) RaiseTooLarge();
  // Starts at the end of the last complete entry, since reading or a failed Add may have left the
  // stream elsewhere.
  FStream->SetPosition(FEndFileData);
  ZipWriteExactly(*FStream, directory.data(), size);
  std::string comment = FComment.substr(0, kMaxFieldLength);
  std::vector<std::uint8_t> end;
  Put32(end, kEndOfCentralDirSignature);
  // The two disk numbers are 0 for an archive on a single disk, and so the entries of this disk
  // and of the whole archive are the same count below.
  Put16(end, 0);
  Put16(end, 0);
  // Add stops at 65535 entries and refuses an end past the 32-bit limit, so the count and
  // FEndFileData fit their fields.
  Put16(end, static_cast<std::uint16_t>(FFiles.size()));
  Put16(end, static_cast<std::uint16_t>(FFiles.size()));
  Put32(end, static_cast<std::uint32_t>(size));
  Put32(end, static_cast<std::uint32_t>(FEndFileData));
  Put16(end, static_cast<std::uint16_t>(comment.size()));
  end.insert(end.end(), comment.begin(), comment.end());
  ZipWriteExactly(*FStream, end.data(), static_cast<std::int64_t>(end.size()));
}

void TZipFile::CheckOpen() const {
  if (FMode == TZipMode::zmClosed) throw EZipException("Cannot open zip archive");
}

void TZipFile::CheckReadable() const {
  if (FMode != TZipMode::zmRead && FMode != TZipMode::zmReadWrite) throw EZipException("Cannot read from zip archive");
}

void TZipFile::CheckWritable() const {
  if (FMode != TZipMode::zmReadWrite && FMode != TZipMode::zmWrite) throw EZipException("Cannot write zip archive");
}

// The getters, SetFileComment and Extract answer a bad index with this list error, while
// SeekEntryData and ReadWhole throw an EZipException. An unknown name arrives in either as the -1
// of IndexOf.
void TZipFile::CheckIndex(int Index) const {
  if (Index < 0 || Index >= static_cast<int>(FFiles.size()))
    throw rt::EListError(rt::Format("List index out of bounds (%d)", {Index}));
}

// The Add methods call this before they write, so an unknown compression method leaves the archive
// untouched.
const TZipCompressionHandler TZipFile::CheckedHandler(std::uint16_t Method) const {
  auto handler = FindZipCompressionHandler(Method);
  if (!handler) throw EZipException("No supported in zip");
  return *handler;
}

int TZipFile::FileCount() const {
  CheckOpen();
  return static_cast<int>(FFiles.size());
}

// Names are encoded as their entries are added, so the choice is fixed once there is an entry.
// Setting the value it already has is accepted in each mode, even closed.
void TZipFile::SetUTF8Support(bool Value) {
  if (Value == FUTF8Support) return;
  CheckWritable();
  if (!FFiles.empty()) throw EZipException("Zip archive is not empty");
  FUTF8Support = Value;
}

std::string TZipFile::GetFileName(int Index) const {
  CheckOpen();
  CheckIndex(Index);
  return FNames[static_cast<std::size_t>(Index)];
}

TZipHeader TZipFile::GetFileInfo(int Index) const {
  CheckOpen();
  CheckIndex(Index);
  return FFiles[static_cast<std::size_t>(Index)];
}

std::string TZipFile::GetFileComment(int Index) const {
  CheckOpen();
  CheckIndex(Index);
  const auto& h = FFiles[static_cast<std::size_t>(Index)];
  return DecodeText(h.FileComment, h.Flag);
}

void TZipFile::SetFileComment(int Index, std::string_view Value) {
  CheckWritable();
  CheckIndex(Index);
  // Characters are limited first and bytes second. 40000 times the letter é passes here but takes
  // 80000 bytes in UTF-8; CutUtf8 then leaves 65534 bytes, 32767 letters, because byte 65535 would
  // be half a letter.
  std::string text = CutCharacters(Value, kMaxFieldLength);
  // Whatever the characters, the stored length is a 16-bit byte count.
  std::string bytes = FUTF8Support ? CutUtf8(text, kMaxFieldLength) : EncodeText(text).substr(0, kMaxFieldLength);
  auto& h = FFiles[static_cast<std::size_t>(Index)];
  // A local header has no comment, so the change lives in FFiles until Close writes the directory.
  h.FileComment = bytes;
  h.FileCommentLength = static_cast<std::uint16_t>(bytes.size());
}

int TZipFile::IndexOf(std::string_view FileName) const {
  for (std::size_t i = 0; i < FNames.size(); ++i)
    if (win::SameText(FNames[i], FileName)) return static_cast<int>(i);
  return -1;
}

std::string TZipFile::EncodeText(std::string_view Text) const {
  return FUTF8Support ? std::string(Text) : win::Utf8ToOem(Text);
}

void TZipFile::Read(int Index, std::unique_ptr<TZipDataStream>& Stream, TZipHeader& LocalHeader) {
  const TZipHeader& central = SeekEntryData(Index, LocalHeader);
  // The decompressor gets the directory's header, because the local one may hold zeros where sizes
  // and CRC follow the data. It is made on FStream itself, so seeking to another entry while it is
  // in use would take its place away.
  Stream = CheckedHandler(central.CompressionMethod).DecompressionStream(*FStream, *this, central);
}

// Leaves FStream at the first byte of the entry's data, which the callers rely on. The local name
// and extra field are read with their own lengths, since these may differ from the ones in the
// directory.
const TZipHeader& TZipFile::SeekEntryData(int Index, TZipHeader& LocalHeader) {
  CheckReadable();
  if (Index < 0 || Index >= static_cast<int>(FFiles.size())) throw EZipException("File not found");
  const TZipHeader& central = FFiles[static_cast<std::size_t>(Index)];
  FStream->SetPosition(FStartFileData + central.LocalHeaderOffset);
  std::uint8_t signature[4];
  ZipReadExactly(*FStream, signature, 4);
  if (ZipGet32(signature) != ZipLocalHeaderSignature) throw EZipException("Invalid header");
  std::uint8_t fixed[kLocalFixedSize];
  ZipReadExactly(*FStream, fixed, kLocalFixedSize);
  LocalHeader = TZipHeader();
  GetSharedFields(fixed, LocalHeader);
  LocalHeader.FileName = ReadText(*FStream, LocalHeader.FileNameLength);
  std::string extra = ReadText(*FStream, LocalHeader.ExtraFieldLength);
  LocalHeader.ExtraField.assign(extra.begin(), extra.end());
  return central;
}

void TZipFile::Read(std::string_view FileName, std::unique_ptr<TZipDataStream>& Stream, TZipHeader& LocalHeader) {
  Read(IndexOf(FileName), Stream, LocalHeader);
}

void TZipFile::Read(int Index, TBytes& Bytes) {
  win::TBytesStream target;
  CopyEntry(Index, target);
  // Reached after CopyEntry has passed its checks, so a damaged entry leaves the caller's bytes as
  // they were.
  Bytes = target.Bytes();
}

void TZipFile::Read(std::string_view FileName, TBytes& Bytes) { Read(IndexOf(FileName), Bytes); }

void TZipFile::CopyEntry(int Index, win::TStream& Target) {
  TZipHeader local;
  const TZipHeader& central = SeekEntryData(Index, local);
  const std::string& name = FNames[static_cast<std::size_t>(Index)];
  auto damaged = [&](std::string_view what) {
    return EZipException("Zip entry \"" + name + "\" is damaged: " + std::string(what));
  };
  // A stored entry's data is its compressed size; a different uncompressed size cannot be.
  if (central.CompressionMethod == 0 && central.CompressedSize != central.UncompressedSize)
    throw damaged("its sizes do not match");
  const std::int64_t dataStart = FStream->Position();
  // A false here may come after the compressed data was read, hence the position kept above. It
  // may also mean damage: the stream below then goes through the entry again and reports what is
  // wrong.
  if (CopyWholeEntry(Index, central, Target)) return;
  FStream->SetPosition(dataStart);
  std::unique_ptr<TZipDataStream> data =
      CheckedHandler(central.CompressionMethod).DecompressionStream(*FStream, *this, central);

  // Exactly the declared size, also when the local header says the sizes follow the data: a stream
  // that ends sooner or goes on is a damaged entry, and nothing beyond the size is written.
  // A small entry needs no large buffer: entries by the thousand would each take and give back a block.
  auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(
      static_cast<std::size_t>(std::clamp<std::int64_t>(central.UncompressedSize, 1, kCopyBlockSize)));
  std::uint32_t crc = 0;
  for (std::int64_t left = central.UncompressedSize; left > 0;) {
    const std::int64_t wanted = std::min(left, kCopyBlockSize);
    std::int64_t got = 0;
    // A decompressor may return less than it is asked for, so each block is filled by repeated
    // reads. 150000 bytes go through as 65536, 65536 and 18928.
    while (got < wanted) {
      const std::int64_t read = data->Read(buffer.get() + got, wanted - got);
      if (read <= 0) break;
      got += read;
    }
    if (got < wanted) throw damaged("its data is shorter than its declared size");
    crc = ZipCrc32(crc, buffer.get(), static_cast<std::size_t>(got));
    // Blocks reach the target before the CRC is known, so on an exception the caller must discard
    // what was written, as ExtractAsFileName does.
    Target.WriteBuffer(buffer.get(), got);
    left -= got;
  }
  // The stored stream reads on into the next header, so only a decompressor can tell that data goes on.
  if (central.CompressionMethod != 0) {
    std::uint8_t extra;
    if (data->Read(&extra, 1) > 0) throw damaged("its data is longer than its declared size");
  }
  if (crc != central.CRC32) throw damaged("its CRC-32 does not match");
}

bool TZipFile::CopyWholeEntry(int Index, const TZipHeader& Central, win::TStream& Target) {
  if (!InflatesWhole(Central)) return false;
  if (FAhead) {
    std::vector<std::uint8_t> data;
    // When the entry is not to be had from the work ahead, it is inflated below as if there were
    // none.
    if (FAhead->Take(Index, data)) {
      Target.WriteBuffer(data.data(), Central.UncompressedSize);
      FAhead->GiveBack(std::move(data));
      return true;
    }
  }
  std::uint8_t* out = FWholeOut.Room(Central.UncompressedSize);
  // Nothing has gone to the target at this point, which is what lets CopyEntry start over with the
  // stream.
  if (!InflateWhole(Central, out)) return false;
  Target.WriteBuffer(out, Central.UncompressedSize);
  return true;
}

// Reads from where FStream stands, so SeekEntryData must come right before it. Out needs room for
// the uncompressed size, and its content counts only when the result is true: all input was there,
// it inflated, and the CRC matched.
bool TZipFile::InflateWhole(const TZipHeader& Central, std::uint8_t* Out) {
  std::uint8_t* in = FWholeIn.Room(Central.CompressedSize);
  if (FStream->Read(in, Central.CompressedSize) != static_cast<std::int64_t>(Central.CompressedSize)) return false;
  if (!FInflater) FInflater = std::make_unique<TWholeInflater>();
  return FInflater->Inflate(in, Central.CompressedSize, Out, Central.UncompressedSize) &&
         ZipCrc32(0, Out, Central.UncompressedSize) == Central.CRC32;
}

// False means that the entry has to be read another way, not that it is damaged: it may be stored,
// too large or fail to inflate. CopyEntry handles the same entry and names the damage if there is
// some.
bool TZipFile::ReadWhole(int Index, std::vector<std::uint8_t>& Data) {
  CheckReadable();
  if (Index < 0 || Index >= static_cast<int>(FFiles.size())) throw EZipException("File not found");
  if (!InflatesWhole(FFiles[static_cast<std::size_t>(Index)])) return false;
  // The thread ahead found the local header where the directory has it, and took the data after it.
  if (FAhead && FAhead->Take(Index, Data)) return true;
  TZipHeader local;
  const TZipHeader& central = SeekEntryData(Index, local);
  // An empty entry still has its deflate stream checked, into a buffer that exists.
  Data.resize(std::max<std::size_t>(central.UncompressedSize, 1));
  const bool whole = InflateWhole(central, Data.data());
  // Brings the one byte of an empty entry back to none, and leaves no half-inflated data behind
  // after a failure.
  Data.resize(whole ? central.UncompressedSize : 0);
  return whole;
}

namespace {

// A file whose maker is told of it is made without a name and named once whole: the maker learns what it
// is before anything can be seen at its name.
bool MadeUnnamed(const TZipFile::TMadeFile* Made) { return Made && Made->OnWhole; }

// The file the entry goes to; empty when the name is taken and only a new file may be made.
std::optional<win::TFileStream> MakeTarget(std::string_view FileName, win::DWORD OpenFlags, TZipFile::TPlacing Placing,
                                           const TZipFile::TMadeFile* Made) {
  const bool onlyNew = Placing == TZipFile::TPlacing::OnlyNew;
  // OpenFlags matters in the last case alone; a file made without a name and one that must be new
  // are opened without it.
  if (MadeUnnamed(Made)) return win::TFileStream::CreateUnnamed(FileName, onlyNew);
  if (onlyNew) return win::TFileStream::CreateNew(FileName);
  return std::optional<win::TFileStream>(std::in_place, FileName, win::fmCreate, OpenFlags);
}

void TellMade(win::TFileStream& Target, TZipFile::TMadeFile* Made) {
  // Asked of the open handle, so it describes the file being written and not whatever its name may
  // lead to later.
  if (Made) Target.Handle().GetIdentity(Made->Identity);
}

// Gives a file made without a name its name, once it is written whole and has its time, its maker told
// of it first; false when only a new file may be made and the name was taken meanwhile: the file goes
// with its stream.
bool NameTarget(win::TFileStream& Target, TZipFile::TPlacing Placing, const TZipFile::TMadeFile* Made) {
  if (!MadeUnnamed(Made)) return true;
  const int descriptor = Target.Handle().NativeDescriptor();
  Made->OnWhole(Made->Identity, descriptor);
  // OnWhole has been called by now, so its receiver must be prepared for a file that does not get
  // its name. OnNamed follows only when the naming worked.
  if (!Target.Name(Placing == TZipFile::TPlacing::Replace)) return false;
  if (Made->OnNamed) Made->OnNamed(Made->Identity, descriptor);
  return true;
}

// The size of the file made, through its descriptor: its name is not looked up again.
void TellMadeSize(win::TFileStream& Target, std::string_view FileName, TZipFile::TMadeFile* Made) {
  if (Made && !Target.Handle().GetSize(Made->Size))
    throw rt::Exception(win::SysErrorMessage(win::GetLastError()) + "\r\n" + std::string(FileName));
}

}  // namespace

// Writes bytes inflated earlier, as by ReadWhole, and does not compare them with the entry. Index
// supplies nothing but the time and must be valid.
bool TZipFile::WriteWhole(int Index, std::string_view FileName, const std::vector<std::uint8_t>& Data,
                          TMadeFile* Made, TPlacing Placing) const {
  std::optional<win::TFileStream> target = MakeTarget(FileName, 0, Placing, Made);
  if (!target) return false;
  TellMade(*target, Made);
  target->WriteBuffer(Data.data(), static_cast<std::int64_t>(Data.size()));
  // The order matters here and in ExtractAsFileName: a later write would change the time, and the
  // name comes last so that a file made without one appears whole and dated.
  SetEntryTime(Index, *target, FileName);
  TellMadeSize(*target, FileName, Made);
  return NameTarget(*target, Placing, Made);
}

void TZipFile::GiveBack(std::vector<std::uint8_t>&& Data) {
  // Without work ahead nothing is moved, and the vector stays with the caller.
  if (FAhead) FAhead->GiveBack(std::move(Data));
}

void TZipFile::InflateAhead() {
  CheckReadable();
  // The work ahead is started from a file name, so an archive opened from a stream does without
  // it. A second call while it exists changes nothing.
  if (FFileName.empty() || FAhead) return;
  std::vector<TZipInflateAhead::TJob> jobs;
  for (std::size_t i = 0; i < FFiles.size(); ++i) {
    const TZipHeader& h = FFiles[i];
    // Entries without data get no job; they are handled when they are asked for.
    if (InflatesWhole(h) && h.UncompressedSize > 0)
      jobs.push_back({static_cast<int>(i), FStartFileData + h.LocalHeaderOffset, h.CompressedSize, h.UncompressedSize,
                      h.CRC32});
  }
  if (!jobs.empty()) FAhead = std::make_unique<TZipInflateAhead>(FFileName, std::move(jobs));
}

// The block grows and does not shrink: after 5000 bytes a request for 100 gets the same block.
// Growing throws the old content away, and earlier pointers with it. A size of 0 still gives a
// valid pointer.
std::uint8_t* TZipFile::TBuffer::Room(std::size_t Size) {
  if (Size > FCapacity || !FData) {
    FCapacity = std::max<std::size_t>(Size, 1);
    FData = std::make_unique_for_overwrite<std::uint8_t[]>(FCapacity);
  }
  return FData.get();
}

bool TZipFile::ExtractAsFileName(int Index, std::string_view FileName, TMadeFile* Made, TPlacing Placing) {
  return ExtractAsFileName(Index, FileName, 0, Made, Placing);
}

bool TZipFile::ExtractAsFileName(int Index, std::string_view FileName, win::DWORD OpenFlags, TMadeFile* Made,
                                 TPlacing Placing) {
  std::optional<win::TFileStream> target = MakeTarget(FileName, OpenFlags, Placing, Made);
  if (!target) return false;
  TellMade(*target, Made);
  try {
    CopyEntry(Index, *target);
  } catch (const EZipException&) {
    // What a damaged entry gave is no file of the archive; one without a name goes with its stream.
    target.reset();
    // The reset has closed the file by now; Windows may refuse to delete one that is still open.
    if (!MadeUnnamed(Made)) win::DeleteFile(FileName);
    throw;
  }
  SetEntryTime(Index, *target, FileName);
  TellMadeSize(*target, FileName, Made);
  return NameTarget(*target, Placing, Made);
}

void TZipFile::SetEntryTime(int Index, win::TFileStream& Target, std::string_view FileName) const {
  const TZipHeader& central = FFiles[static_cast<std::size_t>(Index)];
  TExtraFieldParameterCollection fields;
  fields.SetRawExtraField(central.ExtraField);
  const TExtraFieldParameter* utcMarker = fields.Find(ZipExtraUTCTime);
  // The marker is a single byte, and a value other than 0 says UTC. A record with no data counts
  // as not set, and a longer one is refused.
  if (utcMarker && utcMarker->DataSize > 1) throw EZipException("Wrong extra field parameter size");
  bool isUTC = utcMarker && utcMarker->DataSize == 1 && !utcMarker->Data.empty() && utcMarker->Data[0] != 0;

  // A DOS time carries no time zone. It is taken as local and converted, unless the marker says
  // that it is UTC already.
  auto stored = win::DosDateTimeToFileTime(central.ModifiedDateTime);
  // Through the open file: its path is not looked up again, and nothing is written after the time is set.
  if (!stored || !Target.Handle().SetLastWriteTime(isUTC ? *stored : win::LocalFileTimeToFileTime(*stored))) {
    // The last error belongs to the call on the handle. A time that could not be converted never
    // got that far and has a code of its own.
    win::DWORD error = stored ? win::GetLastError() : win::ERROR_INVALID_PARAMETER;
    throw rt::Exception(win::SysErrorMessage(error) + "\r\n" + std::string(FileName));
  }
}

void TZipFile::Extract(int Index, std::string_view Path, bool CreateSubdirs) {
  CheckReadable();
  CheckIndex(Index);
  const std::string& name = FNames[static_cast<std::size_t>(Index)];
  // Without subfolders just the last part of the name counts: sub\a.txt goes to a.txt in the
  // folder, and a later entry with the same last part replaces it.
  std::string relative = CreateSubdirs ? name : rt::ExtractFileName(name);
  // Tested before the name is joined to the folder, because a relative name may climb out of it,
  // as ..\a.txt does.
  if (!IsContainedEntryName(relative))
    throw EZipException("Zip entry \"" + name + "\" lies outside the folder it is extracted to");
  CheckPathCharacters(relative);
  std::string target = rt::AddLongPathPrefix(rt::Path::Combine(Path, relative));
  auto refuseLink = [&](const std::string& link) {
    return EZipException("Zip entry \"" + name + "\" is not extracted through the link \"" + link + "\"");
  };
  // Entries come folder by folder: a folder checked for links and made for the entry before is not
  // checked again, and the open itself refuses a link at the entry's own name.
  const std::string folder = rt::ExtractFilePath(target);
  // Names that end in a backslash are folder entries and go through the check each time. So does
  // every entry extracted without subfolders.
  const bool folderKnown = CreateSubdirs && !target.ends_with('\\') && folder == FVerifiedFolder;
  if (!folderKnown) {
    if (const std::string link = FindLinkBelow(Path, relative); !link.empty()) throw refuseLink(link);
    if (CreateSubdirs) {
      rt::ForceFolders(folder);
      // Remembered after the folder was made without error, so one that failed is checked and
      // tried again for the next entry.
      FVerifiedFolder = folder;
    }
  }
  // A folder entry has no file to make.
  if (target.ends_with('\\')) return;
  try {
    TMadeFile made;
    ExtractAsFileName(Index, target, win::FILE_FLAG_OPEN_REPARSE_POINT, OnExtracted ? &made : nullptr,
                      TPlacing::Replace);
    if (OnExtracted) OnExtracted(rt::RemoveLongPathPrefix(target), made.Identity);
  } catch (const win::EFCreateError& error) {
    // A link seen at the name, or met by the open itself when it came meanwhile.
    if (error.ErrorCode() == win::ERROR_CANTOPEN || error.ErrorCode() == win::ERROR_STOPPED_ON_SYMLINK)
      throw refuseLink(rt::RemoveLongPathPrefix(target));
    throw;
  }
}

void TZipFile::Extract(std::string_view FileName, std::string_view Path, bool CreateSubdirs) {
  Extract(IndexOf(FileName), Path, CreateSubdirs);
}

// Goes in directory order and stops at the first entry that fails, leaving the files before it in
// place. Of entries with the same name the last one remains.
void TZipFile::ExtractAll(std::string_view Path) {
  CheckReadable();
  for (int i = 0; i < static_cast<int>(FFiles.size()); ++i) Extract(i, Path, true);
}

TZipHeader TZipFile::NewEntryHeader(std::string_view ArchiveFileName, TZipCompression Compression,
                                    std::uint32_t ModifiedDateTime) const {
  TZipHeader h;
  h.CompressionMethod = static_cast<std::uint16_t>(Compression);
  h.ModifiedDateTime = ModifiedDateTime;
  h.FileName = EncodeText(ArchiveFileName);
  // Readers take the names of entries made on FAT as code page 437 whatever the flag says, so only
  // those are marked as made there.
  h.MadeByVersion = kMinimumVersion;
  if (FUTF8Support) {
    h.Flag |= ZipFlagUTF8;
    // Gives 0x0B14: 11 in the high byte for the system, 20 in the low byte for version 2.0.
    h.MadeByVersion |= kMadeOnNtfs;
  }
  return h;
}

// Writes the local header before CRC and sizes are known, then the data, then the header's fixed
// fields again, so the archive stream must allow seeking back. FEndFileData and the lists change
// at the very end: an entry that fails is not in the directory, and the next write starts over its
// bytes.
void TZipFile::Add(win::TStream& Data, const TZipHeader& LocalHeader, const TZipHeader* CentralHeader) {
  CheckWritable();
  TZipCompressionHandler handler = CheckedHandler(LocalHeader.CompressionMethod);
  if (FFiles.size() >= kMaxEntries) throw EZipException("Zip archive cannot hold more than 65535 entries");
  if (LocalHeader.FileName.size() > kMaxFieldLength || LocalHeader.ExtraField.size() > kMaxFieldLength)
    throw EZipException("Zip entry name or extra field is too long");

  TZipHeader local = LocalHeader;
  local.MadeByVersion = std::max(local.MadeByVersion, kMinimumVersion);
  local.RequiredVersion = std::max(local.RequiredVersion, kMinimumVersion);
  local.FileNameLength = static_cast<std::uint16_t>(local.FileName.size());
  local.ExtraFieldLength = static_cast<std::uint16_t>(local.ExtraField.size());
  // A central header from the caller brings its own name, extra field and lengths, which must
  // agree with each other. The offset, CRC and sizes are set here in either case.
  TZipHeader central = CentralHeader ? *CentralHeader : local;
  central.LocalHeaderOffset = static_cast<std::uint32_t>(FEndFileData);

  // Refused before anything is written: the entry, or the archive with it, would pass the format's 4 GiB.
  std::int64_t size = Data.Size() - Data.Position();
  std::int64_t dataStart = FEndFileData + 4 + kLocalFixedSize + local.FileNameLength + local.ExtraFieldLength;
  // Leaves room for data that does not compress, 5 bytes for each full 16000 and 1024 more:
  // 1600000 bytes are counted as 1601524.
  std::uint64_t worstCase = static_cast<std::uint64_t>(size) + static_cast<std::uint64_t>(size) / 16000 * 5 + 1024;
  if (static_cast<std::uint64_t>(size) > kMax32 || static_cast<std::uint64_t>(dataStart) + worstCase > kMax32)
    RaiseTooLarge();

  std::vector<std::uint8_t> header;
  Put32(header, ZipLocalHeaderSignature);
  PutSharedFields(header, local);
  header.insert(header.end(), local.FileName.begin(), local.FileName.end());
  header.insert(header.end(), local.ExtraField.begin(), local.ExtraField.end());
  FStream->SetPosition(FEndFileData);
  ZipWriteExactly(*FStream, header.data(), static_cast<std::int64_t>(header.size()));

  std::uint32_t crc = 0;
  {
    auto compressor = handler.CompressionStream(*FStream, *this, local);
    std::vector<std::uint8_t> buffer(kCopyBlockSize);
    for (std::int64_t left = size; left > 0;) {
      std::int64_t chunk = std::min(left, kCopyBlockSize);
      Data.ReadBuffer(buffer.data(), chunk);
      crc = ZipCrc32(crc, buffer.data(), static_cast<std::size_t>(chunk));
      ZipWriteExactly(*compressor, buffer.data(), chunk);
      left -= chunk;
    }
    // Lets the compressor write out what it still holds. The position read next would otherwise
    // miss those bytes, and CompressedSize would come out too small.
    compressor->Finish();
  }
  std::int64_t end = FStream->Position();
  // The estimate above cannot speak for each registered compressor, so the real end is compared
  // too before it is cut to 32 bits.
  if (static_cast<std::uint64_t>(end) > kMax32) RaiseTooLarge();

  for (TZipHeader* h : {&local, &central}) {
    h->CRC32 = static_cast<std::uint32_t>(crc);
    h->CompressedSize = static_cast<std::uint32_t>(end - dataStart);
    h->UncompressedSize = static_cast<std::uint32_t>(size);
  }
  header.clear();
  PutSharedFields(header, local);
  // Skips the signature and writes the 26 fixed bytes over the first ones. The name and extra
  // field behind them keep their lengths, so nothing moves.
  FStream->SetPosition(FEndFileData + 4);
  ZipWriteExactly(*FStream, header.data(), kLocalFixedSize);
  FEndFileData = end;

  FNames.push_back(NameWithBackslashes(DecodeText(central.FileName, central.Flag)));
  FFiles.push_back(std::move(central));
}

void TZipFile::Add(std::string_view FileName, std::string_view ArchiveFileName, TZipCompression Compression,
                   bool UseUTCTime) {
  CheckWritable();
  CheckedHandler(static_cast<std::uint16_t>(Compression));
  win::TFileStream file(FileName, win::fmOpenRead | win::fmShareDenyWrite);
  win::FileAttributeData attributes;
  if (!win::GetFileAttributesEx(FileName, attributes))
    throw rt::Exception(win::SysErrorMessage(win::GetLastError()) + "\r\n" + std::string(FileName));
  // Local time unless the UTC marker goes with the entry; SetEntryTime undoes it by the same rule.
  win::FileTimeValue time = UseUTCTime ? attributes.lastWriteTime : win::FileTimeToLocalFileTime(attributes.lastWriteTime);
  std::string name = ArchiveFileName.empty() ? rt::ExtractFileName(FileName) : std::string(ArchiveFileName);
  TZipHeader h = NewEntryHeader(name, Compression, DosDateTimeOf(time));
  if (UseUTCTime) {
    TExtraFieldParameterCollection fields;
    // As raw bytes the marker takes 5: two for the ID, two for the size and the value 1.
    fields.SetParameter(ZipExtraUTCTime, TBytes{1});
    h.ExtraField = fields.GetRawExtraField();
  }
  Add(file, h, nullptr);
}

void TZipFile::Add(const TBytes& Data, std::string_view ArchiveFileName, TZipCompression Compression) {
  win::TBytesStream stream(Data);
  Add(stream, ArchiveFileName, Compression);
}

void TZipFile::Add(win::TStream& Data, std::string_view ArchiveFileName, TZipCompression Compression) {
  CheckWritable();
  CheckedHandler(static_cast<std::uint16_t>(Compression));
  // A stream has no file time, so the entry gets the present local time and no UTC marker.
  auto now = win::FileTimeToLocalFileTime(win::GetSystemTimeAsFileTime());
  Add(Data, NewEntryHeader(ArchiveFileName, Compression, DosDateTimeOf(now)), nullptr);
}

}  // namespace quenor::engine
