/*
 * Checks the deletion of many names in one folder by a single call that removes plain files and
 * returns the indexes of the names it left alone. The first test plants a different kind of entry
 * under each name, deletes them all at once, then compares the returned indexes and the disk with
 * the table. The second passes a folder that is itself a link or does not exist. Files in a
 * neighbouring folder show that neither links nor climbing names lead out.
 */
#include "platform/core/files/DeleteFilesInFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/core/files/FileHandle.h"
#include "platform/core/files/Files.h"
#include "tests/support/MachineRootTest.h"

namespace win {
namespace {

namespace fs = std::filesystem;

class DeleteFilesInFolderTest : public quenor::test::MachineRootTest {};

TEST_F(DeleteFilesInFolderTest, PlainFilesGoAndEverythingElseIsLeftForTheCarefulWay) {
  // Outside the folder: what no name of it may reach.
  WriteFile("C:\\Outside\\target.txt", "outside");
  // The target of the two names below that climb out with "..", one with each kind of slash.
  WriteFile("C:\\Outside\\up.txt", "outside");
  const fs::path outsideTarget = Host("C:\\Outside\\target.txt");
  struct Case {
    const char* name;
    std::function<void(const fs::path& host)> plant;  // nothing: a plain file
    bool deleted;
  } cases[] = {
      {"plain.txt", nullptr, true},
      {"Other Case.TXT", nullptr, true},
      {"link.txt", [&](const fs::path& host) { fs::create_symlink(outsideTarget, host); }, false},
      {"dangling.txt", [](const fs::path& host) { fs::create_symlink("/nonexistent/x", host); }, false},
      {"folder.txt", [](const fs::path& host) { fs::create_directory(host); }, false},
      {"fifo.txt", [](const fs::path& host) { ASSERT_EQ(::mkfifo(host.c_str(), 0644), 0); }, false},
      {"readonly.txt",
       [](const fs::path& host) {
         // The temporary stream is closed at the end of this statement, before the write
         // permission is taken away.
         std::ofstream(host) << "ro";
         fs::permissions(host, fs::perms::owner_read | fs::perms::group_read);
       },
       false},
      {"missing.txt", [](const fs::path&) {}, false},
      {"..", [](const fs::path&) {}, false},
      {"..\\Outside\\up.txt", [](const fs::path&) {}, false},
      {"../Outside/up.txt", [](const fs::path&) {}, false},
      {"", [](const fs::path&) {}, false},
  };
  // Keeps the order of the table, because the call answers with indexes into this list.
  std::vector<std::string> names;
  for (const Case& c : cases) {
    names.push_back(c.name);
    // Names with a separator, the empty name and ".." cannot be planted in the folder. They are
    // still passed to the call, which must leave them.
    if (std::string_view(c.name).find_first_of("/\\") != std::string_view::npos || std::string_view(c.name).size() < 3)
      continue;
    fs::path host = Host(std::string("C:\\Folder\\") + c.name);
    // A null entry in the table becomes an empty std::function, which tests as false.
    if (c.plant) c.plant(host);
    else WriteFile(std::string("C:\\Folder\\") + c.name, "product");
  }
  // Held open by a writer that shares nothing, as a running program holds its files.
  WriteFile("C:\\Folder\\held.txt", "product");
  // Added after the table's names, so the indexes of the cases still match and this one is found
  // with back().
  names.push_back("held.txt");
  // The handle has to stay open until the end of the test, since holding the file is what keeps it
  // from being deleted.
  auto held = CreateFile("C:\\Folder\\held.txt", GENERIC_WRITE, 0, OPEN_EXISTING);
  ASSERT_TRUE(held);

  auto left = DeleteFilesInFolder("C:\\Folder", names);
  // Turns the list of indexes into one flag per name, whatever order the indexes come in.
  std::vector<bool> wasLeft(names.size(), false);
  for (std::size_t index : left) wasLeft[index] = true;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(wasLeft[i], !cases[i].deleted);
    if (cases[i].deleted) {
      // symlink_status looks at the name itself; following a link would make a dangling one look
      // deleted.
      EXPECT_FALSE(fs::exists(fs::symlink_status(Host("C:\\Folder\\" + names[i]))));
    }
  }
  EXPECT_TRUE(wasLeft.back());
  EXPECT_EQ(ReadFile("C:\\Folder\\held.txt"), "product");
  EXPECT_TRUE(fs::is_symlink(Host("C:\\Folder\\link.txt")));
  EXPECT_EQ(ReadFile("C:\\Outside\\target.txt"), "outside");
  EXPECT_EQ(ReadFile("C:\\Outside\\up.txt"), "outside");
  EXPECT_TRUE(fs::is_directory(Host("C:\\Folder\\folder.txt")));
}

// Both names must come back even though a.txt can be reached through the link and b.txt exists
// nowhere: without a real folder to work in, nothing is tried.
TEST_F(DeleteFilesInFolderTest, AFolderThatIsALinkOrMissingLeavesEveryName) {
  WriteFile("C:\\Outside\\a.txt", "outside");
  fs::create_directories(Host("C:\\Product"));
  fs::create_directory_symlink(Host("C:\\Outside"), Host("C:\\Product\\Linked"));
  for (const char* folder : {"C:\\Product\\Linked", "C:\\Product\\Missing"}) {
    SCOPED_TRACE(folder);
    EXPECT_EQ(DeleteFilesInFolder(folder, {"a.txt", "b.txt"}), (std::vector<std::size_t>{0, 1}));
  }
  EXPECT_EQ(ReadFile("C:\\Outside\\a.txt"), "outside");
}

}  // namespace
}  // namespace win
