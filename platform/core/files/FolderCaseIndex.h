#pragma once
// Finds the name on disk that differs only in case from a missing one in constant time on average:
// a folder is listed once and its names kept, kept up to date with the path layer's own changes and
// listed again when the folder's identity or modification time shows that someone else changed it.
// The layer's changes to one folder and the questions about it take turns, so that threads making files
// in one folder keep its listing instead of each seeing the others' changes as a stranger's.
#include <sys/stat.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace win {

namespace fs = std::filesystem;

class FolderCaseIndex {
 public:
  // The folders' names held at a time stay below about maxNames; the least recently used folders
  // go first, and a folder larger than that is listed for each question instead.
  explicit FolderCaseIndex(std::size_t maxNames);

  // The entry of folder whose name equals name without regard to case, as it is spelt on disk;
  // empty when there is none or folder is no folder.
  // folderNow: the folder's state just read by the caller, which spares reading it again.
  std::optional<std::string> Find(const fs::path& folder, std::string_view name,
                                  const struct stat* folderNow = nullptr);

  // Keeps the layer's other changes to one folder and questions about it waiting while held. A thread that
  // holds one folder already only takes another that is free, and otherwise goes on without it, so two
  // threads never wait for each other.
  class Hold {
   public:
    Hold(FolderCaseIndex& index, const std::string& folder);
    Hold(Hold&& other) noexcept : mutex_(std::exchange(other.mutex_, nullptr)) {}
    Hold& operator=(Hold&&) = delete;
    ~Hold();

   private:
    std::recursive_mutex* mutex_ = nullptr;
  };

  // Wraps the layer's own changes to one folder: constructed just before them, told the outcome just
  // after, holding the folder in between. The folder's listing follows the changes instead of being made
  // again; when the folder had changed before, the listing is dropped instead.
  class Change {
   public:
    Change(FolderCaseIndex& index, const fs::path& folder);
    // folderNow: the folder's state just read by the caller, which spares reading it again. openFolder: the
    // folder open, when the caller changes it through that descriptor; its state after is read through it.
    Change(FolderCaseIndex& index, const fs::path& folder, const struct stat& folderNow, int openFolder = -1);
    // added: names that came into being; removed: names that are gone. Both empty for a change that
    // kept the names (a file replaced).
    void Done(std::initializer_list<std::string_view> added, std::initializer_list<std::string_view> removed = {});

   private:
    FolderCaseIndex& index_;
    fs::path folder_;
    Hold hold_;
    std::optional<struct stat> before_;
    int openFolder_ = -1;
  };

  std::size_t NamesHeld() const;
  // Folders listed so far: one listed again and again is what makes making many files slow.
  std::size_t Listings() const { return listings_; }

  // The index the path layer uses.
  static FolderCaseIndex& Shared();

 private:
  struct Variant {
    std::string onDisk;      // empty when it is the lower-case key itself
    std::uint32_t count = 0;  // entries on disk with this key
  };
  struct Folder {
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    timespec changed{};
    // Listed so soon after its last change that another change within the file system's time
    // granularity would not show in the modification time: a name it lacks is looked for on disk.
    bool racy = false;
    std::unordered_map<std::string, Variant> names;
  };
  using FolderList = std::list<Folder>;

  static bool Matches(const Folder& listed, const struct stat& now);
  Folder* Listed(const std::string& path, const struct stat& now);
  bool ListedAs(const std::string& path, const struct stat& now);
  void Forget(const std::string& path);
  static std::optional<Folder> List(const std::string& path, const struct stat& now);
  Folder& Keep(Folder&& listed);
  static std::optional<std::string> Lookup(const Folder& listed, const std::string& key);
  void Drop(const std::string& path);
  void Apply(const fs::path& folder, const struct stat& before, std::initializer_list<std::string_view> added,
             std::initializer_list<std::string_view> removed, int openFolder);
  bool Add(Folder& listed, std::string_view name);
  bool Remove(Folder& listed, std::string_view name);

  const std::size_t maxNames_;
  mutable std::mutex lock_;
  FolderList folders_;  // most recently used first
  std::unordered_map<std::string, FolderList::iterator> byPath_;
  std::size_t namesHeld_ = 0;
  std::atomic<std::size_t> listings_ = 0;
  // Folders share these by the hash of their path; a folder's turn is taken before lock_, never after.
  std::array<std::recursive_mutex, 64> folderLocks_;
};

}  // namespace win
