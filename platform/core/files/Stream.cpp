/*
 * Supplies the checked reads, writes and copies that streams share, and the file and in-memory
 * streams beneath them. ReadBuffer, WriteBuffer and CopyFrom rest on the virtual Read, Write and
 * Seek, which report trouble by a short count or -1; the checked calls turn a short count into an
 * exception. A file stream's position lives in its handle, a byte stream's in position_. Failed
 * opens end in ThrowOpenError, which needs the last error still to be the failed call's.
 */
#include "platform/core/files/Stream.h"

#include <algorithm>
#include <cstring>

#include "platform/core/system/LastError.h"

namespace win {

std::int64_t TStream::Size() {
  // The size is found by seeking to the end, so the old position is saved and put back; otherwise
  // the next read would start at the end.
  std::int64_t position = Position();
  std::int64_t size = Seek(0, TSeekOrigin::soEnd);
  Seek(position, TSeekOrigin::soBeginning);
  return size;
}

void TStream::ReadBuffer(void* buffer, std::int64_t count) {
  if (count > 0 && Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, std::int64_t count) {
  if (count > 0 && Write(buffer, count) != count) throw EWriteError(WriteErrorMessage());
}

std::int64_t TStream::CopyFrom(TStream& source, std::int64_t count) {
  if (count == 0) {
    source.SetPosition(0);
    count = source.Size();
  }
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(std::min<std::int64_t>(count, 0x100000)));
  // At most 1 MiB moves per round: 2.5 MiB goes as 1, 1 and 0.5 MiB. An empty source leaves count
  // at 0 and skips the loop. If a chunk throws, the chunks before it stay written.
  for (std::int64_t left = count; left > 0;) {
    std::int64_t chunk = std::min<std::int64_t>(left, static_cast<std::int64_t>(buffer.size()));
    source.ReadBuffer(buffer.data(), chunk);
    WriteBuffer(buffer.data(), chunk);
    left -= chunk;
  }
  return count;
}

namespace {

DWORD ShareModeOf(unsigned mode) {
  switch (mode & 0xF0) {
    case fmShareDenyWrite:
      return FILE_SHARE_READ;
    case fmShareDenyNone:
      return FILE_SHARE_READ | FILE_SHARE_WRITE;
    // fmShareExclusive and a mode without share bits both end here, sharing nothing.
    default:
      return 0;
  }
}

DWORD AccessOf(unsigned mode) {
  switch (mode & 0x3) {
    case fmOpenWrite:
      return GENERIC_WRITE;
    case fmOpenReadWrite:
      return GENERIC_READ | GENERIC_WRITE;
    default:
      return GENERIC_READ;
  }
}

[[noreturn]] void ThrowOpenError(bool create, std::string_view fileName) {
  // Taken before the message is built, as that work could change the last error.
  const DWORD error = GetLastError();
  std::string message = (create ? "Cannot create file \"" : "Cannot open file \"") + std::string(fileName) + "\". " +
                        SysErrorMessage(error);
  if (create) throw EFCreateError(message, error);
  throw EFOpenError(message);
}

}  // namespace

TFileStream::TFileStream(std::string_view fileName, unsigned mode, DWORD flagsAndAttributes) : fileName_(fileName) {
  // All bits of fmCreate must be set. The low byte then matters only for sharing: fmCreate |
  // fmShareDenyWrite is 0xFF20, which lets others read, while access is read and write whatever
  // the open bits say.
  bool create = (mode & fmCreate) == fmCreate;
  if (create)
    handle_ = CreateFile(fileName, GENERIC_READ | GENERIC_WRITE, ShareModeOf(mode & 0xFF), CREATE_ALWAYS,
                         flagsAndAttributes);
  else
    handle_ = CreateFile(fileName, AccessOf(mode), ShareModeOf(mode), OPEN_EXISTING, flagsAndAttributes);
  if (!handle_) ThrowOpenError(create, fileName_);
}

std::optional<TFileStream> TFileStream::CreateNew(std::string_view fileName) {
  HFILE handle = CreateFile(fileName, GENERIC_READ | GENERIC_WRITE, 0, CREATE_NEW);
  if (handle) return TFileStream(fileName, std::move(handle));
  if (GetLastError() == ERROR_FILE_EXISTS) return std::nullopt;
  ThrowOpenError(true, fileName);
}

std::optional<TFileStream> TFileStream::CreateUnnamed(std::string_view fileName, bool onlyNew) {
  HFILE handle = CreateUnnamedFile(fileName, 0, onlyNew);
  if (handle) return TFileStream(fileName, std::move(handle));
  // Without onlyNew a taken name is a failure like the others and throws.
  if (onlyNew && GetLastError() == ERROR_FILE_EXISTS) return std::nullopt;
  ThrowOpenError(true, fileName);
}

bool TFileStream::Name(bool mayReplace) {
  if (NameNewFile(*handle_, fileName_, mayReplace)) return true;
  if (!mayReplace && GetLastError() == ERROR_FILE_EXISTS) return false;
  ThrowOpenError(true, fileName_);
}

std::int64_t TFileStream::Read(void* buffer, std::int64_t count) {
  std::uint64_t total = 0;
  auto* bytes = static_cast<std::uint8_t*>(buffer);
  // A file read may return fewer bytes than asked before its end; only 0 means the end.
  while (count > 0 && total < static_cast<std::uint64_t>(count)) {
    std::uint64_t got = 0;
    // A failed read ends the loop just as the end of the data does: 10 asked, 6 got, then a
    // failure returns 6, and ReadBuffer throws on it.
    if (!handle_->Read(bytes + total, static_cast<std::uint64_t>(count) - total, got) || got == 0) break;
    total += got;
  }
  return static_cast<std::int64_t>(total);
}

std::int64_t TFileStream::Write(const void* buffer, std::int64_t count) {
  if (count <= 0) return 0;
  // The result is count or 0, never a part, so WriteBuffer throws on a failure.
  return handle_->Write(buffer, static_cast<std::uint64_t>(count)) ? count : 0;
}

std::string TFileStream::WriteErrorMessage() const {
  // A full disk says so, with the file it stopped in.
  std::string_view name = fileName_;
  // "\\?\C:\a.txt" is shown as "C:\a.txt"; a UNC form keeps its prefix, since cutting it would
  // leave "UNC\..." behind.
  if (name.starts_with("\\\\?\\") && !name.starts_with("\\\\?\\UNC\\")) name.remove_prefix(4);
  return "Cannot write to file \"" + std::string(name) + "\". " + SysErrorMessage(GetLastError());
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  DWORD method = origin == TSeekOrigin::soBeginning ? FILE_BEGIN : origin == TSeekOrigin::soCurrent ? FILE_CURRENT : FILE_END;
  std::uint64_t position = 0;
  if (!handle_->Seek(offset, method, &position)) return -1;
  return static_cast<std::int64_t>(position);
}

std::int64_t TFileStream::Size() {
  std::uint64_t size = 0;
  return handle_->GetSize(size) ? static_cast<std::int64_t>(size) : -1;
}

std::int64_t TBytesStream::Read(void* buffer, std::int64_t count) {
  std::int64_t available = std::max<std::int64_t>(0, Size() - position_);
  std::int64_t n = std::clamp<std::int64_t>(count, 0, available);
  if (n > 0) std::memcpy(buffer, bytes_.data() + position_, static_cast<std::size_t>(n));
  position_ += n;
  return n;
}

std::int64_t TBytesStream::Write(const void* buffer, std::int64_t count) {
  if (count <= 0) return 0;
  auto end = static_cast<std::size_t>(position_ + count);
  // A position past the end is filled up with zero bytes: with 4 bytes held and position 10,
  // writing 2 gives 12 bytes, 4 to 9 being zero.
  if (end > bytes_.size()) bytes_.resize(end);
  std::memcpy(bytes_.data() + position_, buffer, static_cast<std::size_t>(count));
  position_ += count;
  return count;
}

std::int64_t TBytesStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  std::int64_t base = origin == TSeekOrigin::soBeginning ? 0 : origin == TSeekOrigin::soCurrent ? position_ : Size();
  // A target before the start becomes 0: 4 bytes, soEnd and -6 give 0. One past the end is kept,
  // and the buffer grows only at the next Write.
  position_ = std::max<std::int64_t>(0, base + offset);
  return position_;
}

}  // namespace win
