#pragma once
// The records of the ZIP format as this program keeps them, and the ZIP unit's exception.
#include <cstdint>
#include <string>

#include "engine/archives/ZipExtraField.h"
#include "runtime/diagnostics/Exception.h"

namespace quenor::engine {

// Every error of the ZIP unit that is not an operating-system error.
class EZipException : public rt::Exception {
 public:
  using rt::Exception::Exception;
};

// The ZIP compression-method number; others than these work once a handler is registered for them.
enum class TZipCompression : std::uint8_t { zcStored = 0, zcDeflate = 8 };

inline constexpr std::uint16_t ZipFlagDataDescriptor = 0x0008;
inline constexpr std::uint16_t ZipFlagUTF8 = 0x0800;
// The private extra-field record whose one byte, when non-zero, says the entry's time is UTC.
inline constexpr std::uint16_t ZipExtraUTCTime = 0x9790;

inline constexpr std::uint32_t ZipLocalHeaderSignature = 0x04034B50;

// The records' numbers are little-endian.
inline std::uint16_t ZipGet16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
inline std::uint32_t ZipGet32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(ZipGet16(p)) | static_cast<std::uint32_t>(ZipGet16(p + 2)) << 16;
}

// One central-directory record (or a local header, which uses the fields it has).
struct TZipHeader {
  std::uint16_t MadeByVersion = 0;
  std::uint16_t RequiredVersion = 0;
  std::uint16_t Flag = 0;
  std::uint16_t CompressionMethod = 0;
  std::uint32_t ModifiedDateTime = 0;
  std::uint32_t CRC32 = 0;
  std::uint32_t CompressedSize = 0;
  std::uint32_t UncompressedSize = 0;
  std::uint16_t FileNameLength = 0;
  std::uint16_t ExtraFieldLength = 0;
  std::uint16_t FileCommentLength = 0;
  std::uint16_t DiskNumberStart = 0;
  std::uint16_t InternalAttributes = 0;
  std::uint32_t ExternalAttributes = 0;
  std::uint32_t LocalHeaderOffset = 0;
  // The name's bytes as the archive stores them (UTF-8 with ZipFlagUTF8, else code page 437).
  std::string FileName;
  TBytes ExtraField;
  std::string FileComment;
};

}  // namespace quenor::engine
