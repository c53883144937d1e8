#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/files/MachineRoot.h"
#include "tests/platform/RegistryTestSupport.h"
#include "tests/support/MachineRootTest.h"

namespace win {
namespace {

namespace fs = std::filesystem;

using quenor::test::GetString;
using quenor::test::SetString;

class RegistryStoreFilesTest : public quenor::test::MachineRootTest {
 protected:
  // The store closed (the process looks at another machine for a moment), with all it holds in its file,
  // so that its log and index may go.
  void CloseStore() {
    const fs::path elsewhere = Root() / "elsewhere";
    fs::create_directories(elsewhere);
    MachineRoot::Set(elsewhere);
    EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Kept", "Name"), "<missing>");
    MachineRoot::Set(Root());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Store("registry.db").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    fs::remove(Store("registry.db-wal"));
    fs::remove(Store("registry.db-shm"));
  }
  static fs::path Store(const std::string& name) { return MachineRoot::StateFolder() / name; }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// A link or another file's second name at any of the store's files: the store is not opened through it, the
// failure names the file and what to do, and the host file keeps its bytes with nothing made beside it. Once
// the name is removed, as the message says, the store opens again.
TEST_F(RegistryStoreFilesTest, NoStoreFileIsWrittenThroughALinkOrAnotherName) {
  const fs::path outside = Outside();
  const struct {
    const char* what;
    std::string name;
    std::function<void(const fs::path& at, const fs::path& host)> plant;
    std::string fault;
  } cases[] = {
      {"a second name of a host file at the log", "registry.db-wal",
       [](const fs::path& at, const fs::path& host) { fs::create_hard_link(host, at); },
       "it has a second name, another file's"},
      {"a second name of a host file at the index", "registry.db-shm",
       [](const fs::path& at, const fs::path& host) { fs::create_hard_link(host, at); },
       "it has a second name, another file's"},
      {"a link at the log", "registry.db-wal",
       [](const fs::path& at, const fs::path& host) { fs::create_symlink(host, at); }, "a link stands at its name"},
      {"the store a link out", "registry.db",
       [](const fs::path& at, const fs::path& host) {
         fs::rename(at, host);
         fs::create_symlink(host, at);
       },
       "a link stands at its name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Kept", "Name", "1");
    CloseStore();
    const fs::path host = outside / "host.bin";
    std::ofstream(host) << "the host's own bytes";
    c.plant(Store(c.name), host);
    const std::string before = Read(host);

    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Kept", 0, KEY_READ, &key), ERROR_CANTOPEN);
    EXPECT_EQ(RegistryStoreFailure(), "The registry store's file system\\" + c.name + " in the machine root is not written: " +
                                          c.fault + ". Remove it (the store makes it anew), and run the installer again.");
    EXPECT_EQ(Read(host), before);
    EXPECT_EQ(Names(outside), std::vector<std::string>{"host.bin"});

    fs::remove(Store(c.name));
    if (c.name == "registry.db") fs::rename(host, Store(c.name));
    EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Kept", "Name"), "1");
    fs::remove(host);
  }
}

}  // namespace
}  // namespace win
