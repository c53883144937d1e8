/*
 * Checks the registry functions on handles against the rules of the Win32 API: result codes,
 * buffer sizes, name matching, enumeration order, deletion and access rights. Tests usually make a
 * key with the shared helpers, act on it through the returned handle and compare the codes and
 * data that come back. The keys live in a store that belongs to the current machine root, and the
 * last test switches roots to show that each has its own registry. Handles carry the rights they
 * were opened with and stay bound to one particular key, even when a new key takes its name.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

#include "platform/core/files/MachineRoot.h"
#include "platform/core/settings/Registry.h"
#include "platform/core/settings/RegistryData.h"
#include "tests/platform/RegistryTestSupport.h"
#include "tests/support/MachineRootTest.h"

namespace win {
namespace {

using quenor::test::CreateKey;
using quenor::test::GetString;
using quenor::test::KeyExists;
using quenor::test::OpenKey;
using quenor::test::SetData;
using quenor::test::SetString;

class RegistryTest : public quenor::test::MachineRootTest {
 protected:
  // Counts the index up until a call fails. An error other than the end of the list also stops the
  // loop and gives a shorter or empty result, and keys must not be added or removed meanwhile, as
  // that would shift the indexes.
  static std::vector<std::string> KeyNames(HKEY key) {
    std::vector<std::string> names;
    std::string name;
    for (DWORD i = 0; RegEnumKeyEx(key, i, name) == ERROR_SUCCESS; ++i) names.push_back(name);
    return names;
  }
  // Works like KeyNames. The null arguments leave out type and data, so only names are fetched.
  static std::vector<std::string> ValueNames(HKEY key) {
    std::vector<std::string> names;
    std::string name;
    for (DWORD i = 0; RegEnumValue(key, i, name, nullptr, nullptr, nullptr) == ERROR_SUCCESS; ++i)
      names.push_back(name);
    return names;
  }
};

TEST_F(RegistryTest, ValuesOfEveryTypeComeBackAsStored) {
  // Data is held as raw bytes in a std::string, so zero bytes inside it count. The unterminated
  // string of three bytes shows that the store neither completes nor trims what it is given, even
  // when the type says text.
  struct Case {
    const char* name;
    DWORD type;
    std::string data;
  } cases[] = {
      {"", REG_SZ, RegStringData("default value")},
      {"Text", REG_SZ, RegStringData("Grüße, 日本")},
      {"Empty", REG_SZ, RegStringData("")},
      {"Expand", REG_EXPAND_SZ, RegStringData("%ProgramFiles%\\Quenor")},
      {"Multi", REG_MULTI_SZ, RegMultiStringData({"one", "two", "three"})},
      {"Dword", REG_DWORD, RegDwordData(0xDEADBEEF)},
      {"Qword", REG_QWORD, RegQwordData(0x0123456789ABCDEFull)},
      {"Binary", REG_BINARY, std::string("\x00\x01\xFF\x00", 4)},
      {"NoData", REG_NONE, std::string()},
      {"Unterminated", REG_SZ, std::string("a\0b", 3)},
  };
  auto key = CreateKey(HKEY_CURRENT_USER, "Software\\Quenor\\Types");
  // All values are written before the first is read, so a write that disturbed an earlier value
  // would be noticed.
  for (const auto& test : cases)
    ASSERT_EQ(SetData(key.get(), test.name, test.type, test.data), ERROR_SUCCESS) << test.name;
  for (const auto& test : cases) {
    DWORD type = 0;
    std::string data;
    ASSERT_EQ(RegQueryValueData(key.get(), test.name, type, data), ERROR_SUCCESS) << test.name;
    EXPECT_EQ(type, test.type) << test.name;
    EXPECT_EQ(data, test.data) << test.name;
  }
  // The packing helpers are also checked against their own inverses, without the store between
  // them.
  EXPECT_EQ(RegDataMultiString(RegMultiStringData({"one", "two"})), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(RegDataNumber(RegQwordData(0x0123456789ABCDEFull)), 0x0123456789ABCDEFull);
  EXPECT_EQ(GetString(HKEY_CURRENT_USER, "Software\\Quenor\\Types", "Text"), "Grüße, 日本");
}

TEST_F(RegistryTest, QueryFollowsTheBufferRules) {
  auto key = CreateKey(HKEY_CURRENT_USER, "Software\\Quenor");
  ASSERT_EQ(RegSetStringValue(key.get(), "Name", "abc"), ERROR_SUCCESS);
  DWORD type = 0, size = 0;
  // A null buffer asks only for type and size, and this is a success.
  EXPECT_EQ(RegQueryValueEx(key.get(), "Name", &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, 8u);  // three UTF-16 units and the terminator
  BYTE small[4];
  size = sizeof small;
  // Four bytes are too few for eight. The call fails but still sets the size to what is needed, so
  // a caller can allocate and try again.
  EXPECT_EQ(RegQueryValueEx(key.get(), "Name", nullptr, small, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 8u);
  // A buffer without a size is refused, since its length would be unknown.
  EXPECT_EQ(RegQueryValueEx(key.get(), "Name", nullptr, small, nullptr), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegQueryValueEx(key.get(), "Missing", nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  // The default value is missing like any other until it is set, even though the key exists.
  EXPECT_EQ(RegQueryValueEx(key.get(), "", nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, NamesMatchWithoutRegardToCaseAndKeepTheirFirstCase) {
  SetString(HKEY_CURRENT_USER, "Software\\MixedCase\\Sub", "ValueName", "first");
  // Differs from the line above in case only, so it must reach the same key and overwrite the same
  // value instead of making a second of each.
  SetString(HKEY_CURRENT_USER, "SOFTWARE\\mixedcase\\SUB", "VALUENAME", "second");
  EXPECT_EQ(GetString(HKEY_CURRENT_USER, "software\\MIXEDCASE\\sub", "valuename"), "second");
  auto software = OpenKey(HKEY_CURRENT_USER, "software");
  EXPECT_EQ(KeyNames(software.get()), std::vector<std::string>{"MixedCase"});
  auto sub = OpenKey(HKEY_CURRENT_USER, "Software\\MixedCase\\Sub");
  EXPECT_EQ(ValueNames(sub.get()), std::vector<std::string>{"ValueName"});
}

TEST_F(RegistryTest, KeysEnumerateAlphabeticallyAndValuesInCreationOrder) {
  auto key = CreateKey(HKEY_LOCAL_MACHINE, "SYSTEM\\Order");
  for (const char* name : {"beta", "Alpha", "gamma", "_under", "Delta"}) CreateKey(key.get(), name);
  for (const char* name : {"zulu", "Alpha", "mike"})
    ASSERT_EQ(RegSetStringValue(key.get(), name, "x"), ERROR_SUCCESS);
  // Writing an existing value replaces its data but does not move it to the end of the order.
  ASSERT_EQ(RegSetStringValue(key.get(), "zulu", "rewritten keeps its place"), ERROR_SUCCESS);

  // Names compare in upper case, as Windows does: "_" sorts after the letters.
  EXPECT_EQ(KeyNames(key.get()), (std::vector<std::string>{"Alpha", "beta", "Delta", "gamma", "_under"}));
  EXPECT_EQ(ValueNames(key.get()), (std::vector<std::string>{"zulu", "Alpha", "mike"}));
  std::string name;
  // Five subkeys have the indexes 0 to 4, so 5 is the first past the end; for the three values it
  // is 3.
  EXPECT_EQ(RegEnumKeyEx(key.get(), 5, name), ERROR_NO_MORE_ITEMS);
  EXPECT_EQ(RegEnumValue(key.get(), 3, name, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);

  DWORD subKeys = 0, maxSubKeyLen = 0, values = 0, maxValueNameLen = 0, maxValueLen = 0;
  ASSERT_EQ(RegQueryInfoKey(key.get(), &subKeys, &maxSubKeyLen, &values, &maxValueNameLen, &maxValueLen),
            ERROR_SUCCESS);
  EXPECT_EQ(subKeys, 5u);
  // Name lengths count characters without a terminator: "_under" has six, and "Alpha" below has
  // five.
  EXPECT_EQ(maxSubKeyLen, 6u);
  EXPECT_EQ(values, 3u);
  EXPECT_EQ(maxValueNameLen, 5u);
  // Data length is in bytes and includes the terminator: 25 characters and a zero unit make 52.
  EXPECT_EQ(maxValueLen, RegStringData("rewritten keeps its place").size());
}

TEST_F(RegistryTest, DeletesValuesEmptyKeysAndTrees) {
  auto root = CreateKey(HKEY_CURRENT_USER, "Software\\Del");
  ASSERT_EQ(RegSetStringValue(root.get(), "v", "x"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValue(root.get(), "V"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValue(root.get(), "v"), ERROR_FILE_NOT_FOUND);

  CreateKey(root.get(), "Parent\\Child");
  // RegDeleteKey refuses a key that still has subkeys. Once the child is gone the same call
  // succeeds, and a further one finds nothing.
  EXPECT_EQ(RegDeleteKey(root.get(), "Parent"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKey(root.get(), "Parent\\Child"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKey(root.get(), "Parent"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKey(root.get(), "Parent"), ERROR_FILE_NOT_FOUND);

  SetString(root.get(), "Tree\\a\\b", "deep", "x");
  SetString(root.get(), "Tree", "top", "x");
  // Removes the named key with everything below it, while its parent and the parent's values stay.
  EXPECT_EQ(RegDeleteTree(root.get(), "Tree\\a"), ERROR_SUCCESS);
  EXPECT_FALSE(KeyExists(root.get(), "Tree\\a"));
  EXPECT_EQ(GetString(root.get(), "Tree", "top"), "x");

  auto tree = OpenKey(root.get(), "Tree", KEY_ALL_ACCESS);
  CreateKey(tree.get(), "again");
  EXPECT_EQ(RegDeleteTree(tree.get(), ""), ERROR_SUCCESS);  // contents only
  // Both start at 1, so the zeros checked below must have been filled in by the call.
  DWORD subKeys = 1, values = 1;
  EXPECT_EQ(RegQueryInfoKey(tree.get(), &subKeys, nullptr, &values, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(subKeys + values, 0u);
  EXPECT_EQ(RegDeleteTree(root.get(), "Missing"), ERROR_FILE_NOT_FOUND);
  // An empty path names the root key itself, which cannot be deleted.
  EXPECT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, ""), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, ""), ERROR_ACCESS_DENIED);
}

TEST_F(RegistryTest, AHandleOfADeletedKeyReportsKeyDeleted) {
  auto key = CreateKey(HKEY_CURRENT_USER, "Software\\Gone");
  ASSERT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\Gone"), ERROR_SUCCESS);
  CreateKey(HKEY_CURRENT_USER, "Software\\Gone");  // a new key of the same name is another key
  DWORD size = 0;
  std::string name;
  HKEY sub = nullptr;
  // The handle does not fall through to the new key of that name. Reading, writing, enumerating
  // and creating below it all report the deletion.
  EXPECT_EQ(RegQueryValueEx(key.get(), "x", nullptr, nullptr, &size), ERROR_KEY_DELETED);
  EXPECT_EQ(RegSetStringValue(key.get(), "x", "y"), ERROR_KEY_DELETED);
  EXPECT_EQ(RegEnumKeyEx(key.get(), 0, name), ERROR_KEY_DELETED);
  EXPECT_EQ(RegCreateKeyEx(key.get(), "Sub", 0, KEY_ALL_ACCESS, &sub), ERROR_KEY_DELETED);
}

TEST_F(RegistryTest, ReportsWin32ResultCodes) {
  CreateKey(HKEY_CURRENT_USER, "Software\\Exists");
  auto readOnly = OpenKey(HKEY_CURRENT_USER, "Software\\Exists", KEY_READ);
  ASSERT_TRUE(readOnly);
  HKEY key = nullptr;
  DWORD disposition = 0;
  EXPECT_EQ(RegSetStringValue(readOnly.get(), "x", "y"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteValue(readOnly.get(), "x"), ERROR_ACCESS_DENIED);
  // Creating a subkey needs a right on the parent handle that KEY_READ does not include, whatever
  // access is asked for the new key.
  EXPECT_EQ(RegCreateKeyEx(readOnly.get(), "New", 0, KEY_ALL_ACCESS, &key), ERROR_ACCESS_DENIED);
  auto writeOnly = OpenKey(HKEY_CURRENT_USER, "Software\\Exists", KEY_SET_VALUE);
  DWORD size = 0;
  // The right to set values does not include reading them. Access is checked first, so the missing
  // value "x" is not what gets reported.
  EXPECT_EQ(RegQueryValueEx(writeOnly.get(), "x", nullptr, nullptr, &size), ERROR_ACCESS_DENIED);

  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Missing", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  // Two backslashes in a row leave an empty name between them, which makes the path malformed, not
  // merely absent.
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\\\Exists", 0, KEY_READ, &key), ERROR_BAD_PATHNAME);
  EXPECT_EQ(RegOpenKeyEx(nullptr, "Software", 0, KEY_READ, &key), ERROR_INVALID_HANDLE);

  // A single backslash at the end is tolerated and names the same key, so the existing one is
  // opened.
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Exists\\", 0, KEY_READ, &key, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  // A closed handle is no longer known, so closing it twice gives an error code.
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
  // The missing parent A is made on the way. The disposition tells about the last key of the path.
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\A\\B", 0, KEY_READ, &key, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  RegCloseKey(key);
}

TEST_F(RegistryTest, CurrentUserIsTheUsersKeyNamedByTheSid) {
  SetString(HKEY_CURRENT_USER, "Software\\Quenor", "x", "y");
  // Reads through HKEY_USERS what was written through HKEY_CURRENT_USER: both lead to one stored
  // key.
  EXPECT_EQ(GetString(HKEY_USERS, CurrentUserSid() + "\\Software\\Quenor", "x"), "y");
  EXPECT_EQ(CurrentUserSid().rfind("S-1-5-21-", 0), 0u);
}

TEST_F(RegistryTest, FollowsTheMachineRootAndKeepsItsFolderPrivate) {
  SetString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quenor", "x", "first machine");
  struct stat info {};
  ASSERT_EQ(stat(MachineRoot::StateFolder().c_str(), &info), 0);
  // The mask keeps the permission bits alone. Only the owner may read, write or enter the folder.
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  auto other = Root() / "other";
  MachineRoot::Set(other);
  // Switching the root takes effect at the next call, with no restart, and a fresh root does not
  // see the first one's values. Switching back shows that they were kept.
  EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quenor", "x"), "<missing>");
  MachineRoot::Set(Root());
  EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quenor", "x"), "first machine");
}

}  // namespace
}  // namespace win
