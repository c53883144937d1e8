/*
 * Keeps a process-wide table of open files and hands out duplicates of their descriptors by path.
 * A HeldFile owns just the id of its entry: construction adds the entry, a move passes the id on,
 * and destruction or assignment removes it. One mutex guards the table.
 */
#include "platform/core/process/HeldFile.h"

#include <fcntl.h>

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/files/Beneath.h"
#include "platform/core/text/Text.h"

namespace win {

namespace {

namespace fs = std::filesystem;

struct HeldFileEntry {
  // Tells apart several holds of one path; ids start at 1, as 0 means nothing held.
  std::uint64_t id;
  std::string path;
  UniqueFd file;
};
struct HeldFileTable {
  std::mutex lock;
  std::vector<HeldFileEntry> files;
  std::uint64_t lastId = 0;
};
HeldFileTable& GetHeldFiles() {
  static HeldFileTable held;
  return held;
}

// Works on the text alone, without resolving links: "/a/./b/../c" becomes "/a/c".
std::string HeldFileKey(const fs::path& host) { return host.lexically_normal().string(); }

}  // namespace

HeldFile::HeldFile(const fs::path& host, UniqueFd file) {
  if (!file) return;
  auto& held = GetHeldFiles();
  std::lock_guard guard(held.lock);
  id_ = ++held.lastId;
  held.files.push_back({id_, HeldFileKey(host), std::move(file)});
}

// The source is left with 0, so its destructor removes nothing.
HeldFile::HeldFile(HeldFile&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

HeldFile& HeldFile::operator=(HeldFile&& other) noexcept {
  if (this != &other) {
    Forget();
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

HeldFile::~HeldFile() { Forget(); }

void HeldFile::Forget() {
  if (id_ == 0) return;
  auto& held = GetHeldFiles();
  std::lock_guard guard(held.lock);
  std::erase_if(held.files, [this](const HeldFileEntry& file) { return file.id == id_; });
  id_ = 0;
}

// The duplicate shares its file offset with the held descriptor, so reading through one moves the
// other.
UniqueFd OpenHeldFile(const fs::path& host) {
  const std::string key = HeldFileKey(host);
  auto& held = GetHeldFiles();
  std::lock_guard guard(held.lock);
  // The latest hold of a path is the file written last there.
  for (auto file = held.files.rbegin(); file != held.files.rend(); ++file)
    if (SameText(file->path, key)) return UniqueFd(::fcntl(file->file.Get(), F_DUPFD_CLOEXEC, 0));
  return {};
}

bool IsHeldFile(const fs::path& host) { return static_cast<bool>(OpenHeldFile(host)); }

UniqueFd ReopenToRead(int written) { return UniqueFd(::open(OpenedPath(written).c_str(), O_RDONLY | O_CLOEXEC)); }

}  // namespace win
