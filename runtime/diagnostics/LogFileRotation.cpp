// RotateLogFile of the logger.
#include "platform/core/files/FileHandle.h"
#include "platform/core/files/Files.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/files/PathError.h"

namespace rt {

namespace {

constexpr std::uint64_t kRotateAbove = 52'428'800;  // 50 MiB
constexpr std::uint64_t kKeepLast = 26'214'400;     // 25 MiB
constexpr std::size_t kChunk = 1 << 16;

// Copies the lines of `from` that end within its last kKeepLast bytes; each line counts with the
// two-byte line end the logger writes.
void CopyTail(win::FileHandle& from, std::uint64_t size, win::FileHandle& to, std::string_view fileName) {
  std::uint64_t remaining = size;
  std::string line;
  std::string out;
  auto write = [&] {
    if (!to.Write(out.data(), out.size())) RaisePathError(fileName);
    out.clear();
  };
  auto endLine = [&] {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::uint64_t counted = line.size() + 2;
    remaining = remaining > counted ? remaining - counted : 0;
    if (remaining <= kKeepLast) {
      out += line;
      out += "\r\n";
      if (out.size() >= kChunk) write();
    }
    line.clear();
  };
  std::string buffer(kChunk, '\0');
  for (;;) {
    std::uint64_t got = 0;
    if (!from.Read(buffer.data(), buffer.size(), got)) RaisePathError(fileName);
    if (got == 0) break;
    std::string_view chunk(buffer.data(), static_cast<std::size_t>(got));
    for (auto end = chunk.find('\n'); end != std::string_view::npos; end = chunk.find('\n')) {
      line.append(chunk.substr(0, end));
      endLine();
      chunk.remove_prefix(end + 1);
    }
    line.append(chunk);
  }
  if (!line.empty()) endLine();
  if (!out.empty()) write();
}

void CutToTail(const std::string& oldName, std::string_view fileName) {
  // Another process's logger may still be ending a batch in the file it opened before the move.
  auto from = win::CreateFile(oldName, win::GENERIC_READ, win::FILE_SHARE_READ | win::FILE_SHARE_WRITE,
                              win::OPEN_EXISTING);
  if (!from) RaisePathError(oldName);
  auto to = win::CreateFile(fileName, win::GENERIC_WRITE, win::FILE_SHARE_READ, win::CREATE_ALWAYS);
  if (!to) RaisePathError(fileName);
  CopyTail(*from, FileSizeByName(oldName), *to, fileName);
}

}  // namespace

void RotateLogFile(std::string_view fileName) {
  win::FileAttributeData data;
  if (!win::GetFileAttributesEx(fileName, data) || data.size <= kRotateAbove) return;
  std::string oldName = ChangeFileExt(fileName, ".old");
  if (win::FileExists(oldName)) ForceDeleteFile(oldName);
  MoveFileChecked(fileName, oldName);
  try {
    CutToTail(oldName, fileName);
  } catch (...) {
    DeleteFileIfExists(oldName);
    throw;
  }
  DeleteFileIfExists(oldName);
}

}  // namespace rt
