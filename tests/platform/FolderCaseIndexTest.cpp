// Names found without regard to case through the per-folder index, while the layer itself, other
// threads and other processes change the folders.
#include "platform/core/files/FolderCaseIndex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/files/FileHandle.h"
#include "platform/core/files/Files.h"
#include "platform/core/process/Process.h"
#include "platform/core/text/Text.h"
#include "platform/core/files/WinPath.h"
#include "tests/support/MachineRootTest.h"

namespace win {
namespace {

using quenor::test::MachineRootTest;

class FolderCaseIndexTest : public MachineRootTest {
 protected:
  // Runs a program of the host as the other process and waits for it.
  static void RunOther(const std::vector<std::string>& arguments) {
    auto process = Process::Start(arguments);
    ASSERT_TRUE(process);
    ASSERT_EQ(process->Wait(), WAIT_OBJECT_0);
    ASSERT_EQ(process->ExitCode().value_or(1), 0u) << arguments[0];
  }
  static void Touch(const fs::path& file) { std::ofstream(file) << "x"; }
  fs::path C() const { return Root() / "drive_c"; }
};

TEST_F(FolderCaseIndexTest, NameMadeByAnotherProcessIsFoundAtOnce) {
  fs::create_directories(C() / "Data");
  for (int i = 0; i < 50; ++i) Touch(C() / "Data" / ("file" + std::to_string(i) + ".dat"));
  // The folder is listed, and the name is missing.
  EXPECT_EQ(ToHostPath("C:\\data\\foo.txt"), C() / "Data" / "foo.txt");
  RunOther({"/usr/bin/touch", (C() / "Data" / "Foo.TXT").string()});
  EXPECT_EQ(ToHostPath("C:\\data\\foo.txt"), C() / "Data" / "Foo.TXT");
  RunOther({"/bin/mv", (C() / "Data" / "Foo.TXT").string(), (C() / "Data" / "FOO.txt").string()});
  EXPECT_EQ(ToHostPath("C:\\data\\foo.txt"), C() / "Data" / "FOO.txt");
  RunOther({"/bin/rm", (C() / "Data" / "FOO.txt").string()});
  EXPECT_EQ(ToHostPath("C:\\data\\foo.txt"), C() / "Data" / "foo.txt");
}

TEST_F(FolderCaseIndexTest, FolderRenamedOrRemovedBehindTheLayersBack) {
  fs::create_directories(C() / "Product" / "Bin");
  Touch(C() / "Product" / "Bin" / "Main.EXE");
  EXPECT_EQ(ToHostPath("C:\\PRODUCT\\BIN\\main.exe"), C() / "Product" / "Bin" / "Main.EXE");

  // Renamed away, and another folder put in its place under another spelling.
  RunOther({"/bin/mv", (C() / "Product").string(), (C() / "Old").string()});
  fs::create_directories(C() / "PRODUCT" / "bin");
  Touch(C() / "PRODUCT" / "bin" / "MAIN.exe");
  EXPECT_EQ(ToHostPath("C:\\product\\bin\\main.exe"), C() / "PRODUCT" / "bin" / "MAIN.exe");
  EXPECT_EQ(ToHostPath("C:\\old\\BIN\\main.exe"), C() / "Old" / "Bin" / "Main.EXE");

  // Removed: names below it are taken as given.
  RunOther({"/bin/rm", "-r", (C() / "PRODUCT").string()});
  EXPECT_EQ(ToHostPath("C:\\product\\bin\\main.exe"), C() / "product" / "bin" / "main.exe");
  EXPECT_FALSE(FileExists("C:\\product\\bin\\main.exe"));
}

TEST_F(FolderCaseIndexTest, ExistingNameInOtherCaseIsOpenedNotDuplicated) {
  fs::create_directories(C() / "App");
  for (int i = 0; i < 20; ++i) Touch(C() / "App" / ("Part" + std::to_string(i) + ".bin"));
  Touch(C() / "App" / "Settings.INI");
  // The layer's own changes keep the folder's listing: a name it made is found in another case.
  auto made = CreateFile("C:\\App\\NEW.txt", GENERIC_WRITE, 0, CREATE_NEW);
  ASSERT_TRUE(made);
  made.reset();
  ASSERT_TRUE(MoveFile("C:\\App\\part3.BIN", "C:\\App\\Moved.Bin"));
  ASSERT_TRUE(DeleteFile("C:\\App\\PART4.bin"));

  struct Case {
    const char* path;
    const char* onDisk;  // empty: absent
  } cases[] = {
      {"C:\\app\\settings.ini", "Settings.INI"}, {"C:\\APP\\new.TXT", "NEW.txt"},
      {"C:\\app\\moved.bin", "Moved.Bin"},       {"C:\\app\\part3.bin", ""},
      {"C:\\app\\part4.bin", ""},                {"C:\\app\\part5.BIN", "Part5.bin"},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(FileExists(test.path), *test.onDisk != 0) << test.path;
    if (*test.onDisk) {
      EXPECT_EQ(ToHostPath(test.path), C() / "App" / test.onDisk) << test.path;
    }
  }

  auto file = CreateFile("C:\\APP\\SETTINGS.ini", GENERIC_WRITE, 0, CREATE_ALWAYS);
  ASSERT_TRUE(file);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  ASSERT_TRUE(file->Write("[x]", 3));
  file.reset();
  std::size_t entries = 0;
  for (const auto& entry : fs::directory_iterator(C() / "App")) {
    ++entries;
    EXPECT_NE(entry.path().filename(), "SETTINGS.ini");
  }
  EXPECT_EQ(entries, 21u);
  EXPECT_EQ(fs::file_size(C() / "App" / "Settings.INI"), 3u);
}

// A new file's open asks the folder's listing alone whether its name is taken: whatever stands there, put
// there by another process after the listing or in another case, makes it fail and stays as it was.
TEST_F(FolderCaseIndexTest, ANewFilesOpenFailsForWhateverStandsAtItsName) {
  fs::create_directories(C() / "Lib");
  for (int i = 0; i < 20; ++i) Touch(C() / "Lib" / ("Part" + std::to_string(i) + ".bin"));
  auto made = CreateFile("C:\\Lib\\Made.bin", GENERIC_WRITE, 0, CREATE_NEW);
  ASSERT_TRUE(made);
  made.reset();
  RunOther({"/usr/bin/touch", (C() / "Lib" / "Outside.BIN").string()});
  RunOther({"/bin/mkdir", (C() / "Lib" / "Folder.bin").string()});
  RunOther({"/bin/ln", "-s", (C() / "Lib" / "Part1.bin").string(), (C() / "Lib" / "Link.bin").string()});
  RunOther({"/bin/ln", "-s", (C() / "Nowhere.bin").string(), (C() / "Lib" / "Dangling.bin").string()});
  Touch(C() / "Lib" / "ReadOnly.bin");
  fs::permissions(C() / "Lib" / "ReadOnly.bin", fs::perms::owner_write, fs::perm_options::remove);
  for (const char* name : {"made.BIN", "part2.bin", "outside.bin", "folder.bin", "Link.bin", "dangling.bin",
                           "readonly.bin"}) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(CreateFile(std::string("C:\\Lib\\") + name, GENERIC_READ | GENERIC_WRITE, 0, CREATE_NEW), nullptr)
        << name;
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS) << name;
  }
  EXPECT_FALSE(fs::exists(C() / "Nowhere.bin"));
  EXPECT_EQ(fs::file_size(C() / "Lib" / "Part1.bin"), 1u);
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(C() / "Lib")) ++entries;
  EXPECT_EQ(entries, 26u);
}

TEST_F(FolderCaseIndexTest, ThreadsCreateAndResolveNamesInOneFolder) {
  fs::create_directories(C() / "Shared");
  constexpr int kThreads = 4;
  constexpr int kFiles = 200;
  std::atomic<int> wrong = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kFiles; ++i) {
        std::string name = "T" + std::to_string(t) + "_File" + std::to_string(i) + ".Dat";
        auto file = CreateFile("C:\\Shared\\" + name, GENERIC_WRITE, 0, CREATE_NEW);
        if (!file) ++wrong;
        file.reset();
        // Each of its own names, and one of another thread's, in another case.
        if (ToHostPath("C:\\SHARED\\" + AsciiUpperCase(name)) != C() / "Shared" / name) ++wrong;
        std::string other = "t" + std::to_string((t + 1) % kThreads) + "_file" + std::to_string(i / 2) + ".dat";
        fs::path found = ToHostPath("C:\\shared\\" + other);
        if (found.filename() != other && !fs::exists(found)) ++wrong;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(wrong, 0);
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < kFiles; i += 37)
      EXPECT_EQ(ToHostPath("C:\\shared\\t" + std::to_string(t) + "_file" + std::to_string(i) + ".dat"),
                C() / "Shared" / ("T" + std::to_string(t) + "_File" + std::to_string(i) + ".Dat"));
}

TEST_F(FolderCaseIndexTest, FolderFilledByThreadsIsListedOnce) {
  // Many threads' files in one folder: each thread's change is one the layer made, not a stranger's that
  // would have the folder listed anew for the next name.
  const fs::path folder = C() / "Filled";
  fs::create_directories(folder);
  // Changed long ago: its first listing is not in doubt.
  fs::last_write_time(folder, fs::file_time_type::clock::now() - std::chrono::hours(1));
  auto& index = FolderCaseIndex::Shared();
  ASSERT_EQ(index.Find(folder, "none"), std::nullopt);
  const std::size_t listed = index.Listings();
  constexpr int kThreads = 4;
  constexpr int kFiles = 250;
  std::atomic<int> failed = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kFiles; ++i) {
        auto file = CreateFile("C:\\Filled\\T" + std::to_string(t) + "_" + std::to_string(i) + ".Dat", GENERIC_WRITE,
                               0, CREATE_NEW);
        if (!file || !file->Write("x", 1)) ++failed;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(failed, 0);
  EXPECT_LE(index.Listings() - listed, 2u);
  EXPECT_EQ(ToHostPath("C:\\filled\\t3_249.DAT"), folder / "T3_249.Dat");
}

TEST_F(FolderCaseIndexTest, HoldsBoundedNamesAndAnswersForLargerFolders) {
  for (const char* folder : {"A", "B", "Big"}) fs::create_directories(C() / folder);
  for (int i = 0; i < 30; ++i) {
    Touch(C() / "A" / ("a" + std::to_string(i)));
    Touch(C() / "B" / ("B" + std::to_string(i)));
  }
  for (int i = 0; i < 120; ++i) Touch(C() / "Big" / ("Name" + std::to_string(i)));

  FolderCaseIndex index(100);
  EXPECT_EQ(index.Find(C() / "A", "A7"), "a7");
  EXPECT_EQ(index.Find(C() / "B", "b7"), "B7");
  EXPECT_EQ(index.NamesHeld(), 60u);
  EXPECT_EQ(index.Find(C() / "Big", "NAME119"), "Name119");
  EXPECT_EQ(index.Find(C() / "Big", "name120"), std::nullopt);
  EXPECT_LE(index.NamesHeld(), 100u);
  EXPECT_EQ(index.Find(C() / "A", "A29"), "a29");
  EXPECT_EQ(index.Find(C() / "A" / "a1", "x"), std::nullopt);  // a file, no folder
  EXPECT_EQ(index.Find(C() / "Missing", "x"), std::nullopt);
}

}  // namespace
}  // namespace win
