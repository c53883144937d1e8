// A file made without a name: nothing stands at its name until it is named, whatever happens before, and
// naming it keeps the rules of a new file's open (a name taken in any case) and of a replacing move.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/files/Files.h"
#include "platform/core/files/Stream.h"
#include "tests/support/MachineRootTest.h"

namespace win {
namespace {

namespace fs = std::filesystem;

class UnnamedFileTest : public quenor::test::MachineRootTest {
 protected:
  std::vector<std::string> Listed(std::string_view Folder) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Host(Folder))) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(UnnamedFileTest, NothingStandsAtTheNameUntilTheFileIsNamed) {
  WriteFile("C:\\App\\other.txt", "other");
  {
    std::optional<TFileStream> made = TFileStream::CreateUnnamed("C:\\App\\core.dll", true);
    ASSERT_TRUE(made);
    FileIdentity identity;
    ASSERT_TRUE(made->Handle().GetIdentity(identity));
    made->WriteBuffer("new", 3);
    EXPECT_EQ(Listed("C:\\App"), std::vector<std::string>{"other.txt"});
    ASSERT_TRUE(made->Name(false));
    FileIdentity named;
    ASSERT_TRUE(GetFileIdentity("C:\\App\\core.dll", named));
    EXPECT_EQ(named, identity) << "the identity told before the name is the named file's";
  }
  EXPECT_EQ(ReadFile("C:\\App\\core.dll"), "new");

  // One never named leaves nothing.
  { TFileStream::CreateUnnamed("C:\\App\\gone.dll", true)->WriteBuffer("x", 1); }
  EXPECT_EQ(Listed("C:\\App"), (std::vector<std::string>{"core.dll", "other.txt"}));
}

TEST_F(UnnamedFileTest, NamingKeepsTheRulesOfANewFileAndOfAReplacingMove) {
  WriteFile("C:\\App\\Core.dll", "old");
  EXPECT_FALSE(TFileStream::CreateUnnamed("C:\\App\\CORE.DLL", true)) << "a name taken in another case";

  // Taken meanwhile: the new file goes, the one there stays.
  std::optional<TFileStream> late = TFileStream::CreateUnnamed("C:\\App\\late.dll", true);
  ASSERT_TRUE(late);
  WriteFile("C:\\App\\LATE.dll", "someone's");
  late->WriteBuffer("run's", 5);
  EXPECT_FALSE(late->Name(false));
  late.reset();
  EXPECT_EQ(ReadFile("C:\\App\\LATE.dll"), "someone's");

  // In place of the file there, under its name as spelt on disk.
  {
    std::optional<TFileStream> update = TFileStream::CreateUnnamed("C:\\App\\core.dll", false);
    ASSERT_TRUE(update);
    update->WriteBuffer("new", 3);
    ASSERT_TRUE(update->Name(true));
  }
  EXPECT_EQ(ReadFile("C:\\App\\Core.dll"), "new");

  // A read-only file is not replaced, as a move would not replace it.
  ASSERT_TRUE(SetFileAttributes("C:\\App\\Core.dll", FILE_ATTRIBUTE_READONLY));
  {
    std::optional<TFileStream> refused = TFileStream::CreateUnnamed("C:\\App\\core.dll", false);
    ASSERT_TRUE(refused);
    refused->WriteBuffer("newer", 5);
    EXPECT_THROW(refused->Name(true), EFCreateError);
  }
  EXPECT_EQ(ReadFile("C:\\App\\Core.dll"), "new");
  EXPECT_EQ(Listed("C:\\App"), (std::vector<std::string>{"Core.dll", "LATE.dll"})) << "no temporary is left";
}

// A folder's new files are made and named through the folder kept open from one to the next: a folder put
// at its path meanwhile gets the next file, and the one moved away keeps only what was named while it stood
// there.
TEST_F(UnnamedFileTest, ANewFileGoesInTheFolderThatStandsAtItsPathWhenItIsMade) {
  auto make = [](std::string_view path) {
    std::optional<TFileStream> made = TFileStream::CreateUnnamed(path, true);
    if (!made) return false;
    made->WriteBuffer("x", 1);
    return made->Name(false);
  };
  fs::create_directories(Host("C:\\App\\Lib"));
  ASSERT_TRUE(make("C:\\App\\Lib\\a.txt"));
  fs::rename(Host("C:\\App\\Lib"), Host("C:\\App\\Old"));
  fs::create_directory(Host("C:\\App\\Lib"));
  ASSERT_TRUE(make("C:\\App\\Lib\\b.txt"));
  ASSERT_TRUE(make("C:\\App\\Lib\\c.txt"));
  EXPECT_EQ(Listed("C:\\App\\Lib"), (std::vector<std::string>{"b.txt", "c.txt"}));
  EXPECT_EQ(Listed("C:\\App\\Old"), std::vector<std::string>{"a.txt"});

  // Gone meanwhile: the file is not made, and no folder comes back for it.
  fs::remove_all(Host("C:\\App\\Lib"));
  EXPECT_THROW(TFileStream::CreateUnnamed("C:\\App\\Lib\\d.txt", true), EFCreateError);
  EXPECT_FALSE(fs::exists(Host("C:\\App\\Lib")));
}

}  // namespace
}  // namespace win
