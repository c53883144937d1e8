#pragma once
// The Windows registry API over the machine's registry store. Names are UTF-8 and compared without
// regard to ASCII case; value data is raw bytes in the form Windows keeps it (RegistryData.h converts).
//
// The program is a 32-bit process: on a 64-bit emulated Windows, HKEY_LOCAL_MACHINE\Software opened
// without a view flag or with KEY_WOW64_32KEY reaches Software\Wow6432Node, KEY_WOW64_64KEY the real key;
// Software\Classes is shared by both views. The view of a key opened below Software is fixed: later
// relative opens stay in it, whatever flag they pass. Operations without a view parameter (RegDeleteKey,
// RegDeleteTree) use the view their handle was opened in (the 32-bit view for the predefined keys).
//
// HKEY_CLASSES_ROOT merges HKLM\Software\Classes and HKCU\Software\Classes: a key is found in either, a
// value is read from the user's key first, values are written to the user's key when it exists there
// and to the machine's otherwise, new keys go below the machine's key unless their parent exists only in
// the user's, and deletions remove both copies.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/system/LastError.h"

struct HKEY__;

namespace win {

using HKEY = ::HKEY__*;
using BYTE = std::uint8_t;
using REGSAM = DWORD;

inline const HKEY HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(std::uintptr_t{0x80000000});
inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(std::uintptr_t{0x80000001});
inline const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(std::uintptr_t{0x80000002});
inline const HKEY HKEY_USERS = reinterpret_cast<HKEY>(std::uintptr_t{0x80000003});

inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_NOTIFY = 0x0010;
inline constexpr REGSAM KEY_CREATE_LINK = 0x0020;
inline constexpr REGSAM KEY_WOW64_64KEY = 0x0100;
inline constexpr REGSAM KEY_WOW64_32KEY = 0x0200;
inline constexpr REGSAM KEY_WOW64_RES = 0x0300;
inline constexpr REGSAM DELETE = 0x00010000;
inline constexpr REGSAM READ_CONTROL = 0x00020000;
inline constexpr REGSAM STANDARD_RIGHTS_READ = READ_CONTROL;
inline constexpr REGSAM STANDARD_RIGHTS_WRITE = READ_CONTROL;
inline constexpr REGSAM STANDARD_RIGHTS_ALL = 0x001F0000;
inline constexpr REGSAM SYNCHRONIZE = 0x00100000;
inline constexpr REGSAM KEY_READ =
    (STANDARD_RIGHTS_READ | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY) & ~SYNCHRONIZE;
inline constexpr REGSAM KEY_WRITE =
    (STANDARD_RIGHTS_WRITE | KEY_SET_VALUE | KEY_CREATE_SUB_KEY) & ~SYNCHRONIZE;
inline constexpr REGSAM KEY_EXECUTE = KEY_READ;
inline constexpr REGSAM KEY_ALL_ACCESS =
    (STANDARD_RIGHTS_ALL | KEY_QUERY_VALUE | KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_ENUMERATE_SUB_KEYS |
     KEY_NOTIFY | KEY_CREATE_LINK) &
    ~SYNCHRONIZE;

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;
inline constexpr DWORD REG_QWORD = 11;

inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Every function returns a Win32 code: ERROR_SUCCESS, ERROR_FILE_NOT_FOUND (no such key or value),
// ERROR_ACCESS_DENIED (the handle lacks the right, or a key with subkeys was to be deleted),
// ERROR_KEY_DELETED (the handle's key is gone), ERROR_INVALID_HANDLE, ERROR_MORE_DATA (buffer too small;
// the size is set to what is needed), ERROR_NO_MORE_ITEMS (end of an enumeration), ERROR_BAD_PATHNAME (an
// empty name between backslashes), ERROR_CANTOPEN / ERROR_CANTREAD / ERROR_CANTWRITE (the store failed).
// An empty subKey names the key of the handle itself.

LONG RegOpenKeyEx(HKEY key, std::string_view subKey, DWORD options, REGSAM sam, HKEY* result);
// disposition, when given, receives REG_CREATED_NEW_KEY or REG_OPENED_EXISTING_KEY.
LONG RegCreateKeyEx(HKEY key, std::string_view subKey, DWORD options, REGSAM sam, HKEY* result,
                    DWORD* disposition = nullptr);
LONG RegCloseKey(HKEY key);

// With data null only the type and size are returned. An empty name is the key's default value.
LONG RegQueryValueEx(HKEY key, std::string_view valueName, DWORD* type, BYTE* data, DWORD* dataSize);
LONG RegSetValueEx(HKEY key, std::string_view valueName, DWORD type, const BYTE* data, DWORD dataSize);
LONG RegDeleteValue(HKEY key, std::string_view valueName);

// Deletes a key that has no subkeys.
LONG RegDeleteKey(HKEY key, std::string_view subKey);
// As RegDeleteKey, in the view that sam's KEY_WOW64_ flag names.
LONG RegDeleteKeyEx(HKEY key, std::string_view subKey, REGSAM sam, DWORD reserved);
// Deletes the subkey with everything below it; an empty subKey deletes only the values and subkeys of
// the handle's own key.
LONG RegDeleteTree(HKEY key, std::string_view subKey);

// Subkeys come in alphabetical order without regard to case; values in the order they were created.
LONG RegEnumKeyEx(HKEY key, DWORD index, std::string& name);
LONG RegEnumValue(HKEY key, DWORD index, std::string& name, DWORD* type, BYTE* data, DWORD* dataSize);
// Name lengths count UTF-16 units, data lengths bytes; any pointer may be null.
LONG RegQueryInfoKey(HKEY key, DWORD* subKeys, DWORD* maxSubKeyLen, DWORD* values, DWORD* maxValueNameLen,
                     DWORD* maxValueLen);

// Writes every change made so far into the registry's store file itself, as RegFlushKey writes a key's hive to
// disk: the store's whole write-ahead log, whatever key is given. Not inside a batch. ERROR_CANTWRITE when it
// cannot, or when what the process wrote may be lost (RegistryStoreFailure says why, naming the file).
LONG RegFlushKey(HKEY key);

// What is wrong with the registry's store (its file and the fault) when the calling thread's last call
// above failed for the store rather than for the key or value it asked for; empty otherwise.
std::string RegistryStoreFailure();

// The name of the current user's key below HKEY_USERS (what HKEY_CURRENT_USER stands for).
std::string CurrentUserSid();
// The security identifier of a local account of the machine, the same for every process.
std::string UserSid(std::string_view userName);

// Owns an open key and closes it.
struct RegCloseKeyDeleter {
  void operator()(HKEY key) const { RegCloseKey(key); }
};
using UniqueHKEY = std::unique_ptr<::HKEY__, RegCloseKeyDeleter>;

}  // namespace win
