/*
 * Writes and reads shortcut files as little-endian bytes held in memory. Save derives a set of
 * flags from the fields that are filled, then writes the header and only the sections those flags
 * announce. Load checks the header, then walks the same sections in the same order with one
 * running position, so a section that is skipped or measured wrongly would shift everything after
 * it. Load also steps over two sections that Save does not write, the ID list and the relative
 * path.
 */
#include "platform/core/files/ShellLink.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/files/FileHandle.h"
#include "platform/core/text/Text.h"

namespace win {

namespace {

using Bytes = std::vector<std::uint8_t>;

// 76 bytes, the sum of what Save writes before the first section. Load compares it with the first
// field and starts its walk there.
constexpr std::uint32_t kHeaderSize = 0x4C;
constexpr std::uint8_t kLinkClsid[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                         0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
// Each bit announces one optional section after the header, except IsUnicode, which sets the width
// of the characters in the string sections.
constexpr std::uint32_t HasLinkTargetIDList = 0x1;
constexpr std::uint32_t HasLinkInfo = 0x2;
constexpr std::uint32_t HasName = 0x4;
constexpr std::uint32_t HasRelativePath = 0x8;
constexpr std::uint32_t HasWorkingDir = 0x10;
constexpr std::uint32_t HasArguments = 0x20;
constexpr std::uint32_t HasIconLocation = 0x40;
constexpr std::uint32_t IsUnicode = 0x80;
constexpr std::uint32_t VolumeIDAndLocalBasePath = 0x1;
constexpr std::uint32_t kLinkInfoHeaderWithUnicode = 0x24;
constexpr std::uint32_t kDriveFixed = 3;

void Put16(Bytes& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(Bytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Overwrites four bytes that are already there, for sizes and offsets known only once later data
// is written; at + 4 must not pass the end of out.
void Set32(Bytes& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void PutAnsiZ(Bytes& out, std::string_view text) {
  std::string ansi = Utf8ToAnsi(text);
  out.insert(out.end(), ansi.begin(), ansi.end());
  out.push_back(0);
}

void PutUnicodeZ(Bytes& out, std::string_view text) {
  for (char16_t c : Utf8ToUtf16(text)) Put16(out, c);
  Put16(out, 0);
}

// The length goes first, counted in UTF-16 units and not bytes, and no zero follows: "ab" becomes
// 02 00 61 00 62 00.
void PutStringData(Bytes& out, std::string_view text) {
  std::u16string wide = Utf8ToUtf16(text);
  Put16(out, static_cast<std::uint16_t>(wide.size()));
  for (char16_t c : wide) Put16(out, c);
}

// Builds the block that carries the target path, once in ANSI and once in UTF-16. Offsets count
// from the start of the block, which is why it is built in its own buffer. For "C:\a" the header
// takes 36 bytes and the VolumeID 17, so the ANSI path starts at 53, its suffix at 58, the UTF-16
// path at 59 and its suffix at 69, 71 bytes in all.
Bytes LinkInfo(std::string_view path) {
  Bytes info;
  Put32(info, 0);  // size, set below
  Put32(info, kLinkInfoHeaderWithUnicode);
  Put32(info, VolumeIDAndLocalBasePath);
  // The six slots start at byte 12. The third, at offsets + 8, stays zero because no network
  // location is written.
  std::size_t offsets = info.size();
  for (int i = 0; i < 6; ++i) Put32(info, 0);  // VolumeID, LocalBasePath, network, suffix, two Unicode offsets

  Set32(info, offsets, static_cast<std::uint32_t>(info.size()));
  Put32(info, 0x11);  // VolumeID size: 16-byte header and an empty label
  Put32(info, kDriveFixed);
  Put32(info, 0);     // serial number
  Put32(info, 0x10);  // label offset
  info.push_back(0);

  Set32(info, offsets + 4, static_cast<std::uint32_t>(info.size()));
  PutAnsiZ(info, path);
  Set32(info, offsets + 12, static_cast<std::uint32_t>(info.size()));
  info.push_back(0);  // empty common path suffix
  Set32(info, offsets + 16, static_cast<std::uint32_t>(info.size()));
  PutUnicodeZ(info, path);
  Set32(info, offsets + 20, static_cast<std::uint32_t>(info.size()));
  Put16(info, 0);
  Set32(info, 0, static_cast<std::uint32_t>(info.size()));
  return info;
}

// Little-endian access to a loaded file. It keeps a reference, so the bytes must outlive it. U16
// and U32 check nothing themselves: the caller asks Has first.
class Reader {
 public:
  explicit Reader(const Bytes& data) : data_(data) {}
  // Subtracting instead of adding at and count keeps a huge count from wrapping round. With 10
  // bytes, Has(8, 3) compares 3 with 2 and is false.
  bool Has(std::size_t at, std::size_t count) const { return at <= data_.size() && count <= data_.size() - at; }
  std::uint16_t U16(std::size_t at) const { return static_cast<std::uint16_t>(data_[at] | (data_[at + 1] << 8)); }
  std::uint32_t U32(std::size_t at) const {
    return static_cast<std::uint32_t>(data_[at]) | (static_cast<std::uint32_t>(data_[at + 1]) << 8) |
           (static_cast<std::uint32_t>(data_[at + 2]) << 16) | (static_cast<std::uint32_t>(data_[at + 3]) << 24);
  }
  std::string AnsiZ(std::size_t at, std::size_t end) const {
    std::string text;
    while (at < end && data_[at] != 0) text += static_cast<char>(data_[at++]);
    return AnsiToUtf8(text);
  }
  // Stops at a zero unit or at end, so text without a terminator is cut there; at + 1 keeps half a
  // unit from being read.
  std::string UnicodeZ(std::size_t at, std::size_t end) const {
    std::u16string text;
    while (at + 1 < end && U16(at) != 0) {
      text += static_cast<char16_t>(U16(at));
      at += 2;
    }
    return Utf16ToUtf8(text);
  }

 private:
  const Bytes& data_;
};

bool Fail() {
  SetLastError(ERROR_INVALID_DATA);
  return false;
}

}  // namespace

bool ShellLink::Save(std::string_view windowsFile) const {
  std::uint32_t flags = IsUnicode | (path_.empty() ? 0 : HasLinkInfo);
  if (!description_.empty()) flags |= HasName;
  if (!workingDirectory_.empty()) flags |= HasWorkingDir;
  if (!arguments_.empty()) flags |= HasArguments;
  if (!iconFile_.empty()) flags |= HasIconLocation;

  Bytes out;
  Put32(out, kHeaderSize);
  out.insert(out.end(), std::begin(kLinkClsid), std::end(kLinkClsid));
  Put32(out, flags);
  Put32(out, 0x20);                            // target attributes: archive
  for (int i = 0; i < 6; ++i) Put32(out, 0);   // three FILETIMEs
  Put32(out, 0);                               // target size
  Put32(out, static_cast<std::uint32_t>(iconIndex_));
  Put32(out, static_cast<std::uint32_t>(showCommand_));
  Put16(out, 0);                               // hot key
  Put16(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  // The sections must follow in this order, as Load finds each one only by where the last ended.
  if (flags & HasLinkInfo) {
    Bytes info = LinkInfo(path_);
    out.insert(out.end(), info.begin(), info.end());
  }
  if (flags & HasName) PutStringData(out, description_);
  if (flags & HasWorkingDir) PutStringData(out, workingDirectory_);
  if (flags & HasArguments) PutStringData(out, arguments_);
  if (flags & HasIconLocation) PutStringData(out, iconFile_);
  Put32(out, 0);  // terminal extra-data block

  // The bytes are complete before CREATE_ALWAYS empties an existing file.
  auto file = CreateFile(windowsFile, GENERIC_WRITE, 0, CREATE_ALWAYS);
  return file && file->Write(out.data(), out.size());
}

bool ShellLink::Load(std::string_view windowsFile) {
  auto file = CreateFile(windowsFile, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  if (!file) return false;
  std::uint64_t size = 0;
  // Files over 1 MiB are refused before a buffer of their size is allocated.
  if (!file->GetSize(size) || size > (1u << 20)) return Fail();
  Bytes data(size);
  std::uint64_t got = 0;
  if (!file->Read(data.data(), size, got) || got != size) return Fail();

  Reader in(data);
  // Has comes first, so the size and class id are read only when a whole header is present.
  if (!in.Has(0, kHeaderSize) || in.U32(0) != kHeaderSize || std::memcmp(&data[4], kLinkClsid, 16) != 0) return Fail();
  // The flags follow the 4-byte size and the 16-byte class id. Up to here a failure leaves the
  // object's old values in place.
  std::uint32_t flags = in.U32(20);
  *this = ShellLink();
  iconIndex_ = static_cast<int>(in.U32(56));
  showCommand_ = static_cast<int>(in.U32(60));
  std::size_t at = kHeaderSize;

  // The list's size does not count its own two bytes: a size of 10 moves at from 76 to 88. Its
  // content is not used for the path.
  if (flags & HasLinkTargetIDList) {
    if (!in.Has(at, 2)) return Fail();
    at += 2 + in.U16(at);
  }
  if (flags & HasLinkInfo) {
    if (!in.Has(at, 28)) return Fail();
    std::uint32_t infoSize = in.U32(at);
    std::uint32_t headerSize = in.U32(at + 4);
    std::uint32_t infoFlags = in.U32(at + 8);
    if (infoSize < 28 || !in.Has(at, infoSize)) return Fail();
    std::size_t end = at + infoSize;
    if (infoFlags & VolumeIDAndLocalBasePath) {
      if (headerSize >= kLinkInfoHeaderWithUnicode && in.U32(at + 28) != 0) {
        path_ = in.UnicodeZ(at + in.U32(at + 28), end) + in.UnicodeZ(at + in.U32(at + 32), end);
      } else {
        path_ = in.AnsiZ(at + in.U32(at + 16), end) + in.AnsiZ(at + in.U32(at + 24), end);
      }
    }
    // Goes by the block's stated size, whether or not a path was taken from it.
    at = end;
  }
  // Reads one string and moves at past it; an absent one succeeds and leaves into alone. Three
  // Unicode characters take 6 bytes, so at moves by 8.
  auto readString = [&](std::uint32_t flag, std::string& into) {
    if (!(flags & flag)) return true;
    if (!in.Has(at, 2)) return false;
    std::size_t count = in.U16(at);
    std::size_t bytes = (flags & IsUnicode) ? count * 2 : count;
    if (!in.Has(at + 2, bytes)) return false;
    if (flags & IsUnicode) {
      std::u16string text;
      for (std::size_t i = 0; i < count; ++i) text += static_cast<char16_t>(in.U16(at + 2 + 2 * i));
      into = Utf16ToUtf8(text);
    } else {
      into = AnsiToUtf8(std::string(reinterpret_cast<const char*>(&data[at + 2]), count));
    }
    at += 2 + bytes;
    return true;
  };
  // Read only to get past it; the value is dropped.
  std::string relativePath;
  if (!readString(HasName, description_) || !readString(HasRelativePath, relativePath) ||
      !readString(HasWorkingDir, workingDirectory_) || !readString(HasArguments, arguments_) ||
      !readString(HasIconLocation, iconFile_))
    return Fail();
  return true;
}

}  // namespace win
