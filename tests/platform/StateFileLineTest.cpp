/*
 * Appends lines to a record in the state folder while links to a file outside lie in the way, and
 * checks that the outside file never changes. The record's own content is then checked over two
 * appends, and last the folder itself is replaced by a link.
 */
#include "platform/core/files/StateFileLine.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/files/MachineRoot.h"
#include "tests/support/MachineRootTest.h"

namespace win {
namespace {

namespace fs = std::filesystem;

class StateFileLineTest : public quenor::test::MachineRootTest {
 protected:
  static std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

TEST_F(StateFileLineTest, LinesGoOnlyIntoAFileOfTheStateFoldersOwn) {
  const fs::path state = MachineRoot::StateFolder();
  const fs::path record = state / "requests";
  const fs::path host = Outside() / "host.txt";
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; both paths are
    // handed in.
    void (*plant)(const fs::path& record, const fs::path& host);
  } cases[] = {
      {"a second name of a host file", [](const fs::path& r, const fs::path& h) { fs::create_hard_link(h, r); }},
      {"a link to a host file", [](const fs::path& r, const fs::path& h) { fs::create_symlink(h, r); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(state);
    // Each case needs an empty folder to plant in. remove_all deletes the links themselves, not
    // what they point to.
    fs::create_directories(state);
    std::ofstream(host) << "host's own\n";
    c.plant(record, host);
    // Either outcome is accepted: a refusal, or a line in a fresh file. After an append the record
    // must hold that line alone and have a single name, so it can't still be the host's file.
    const bool appended = AppendStateFileLine("requests", "1 2");
    EXPECT_EQ(Read(host), "host's own\n");
    if (appended) {
      EXPECT_EQ(Read(record), "1 2\n");
      EXPECT_EQ(fs::hard_link_count(record), 1u);
    }
  }

  // With the folder gone, the first append has to make it again.
  fs::remove_all(state);
  EXPECT_TRUE(AppendStateFileLine("requests", "3 4"));
  EXPECT_TRUE(AppendStateFileLine("requests", "5 6"));
  EXPECT_EQ(Read(record), "3 4\n5 6\n");

  fs::remove_all(state);
  // The target is a real, writable-looking folder, so only a check of the link itself leads to the
  // refusal.
  fs::create_directory_symlink(Outside(), state);
  EXPECT_FALSE(AppendStateFileLine("requests", "7 8"));
  EXPECT_FALSE(fs::exists(Outside() / "requests"));
}

}  // namespace
}  // namespace win
