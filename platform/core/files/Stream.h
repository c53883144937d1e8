#pragma once
// The class library's streams: the abstract TStream with its checked buffer reads and writes, a file
// stream over CreateFile (the class library's open and share modes) and a stream over bytes in memory.
// Positions and sizes are 64-bit.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/files/FileHandle.h"

namespace win {

class EStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// "Stream read error" / "Stream write error": a buffer read or write that moved fewer bytes; a file
// stream's write error names the file and the system's reason: "Cannot write to file \"%s\". %s".
class EReadError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};
class EWriteError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};
// "Cannot open file \"%s\". %s" / "Cannot create file \"%s\". %s" with the system's message.
class EFOpenError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};
class EFCreateError : public EStreamError {
 public:
  explicit EFCreateError(const std::string& message, DWORD errorCode = 0)
      : EStreamError(message), errorCode_(errorCode) {}
  DWORD ErrorCode() const { return errorCode_; }

 private:
  DWORD errorCode_;
};

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream {
 public:
  virtual ~TStream() = default;

  // The bytes moved, fewer at the end of the data; 0 when nothing could be moved.
  virtual std::int64_t Read(void* buffer, std::int64_t count) = 0;
  virtual std::int64_t Write(const void* buffer, std::int64_t count) = 0;
  // The new position.
  virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;
  virtual std::int64_t Size();

  std::int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
  void SetPosition(std::int64_t position) { Seek(position, TSeekOrigin::soBeginning); }

  // Exactly count bytes, or EReadError / EWriteError.
  void ReadBuffer(void* buffer, std::int64_t count);
  void WriteBuffer(const void* buffer, std::int64_t count);
  // Copies count bytes from the source's position; count 0 copies the whole source from its start.
  std::int64_t CopyFrom(TStream& source, std::int64_t count);

 protected:
  // The message of a short write, taken right after it.
  virtual std::string WriteErrorMessage() const { return "Stream write error"; }
};

// Open modes and share modes of the class library, combined with "|".
inline constexpr unsigned fmCreate = 0xFF00;
inline constexpr unsigned fmOpenRead = 0x0000;
inline constexpr unsigned fmOpenWrite = 0x0001;
inline constexpr unsigned fmOpenReadWrite = 0x0002;
inline constexpr unsigned fmShareExclusive = 0x0010;
inline constexpr unsigned fmShareDenyWrite = 0x0020;
inline constexpr unsigned fmShareDenyNone = 0x0040;

class TFileStream : public TStream {
 public:
  // fmCreate makes the file (emptying an existing one) for reading and writing.
  // flagsAndAttributes: CreateFile's (FILE_FLAG_OPEN_REPARSE_POINT).
  TFileStream(std::string_view fileName, unsigned mode, DWORD flagsAndAttributes = 0);
  // Makes the file for reading and writing, sharing nothing, only where nothing stands at its name in any
  // case of it: empty when something does. Other failures throw as fmCreate's.
  static std::optional<TFileStream> CreateNew(std::string_view fileName);
  // Makes the file for reading and writing, sharing nothing, without a name until Name gives it fileName
  // (CreateUnnamedFile): onlyNew, empty when something stands at the name in any case of it. Other
  // failures throw as fmCreate's.
  static std::optional<TFileStream> CreateUnnamed(std::string_view fileName, bool onlyNew);
  // Gives such a file its name, in place of what stands there or, !mayReplace, only where nothing stands
  // in any case of it: false then. Other failures throw as fmCreate's.
  bool Name(bool mayReplace);

  std::int64_t Read(void* buffer, std::int64_t count) override;
  std::int64_t Write(const void* buffer, std::int64_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  std::int64_t Size() override;

  const std::string& FileName() const { return fileName_; }
  FileHandle& Handle() { return *handle_; }

 protected:
  std::string WriteErrorMessage() const override;

 private:
  TFileStream(std::string_view fileName, HFILE handle) : fileName_(fileName), handle_(std::move(handle)) {}
  std::string fileName_;
  HFILE handle_;
};

// A stream over a byte buffer that grows as it is written.
class TBytesStream : public TStream {
 public:
  TBytesStream() = default;
  explicit TBytesStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  std::int64_t Read(void* buffer, std::int64_t count) override;
  std::int64_t Write(const void* buffer, std::int64_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  std::int64_t Size() override { return static_cast<std::int64_t>(bytes_.size()); }

  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::int64_t position_ = 0;
};

}  // namespace win
