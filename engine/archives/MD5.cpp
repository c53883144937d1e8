/*
 * Computes MD5 digests and CRC-32 values of files and memory, using OpenSSL for the former and
 * ZipCrc32 for the latter. TCustomMD5 keeps a running state, the Add methods of TMD5 turn values
 * into bytes for AddBytes, and Digest gives the result so far without ending that state. The file
 * functions share one block loop, so a file is not held in memory whole, and they raise an
 * exception when it cannot be opened or read.
 */
#include "engine/archives/MD5.h"

#include <openssl/evp.h>

#include <new>

#include "engine/archives/ZipStreams.h"
#include "platform/core/files/FileHandle.h"
#include "platform/core/text/Text.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/files/PathError.h"

namespace quenor::engine {
namespace {

// Large enough that reading costs little beside the digest of a package of many megabytes.
constexpr std::size_t FileBlockSize = 256 * 1024;

// Hands the file's bytes to Add block by block. Raises "Cannot open file %s", a line break and the system's
// message when the file cannot be opened.
template <class AddBlock>
void ReadFileBlocks(std::string_view fileName, AddBlock&& Add) {
  win::HFILE file = win::CreateFile(fileName, win::GENERIC_READ, win::FILE_SHARE_READ, win::OPEN_EXISTING);
  if (!file) {
    // Taken before the message is put together, as calls made on the way could replace the last
    // error.
    win::DWORD code = win::GetLastError();
    throw rt::Exception("Cannot open file " + std::string(fileName) + "\r\n" + win::SysErrorMessage(code));
  }
  std::vector<std::uint8_t> buffer(FileBlockSize);
  for (;;) {
    std::uint64_t read = 0;
    if (!file->Read(buffer.data(), buffer.size(), read)) rt::RaisePathError(fileName);
    Add(buffer.data(), static_cast<std::size_t>(read));
    // A block that does not fill the buffer ends the file. A file of exactly 262144 bytes takes a
    // second read that gets 0 bytes, and an empty file still calls Add once with size 0.
    if (read < buffer.size()) break;
  }
}

}  // namespace

// Owns the OpenSSL state, which is an opaque type and has to be released by OpenSSL's own
// function.
struct TCustomMD5::Context {
  struct Free {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
  };
  std::unique_ptr<EVP_MD_CTX, Free> running{EVP_MD_CTX_new()};
};

TCustomMD5::TCustomMD5() : FContext(std::make_unique<Context>()) {
  // EVP_MD_CTX_new returns null on failure, and Reset needs a state to work on.
  if (!FContext->running) throw std::bad_alloc();
  Reset();
}

TCustomMD5::~TCustomMD5() = default;

void TCustomMD5::Reset() {
  EVP_DigestInit_ex(FContext->running.get(), EVP_md5(), nullptr);
  // Without this, a digest computed before the reset would be returned again for the emptied
  // state.
  BufferChanged = true;
}

void TCustomMD5::AddBytes(const void* data, std::size_t size) {
  EVP_DigestUpdate(FContext->running.get(), data, size);
  BufferChanged = true;
}

// The result is kept until Reset or AddBytes marks it stale, so repeated calls cost nothing. The
// reference is to the member: a Digest call after more data changes what an earlier caller still
// refers to.
const TDigest& TCustomMD5::Digest() {
  if (BufferChanged) {
    // Finish a copy, so that the running state goes on with later data.
    std::unique_ptr<EVP_MD_CTX, Context::Free> finished(EVP_MD_CTX_new());
    if (!finished || !EVP_MD_CTX_copy_ex(finished.get(), FContext->running.get())) throw std::bad_alloc();
    EVP_DigestFinal_ex(finished.get(), FDigest.data(), nullptr);
    // Cleared last, so that if the copy throws, the next call computes again instead of returning
    // a stale digest.
    BufferChanged = false;
  }
  return FDigest;
}

// Joins each four digest bytes with the lowest first, whatever the machine's byte order: 01 23 45
// 67 becomes 0x67452301.
TDigestLongWord TCustomMD5::DigestLongWord() {
  const TDigest& digest = Digest();
  TDigestLongWord words{};
  for (std::size_t i = 0; i < words.size(); ++i)
    words[i] = std::uint32_t{digest[4 * i]} | std::uint32_t{digest[4 * i + 1]} << 8 |
               std::uint32_t{digest[4 * i + 2]} << 16 | std::uint32_t{digest[4 * i + 3]} << 24;
  return words;
}

std::string TCustomMD5::DigestStr() {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string text;
  // Two digits for each byte, high half first, so leading zeros stay: 0x0A gives "0A".
  for (std::uint8_t byte : Digest()) {
    text += digits[byte >> 4];
    text += digits[byte & 0xF];
  }
  return text;
}

void TMD5::Add(char16_t value) { Add(static_cast<std::uint16_t>(value)); }
void TMD5::Add(std::uint8_t value) { AddBytes(&value, 1); }

// The low byte goes first on every machine, so equal values give equal digests: 0x1234 adds 34,
// then 12.
void TMD5::Add(std::uint16_t value) {
  std::uint8_t bytes[] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
  AddBytes(bytes, sizeof bytes);
}

void TMD5::Add(std::int32_t value) { Add(static_cast<std::uint32_t>(value)); }

void TMD5::Add(std::uint32_t value) {
  std::uint8_t bytes[] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                          static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
  AddBytes(bytes, sizeof bytes);
}

void TMD5::Add(std::string_view value) { AddBytes(value.data(), value.size()); }

// The lines are digested back to back with no separator: "ab" and "c" give the digest of "abc".
void TMD5::Add(const std::vector<std::string>& value) {
  for (const std::string& line : value) Add(std::string_view(line));
}

void TMD5::AddFile(std::string_view fileName) {
  ReadFileBlocks(fileName, [this](const std::uint8_t* data, std::size_t size) { AddBytes(data, size); });
}

std::string FileMD5Hex(std::string_view fileName) {
  TMD5 md5;
  md5.AddFile(fileName);
  return md5.DigestStr();
}

TDigest FileMD5(std::string_view fileName) {
  TMD5 md5;
  md5.AddFile(fileName);
  // Returned by value, so the digest is copied before md5 and its member go.
  return md5.Digest();
}

TDigest DataMD5(const std::uint8_t* data, std::size_t size) {
  TMD5 md5;
  md5.Add(std::string_view(reinterpret_cast<const char*>(data), size));
  return md5.Digest();
}

bool SameMD5(std::string_view a, std::string_view b) { return win::SameText(a, b); }

std::uint32_t FileCrc32(std::string_view fileName) {
  std::uint32_t crc = 0;
  // Each block continues from the CRC of those before it, starting at 0.
  ReadFileBlocks(fileName, [&crc](const std::uint8_t* data, std::size_t size) { crc = ZipCrc32(crc, data, size); });
  return crc;
}

// One pass over the file feeds both sums. digest is assigned only after the last block, so an
// exception while reading leaves it as it was.
std::uint32_t FileCrc32AndMD5(std::string_view fileName, TDigest& digest) {
  std::uint32_t crc = 0;
  TMD5 md5;
  ReadFileBlocks(fileName, [&](const std::uint8_t* data, std::size_t size) {
    crc = ZipCrc32(crc, data, size);
    md5.Add(std::string_view(reinterpret_cast<const char*>(data), size));
  });
  digest = md5.Digest();
  return crc;
}

}  // namespace quenor::engine
