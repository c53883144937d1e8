// Outside every wall the host is read-only: whatever road a change takes and whatever form its path comes in,
// nothing there is made, written, emptied, renamed, linked or removed, nor its mode or time changed; reading
// it still works.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/files/Beneath.h"
#include "platform/core/files/BeneathError.h"
#include "platform/core/files/FileHandle.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/MachineRoot.h"
#include "platform/core/files/ReplaceFile.h"
#include "platform/core/files/WinPath.h"
#include "tests/support/MachineRootTest.h"

namespace win {
namespace {

namespace fs = std::filesystem;

// The wall's refusal: of the host, or of a path through the machine root that climbs out of it.
bool RefusedByTheWall() { return GetLastError() == kHostReadOnlyError || GetLastError() == kLeadsOutError; }

// The host folder is filled with plain std::filesystem calls, not through the layer under test, so
// setting it up needs no right to change the host. SetUp records the folder once in before_, and
// the tests compare a fresh Snapshot with it after their attempts.
class HostReadOnlyTest : public quenor::test::MachineRootTest {
 protected:
  void SetUp() override {
    MachineRootTest::SetUp();
    host_ = Outside() / "host";
    fs::create_directories(host_ / "folder");
    std::ofstream(host_ / "decoy.txt") << "the host's own";
    // The owner may write the decoy, so its permission bits give no reason for a refused write; a
    // refusal has to come from the layer. Setting the mode outright also keeps the process's umask
    // out of it.
    fs::permissions(host_ / "decoy.txt", fs::perms::owner_read | fs::perms::owner_write);
    WriteFile("C:\\inside.txt", "the machine's");
    // Taken last, because the mode set above is part of what is recorded.
    before_ = Snapshot();
  }

  // Every entry below the host folder with its bytes, mode and time.
  std::set<std::string> Snapshot() const {
    // Directory iteration has no fixed order; a set makes two snapshots comparable.
    std::set<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(host_)) {
      // lstat describes a link itself, so a link put in place of a file would show up in the mode.
      struct stat st;
      ::lstat(entry.path().c_str(), &st);
      std::string bytes;
      // With '\0' as the delimiter, one getline reads the whole of a text file, line ends
      // included.
      if (entry.is_regular_file()) std::getline(std::ifstream(entry.path()), bytes, '\0');
      // Nanoseconds let a rewrite within the same second show. Access time and link count are not
      // recorded: the first may move when the snapshot itself reads a file.
      entries.insert(entry.path().string() + " " + std::to_string(st.st_mode) + " " + std::to_string(st.st_mtim.tv_sec) +
                     "." + std::to_string(st.st_mtim.tv_nsec) + " " + bytes);
    }
    return entries;
  }

  fs::path host_;
  std::set<std::string> before_;
};

// The forms a host path can take on its way to the layer: as it stands, with the long-path prefix in either
// separator, with ".." through the machine root, and against the working folder.
std::vector<std::pair<std::string, std::string>> HostPathForms(const fs::path& host, const fs::path& root) {
  // Example for the fourth form: with root /t/root and host /t/out/host, the path is
  // /t/root/drive_c/../../out/host, which begins inside the machine root and ends at the host. The
  // last form holds only while the working folder stays the same.
  const std::string plain = host.string();
  const fs::path cwd = fs::current_path();
  return {{"plain", plain},
          {"long-path prefix", "\\\\?\\" + plain},
          {"long-path prefix with slashes", "//?/" + plain},
          {"through the machine root", (root / "drive_c" / ".." / ".." / host.lexically_relative(root.parent_path())).string()},
          {"against the working folder", host.lexically_relative(cwd).string()}};
}

// Each entry returns true when its calls were refused, and the snapshot is compared as well, so a
// call that reports failure after doing damage is still caught. The calls are joined with &&, so
// the first that succeeds ends its entry and the rest go untried.
TEST_F(HostReadOnlyTest, NoRoadChangesAHostFileWhateverThePathsForm) {
  struct Change {
    const char* what;
    std::function<bool(const std::string& decoy, const std::string& folder)> tried;  // true: it changed nothing
  } changes[] = {
      {"OpenBeneath to write",
       [](const std::string& decoy, const std::string&) {
         return !OpenBeneath(ToHostPath(decoy), O_WRONLY | O_CREAT | O_TRUNC, 0644) &&
                !OpenBeneath(ToHostPath(decoy), O_RDWR) && !OpenBeneath(ToHostPath(decoy), O_WRONLY | O_APPEND) &&
                !OpenBeneath(ToHostPath(decoy + ".new"), O_WRONLY | O_CREAT | O_EXCL, 0644);
       }},
      {"OpenBeneath of a folder to make a nameless file in",
       [](const std::string&, const std::string& folder) { return !OpenBeneath(ToHostPath(folder), O_TMPFILE | O_RDWR, 0644); }},
      {"a place or a folder to change",
       [](const std::string& decoy, const std::string& folder) {
         // OpenFolderToChange must refuse even O_PATH: such a descriptor cannot read or write, but
         // it can be the base for openat, mkdirat or unlinkat.
         return !OpenPlaceBeneath(ToHostPath(decoy)) && !OpenFilePlaceBeneath(ToHostPath(decoy)) &&
                !OpenFolderToChange(ToHostPath(folder), O_PATH) && !MakeFolderBeneath(ToHostPath(folder + "/new"), 0755);
       }},
      {"CreateFile to write",
       [](const std::string& decoy, const std::string&) {
         // These four dispositions can all apply to a file that exists. CREATE_NEW would fail
         // there for that reason alone, so it is tried on a fresh name below. The last error is
         // read right after each failed open, before another call can replace it.
         for (const DWORD disposition : {CREATE_ALWAYS, TRUNCATE_EXISTING, OPEN_EXISTING, OPEN_ALWAYS})
           if (CreateFile(decoy, GENERIC_WRITE, 0, disposition) || !RefusedByTheWall()) return false;
         return !CreateFile(decoy + ".new", GENERIC_WRITE, 0, CREATE_NEW) && !CreateUnnamedFile(decoy + ".new", 0, true);
       }},
      {"a rewrite", [](const std::string& decoy, const std::string&) { return !ReplaceFileContents(ToHostPath(decoy), "new"); }},
      {"DeleteFile",
       [](const std::string& decoy, const std::string&) {
         // The last error belongs to the second deletion, so the check of the reason covers that
         // call alone.
         return !DeleteFile(decoy) && !DeleteFileEvenIfReadOnly(decoy) && RefusedByTheWall();
       }},
      {"MoveFileEx out of the host and into it",
       [](const std::string& decoy, const std::string&) {
         // MOVEFILE_COPY_ALLOWED permits a copy and a delete in place of a rename, so that road is
         // tried too. The source inside must outlive the refused move.
         return !MoveFileEx(decoy, "C:\\moved.txt", MOVEFILE_COPY_ALLOWED) &&
                !MoveFileEx("C:\\inside.txt", decoy, MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED) &&
                FileExists("C:\\inside.txt");
       }},
      {"CopyFile onto it", [](const std::string& decoy, const std::string&) { return !CopyFile("C:\\inside.txt", decoy, false); }},
      {"links at it and to it",
       [](const std::string& decoy, const std::string& folder) {
         // Both directions matter: a new name placed in the host, and a name inside that would
         // share the host file's bytes and let later writes reach them.
         return !CreateHardLink(decoy + ".link", "C:\\inside.txt") && !CreateHardLink("C:\\link.txt", decoy) &&
                !CreateSymbolicLink(folder + "/link", "C:\\inside.txt", false);
       }},
      {"folders made and removed",
       [](const std::string&, const std::string& folder) {
         // The folder is empty, so RemoveDirectory cannot be failing because of its contents.
         return !CreateDirectory(folder + "/new") && !EnsureDirectory(folder + "/new") && !RemoveDirectory(folder);
       }},
      {"its mode and time",
       [](const std::string& decoy, const std::string& folder) {
         return !SetFileAttributes(decoy, FILE_ATTRIBUTE_READONLY) && !MakeFileExecutable(decoy) &&
                !SetFileLastWriteTime(decoy, 0) && !SetFileLastWriteTime(folder, 0);
       }},
  };
  // Both lists come from the same function in the same order, so one index picks the same form for
  // the file and the folder.
  const auto decoys = HostPathForms(host_ / "decoy.txt", Root());
  const auto folders = HostPathForms(host_ / "folder", Root());
  for (std::size_t form = 0; form < decoys.size(); ++form)
    for (const Change& change : changes) {
      SCOPED_TRACE(std::string(change.what) + ", " + decoys[form].first + ": " + decoys[form].second);
      EXPECT_TRUE(change.tried(decoys[form].second, folders[form].second));
      // before_ is never refreshed, so after one real change the later comparisons fail too; the
      // first failure names the culprit.
      EXPECT_EQ(Snapshot(), before_);
    }
  // These two names lie in the machine root, where the snapshot does not look. A hard link to the
  // decoy would leave its bytes, mode and time as they were.
  EXPECT_FALSE(FileExists("C:\\moved.txt"));
  EXPECT_FALSE(FileExists("C:\\link.txt"));
}

TEST_F(HostReadOnlyTest, TheHostIsStillRead) {
  const std::string decoy = (host_ / "decoy.txt").string();
  EXPECT_TRUE(OpenBeneath(decoy, O_RDONLY));
  auto file = CreateFile(decoy, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  ASSERT_TRUE(file);
  char bytes[32] = {};
  std::uint64_t read = 0;
  ASSERT_TRUE(file->Read(bytes, sizeof bytes, read));
  EXPECT_EQ(std::string(bytes, read), "the host's own");
  // Copying out only reads the host; true makes the copy fail if the target already exists.
  EXPECT_TRUE(CopyFile(decoy, "C:\\copied.txt", true));
  EXPECT_EQ(ReadFile("C:\\copied.txt"), "the host's own");
  EXPECT_TRUE(FileExists(decoy));
  EXPECT_EQ(Snapshot(), before_);
}

TEST_F(HostReadOnlyTest, AFolderAPersonChoseIsAWallOfItsOwn) {
  const fs::path chosen = host_ / "folder";
  MachineRoot::AddChosenWall(chosen);
  EXPECT_TRUE(CreateFile((chosen / "made.txt").string(), GENERIC_WRITE, 0, CREATE_NEW));
  EXPECT_TRUE(CreateDirectory((chosen / "sub").string()));
  EXPECT_TRUE(fs::is_regular_file(chosen / "made.txt"));
  // Beside it, and through a link out of it, the host stays read-only.
  fs::create_directory_symlink(host_, chosen / "out");
  // By its text the path lies within the chosen folder, but the link leads to the decoy beside it.
  // The error is therefore the one for leading out, not the one for a host path.
  EXPECT_FALSE(CreateFile((chosen / "out" / "decoy.txt").string(), GENERIC_WRITE, 0, CREATE_ALWAYS));
  EXPECT_EQ(GetLastError(), kLeadsOutError);
  EXPECT_FALSE(DeleteFile((host_ / "decoy.txt").string()));
  EXPECT_TRUE(fs::exists(host_ / "decoy.txt"));
}

}  // namespace
}  // namespace win
