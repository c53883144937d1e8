// RotateLogFile of the logger.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/core/files/Beneath.h"
#include "platform/core/files/InPlace.h"
#include "platform/core/files/UniqueFd.h"
#include "platform/core/files/WinPath.h"
#include "platform/core/system/LastError.h"
#include "runtime/diagnostics/LogPlace.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/PathError.h"

namespace rt {

namespace {

constexpr std::uint64_t kRotateAbove = 52'428'800;  // 50 MiB
constexpr std::uint64_t kKeepLast = 26'214'400;     // 25 MiB
constexpr std::size_t kChunk = 1 << 16;

// Copies the lines of `from` that end within its last kKeepLast bytes; each line counts with the
// two-byte line end the logger writes.
void CopyTail(int from, std::uint64_t size, int to, std::string_view fileName) {
  std::uint64_t remaining = size;
  std::string line;
  std::string out;
  auto write = [&] {
    for (std::size_t done = 0; done < out.size();) {
      const ssize_t wrote = ::write(to, out.data() + done, out.size() - done);
      if (wrote <= 0) RaisePathError(win::ERROR_WRITE_FAULT, fileName);
      done += static_cast<std::size_t>(wrote);
    }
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
    const ssize_t got = ::read(from, buffer.data(), buffer.size());
    if (got < 0) RaisePathError(win::ERROR_READ_FAULT, fileName);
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

[[noreturn]] void RaiseErrno(std::string_view what) {
  win::SetLastErrorFromErrno();
  RaisePathError(what);
}

}  // namespace

// Every step by name in the log's folder, following no link: another program's link at the log's or the
// old file's name is neither read nor written through.
void RotateLogFileIn(int folder, const std::string& name) {
  struct stat st;
  if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<std::uint64_t>(st.st_size) <= kRotateAbove)
    return;
  const std::string oldName = ChangeFileExt(name, ".old");
  if (!win::RemoveIn(folder, oldName) && errno != ENOENT) RaiseErrno(oldName);
  if (!win::RenameIn(folder, name, folder, oldName)) RaiseErrno(name + " to " + oldName);
  try {
    // Another process's logger may still be ending a batch in the file it opened before the move.
    win::InPlaceFault fault = win::InPlaceFault::None;
    const win::UniqueFd from = win::OpenInPlace(folder, oldName, O_RDONLY, 0, fault);
    if (!from) RaisePathError(win::ERROR_ACCESS_DENIED, oldName);
    // Cut only once proved the log's own: another program's name for a file of its own may stand there now.
    const win::UniqueFd to = win::OpenInPlace(folder, name, O_WRONLY | O_CREAT | O_TRUNC, 0644, fault);
    if (!to) RaisePathError(win::ERROR_ACCESS_DENIED, name);
    struct stat old;
    if (::fstat(from.Get(), &old) != 0) RaiseErrno(oldName);
    CopyTail(from.Get(), static_cast<std::uint64_t>(old.st_size), to.Get(), name);
  } catch (...) {
    // The log is not lost to a rotation that failed: it goes back to its name where nothing took that since,
    // else it stays the old log until the next rotation.
    win::RenameIn(folder, oldName, folder, name, /*mayReplace=*/false);
    throw;
  }
  win::RemoveIn(folder, oldName);
}

void RotateLogFile(std::string_view fileName) {
  const win::PlaceBeneath place = win::OpenPlaceBeneath(win::ToHostPath(fileName));
  if (place) RotateLogFileIn(place.folder.Get(), place.name);
}

}  // namespace rt
