#include "platform/core/files/FolderCaseIndex.h"

#include <dirent.h>

#include <cstring>

#include "platform/core/files/SameFile.h"
#include "platform/core/text/Text.h"

namespace win {

namespace {

// Coarser than any local file system's time stamps (FAT keeps two seconds).
constexpr std::int64_t kTimeGranularityNs = 2'000'000'000;

std::int64_t Nanoseconds(const timespec& ts) {
  return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

bool RecentlyModified(const struct stat& folder) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return Nanoseconds(now) - Nanoseconds(folder.st_mtim) < kTimeGranularityNs;
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

FolderCaseIndex::FolderCaseIndex(std::size_t maxNames) : maxNames_(maxNames) {}

FolderCaseIndex& FolderCaseIndex::Shared() {
  // About 20 MB at most: a product's largest folders and the path down to them.
  static FolderCaseIndex index(256 * 1024);
  return index;
}

std::size_t FolderCaseIndex::NamesHeld() const {
  std::lock_guard guard(lock_);
  return namesHeld_;
}

bool FolderCaseIndex::Matches(const Folder& listed, const struct stat& now) {
  return listed.device == now.st_dev && listed.inode == now.st_ino && SameTime(listed.modified, now.st_mtim) &&
         SameTime(listed.changed, now.st_ctim);
}

FolderCaseIndex::Folder* FolderCaseIndex::Listed(const std::string& path, const struct stat& now) {
  auto found = byPath_.find(path);
  if (found == byPath_.end()) return nullptr;
  Folder& folder = *found->second;
  if (!Matches(folder, now)) {
    Drop(path);
    return nullptr;
  }
  folders_.splice(folders_.begin(), folders_, found->second);
  return &folder;
}

// Whether the folder is listed and its listing is as of now: false for a state read before the layer's
// last change to it, which must be read again before the listing is taken for outdated.
bool FolderCaseIndex::ListedAs(const std::string& path, const struct stat& now) {
  std::lock_guard guard(lock_);
  auto found = byPath_.find(path);
  return found == byPath_.end() || Matches(*found->second, now);
}

void FolderCaseIndex::Forget(const std::string& path) {
  std::lock_guard guard(lock_);
  Drop(path);
}

std::optional<FolderCaseIndex::Folder> FolderCaseIndex::List(const std::string& path, const struct stat& now) {
  Folder listed;
  listed.path = path;
  listed.device = now.st_dev;
  listed.inode = now.st_ino;
  listed.modified = now.st_mtim;
  listed.changed = now.st_ctim;
  // Taken from the state read before the listing, so a change during it is never hidden.
  listed.racy = RecentlyModified(now);
  DIR* dir = ::opendir(path.c_str());
  if (!dir) return std::nullopt;
  while (const dirent* entry = ::readdir(dir)) {
    const char* name = entry->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    std::string key = AsciiLowerCase(name);
    Variant& variant = listed.names[key];
    if (variant.count++ == 0 && key != name) variant.onDisk = name;
  }
  ::closedir(dir);
  return listed;
}

FolderCaseIndex::Folder& FolderCaseIndex::Keep(Folder&& listed) {
  const std::string path = listed.path;
  // A thread that went on without the folder's turn may have kept a listing of its own meanwhile.
  Drop(path);
  namesHeld_ += listed.names.size();
  folders_.push_front(std::move(listed));
  byPath_[path] = folders_.begin();
  while (namesHeld_ > maxNames_ && folders_.size() > 1) Drop(folders_.back().path);
  return folders_.front();
}

std::optional<std::string> FolderCaseIndex::Lookup(const Folder& listed, const std::string& key) {
  auto found = listed.names.find(key);
  if (found == listed.names.end()) return std::nullopt;
  return found->second.onDisk.empty() ? key : found->second.onDisk;
}

void FolderCaseIndex::Drop(const std::string& path) {
  auto found = byPath_.find(path);
  if (found == byPath_.end()) return;
  namesHeld_ -= found->second->names.size();
  folders_.erase(found->second);
  byPath_.erase(found);
}

std::optional<std::string> FolderCaseIndex::Find(const fs::path& folder, std::string_view name,
                                                 const struct stat* folderNow) {
  const std::string path = folder.string();
  const std::string key = AsciiLowerCase(name);
  Hold hold(*this, path);
  for (int attempt = 0; attempt < 2; ++attempt) {
    struct stat now;
    // The caller read the folder before its turn came: another thread's change since then is no stranger's.
    const bool given = attempt == 0 && folderNow && (!S_ISDIR(folderNow->st_mode) || ListedAs(path, *folderNow));
    if (given) {
      now = *folderNow;
    } else if (::stat(path.c_str(), &now) != 0) {
      Forget(path);
      return std::nullopt;
    }
    if (!S_ISDIR(now.st_mode)) {
      Forget(path);
      return std::nullopt;
    }
    std::optional<std::string> answer;
    bool known = false;
    bool racy = false;
    {
      std::lock_guard guard(lock_);
      if (const Folder* listed = Listed(path, now)) {
        known = true;
        racy = listed->racy;
        answer = Lookup(*listed, key);
      }
    }
    if (known) {
      // A name found is confirmed on disk; a name missing from a listing that a change within the time
      // granularity may have outdated is looked for once more in a new listing.
      if (answer ? Exists(path + "/" + *answer) : !racy) return answer;
      Forget(path);
      continue;
    }
    auto listed = List(path, now);
    if (!listed) return std::nullopt;
    ++listings_;
    answer = Lookup(*listed, key);
    // Too large to keep: answered from this one listing.
    if (listed->names.size() <= maxNames_) {
      std::lock_guard guard(lock_);
      Keep(std::move(*listed));
    }
    return answer;
  }
  return std::nullopt;
}

bool FolderCaseIndex::Add(Folder& listed, std::string_view name) {
  std::string key = AsciiLowerCase(name);
  Variant& variant = listed.names[key];
  if (variant.count == 0) ++namesHeld_;
  if (variant.count++ == 0 && key != name) variant.onDisk = std::string(name);
  return true;
}

bool FolderCaseIndex::Remove(Folder& listed, std::string_view name) {
  std::string key = AsciiLowerCase(name);
  auto entry = listed.names.find(key);
  if (entry == listed.names.end()) return false;
  Variant& variant = entry->second;
  std::string_view onDisk = variant.onDisk.empty() ? std::string_view(key) : std::string_view(variant.onDisk);
  if (--variant.count == 0) {
    listed.names.erase(entry);
    --namesHeld_;
    return true;
  }
  // Another spelling is left, and the listing does not know which.
  return onDisk != name;
}

void FolderCaseIndex::Apply(const fs::path& folder, const struct stat& before,
                            std::initializer_list<std::string_view> added,
                            std::initializer_list<std::string_view> removed, int openFolder) {
  const std::string path = folder.string();
  struct stat after;
  bool present = (openFolder >= 0 ? ::fstat(openFolder, &after) : ::stat(path.c_str(), &after)) == 0;
  std::lock_guard guard(lock_);
  auto found = byPath_.find(path);
  if (found == byPath_.end()) return;
  Folder& listed = *found->second;
  // Someone else changed the folder before these changes, or it is another folder now.
  bool current = present && Matches(listed, before) && IsSameFile(after, before);
  for (std::string_view name : removed) current = current && Remove(listed, name);
  for (std::string_view name : added) current = current && Add(listed, name);
  if (!current) {
    Drop(path);
    return;
  }
  listed.modified = after.st_mtim;
  listed.changed = after.st_ctim;
  // The change seen in the time stamps is taken for this one; a listing in doubt is settled by it.
  if (!SameTime(after.st_mtim, before.st_mtim)) listed.racy = false;
  while (namesHeld_ > maxNames_ && folders_.size() > 1 && &folders_.back() != &listed) Drop(folders_.back().path);
}

namespace {
// How many folders' turns this thread holds.
thread_local int tFoldersHeld = 0;
}  // namespace

FolderCaseIndex::Hold::Hold(FolderCaseIndex& index, const std::string& folder) {
  std::recursive_mutex& mutex = index.folderLocks_[std::hash<std::string>{}(folder) % index.folderLocks_.size()];
  if (tFoldersHeld == 0)
    mutex.lock();
  else if (!mutex.try_lock())
    return;  // the changes are still followed, but another thread's in the meantime drops the listing
  mutex_ = &mutex;
  ++tFoldersHeld;
}

FolderCaseIndex::Hold::~Hold() {
  if (!mutex_) return;
  mutex_->unlock();
  --tFoldersHeld;
}

FolderCaseIndex::Change::Change(FolderCaseIndex& index, const fs::path& folder)
    : index_(index), folder_(folder), hold_(index, folder_.string()) {
  {
    std::lock_guard guard(index_.lock_);
    if (!index_.byPath_.contains(folder_.string())) return;
  }
  struct stat st;
  if (::stat(folder_.c_str(), &st) == 0) before_ = st;
}

FolderCaseIndex::Change::Change(FolderCaseIndex& index, const fs::path& folder, const struct stat& folderNow,
                                int openFolder)
    : index_(index), folder_(folder), hold_(index, folder_.string()), openFolder_(openFolder) {
  {
    std::lock_guard guard(index_.lock_);
    auto found = index_.byPath_.find(folder_.string());
    if (found == index_.byPath_.end()) return;
    if (Matches(*found->second, folderNow)) {
      before_ = folderNow;
      return;
    }
  }
  // Read before the folder's turn came: another thread of the layer may have changed it since.
  struct stat st;
  if (::stat(folder_.c_str(), &st) == 0) before_ = st;
}

void FolderCaseIndex::Change::Done(std::initializer_list<std::string_view> added,
                                   std::initializer_list<std::string_view> removed) {
  if (before_) index_.Apply(folder_, *before_, added, removed, openFolder_);
}

}  // namespace win
