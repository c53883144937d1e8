#pragma once
// The class library's registry object: one current key below a root key, typed reads and writes that
// raise ERegistryException with the library's texts.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/settings/Registry.h"

namespace win {

// The text, followed by what is wrong with the registry's store when the thread's last registry call
// failed for the store, so that the message says why a key could not be made and not only which.
class ERegistryException : public std::runtime_error {
 public:
  explicit ERegistryException(const std::string& message);
};

enum class TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

struct TRegDataInfo {
  TRegDataType RegData = TRegDataType::rdUnknown;
  int DataSize = 0;
};

struct TRegKeyInfo {
  int NumSubKeys = 0;
  int MaxSubKeyLen = 0;
  int NumValues = 0;
  int MaxValueLen = 0;
  int MaxDataLen = 0;
};

class TRegistry {
 public:
  explicit TRegistry(REGSAM access = KEY_ALL_ACCESS) : FAccess(access) {}
  ~TRegistry();
  TRegistry(const TRegistry&) = delete;
  TRegistry& operator=(const TRegistry&) = delete;

  HKEY RootKey() const { return FRootKey; }
  // Closes the current key.
  void SetRootKey(HKEY rootKey);
  REGSAM Access() const { return FAccess; }
  void SetAccess(REGSAM access) { FAccess = access; }
  HKEY CurrentKey() const { return FCurrentKey; }
  const std::string& CurrentPath() const { return FCurrentPath; }

  // A key starting with "\" is taken from the root key, any other from the current key (or the root key
  // when none is open). The opened key becomes the current key.
  bool OpenKey(std::string_view key, bool canCreate);
  // Opens with KEY_READ (keeping Access's view flags) and makes that the Access.
  bool OpenKeyReadOnly(std::string_view key);
  void CloseKey();
  bool KeyExists(std::string_view key);
  // Deletes the key with all its subkeys and values.
  bool DeleteKey(std::string_view key);

  bool ValueExists(std::string_view name);
  bool DeleteValue(std::string_view name);
  std::vector<std::string> GetKeyNames();
  std::vector<std::string> GetValueNames();
  bool GetDataInfo(std::string_view name, TRegDataInfo& info);
  TRegDataType GetDataType(std::string_view name);
  // -1 when the value does not exist.
  int GetDataSize(std::string_view name);
  bool GetKeyInfo(TRegKeyInfo& info);
  bool HasSubKeys();

  // A missing value reads as empty text.
  std::string ReadString(std::string_view name);
  void WriteString(std::string_view name, std::string_view value);
  void WriteExpandString(std::string_view name, std::string_view value);
  std::int32_t ReadInteger(std::string_view name);
  void WriteInteger(std::string_view name, std::int32_t value);
  bool ReadBool(std::string_view name);
  void WriteBool(std::string_view name, bool value);
  double ReadFloat(std::string_view name);
  void WriteFloat(std::string_view name, double value);
  double ReadDateTime(std::string_view name);
  void WriteDateTime(std::string_view name, double value);
  // The size of the data; 0 when the value does not exist.
  int ReadBinaryData(std::string_view name, std::span<BYTE> buffer);
  void WriteBinaryData(std::string_view name, std::span<const BYTE> data);

 private:
  static bool IsRelative(std::string_view key) { return key.empty() || key.front() != '\\'; }
  HKEY BaseKey(bool relative) const { return relative && FCurrentKey ? FCurrentKey : FRootKey; }
  // The key opened (not made current) with Access; null when it cannot be opened.
  HKEY GetKey(std::string_view key) const;
  void ChangeKey(HKEY key, std::string path);
  int GetData(std::string_view name, void* buffer, int size, TRegDataType& type);
  void PutData(std::string_view name, const void* data, int size, DWORD type);
  double ReadDouble(std::string_view name);

  HKEY FRootKey = HKEY_CURRENT_USER;
  HKEY FCurrentKey = nullptr;
  std::string FCurrentPath;
  REGSAM FAccess;
};

}  // namespace win
