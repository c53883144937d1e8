// The folder-tree operations of FSUtils.
#include "platform/core/files/Files.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileUtil.h"
#include "runtime/files/PathContainment.h"
#include "runtime/files/PathError.h"

namespace rt {

namespace {

// A null flag means the walk cannot be cancelled.
bool Cancelled(const std::atomic<bool>* cancel) { return cancel && cancel->load(); }

// A missing path gives INVALID_FILE_ATTRIBUTES, which has every bit set and would pass the
// reparse-point test, so it is ruled out first.
bool IsLink(std::string_view path) {
  win::DWORD attributes = win::GetFileAttributes(AddLongPathPrefix(path));
  return attributes != win::INVALID_FILE_ATTRIBUTES && (attributes & win::FILE_ATTRIBUTE_REPARSE_POINT);
}

// The listing of a folder, closed on every way out.
class Listing {
 public:
  Listing(std::string_view pattern, win::DWORD attributes) : code_(FindFirstLong(pattern, attributes, rec_)) {}
  ~Listing() { FindCloseLong(rec_); }
  Listing(const Listing&) = delete;
  Listing& operator=(const Listing&) = delete;

  bool Found() const { return code_ == win::ERROR_SUCCESS; }
  win::DWORD Code() const { return code_; }
  const TSearchRecLong& Entry() const { return rec_; }
  void Next() { code_ = FindNextLong(rec_); }

 private:
  // Must stay declared before code_: members are built in this order, and the initializer of code_
  // fills rec_.
  TSearchRecLong rec_;
  win::DWORD code_;
};

}  // namespace

// One listing yields both files and sub-folders, so the mask selects both: with "*.txt" a
// sub-folder "docs" is not entered. The target itself is not created here, only its sub-folders.
// The flag is read once on entry to each folder, and a cancelled copy returns 0 just as a finished
// one does.
int CopyFolder(std::string_view source, std::string_view target, std::string_view mask,
               const std::atomic<bool>* cancel, bool deleteFirst, bool recurse) {
  if (Cancelled(cancel)) return 0;
  Listing listing(Path::Combine(source, mask), faAnyFile);
  for (; listing.Found(); listing.Next()) {
    const auto& entry = listing.Entry();
    if (!(entry.Attr & faDirectory)) {
      std::string targetFile = Path::Combine(target, entry.Name);
      if (deleteFirst) DeleteFileIfExists(targetFile);
      CopyFileOverwrite(Path::Combine(source, entry.Name), targetFile);
    } else if (recurse && !IsDots(entry.Name) && !(entry.Attr & faSymLink)) {
      std::string targetFolder = Path::Combine(target, entry.Name);
      CreateFolderIfMissing(targetFolder);
      int result = CopyFolder(Path::Combine(source, entry.Name), targetFolder, mask, cancel, deleteFirst, recurse);
      // An error code from below passes up through each level and ends the whole copy.
      if (result != 0) return result;
    }
  }
  // The loop stops at the first code other than success; running out of entries is the normal end,
  // other codes go to the caller.
  return listing.Code() == win::ERROR_NO_MORE_FILES ? 0 : static_cast<int>(listing.Code());
}

namespace {

void DeleteTree(std::string_view folder, const std::atomic<bool>* cancel, const TProtectedFolders& protectedFolders);

void DeleteContents(std::string_view folder, const std::atomic<bool>* cancel,
                    const TProtectedFolders& protectedFolders) {
  // Comes before the cancel and link tests, so a protected folder raises even then. DeleteTree
  // returns through here for each sub-folder, so every level is checked.
  protectedFolders.CheckSafeToDelete(folder);
  // A link's contents belong to its target.
  if (Cancelled(cancel) || IsLink(folder)) return;
  for (Listing listing(std::string(folder) + "\\*.*", faAnyFile); listing.Found(); listing.Next()) {
    const auto& entry = listing.Entry();
    // The folder itself and its parent, whatever the listing could read of them.
    if (IsDots(entry.Name)) continue;
    std::string path = Path::Combine(folder, entry.Name);
    if (!(entry.Attr & faDirectory)) ForceDeleteFile(path);
    else if (entry.Attr & faSymLink) RemoveFolder(path);
    else DeleteTree(path, cancel, protectedFolders);
  }
}

void DeleteTree(std::string_view folder, const std::atomic<bool>* cancel, const TProtectedFolders& protectedFolders) {
  DeleteContents(folder, cancel, protectedFolders);
  // After a cancel the folder may still hold entries, so it is left in place.
  if (!Cancelled(cancel)) RemoveFolder(folder);
}

}  // namespace

// The walks never follow a link: only the folder's own path may lead out of the machine.
void DeleteFolderContents(std::string_view folder, const std::atomic<bool>* cancel) {
  // The temporary lives until the call returns, so the whole walk shares one reading of the
  // protected folders.
  if (MayEnter(folder)) DeleteContents(folder, cancel, TProtectedFolders());
}

void DeleteFolderTree(std::string_view folder, const std::atomic<bool>* cancel) {
  if (MayEnter(folder)) DeleteTree(folder, cancel, TProtectedFolders());
}

// Without a flag this form runs to its end; the caller can use one reading for several trees.
void DeleteFolderTree(std::string_view folder, const TProtectedFolders& protectedFolders) {
  if (MayEnter(folder)) DeleteTree(folder, nullptr, protectedFolders);
}

void DeleteFolderIfExists(std::string_view folder, const std::atomic<bool>* cancel) {
  if (FolderExists(folder)) DeleteFolderTree(folder, cancel);
}

}  // namespace rt
