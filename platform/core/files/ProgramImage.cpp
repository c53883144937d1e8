#include "platform/core/files/ProgramImage.h"

#include <elf.h>

#include <algorithm>
#include <cstring>

namespace win {

namespace {

template <typename T>
bool ReadAt(FileHandle& file, std::uint64_t offset, T& value) {
  std::uint64_t got = 0;
  return file.Seek(static_cast<std::int64_t>(offset), FILE_BEGIN) && file.Read(&value, sizeof value, got) &&
         got == sizeof value;
}

}  // namespace

std::uint64_t ProgramImageEnd(FileHandle& file) {
  Elf64_Ehdr header{};
  std::uint64_t size = 0;
  if (!ReadAt(file, 0, header) || !file.GetSize(size) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_phentsize != sizeof(Elf64_Phdr))
    return 0;
  // The section table comes last in a linked program; the segments are checked too, so that an image
  // without one still ends after everything it loads.
  std::uint64_t end = std::max<std::uint64_t>(sizeof header, header.e_shoff + std::uint64_t{header.e_shnum} *
                                                                                  header.e_shentsize);
  for (std::uint16_t i = 0; i < header.e_phnum; ++i) {
    Elf64_Phdr segment{};
    if (!ReadAt(file, header.e_phoff + std::uint64_t{i} * sizeof segment, segment)) return 0;
    end = std::max(end, segment.p_offset + segment.p_filesz);
  }
  return end <= size ? end : 0;
}

}  // namespace win
