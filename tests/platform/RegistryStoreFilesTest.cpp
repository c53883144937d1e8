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
// what the message says is done (a second name: a copy of its own, never the store removed), the store opens
// again with its keys.
TEST_F(RegistryStoreFilesTest, NoStoreFileIsWrittenThroughALinkOrAnotherName) {
  const fs::path outside = Outside();
  const std::string secondName = "it has a second name, another file's. A backup made with hard links (\"cp -al\") "
                                 "or another program shares it. Give it a copy of its own, which loses nothing: \"cp "
                                 "-p '";
  const std::string others = " in its folder; the same for the other files of system and system\\mutexes with a "
                             "second name, and run the installer again. Never remove it: it holds the registry.";
  const std::string remove = ". Remove it (the store makes it anew), and run the installer again.";
  const struct {
    const char* what;
    std::string name;
    std::function<void(const fs::path& at, const fs::path& host)> plant;
    std::string told;
  } cases[] = {
      {"a second name of a host file at the log", "registry.db-wal",
       [](const fs::path& at, const fs::path& host) { fs::create_hard_link(host, at); },
       secondName + "registry.db-wal' 'registry.db-wal.own' && mv 'registry.db-wal.own' 'registry.db-wal'\"" +
           others},
      {"a second name of a host file at the index", "registry.db-shm",
       [](const fs::path& at, const fs::path& host) { fs::create_hard_link(host, at); },
       secondName + "registry.db-shm' 'registry.db-shm.own' && mv 'registry.db-shm.own' 'registry.db-shm'\"" +
           others},
      {"a link at the log", "registry.db-wal",
       [](const fs::path& at, const fs::path& host) { fs::create_symlink(host, at); },
       "a link stands at its name" + remove},
      {"the store a link out", "registry.db",
       [](const fs::path& at, const fs::path& host) {
         fs::rename(at, host);
         fs::create_symlink(host, at);
       },
       "a link stands at its name. Move the file the link leads to into its place, and run the installer again."},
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
    EXPECT_EQ(RegistryStoreFailure(),
              "The registry store's file system\\" + c.name + " in the machine root is not written: " + c.told);
    EXPECT_EQ(Read(host), before);
    EXPECT_EQ(Names(outside), std::vector<std::string>{"host.bin"});

    // What the words say, done.
    if (c.told.starts_with("it has a second name")) {
      fs::copy_file(Store(c.name), Store(c.name + ".own"));
      fs::rename(Store(c.name + ".own"), Store(c.name));
    } else {
      fs::remove(Store(c.name));
      if (c.name == "registry.db") fs::rename(host, Store(c.name));
    }
    EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Kept", "Name"), "1");
    fs::remove(host);
  }
}

// The names of the values the database file itself holds, read without its write-ahead log.
std::vector<std::string> ValuesInTheFileAlone(const fs::path& database) {
  sqlite3* db = nullptr;
  std::vector<std::string> names;
  const std::string uri = "file:" + database.string() + "?immutable=1";
  EXPECT_EQ(sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr), SQLITE_OK);
  sqlite3_stmt* query = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT name FROM vals ORDER BY name", -1, &query, nullptr) == SQLITE_OK)
    while (sqlite3_step(query) == SQLITE_ROW) names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
  sqlite3_finalize(query);
  sqlite3_close(db);
  return names;
}

// A flush writes every change into the store's file and empties its write-ahead log, so that the file alone
// holds them. A log whose name another program took away while this process wrote through it fails the flush,
// naming the log: what was committed through it may be lost to every other reader.
TEST_F(RegistryStoreFilesTest, AFlushWritesTheLogIntoTheFileAndRefusesALogThatLostItsName) {
  SetString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Kept", "Name", "kept");
  EXPECT_GT(fs::file_size(Store("registry.db-wal")), 0u);
  const auto holdsName = [] {
    const auto names = ValuesInTheFileAlone(Store("registry.db"));
    return std::find(names.begin(), names.end(), "Name") != names.end();
  };
  EXPECT_FALSE(holdsName());
  ASSERT_EQ(RegFlushKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS) << RegistryStoreFailure();
  EXPECT_EQ(fs::file_size(Store("registry.db-wal")), 0u);
  EXPECT_TRUE(holdsName());

  fs::remove(Store("registry.db-wal"));
  SetString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Kept", "Lost", "written through a log without a name");
  EXPECT_EQ(RegFlushKey(HKEY_LOCAL_MACHINE), ERROR_CANTWRITE);
  EXPECT_NE(RegistryStoreFailure().find("registry.db-wal"), std::string::npos) << RegistryStoreFailure();
  EXPECT_EQ(RegFlushKey(reinterpret_cast<HKEY>(std::uintptr_t{0x7FFFFFF1})), ERROR_INVALID_HANDLE);
}

}  // namespace
}  // namespace win
