/*
 * Decides whether a file is a .NET assembly by reading a few header fields straight from disk,
 * without loading the image. Each step finds the offset for the next: DOS header, PE header,
 * optional header, then the CLR entry of the data directories. A short read or an unexpected value
 * ends the walk with false.
 */
#include "engine/installation/ManagedAssembly.h"

#include <array>
#include <cstdint>

#include "platform/core/files/FileHandle.h"

namespace quenor::engine {

namespace {

constexpr std::uint32_t kComDescriptorDirectory = 14;

std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
// Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would be
// shifted into the sign bit.
std::uint32_t Le32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

// Succeeds only when all size bytes were read: short reads are continued, and the end of the file
// counts as failure.
bool ReadAt(win::FileHandle& file, std::uint64_t offset, void* buffer, std::uint64_t size) {
  if (!file.Seek(static_cast<std::int64_t>(offset), win::FILE_BEGIN)) return false;
  std::uint64_t done = 0;
  while (done < size) {
    std::uint64_t got = 0;
    if (!file.Read(static_cast<std::uint8_t*>(buffer) + done, size - done, got) || got == 0) return false;
    done += got;
  }
  return true;
}

}  // namespace

bool IsManagedAssembly(std::string_view fileName) {
  auto file = win::CreateFile(fileName, win::GENERIC_READ, win::FILE_SHARE_READ | win::FILE_SHARE_WRITE,
                              win::OPEN_EXISTING);
  if (!file) return false;
  std::array<std::uint8_t, 64> dos{};
  if (!ReadAt(*file, 0, dos.data(), dos.size()) || dos[0] != 'M' || dos[1] != 'Z') return false;
  std::uint32_t peOffset = Le32(&dos[0x3C]);
  std::array<std::uint8_t, 24> pe{};
  if (!ReadAt(*file, peOffset, pe.data(), pe.size()) || Le32(&pe[0]) != 0x00004550) return false;
  // The PE header read is the 4-byte signature plus the 20-byte file header, whose optional header
  // size is at offset 20 from the signature.
  std::uint16_t optionalSize = Le16(&pe[20]);
  std::array<std::uint8_t, 2> magic{};
  if (optionalSize < 2 || !ReadAt(*file, std::uint64_t{peOffset} + 24, magic.data(), magic.size())) return false;
  // The data directories follow the fixed part of the optional header, which PE32+ makes 16 bytes longer.
  std::uint32_t fixedPart;
  switch (Le16(magic.data())) {
    case 0x10B: fixedPart = 96; break;
    case 0x20B: fixedPart = 112; break;
    default: return false;
  }
  if (optionalSize < fixedPart) return false;
  std::array<std::uint8_t, 4> countBytes{};
  // Summed in 64 bits, as an offset near the 32-bit limit would wrap round to the start of the
  // file.
  std::uint64_t optional = std::uint64_t{peOffset} + 24;
  if (!ReadAt(*file, optional + fixedPart - 4, countBytes.data(), countBytes.size())) return false;
  std::uint32_t directoryCount = Le32(countBytes.data());
  // For PE32 the entry starts at 96 + 14 * 8 = 208, so the optional header must have at least 216
  // bytes; for PE32+ the numbers are 224 and 232.
  std::uint64_t entry = fixedPart + std::uint64_t{kComDescriptorDirectory} * 8;
  if (directoryCount <= kComDescriptorDirectory || entry + 8 > optionalSize) return false;
  std::array<std::uint8_t, 8> directory{};
  if (!ReadAt(*file, optional + entry, directory.data(), directory.size())) return false;
  return Le32(&directory[0]) != 0 && Le32(&directory[4]) != 0;
}

}  // namespace quenor::engine
