/*
 * Tests that CopyFile replaces its target as a whole. One test plants links at or beside the
 * target and checks that the file they lead to keeps its bytes and mode. The other lets two helper
 * processes copy different sources over one target while this process keeps reading it, so a
 * partial or mixed file would show. Both finish by looking through the target's folder for
 * leftovers.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/core/files/Files.h"
#include "platform/core/files/WriterTemporary.h"
#include "platform/core/process/Process.h"
#include "tests/support/HelperProgram.h"
#include "tests/support/MachineRootTest.h"

namespace win {
namespace {

namespace fs = std::filesystem;

class CopyFileTest : public quenor::test::MachineRootTest {
 protected:
  // Reads in binary, so the size is the file's exact byte count. A file that can't be opened reads
  // as an empty string.
  static std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
};

// Whoever can write into the target's folder may plant links where the copy writes: the copy replaces the
// target's name and touches nothing a link leads to.
TEST_F(CopyFileTest, PlantedLinksAtTheTargetOrBesideItChangeNothingOutside) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& target, const fs::path& outside)> plant;
  } cases[] = {
      {"a symbolic link at the target", [](auto& target, auto& outside) { fs::create_symlink(outside, target); }},
      {"a hard link at the target", [](auto& target, auto& outside) { fs::create_hard_link(outside, target); }},
      {"a symbolic link at the old fixed temporary",
       [](auto& target, auto& outside) { fs::create_symlink(outside, target.string() + ".~copy"); }},
      {"a hard link at the old fixed temporary",
       [](auto& target, auto& outside) { fs::create_hard_link(outside, target.string() + ".~copy"); }},
      {"a symbolic link named as a writer's temporary",
       [](auto& target, auto& outside) { fs::create_symlink(outside, target.string() + ".00000000000000ab.~new"); }},
  };
  // Written once for all cases: the clean-up at the end of each round removes only C:\Product and
  // the outside file.
  WriteFile("C:\\Common\\Settings.ini", "planted by someone");
  for (const auto& c : cases) {
    const fs::path outside = Root() / "outside.txt";
    std::ofstream(outside) << "not the product's";
    // Mode 0640 is set outright, so the comparison after the copy doesn't depend on the umask.
    fs::permissions(outside, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_directories(Host("C:\\Product"));
    const fs::path target = Host("C:\\Product") / "setup.ini";
    c.plant(target, outside);

    // The false lets the copy replace an existing target, which the first two cases need because
    // their link already holds the name.
    ASSERT_TRUE(CopyFile("C:\\Common\\Settings.ini", "C:\\Product\\setup.ini", false)) << c.what;
    EXPECT_EQ(Contents(outside), "not the product's") << c.what;
    EXPECT_EQ(fs::status(outside).permissions() & fs::perms::mask,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
        << c.what;
    // symlink_status doesn't follow links, so a link still standing at the target fails here even
    // if it leads to a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target))) << c.what;
    EXPECT_EQ(Contents(target), "planted by someone") << c.what;
    for (const auto& entry : fs::directory_iterator(target.parent_path()))
      EXPECT_FALSE(IsReplaceTemporary(entry.path().filename().string())) << c.what << ": " << entry.path();
    // Links are removed as links, not followed, so the outside file needs its own removal before
    // the next round.
    fs::remove_all(Host("C:\\Product"));
    fs::remove(outside);
  }
}

// Two processes copying over one file: every copy succeeds and every look finds one whole copy.
TEST_F(CopyFileTest, TwoProcessesCopyingOverOneFileNeverFailNorShowItHalfWritten) {
  constexpr std::size_t kSize = 256 * 1024;
  const fs::path folder = Host("C:\\Program Files\\Quenor");
  fs::create_directories(folder);
  const fs::path target = folder / "core.dll";
  std::vector<std::unique_ptr<Process>> copiers;
  for (const char* letter : {"a", "b"}) {
    const fs::path source = Root() / (std::string(letter) + ".dll");
    // Each source repeats a single letter, so any mix of the two copies holds a second letter and
    // can be told from a whole one.
    std::ofstream(source, std::ios::binary) << std::string(kSize, letter[0]);
    // The target is filled before the first helper starts, so even the earliest read should find a
    // complete file. The second source finds it there and skips this.
    if (!fs::exists(target)) fs::copy_file(source, target);
    copiers.push_back(quenor::test::StartHelper({"copy", source.string(), target.string(), "300"}));
    ASSERT_TRUE(copiers.back());
  }
  auto running = [&] {
    // A wait of zero only polls, so the reading loop isn't held up. One unfinished copier is
    // enough to go on.
    for (auto& copier : copiers)
      if (copier->Wait(0) == WAIT_TIMEOUT) return true;
    return false;
  };
  std::vector<std::string> torn;
  do {
    const std::string read = Contents(target);
    // The size is compared first, so front() is never called on an empty read.
    if (read.size() != kSize || read.find_first_not_of(read.front()) != std::string::npos)
      torn.push_back(std::to_string(read.size()) + " bytes starting \"" + read.substr(0, 8) + "\"");
  } while (running() && torn.size() < 5);
  for (auto& copier : copiers) {
    // The loop may also end after five torn reads with copiers still running, so each is waited
    // for before its exit code is read.
    copier->Wait();
    EXPECT_EQ(copier->ExitCode(), 0u) << "failed copies";
  }
  EXPECT_TRUE(torn.empty()) << torn.size() << " torn reads, the first " << torn.front();
  // Both copiers have ended by now, so any other name here is a leftover and not a copy in
  // progress.
  for (const auto& entry : fs::directory_iterator(folder))
    EXPECT_EQ(entry.path().filename(), "core.dll") << "left beside it";
}

}  // namespace
}  // namespace win
