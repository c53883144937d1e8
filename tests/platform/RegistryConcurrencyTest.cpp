#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/settings/Registry.h"
#include "platform/core/settings/RegistryData.h"
#include "platform/core/settings/RegistryStore.h"
#include "tests/platform/MachineRegRun.h"
#include "tests/platform/RegistryTestSupport.h"
#include "tests/support/MachineRootTest.h"

namespace win {
namespace {

constexpr int kKeysPerWriter = 100;
constexpr const char* kShared = "SOFTWARE\\Quenor\\Shared";

class RegistryConcurrencyTest : public quenor::test::MachineRootTest {};

std::string KeyName(const std::string& writer, int i) { return writer + "-" + std::to_string(i); }

bool WriteKeys(const std::string& writer) {
  for (int i = 0; i < kKeysPerWriter; ++i) {
    HKEY key = nullptr;
    const std::string path = std::string(kShared) + "\\" + KeyName(writer, i);
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, path, 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS)
      return false;
    UniqueHKEY owned(key);
    if (RegSetStringValue(key, "Writer", writer) != ERROR_SUCCESS) return false;
  }
  return true;
}

// The same keys as .reg text, for another process to write, one transaction per key and value.
std::string RegText(const std::string& writer) {
  std::string text = "Windows Registry Editor Version 5.00\n\n";
  for (int i = 0; i < kKeysPerWriter; ++i)
    text += "[HKEY_LOCAL_MACHINE\\" + std::string(kShared) + "\\" + KeyName(writer, i) + "]\n\"Writer\"=\"" +
            writer + "\"\n\n";
  return text;
}

TEST_F(RegistryConcurrencyTest, ProcessesWritingAtOnceLoseNothing) {
  const std::vector<std::string> others{"first", "second"};
  std::vector<pid_t> processes;
  for (const auto& writer : others) {
    const auto folder = Root() / writer;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "keys.reg") << RegText(writer);
    processes.push_back(quenor::test::StartMachineReg({"import", (folder / "keys.reg").string()}, folder));
  }
  EXPECT_TRUE(WriteKeys("parent"));
  for (pid_t pid : processes) EXPECT_EQ(quenor::test::WaitForExit(pid), 0);

  auto shared = quenor::test::OpenKey(HKEY_LOCAL_MACHINE, kShared, KEY_READ | KEY_WOW64_64KEY);
  DWORD subKeys = 0;
  ASSERT_EQ(RegQueryInfoKey(shared.get(), &subKeys, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(subKeys, 3u * kKeysPerWriter);
  for (const char* writer : {"first", "second", "parent"})
    for (int i = 0; i < kKeysPerWriter; ++i)
      ASSERT_EQ(quenor::test::GetString(shared.get(), KeyName(writer, i), "Writer"), writer)
          << KeyName(writer, i);
}

// Runs body in a new process; its process id.
pid_t Fork(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  return pid;
}

// Programs that open a new store while another is switching it to the write-ahead log, which takes the
// store's write lock: each meets that switch under way, waits for it and opens the store. The switching
// program is a process of its own: SQLite keeps the locks of a process's connections in the process.
TEST_F(RegistryConcurrencyTest, ProgramsOpeningANewStoreTogetherAllOpenIt) {
  const auto file = MachineRoot::StateFolder() / "registry.db";
  ASSERT_FALSE(std::filesystem::exists(file));
  std::filesystem::create_directories(file.parent_path());
  int held[2];
  int release[2];
  ASSERT_EQ(::pipe(held), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t switching = Fork([&] {
    sqlite3* db = nullptr;
    char byte = 0;
    // Its commit writes the new store's first page, which waits for the openers' reads, as the store's does.
    const bool holds = sqlite3_open(file.c_str(), &db) == SQLITE_OK && sqlite3_busy_timeout(db, 30000) == SQLITE_OK &&
                       sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (::write(held[1], holds ? "h" : "-", 1) != 1 || ::read(release[0], &byte, 1) != 1) return 1;
    return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && sqlite3_close(db) == SQLITE_OK ? 0 : 1;
  });
  char byte = 0;
  ASSERT_EQ(::read(held[0], &byte, 1), 1);
  EXPECT_EQ(byte, 'h');

  int met[2];
  ASSERT_EQ(::pipe(met), 0);
  RegistryStore::SetSwitchMetAnotherHook([told = met[1]]() mutable {
    if (told >= 0 && ::write(told, "m", 1) == 1) told = -1;
  });
  std::vector<pid_t> openers;
  for (int i = 0; i < 3; ++i)
    openers.push_back(Fork([i] {
      HKEY key = nullptr;
      const std::string path = std::string(kShared) + "\\opener-" + std::to_string(i);
      return RegCreateKeyEx(HKEY_LOCAL_MACHINE, path, 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY, &key) == ERROR_SUCCESS ? 0 : 1;
    }));
  RegistryStore::SetSwitchMetAnotherHook({});
  ::close(met[1]);
  // Every opener has met the switch before it ends: one that ended at once closed its end unheard.
  for (std::size_t i = 0; i < openers.size(); ++i) EXPECT_EQ(::read(met[0], &byte, 1), 1) << "opener " << i;
  EXPECT_EQ(::write(release[1], "r", 1), 1);
  EXPECT_EQ(quenor::test::WaitForExit(switching), 0);
  for (pid_t pid : openers) EXPECT_EQ(quenor::test::WaitForExit(pid), 0);
  for (int fd : {held[0], held[1], release[0], release[1], met[0]}) ::close(fd);
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(quenor::test::KeyExists(HKEY_LOCAL_MACHINE, std::string(kShared) + "\\opener-" + std::to_string(i),
                                        KEY_READ | KEY_WOW64_64KEY));
}

}  // namespace
}  // namespace win
