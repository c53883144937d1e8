#pragma once
// Short ways to make and look at registry keys in tests.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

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

}  // namespace quenor::test
