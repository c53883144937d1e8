// The file API writes nothing out of the machine through a link, whatever the looks before the write saw:
// the kernel's walk beneath the wall refuses it, with one last error.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "platform/core/files/BeneathError.h"
#include "platform/core/files/DeleteFilesInFolder.h"
#include "platform/core/files/EnsureDirectory.h"
#include "platform/core/files/FileHandle.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/ReplaceFile.h"
#include "tests/support/MachineRootTest.h"

namespace win {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder outside the machine root with a file and a subfolder in it, and one
// file inside the machine to copy, move or link from.
class FilesBeneathTest : public quenor::test::MachineRootTest {
 protected:
  void SetUp() override {
    // The base class goes first, since the lines below use the folders it provides.
    MachineRootTest::SetUp();
    fs::create_directories(Outside() / "sub");
    // The temporary stream closes here, so the contents are on disk before any snapshot is taken.
    std::ofstream(Outside() / "victim.txt") << "outside";
    WriteFile("C:\\in.txt", "inside");
  }

  // All that can be seen of the outside folder: names, kinds, modes, link counts, times and contents.
  std::string OutsideState() const {
    // A map, because the order of directory iteration is not fixed and two snapshots have to
    // compare as equal text.
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(Outside())) {
      struct stat st {};
      ::lstat(entry.path().c_str(), &st);
      std::ostringstream line;
      // The modification time in nanoseconds gives away a rewrite with the same contents, and the
      // link count a new hard link. The access time is left out because taking the snapshot can
      // change it.
      line << std::oct << st.st_mode << std::dec << ' ' << st.st_nlink << ' ' << st.st_mtim.tv_sec << '.'
           << st.st_mtim.tv_nsec << ' ' << st.st_size;
      // Only regular files are opened; for other kinds the mode and times have to do.
      if (S_ISREG(st.st_mode)) line << ' ' << std::ifstream(entry.path()).rdbuf();
      entries[entry.path().lexically_relative(Outside()).string()] = line.str();
    }
    std::string state;
    for (const auto& [name, line] : entries) state += name + ": " + line + "\n";
    return state;
  }

  // Uses the host's own call, so planting the link does not depend on the functions under test.
  void LinkOut(std::string_view windowsPath) const { fs::create_directory_symlink(Outside(), Host(windowsPath)); }
};

// Makes a file without a name in the folder of the first path, then names it with the second. The
// result is false when either step fails, and the last error is then that step's.
bool Named(std::string_view made, std::string_view named) {
  HFILE file = CreateUnnamedFile(made, 0, true);
  return file && NameNewFile(*file, named, true);
}

TEST_F(FilesBeneathTest, EveryWriteThroughALinkOutIsRefusedAndLeavesTheOutsideAsItWas) {
  // Home of the unnamed files in the NameNewFile cases, so that only the naming step crosses the
  // link.
  fs::create_directories(Host("C:\\dir"));
  struct Case {
    const char* what;
    std::function<bool()> call;
  } cases[] = {
      {"SetFileAttributes", [] { return SetFileAttributes("C:\\out\\victim.txt", FILE_ATTRIBUTE_READONLY); }},
      {"CopyFile to a new name", [] { return CopyFile("C:\\in.txt", "C:\\out\\new.txt", false); }},
      {"CopyFile over a file", [] { return CopyFile("C:\\in.txt", "C:\\out\\victim.txt", false); }},
      {"CreateHardLink out", [] { return CreateHardLink("C:\\out\\hard.txt", "C:\\in.txt"); }},
      {"CreateHardLink of a file out", [] { return CreateHardLink("C:\\hard.txt", "C:\\out\\victim.txt"); }},
      {"MoveFileEx in to out", [] { return MoveFileEx("C:\\in.txt", "C:\\out\\victim.txt", MOVEFILE_REPLACE_EXISTING); }},
      {"MoveFileEx out to in", [] { return MoveFileEx("C:\\out\\victim.txt", "C:\\taken.txt", 0); }},
      {"DeleteFile", [] { return DeleteFile("C:\\out\\victim.txt"); }},
      {"CreateDirectory", [] { return CreateDirectory("C:\\out\\made"); }},
      {"EnsureDirectory below", [] { return EnsureDirectory("C:\\out\\made"); }},
      {"EnsureDirectory of the link itself", [] { return EnsureDirectory("C:\\out"); }},
      {"EnsurePrivateDirectory", [] { return EnsurePrivateDirectory("C:\\out\\made"); }},
      {"MakeFileExecutable", [] { return MakeFileExecutable("C:\\out\\victim.txt"); }},
      {"RemoveDirectory", [] { return RemoveDirectory("C:\\out\\sub"); }},
      {"SetFileLastWriteTime", [] { return SetFileLastWriteTime("C:\\out\\victim.txt", FileTimeFromUnixNanoseconds(0)); }},
      {"CreateSymbolicLink", [] { return CreateSymbolicLink("C:\\out\\link", "C:\\in.txt", false); }},
      {"CreateFile to write", [] { return CreateFile("C:\\out\\victim.txt", GENERIC_WRITE, 0, OPEN_EXISTING) != nullptr; }},
      {"CreateFile to make", [] { return CreateFile("C:\\out\\new.txt", GENERIC_WRITE, 0, CREATE_NEW) != nullptr; }},
      {"CreateFile to replace", [] { return CreateFile("C:\\out\\victim.txt", GENERIC_WRITE, 0, CREATE_ALWAYS) != nullptr; }},
      {"CreateUnnamedFile", [] { return CreateUnnamedFile("C:\\out\\new.txt", 0, true) != nullptr; }},
      {"NameNewFile", [] { return Named("C:\\dir\\a.txt", "C:\\out\\a.txt"); }},
      {"NameNewFile over a file", [] { return Named("C:\\dir\\b.txt", "C:\\out\\victim.txt"); }},
      {"ReplaceFileContents", [this] { return ReplaceFileContents(Host("C:\\out") / "victim.txt", "x"); }},
  };
  LinkOut("C:\\out");
  const std::string before = OutsideState();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared each time, so the code left by the case before cannot pass for this one's.
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(c.call());
    EXPECT_EQ(GetLastError(), kLeadsOutError);
    // Compared after every call, so a change outside is reported under the call that made it.
    EXPECT_EQ(OutsideState(), before);
  }
  // This function reports through the indexes it returns, so it is checked apart from the table.
  EXPECT_EQ(DeleteFilesInFolder("C:\\out", {"victim.txt"}), std::vector<std::size_t>{0});
  EXPECT_EQ(OutsideState(), before);
  // Files whose naming was refused must not stay behind under any name.
  EXPECT_TRUE(fs::is_empty(Host("C:\\dir")));
}

// Opening for writing and changing attributes would act on the target of the link, so they are
// refused. Deleting acts on the link itself, which belongs to the machine.
TEST_F(FilesBeneathTest, ALinkOutAtTheLastNameIsNotWrittenThroughButIsTheMachinesOwnToRemove) {
  fs::create_symlink(Outside() / "victim.txt", Host("C:\\name.txt"));
  const std::string before = OutsideState();
  EXPECT_EQ(CreateFile("C:\\name.txt", GENERIC_WRITE, 0, OPEN_EXISTING), nullptr);
  EXPECT_EQ(GetLastError(), kLeadsOutError);
  EXPECT_FALSE(SetFileAttributes("C:\\name.txt", FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(GetLastError(), kLeadsOutError);
  EXPECT_EQ(OutsideState(), before);
  EXPECT_TRUE(DeleteFile("C:\\name.txt"));
  // The victim keeps its contents and link count; only the entry inside the machine is gone.
  EXPECT_EQ(OutsideState(), before);
}

// A link to a host folder planted at a folder's name between the look and the making: the folder made by
// whoever came first is no folder of the machine's, nor are the folders beneath it.
TEST_F(FilesBeneathTest, AFolderMadeAsALinkOutAtTheLastMomentIsNoFolderMade) {
  // The hook gets the path about to be made and plants the link only for Bin, so making Studio is
  // not disturbed.
  SetBeforeCreateDirectoryHook([this](std::string_view path) {
    if (path == "C:\\Studio\\Bin") LinkOut(path);
  });
  ASSERT_TRUE(EnsureDirectory("C:\\Studio"));
  const std::string before = OutsideState();
  // The link leads to a real folder, so a check that merely asked whether a folder stands at the
  // name would report success.
  EXPECT_FALSE(EnsureDirectory("C:\\Studio\\Bin"));
  EXPECT_EQ(GetLastError(), kLeadsOutError);
  // The link planted during the previous call still stands, now in the middle of the path.
  EXPECT_FALSE(EnsureDirectory("C:\\Studio\\Bin\\Sub"));
  EXPECT_EQ(GetLastError(), kLeadsOutError);
  // The hook outlives the test unless removed, and it holds a pointer to this fixture.
  SetBeforeCreateDirectoryHook({});
  EXPECT_EQ(OutsideState(), before);
  // A link that stays in the machine is followed: the folder is there.
  fs::create_directories(Host("C:\\Real"));
  fs::create_directory_symlink(Host("C:\\Real"), Host("C:\\Studio\\Lib"));
  EXPECT_TRUE(EnsureDirectory("C:\\Studio\\Lib"));
}

// The folder a writer thread keeps open between files is let go when another stands at its path.
TEST_F(FilesBeneathTest, AKeptFolderSwappedForALinkOutIsOpenedAgainAndRefused) {
  WriteFile("C:\\App\\keep.txt", "kept");
  // A first file named in the folder is what makes the thread keep the folder open.
  ASSERT_TRUE(Named("C:\\App\\one.txt", "C:\\App\\one.txt"));
  // An open descriptor follows a renamed folder, so the kept one now refers to Moved, while the
  // path App leads out.
  fs::rename(Host("C:\\App"), Host("C:\\Moved"));
  LinkOut("C:\\App");
  const std::string before = OutsideState();
  EXPECT_FALSE(Named("C:\\App\\two.txt", "C:\\App\\two.txt"));
  EXPECT_EQ(GetLastError(), kLeadsOutError);
  EXPECT_EQ(OutsideState(), before);
  // Using the kept descriptor without looking at the path again would have put the file here.
  EXPECT_FALSE(fs::exists(Host("C:\\Moved\\two.txt")));
}

}  // namespace
}  // namespace win
