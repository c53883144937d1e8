/*
 * Reads the file version straight from a program image, without loading it. It checks the DOS and
 * PE headers, finds the resource section through the section table, walks the three directory
 * levels down to the version data and searches that for the fixed info block. Each step needs the
 * offset found by the one before, and a failed read or check ends the walk with an empty result.
 * The handle's file position is moved on the way and not restored.
 */
#include "runtime/files/ProgramVersionResource.h"

#include <algorithm>
#include <vector>

namespace rt {

namespace {

constexpr std::uint32_t kVersionResourceType = 16;  // RT_VERSION
constexpr std::uint32_t kFixedInfoSignature = 0xFEEF04BD;
// Caps the bytes read for one version resource, so a damaged size field cannot ask for a huge
// buffer.
constexpr std::uint32_t kMaxVersionResource = 1 << 16;
constexpr unsigned kMaxEntries = 4096;

// Assembling the values from bytes works at any alignment; in Le32 each byte is widened first, so
// shifting the top one by 24 cannot overflow a signed int.
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t Le32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

// Borrows the handle, which must outlive it.
class Image {
 public:
  explicit Image(win::FileHandle& file) : file_(file) {}

  bool Read(std::uint64_t offset, std::size_t size, std::vector<std::uint8_t>& out) {
    out.assign(size, 0);
    if (!file_.Seek(static_cast<std::int64_t>(offset), win::FILE_BEGIN)) return false;
    std::uint64_t done = 0;
    // A read may deliver less than asked, so it repeats until the buffer is full. Zero bytes means
    // the end of the file and counts as failure, so success guarantees that out holds size bytes.
    while (done < size) {
      std::uint64_t got = 0;
      if (!file_.Read(out.data() + done, size - done, got) || got == 0) return false;
      done += got;
    }
    return true;
  }

 private:
  win::FileHandle& file_;
};

struct Section {
  std::uint32_t virtualAddress, virtualSize, rawOffset, rawSize;
};

// Turns an address in the loaded image into a file offset: with a section at 0x3000 stored at
// 0x1200, 0x3010 gives 0x1210. Comparing the difference with the extent avoids overflow in address
// plus size.
std::optional<std::uint64_t> RvaToOffset(const std::vector<Section>& sections, std::uint32_t rva) {
  for (const auto& s : sections) {
    std::uint32_t extent = std::max(s.virtualSize, s.rawSize);
    if (rva >= s.virtualAddress && rva - s.virtualAddress < extent)
      return std::uint64_t{s.rawOffset} + (rva - s.virtualAddress);
  }
  return std::nullopt;
}

// The offset field of the first entry of a resource directory (for the type level, the entry of
// that id), relative to the resource section; empty when there is none.
std::optional<std::uint32_t> DirectoryEntry(Image& image, std::uint64_t base, std::uint32_t directory,
                                            std::optional<std::uint32_t> id) {
  std::vector<std::uint8_t> header;
  if (!image.Read(base + directory, 16, header)) return std::nullopt;
  // The header counts named and numbered entries separately, and they follow each other in one
  // table. The limit keeps that table at 32 KB at most.
  unsigned count = Le16(&header[12]) + Le16(&header[14]);
  if (count == 0 || count > kMaxEntries) return std::nullopt;
  std::vector<std::uint8_t> entries;
  if (!image.Read(base + directory + 16, count * 8u, entries)) return std::nullopt;
  for (unsigned i = 0; i < count; ++i) {
    std::uint32_t name = Le32(&entries[i * 8]);
    if (!id || name == *id) return Le32(&entries[i * 8 + 4]);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::uint64_t> ReadFixedFileVersion(win::FileHandle& file) {
  Image image(file);
  std::vector<std::uint8_t> dos, pe, optional, table, data;
  if (!image.Read(0, 64, dos) || dos[0] != 'M' || dos[1] != 'Z') return std::nullopt;
  std::uint32_t peOffset = Le32(&dos[0x3C]);
  if (!image.Read(peOffset, 24, pe) || Le32(&pe[0]) != 0x00004550) return std::nullopt;
  unsigned sectionCount = Le16(&pe[6]);
  unsigned optionalSize = Le16(&pe[20]);
  if (optionalSize < 2 || sectionCount > 96 || !image.Read(peOffset + 24, optionalSize, optional)) return std::nullopt;
  std::uint16_t magic = Le16(&optional[0]);
  // The data directories start at 112 in a 64-bit image and at 96 in a 32-bit one; the four bytes
  // before them hold their number. The resource directory is the third, so at least three are
  // required.
  unsigned directories = magic == 0x20B ? 112 : magic == 0x10B ? 96 : 0;
  if (directories == 0 || optionalSize < directories + 3 * 8 || Le32(&optional[directories - 4]) < 3)
    return std::nullopt;
  std::uint32_t resourceRva = Le32(&optional[directories + 2 * 8]);
  if (resourceRva == 0) return std::nullopt;

  if (!image.Read(peOffset + 24 + optionalSize, sectionCount * 40u, table)) return std::nullopt;
  std::vector<Section> sections;
  for (unsigned i = 0; i < sectionCount; ++i) {
    const std::uint8_t* s = &table[i * 40];
    // The header stores virtual size before address and raw size before offset, so the reads are
    // reordered to match Section's fields.
    sections.push_back({Le32(s + 12), Le32(s + 8), Le32(s + 20), Le32(s + 16)});
  }
  auto base = RvaToOffset(sections, resourceRva);
  if (!base) return std::nullopt;

  // Type (RT_VERSION), then the first name, then the first language, which leads to the data entry.
  constexpr std::uint32_t kSubdirectory = 0x80000000;
  // The high bit marks an offset that leads to another directory. It must be set on the first two
  // levels and clear on the third, and it is masked off before the offset is used.
  auto type = DirectoryEntry(image, *base, 0, kVersionResourceType);
  if (!type || !(*type & kSubdirectory)) return std::nullopt;
  auto name = DirectoryEntry(image, *base, *type & ~kSubdirectory, std::nullopt);
  if (!name || !(*name & kSubdirectory)) return std::nullopt;
  auto language = DirectoryEntry(image, *base, *name & ~kSubdirectory, std::nullopt);
  if (!language || (*language & kSubdirectory)) return std::nullopt;
  std::vector<std::uint8_t> entry;
  if (!image.Read(*base + *language, 8, entry)) return std::nullopt;
  // Directory offsets count from the resource section, but the data entry holds an image address,
  // so it has to go through the section table again.
  auto dataOffset = RvaToOffset(sections, Le32(&entry[0]));
  std::uint32_t size = std::min(Le32(&entry[4]), kMaxVersionResource);
  if (!dataOffset || !image.Read(*dataOffset, size, data)) return std::nullopt;
  // The block lies on a four-byte boundary, hence the step. High half 0x00020005 and low half
  // 0x00010007 give 0x0002000500010007, version 2.5.1.7.
  for (std::size_t at = 0; at + 16 <= data.size(); at += 4) {
    if (Le32(&data[at]) == kFixedInfoSignature)
      return std::uint64_t{Le32(&data[at + 8])} << 32 | Le32(&data[at + 12]);
  }
  return std::nullopt;
}

}  // namespace rt
