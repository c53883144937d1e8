#pragma once
// MD5 digests (RFC 1321) of memory values and files; the download workers check packages with
// FileMD5Hex. A file's CRC-32 as ZIP archives give their entries' (FileCrc32).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quenor::engine {

using TDigest = std::array<std::uint8_t, 16>;
using TDigestLongWord = std::array<std::uint32_t, 4>;

class TCustomMD5 {
 public:
  TCustomMD5();
  ~TCustomMD5();
  TCustomMD5(const TCustomMD5&) = delete;
  TCustomMD5& operator=(const TCustomMD5&) = delete;

  // The digest of everything added so far; adding may continue afterwards.
  const TDigest& Digest();
  // The four state words of the finished digest.
  TDigestLongWord DigestLongWord();
  // 32 upper-case hexadecimal digits, byte by byte in digest order.
  std::string DigestStr();
  std::string FullDigestStr() { return DigestStr(); }

 protected:
  void Reset();
  void AddBytes(const void* data, std::size_t size);

 private:
  struct Context;
  std::unique_ptr<Context> FContext;
  TDigest FDigest{};
  bool BufferChanged = true;
};

class TMD5 : public TCustomMD5 {
 public:
  void Reset() { TCustomMD5::Reset(); }
  // A character as its two UTF-16 bytes, little-endian.
  void Add(char16_t value);
  void Add(std::uint8_t value);
  // Little-endian.
  void Add(std::uint16_t value);
  void Add(std::int32_t value);
  void Add(std::uint32_t value);
  // The text's UTF-8 bytes.
  void Add(std::string_view value);
  void Add(const char* value) { Add(std::string_view(value)); }
  // Each line in order, without line breaks.
  void Add(const std::vector<std::string>& value);
  // Raises "Cannot open file %s", a line break and the system's message when the file cannot be opened.
  void AddFile(std::string_view fileName);
};

// The digest of a file as 32 upper-case hexadecimal digits.
std::string FileMD5Hex(std::string_view fileName);
// The digest of a file's bytes, and of bytes in memory.
TDigest FileMD5(std::string_view fileName);
TDigest DataMD5(const std::uint8_t* data, std::size_t size);
// Digests given as text match without regard to the case of their hexadecimal digits.
bool SameMD5(std::string_view a, std::string_view b);
// The CRC-32 of a file's bytes, as a ZIP entry of that content carries it; raises as TMD5::AddFile.
std::uint32_t FileCrc32(std::string_view fileName);
// Both at one read.
std::uint32_t FileCrc32AndMD5(std::string_view fileName, TDigest& digest);

}  // namespace quenor::engine
