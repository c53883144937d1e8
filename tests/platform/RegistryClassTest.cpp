/*
 * Exercises the registry class that keeps a root key, a current key and an access mask, and that
 * turns failed reads and writes into exceptions. The tests open keys by relative and rooted paths,
 * read typed values back with their types and sizes, and compare exception texts. Later ones check
 * which 32-bit or 64-bit view a deletion reaches and how errors read once the store's file is
 * damaged. Several results are confirmed through the plain registry functions, so the class is not
 * only checked against itself.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>

#include "platform/core/files/MachineRoot.h"
#include "platform/core/settings/RegistryData.h"
#include "platform/core/settings/TRegistry.h"
#include "tests/platform/RegistryTestSupport.h"
#include "tests/support/MachineRootTest.h"

namespace win {
namespace {

using quenor::test::GetString;
using quenor::test::KeyExists;

class RegistryClassTest : public quenor::test::MachineRootTest {};

// A leading backslash starts at the root key; without one the path goes on from the current key.
// Opening "Forms\\TMainForm" after "\\Software\\Quenor" therefore gives the path
// "Software\\Quenor\\Forms\\TMainForm", which is reported without the leading backslash.
TEST_F(RegistryClassTest, OpensKeysRelativeToTheCurrentKeyOrFromTheRoot) {
  TRegistry reg;
  EXPECT_EQ(reg.RootKey(), HKEY_CURRENT_USER);
  EXPECT_FALSE(reg.OpenKey("\\Software\\Quenor", false));
  ASSERT_TRUE(reg.OpenKey("\\Software\\Quenor", true));
  EXPECT_EQ(reg.CurrentPath(), "Software\\Quenor");
  ASSERT_TRUE(reg.OpenKey("Forms\\TMainForm", true));
  EXPECT_EQ(reg.CurrentPath(), "Software\\Quenor\\Forms\\TMainForm");
  reg.WriteString("Caption", "x");
  // Moves the current key back up to Software, so "Quenor\\Forms" is found from here while "Forms"
  // alone is not.
  ASSERT_TRUE(reg.OpenKey("\\Software", false));
  EXPECT_TRUE(reg.KeyExists("Quenor\\Forms"));
  EXPECT_TRUE(reg.KeyExists("\\Software\\Quenor\\Forms\\TMainForm"));
  EXPECT_FALSE(reg.KeyExists("Forms"));
  EXPECT_TRUE(reg.HasSubKeys());
  EXPECT_EQ(reg.GetKeyNames(), std::vector<std::string>{"Quenor"});
  reg.CloseKey();
  EXPECT_EQ(reg.CurrentKey(), nullptr);
  EXPECT_EQ(reg.CurrentPath(), "");
  EXPECT_EQ(GetString(HKEY_CURRENT_USER, "Software\\Quenor\\Forms\\TMainForm", "Caption"), "x");
}

TEST_F(RegistryClassTest, TypedValuesRoundTrip) {
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("\\Software\\Quenor\\Values", true));
  const std::array<BYTE, 3> bytes{1, 2, 255};
  reg.WriteString("String", "Grüße");
  reg.WriteExpandString("Expand", "%TEMP%\\x");
  reg.WriteInteger("Integer", -5);
  reg.WriteBool("Bool", true);
  reg.WriteFloat("Float", 2.5);
  reg.WriteDateTime("Date", 45000.75);
  reg.WriteBinaryData("Binary", bytes);

  EXPECT_EQ(reg.ReadString("String"), "Grüße");
  EXPECT_EQ(reg.ReadString("Expand"), "%TEMP%\\x");
  EXPECT_EQ(reg.ReadInteger("Integer"), -5);
  EXPECT_TRUE(reg.ReadBool("Bool"));
  EXPECT_EQ(reg.ReadFloat("Float"), 2.5);
  EXPECT_EQ(reg.ReadDateTime("Date"), 45000.75);
  std::array<BYTE, 8> buffer{};
  // The result is the number of bytes read, 3 of the 8 the buffer could take; a missing value
  // gives 0 and does not raise.
  EXPECT_EQ(reg.ReadBinaryData("Binary", buffer), 3);
  EXPECT_EQ(buffer[2], 255);
  EXPECT_EQ(reg.ReadBinaryData("Missing", buffer), 0);
  EXPECT_EQ(reg.ReadString("Missing"), "");

  // Text sizes count UTF-16 units of two bytes with the terminator: "Grüße" is (5 + 1) * 2 = 12
  // and "%TEMP%\\x" is (8 + 1) * 2 = 18. A bool is stored as a 4-byte integer and a float as 8
  // bytes of binary data. Size -1 stands for a missing value, which the ValueExists check below
  // relies on.
  struct Case {
    const char* name;
    TRegDataType type;
    int size;
  } cases[] = {
      {"String", TRegDataType::rdString, 12},   {"Expand", TRegDataType::rdExpandString, 18},
      {"Integer", TRegDataType::rdInteger, 4},  {"Bool", TRegDataType::rdInteger, 4},
      {"Float", TRegDataType::rdBinary, 8},     {"Binary", TRegDataType::rdBinary, 3},
      {"Missing", TRegDataType::rdUnknown, -1},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(reg.GetDataType(test.name), test.type) << test.name;
    EXPECT_EQ(reg.GetDataSize(test.name), test.size) << test.name;
    EXPECT_EQ(reg.ValueExists(test.name), test.size >= 0) << test.name;
  }
  // The names come back in the order they were written, so moving a write above changes this list.
  EXPECT_EQ(reg.GetValueNames(),
            (std::vector<std::string>{"String", "Expand", "Integer", "Bool", "Float", "Date", "Binary"}));
  EXPECT_TRUE(reg.DeleteValue("Bool"));
  EXPECT_FALSE(reg.DeleteValue("Bool"));
}

TEST_F(RegistryClassTest, FailuresRaiseTheClassLibrarysTexts) {
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("\\Software\\Quenor", true));
  reg.WriteString("Text", "12345");
  reg.WriteInteger("Number", 1);
  reg.WriteString("Short", "1");
  std::array<BYTE, 2> small{};
  // Which text is raised depends on size before type. "12345" takes 12 bytes with its terminator
  // and does not fit an integer's 4, so getting the data fails; "1" takes exactly 4, so the data
  // arrives and its type is refused.
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* message;
  } cases[] = {
      {"integer of text", [&] { reg.ReadInteger("Text"); }, "Failed to get data for 'Text'"},
      {"integer of short text", [&] { reg.ReadInteger("Short"); }, "Invalid data type for 'Short'"},
      {"missing integer", [&] { reg.ReadInteger("Missing"); }, "Failed to get data for 'Missing'"},
      {"text of integer", [&] { reg.ReadString("Number"); }, "Invalid data type for 'Number'"},
      {"float of integer", [&] { reg.ReadFloat("Number"); }, "Invalid data type for 'Number'"},
      {"binary too large", [&] { reg.ReadBinaryData("Text", small); }, "Invalid data type for 'Text'"},
  };
  for (const auto& test : cases) {
    try {
      test.call();
      // Reached only when the call returned normally; without it a case that raises nothing would
      // pass unnoticed.
      ADD_FAILURE() << test.what << " did not raise";
    } catch (const ERegistryException& error) {
      EXPECT_STREQ(error.what(), test.message) << test.what;
    }
  }

  TRegistry readOnly;
  ASSERT_TRUE(readOnly.OpenKeyReadOnly("\\Software\\Quenor"));
  // OpenKeyReadOnly leaves the object with KEY_READ as its access, so the integer can still be
  // read while the write below raises.
  EXPECT_EQ(readOnly.Access(), KEY_READ);
  EXPECT_EQ(readOnly.ReadInteger("Number"), 1);
  EXPECT_THROW(readOnly.WriteString("Text", "x"), ERegistryException);
  TRegistry closed;
  // The failed open leaves no current key, which is the state the next write needs in order to
  // fail.
  EXPECT_FALSE(closed.OpenKey("\\Software\\Missing", false));
  try {
    closed.WriteString("Name", "x");
    ADD_FAILURE() << "a write without an open key did not raise";
  } catch (const ERegistryException& error) {
    EXPECT_STREQ(error.what(), "Failed to set data for 'Name'");
  }
}

TEST_F(RegistryClassTest, DeleteKeyRemovesTheTreeInTheAccessView) {
  // Builds the same tree in both views, so that a deletion in one can be told from a deletion in
  // both.
  for (REGSAM view : {KEY_WOW64_32KEY, KEY_WOW64_64KEY}) {
    TRegistry reg(KEY_ALL_ACCESS | view);
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKey("\\Software\\Quenor\\Builds\\Studio 1\\Deep", true));
    reg.WriteString("v", "x");
  }
  TRegistry reg(KEY_ALL_ACCESS | KEY_WOW64_64KEY);
  reg.SetRootKey(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(reg.OpenKey("\\Software\\Quenor", false));
  // Builds still has subkeys here, and they go with it. The second call returns false because
  // nothing is left in this view, while the 32-bit copy has to survive.
  EXPECT_TRUE(reg.DeleteKey("Builds"));
  EXPECT_FALSE(reg.DeleteKey("Builds"));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "Software\\Quenor\\Builds", KEY_READ | KEY_WOW64_64KEY));
  EXPECT_TRUE(
      KeyExists(HKEY_LOCAL_MACHINE, "Software\\Quenor\\Builds\\Studio 1\\Deep", KEY_READ | KEY_WOW64_32KEY));

  TRegistry readOnly(KEY_READ);
  readOnly.SetRootKey(HKEY_LOCAL_MACHINE);
  // KEY_READ does not stop the deletion. No view is named, and the call finds the copy left in the
  // 32-bit view, so that is the default one here.
  EXPECT_TRUE(readOnly.DeleteKey("\\Software\\Quenor\\Builds"));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "Software\\Quenor\\Builds"));
}

// The store's file put back from a copy beside the newer write-ahead log it no longer matches, as a
// restore of the file alone does: every call fails, and the errors name the store, not only the key.
TEST_F(RegistryClassTest, ADamagedStoreIsNamedInTheErrors) {
  const fs::path file = MachineRoot::StateFolder() / "registry.db";
  quenor::test::SetString(HKEY_LOCAL_MACHINE, "SOFTWARE\\First", "Name", "1");
  const fs::path copy = Root() / "registry.db.copy";
  fs::copy_file(file, copy);
  // Enough for the log to be checkpointed into the file at least once, and more after that.
  for (int i = 0; i < 400; ++i)
    quenor::test::SetString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Later\\" + std::to_string(i), "Name", std::string(500, 'x'));
  // Another machine for a moment, so that this one's store is closed before its file is put back.
  const fs::path elsewhere = Root() / "elsewhere";
  fs::create_directories(elsewhere);
  MachineRoot::Set(elsewhere);
  // First is missing, which shows that calls now go to the other folder's store.
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\First"));
  MachineRoot::Set(Root());
  fs::copy_file(copy, file, fs::copy_options::overwrite_existing);

  HKEY key = nullptr;
  // The failure has its own code, ERROR_BADDB, so a damaged store can be told from a missing key
  // or refused access.
  EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quenor", 0, KEY_ALL_ACCESS, &key), ERROR_BADDB);
  // Named by its place in the machine root: the host's folders around the machine show nowhere.
  const std::string damaged = "The registry store system\\registry.db is damaged (";
  EXPECT_TRUE(RegistryStoreFailure().starts_with(damaged)) << RegistryStoreFailure();
  TRegistry reg;
  reg.SetRootKey(HKEY_LOCAL_MACHINE);
  EXPECT_FALSE(reg.OpenKey("SOFTWARE\\Quenor", true));
  // The exception adds the store's failure to its message by itself, after a colon; the caller
  // passes only the text about the key.
  const std::string message = ERegistryException("Failed to create key SOFTWARE\\Quenor").what();
  EXPECT_TRUE(message.starts_with("Failed to create key SOFTWARE\\Quenor: " + damaged)) << message;

  // Another store: a call that fails for its key alone says nothing of a store.
  MachineRoot::Set(elsewhere);
  // This open fails only because the key is missing, so the failure text of the damaged store must
  // not linger and be added to later exceptions.
  EXPECT_FALSE(reg.OpenKey("SOFTWARE\\Missing", false));
  EXPECT_EQ(RegistryStoreFailure(), "");
  EXPECT_STREQ(ERegistryException("Failed to open key").what(), "Failed to open key");
  MachineRoot::Set(Root());
}

}  // namespace
}  // namespace win
