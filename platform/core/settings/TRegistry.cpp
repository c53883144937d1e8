/*
 * Wraps the registry functions in an object that holds one open key and applies value reads,
 * writes and enumerations to it. Opening a key resolves its name against the root or the current
 * key and, on success, swaps the new handle in and closes the old one. The typed reads and writes
 * pass through GetData and PutData, which turn a failed call into ERegistryException, while key
 * and query methods report failure by their result. A key must therefore be opened before values
 * are used, and a change of root key drops it.
 */
#include "platform/core/settings/TRegistry.h"

#include "platform/core/settings/RegistryData.h"

namespace win {

namespace {

// Runs while the exception is being built, because the store's failure text belongs to the
// thread's last registry call and a later call could replace it. With no store failure the message
// stays as given.
std::string WithStoreFailure(const std::string& message) {
  const std::string failure = RegistryStoreFailure();
  return failure.empty() ? message : message + ": " + failure;
}

}  // namespace

ERegistryException::ERegistryException(const std::string& message) : std::runtime_error(WithStoreFailure(message)) {}

namespace {

[[noreturn]] void RaiseFor(std::string_view text, std::string_view name) {
  throw ERegistryException(std::string(text) + " '" + std::string(name) + "'");
}

[[noreturn]] void ReadError(std::string_view name) { RaiseFor("Invalid data type for", name); }

// Types other than these four become rdUnknown, which ReadBinaryData still accepts as raw bytes.
TRegDataType DataTypeToRegData(DWORD type) {
  switch (type) {
    case REG_SZ: return TRegDataType::rdString;
    case REG_EXPAND_SZ: return TRegDataType::rdExpandString;
    case REG_DWORD: return TRegDataType::rdInteger;
    case REG_BINARY: return TRegDataType::rdBinary;
    default: return TRegDataType::rdUnknown;
  }
}

// Drops one backslash at most: the registry functions get the name without the marker that
// IsRelative reads from the original key. Test IsRelative on the key before stripping it.
std::string_view WithoutLeadingBackslash(std::string_view key) {
  return !key.empty() && key.front() == '\\' ? key.substr(1) : key;
}

}  // namespace

TRegistry::~TRegistry() { CloseKey(); }

void TRegistry::SetRootKey(HKEY rootKey) {
  // Setting the same root again returns early and leaves the current key open.
  if (rootKey == FRootKey) return;
  FRootKey = rootKey;
  CloseKey();
}

// Opens the new key before touching the old one, so a failure leaves the current key and path as
// they were. With "Software" current, "App" gives the path "Software\App", while "\App" gives
// "App".
bool TRegistry::OpenKey(std::string_view key, bool canCreate) {
  const bool relative = IsRelative(key);
  const std::string_view subKey = WithoutLeadingBackslash(key);
  HKEY opened = nullptr;
  const LONG result =
      canCreate ? RegCreateKeyEx(BaseKey(relative), subKey, REG_OPTION_NON_VOLATILE, FAccess, &opened)
                : RegOpenKeyEx(BaseKey(relative), subKey, 0, FAccess, &opened);
  if (result != ERROR_SUCCESS) return false;
  ChangeKey(opened,
            relative && FCurrentKey ? FCurrentPath + "\\" + std::string(subKey) : std::string(subKey));
  return true;
}

bool TRegistry::OpenKeyReadOnly(std::string_view key) {
  const bool relative = IsRelative(key);
  const std::string_view subKey = WithoutLeadingBackslash(key);
  // Only the registry view flags survive from the old access; write rights are dropped. FAccess
  // takes this value after the open succeeds, so a failed call changes nothing.
  const REGSAM access = KEY_READ | (FAccess & KEY_WOW64_RES);
  HKEY opened = nullptr;
  if (RegOpenKeyEx(BaseKey(relative), subKey, 0, access, &opened) != ERROR_SUCCESS) return false;
  FAccess = access;
  ChangeKey(opened,
            relative && FCurrentKey ? FCurrentPath + "\\" + std::string(subKey) : std::string(subKey));
  return true;
}

void TRegistry::CloseKey() {
  // Makes a second call harmless, which the destructor and ChangeKey rely on when no key is open.
  if (!FCurrentKey) return;
  RegCloseKey(FCurrentKey);
  FCurrentKey = nullptr;
  FCurrentPath.clear();
}

// Takes ownership of the handle. The path comes by value because callers build it from
// FCurrentPath, which CloseKey clears here.
void TRegistry::ChangeKey(HKEY key, std::string path) {
  CloseKey();
  FCurrentKey = key;
  FCurrentPath = std::move(path);
}

// The caller owns the returned handle and must close it; the current key is not changed.
HKEY TRegistry::GetKey(std::string_view key) const {
  HKEY opened = nullptr;
  if (RegOpenKeyEx(BaseKey(IsRelative(key)), WithoutLeadingBackslash(key), 0, FAccess, &opened) !=
      ERROR_SUCCESS)
    return nullptr;
  return opened;
}

bool TRegistry::KeyExists(std::string_view key) {
  const REGSAM saved = FAccess;
  // GetKey opens with FAccess, so it is swapped for read rights during the probe and then
  // restored. A key that may be read but not written is thus still found by an object holding full
  // access.
  FAccess = STANDARD_RIGHTS_READ | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | (saved & KEY_WOW64_RES);
  HKEY opened = GetKey(key);
  FAccess = saved;
  if (opened) RegCloseKey(opened);
  return opened != nullptr;
}

bool TRegistry::DeleteKey(std::string_view key) {
  const bool relative = IsRelative(key);
  // When the key cannot be opened, the subkey pass is skipped and the deletion below still runs
  // and decides the result.
  if (HKEY target = GetKey(key)) {
    // Subkeys go first, each deleted through the key as the current one; the caller's key comes back.
    const HKEY saved = FCurrentKey;
    FCurrentKey = target;
    try {
      // The names are collected in full before the first deletion, since removing subkeys during
      // an enumeration by index would shift the ones that follow.
      auto names = GetKeyNames();
      for (auto name = names.rbegin(); name != names.rend(); ++name) DeleteKey(*name);
    } catch (...) {
      FCurrentKey = saved;
      RegCloseKey(target);
      throw;
    }
    // The caller's key must be back before the final deletion, because BaseKey resolves a relative
    // name against FCurrentKey. Deleting "A" with a subkey "B" removes B relative to A, then A
    // relative to the caller's key.
    FCurrentKey = saved;
    RegCloseKey(target);
  }
  const std::string_view subKey = WithoutLeadingBackslash(key);
  const REGSAM view = FAccess & KEY_WOW64_RES;
  // A chosen registry view has to be named in the deletion too, and only the Ex form takes it.
  const LONG result =
      view ? RegDeleteKeyEx(BaseKey(relative), subKey, view, 0) : RegDeleteKey(BaseKey(relative), subKey);
  return result == ERROR_SUCCESS;
}

bool TRegistry::ValueExists(std::string_view name) {
  TRegDataInfo info;
  return GetDataInfo(name, info);
}

bool TRegistry::DeleteValue(std::string_view name) {
  return RegDeleteValue(FCurrentKey, name) == ERROR_SUCCESS;
}

std::vector<std::string> TRegistry::GetKeyNames() {
  std::vector<std::string> names;
  std::string name;
  // Any result but success ends the list, so a failure part way returns the names gathered so far.
  // With no subkeys the list is empty.
  for (DWORD index = 0; RegEnumKeyEx(FCurrentKey, index, name) == ERROR_SUCCESS; ++index)
    names.push_back(name);
  return names;
}

std::vector<std::string> TRegistry::GetValueNames() {
  std::vector<std::string> names;
  std::string name;
  for (DWORD index = 0; RegEnumValue(FCurrentKey, index, name, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
       ++index)
    names.push_back(name);
  return names;
}

bool TRegistry::GetDataInfo(std::string_view name, TRegDataInfo& info) {
  DWORD type = REG_NONE;
  DWORD size = 0;
  // Cleared first, so a failed query leaves rdUnknown and size 0 instead of the caller's old
  // contents.
  info = TRegDataInfo{};
  if (RegQueryValueEx(FCurrentKey, name, &type, nullptr, &size) != ERROR_SUCCESS) return false;
  info.RegData = DataTypeToRegData(type);
  info.DataSize = static_cast<int>(size);
  return true;
}

TRegDataType TRegistry::GetDataType(std::string_view name) {
  TRegDataInfo info;
  return GetDataInfo(name, info) ? info.RegData : TRegDataType::rdUnknown;
}

int TRegistry::GetDataSize(std::string_view name) {
  TRegDataInfo info;
  return GetDataInfo(name, info) ? info.DataSize : -1;
}

bool TRegistry::GetKeyInfo(TRegKeyInfo& info) {
  DWORD subKeys = 0, maxSubKeyLen = 0, values = 0, maxValueNameLen = 0, maxDataLen = 0;
  info = TRegKeyInfo{};
  if (RegQueryInfoKey(FCurrentKey, &subKeys, &maxSubKeyLen, &values, &maxValueNameLen, &maxDataLen) !=
      ERROR_SUCCESS)
    return false;
  info = {static_cast<int>(subKeys), static_cast<int>(maxSubKeyLen), static_cast<int>(values),
          static_cast<int>(maxValueNameLen), static_cast<int>(maxDataLen)};
  return true;
}

bool TRegistry::HasSubKeys() {
  TRegKeyInfo info;
  return GetKeyInfo(info) && info.NumSubKeys > 0;
}

// On entry size is the room in buffer, and the result is the number of bytes the query reported.
// The type is handed back unchecked; callers compare it themselves.
int TRegistry::GetData(std::string_view name, void* buffer, int size, TRegDataType& type) {
  DWORD dataType = REG_NONE;
  DWORD dataSize = static_cast<DWORD>(size);
  if (RegQueryValueEx(FCurrentKey, name, &dataType, static_cast<BYTE*>(buffer), &dataSize) != ERROR_SUCCESS)
    RaiseFor("Failed to get data for", name);
  type = DataTypeToRegData(dataType);
  return static_cast<int>(dataSize);
}

void TRegistry::PutData(std::string_view name, const void* data, int size, DWORD type) {
  if (RegSetValueEx(FCurrentKey, name, type, static_cast<const BYTE*>(data), static_cast<DWORD>(size)) !=
      ERROR_SUCCESS)
    RaiseFor("Failed to set data for", name);
}

std::string TRegistry::ReadString(std::string_view name) {
  const int size = GetDataSize(name);
  // Covers a value that does not exist (-1), one without data (0) and a single byte, which leaves
  // no room for text beside a terminator. This comes before the type check, so such short data of
  // another type also reads as empty.
  if (size <= 1) return {};
  std::string data(size, '\0');
  TRegDataType type;
  // Cut to the size the second query reports, which may differ from the first if the value changed
  // in between.
  data.resize(GetData(name, data.data(), size, type));
  if (type != TRegDataType::rdString && type != TRegDataType::rdExpandString) ReadError(name);
  return RegDataString(data);
}

void TRegistry::WriteString(std::string_view name, std::string_view value) {
  const std::string data = RegStringData(value);
  PutData(name, data.data(), static_cast<int>(data.size()), REG_SZ);
}

void TRegistry::WriteExpandString(std::string_view name, std::string_view value) {
  const std::string data = RegStringData(value);
  PutData(name, data.data(), static_cast<int>(data.size()), REG_EXPAND_SZ);
}

std::int32_t TRegistry::ReadInteger(std::string_view name) {
  std::int32_t value = 0;
  TRegDataType type;
  GetData(name, &value, sizeof value, type);
  if (type != TRegDataType::rdInteger) ReadError(name);
  return value;
}

void TRegistry::WriteInteger(std::string_view name, std::int32_t value) {
  const std::string data = RegDwordData(static_cast<DWORD>(value));
  PutData(name, data.data(), static_cast<int>(data.size()), REG_DWORD);
}

bool TRegistry::ReadBool(std::string_view name) { return ReadInteger(name) != 0; }

void TRegistry::WriteBool(std::string_view name, bool value) { WriteInteger(name, value ? 1 : 0); }

double TRegistry::ReadDouble(std::string_view name) {
  double value = 0;
  TRegDataType type;
  // A double must be binary data of exactly 8 bytes; a shorter value or another type raises the
  // data type error.
  if (GetData(name, &value, sizeof value, type) != sizeof value || type != TRegDataType::rdBinary)
    ReadError(name);
  return value;
}

double TRegistry::ReadFloat(std::string_view name) { return ReadDouble(name); }

void TRegistry::WriteFloat(std::string_view name, double value) {
  PutData(name, &value, sizeof value, REG_BINARY);
}

double TRegistry::ReadDateTime(std::string_view name) { return ReadDouble(name); }

void TRegistry::WriteDateTime(std::string_view name, double value) { WriteFloat(name, value); }

int TRegistry::ReadBinaryData(std::string_view name, std::span<BYTE> buffer) {
  TRegDataInfo info;
  if (!GetDataInfo(name, info)) return 0;
  const bool binary = info.RegData == TRegDataType::rdBinary || info.RegData == TRegDataType::rdUnknown;
  // The size is checked before the read, so data larger than the buffer raises the data type error
  // and the buffer stays untouched. Data of 5 bytes fits a buffer of 8 and returns 5.
  if (!binary || info.DataSize > static_cast<int>(buffer.size())) ReadError(name);
  TRegDataType type;
  return GetData(name, buffer.data(), info.DataSize, type);
}

void TRegistry::WriteBinaryData(std::string_view name, std::span<const BYTE> data) {
  PutData(name, data.data(), static_cast<int>(data.size()), REG_BINARY);
}

}  // namespace win
