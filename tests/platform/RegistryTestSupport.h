#pragma once
// Short ways to make and look at registry keys in tests.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <string_view>

#include "platform/core/files/MachineRoot.h"
#include "platform/core/settings/Registry.h"
#include "platform/core/settings/RegistryData.h"

namespace quenor::test {

inline win::UniqueHKEY CreateKey(win::HKEY root, std::string_view path,
                                 win::REGSAM sam = win::KEY_ALL_ACCESS) {
  win::HKEY key = nullptr;
  EXPECT_EQ(win::RegCreateKeyEx(root, path, 0, sam, &key), win::ERROR_SUCCESS) << path;
  return win::UniqueHKEY(key);
}

// Null when the key cannot be opened.
inline win::UniqueHKEY OpenKey(win::HKEY root, std::string_view path, win::REGSAM sam = win::KEY_READ) {
  win::HKEY key = nullptr;
  if (win::RegOpenKeyEx(root, path, 0, sam, &key) != win::ERROR_SUCCESS) return nullptr;
  return win::UniqueHKEY(key);
}

inline bool KeyExists(win::HKEY root, std::string_view path, win::REGSAM sam = win::KEY_READ) {
  return OpenKey(root, path, sam) != nullptr;
}

inline void SetString(win::HKEY root, std::string_view path, std::string_view name, std::string_view value,
                      win::REGSAM sam = win::KEY_ALL_ACCESS) {
  auto key = CreateKey(root, path, sam);
  EXPECT_EQ(win::RegSetStringValue(key.get(), name, value), win::ERROR_SUCCESS) << path << " " << name;
}

// Raw data in the form RegistryData.h makes.
inline win::LONG SetData(win::HKEY key, std::string_view name, win::DWORD type, const std::string& data) {
  return win::RegSetValueEx(key, name, type, reinterpret_cast<const win::BYTE*>(data.data()),
                            static_cast<win::DWORD>(data.size()));
}

// The string value, or "<missing>" when the key or value cannot be read.
inline std::string GetString(win::HKEY root, std::string_view path, std::string_view name,
                             win::REGSAM sam = win::KEY_READ) {
  auto key = OpenKey(root, path, sam);
  std::string value;
  if (!key || win::RegQueryStringValue(key.get(), name, value) != win::ERROR_SUCCESS) return "<missing>";
  return value;
}

// Makes the store fail the creation of any key named keyName: "ABORT" fails that statement alone,
// "ROLLBACK" also ends the transaction around it, as a full disk or an I/O error can.
inline void PlantKeyFault(std::string_view keyName, std::string_view raise) {
  // The registry's own connection must have made the database first.
  CreateKey(win::HKEY_LOCAL_MACHINE, "SOFTWARE");
  sqlite3* db = nullptr;
  const auto file = win::MachineRoot::StateFolder() / "registry.db";
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  const std::string sql = "CREATE TRIGGER \"planted " + std::string(keyName) + "\" BEFORE INSERT ON keys WHEN NEW.name = '" + std::string(keyName) +
                          "' BEGIN SELECT RAISE(" + std::string(raise) + ", 'planted fault'); END;";
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

}  // namespace quenor::test
