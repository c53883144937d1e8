#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/core/settings/Registry.h"
#include "platform/core/settings/RegistryData.h"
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

}  // namespace
}  // namespace win
