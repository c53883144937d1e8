/*
 * Checks the registry's text form in both directions: stored keys and values become .reg text, and
 * such text is read back into the store. The tests write keys through the handle functions, call
 * ExportRegistry or ImportRegistry, then compare the text or look at the keys again. They share
 * the store under the current machine root, so switching that root gives an import an empty place
 * to land. Failures are expected as ERegFileError, and a rejected import must leave the store as
 * it was.
 */
#include <gtest/gtest.h>

#include "platform/core/files/MachineRoot.h"
#include "platform/core/settings/RegistryData.h"
#include "platform/core/settings/RegistryFile.h"
#include "tests/platform/RegistryTestSupport.h"
#include "tests/support/MachineRootTest.h"

namespace win {
namespace {

using quenor::test::CreateKey;
using quenor::test::GetString;
using quenor::test::KeyExists;

class RegistryFileTest : public quenor::test::MachineRootTest {
 protected:
  // Returns void because ASSERT_EQ may only stand in such a function. A failure leaves this helper
  // alone, and the calling test goes on.
  static void Set(HKEY key, std::string_view name, DWORD type, const std::string& data) {
    ASSERT_EQ(quenor::test::SetData(key, name, type, data), ERROR_SUCCESS) << name;
  }
};

TEST_F(RegistryFileTest, ExportsEveryTypeInRegEditorForm) {
  // With no view flag the key lands below Wow6432Node, which is why the expected text names that
  // path.
  auto key = CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quenor\\Builds");  // 32-bit view
  Set(key.get(), "", REG_SZ, RegStringData("default"));
  // Name and data are escaped alike: a backslash goes before each quote and each backslash.
  Set(key.get(), "Quote\"Back\\slash", REG_SZ, RegStringData("C:\\Program Files\\\"Q\""));
  // A dword is written as one number of eight hex digits, 10 as 0000000a, while a qword is a byte
  // list with the lowest byte first, so its 0a leads.
  Set(key.get(), "Count", REG_DWORD, RegDwordData(10));
  Set(key.get(), "Big", REG_QWORD, RegQwordData(10));
  // Strings export as UTF-16 bytes with their terminator: three characters and a zero unit make
  // eight bytes.
  Set(key.get(), "Path", REG_EXPAND_SZ, RegStringData("%P%"));
  // Two bytes for the letter, two that end the string and two that end the list make six.
  Set(key.get(), "List", REG_MULTI_SZ, RegMultiStringData({"a"}));
  // Long enough to wrap: the 10 characters of "Bin"=hex: and 22 bytes of three characters each,
  // with the backslash, make a line of 77, and the other 8 bytes follow on an indented line.
  Set(key.get(), "Bin", REG_BINARY, std::string(30, '\x01'));
  // A quoted string cannot span lines here, so text with a line break falls back to hex(1).
  Set(key.get(), "Lines", REG_SZ, RegStringData("two\r\nlines"));
  Set(key.get(), "None", REG_NONE, "");
  CreateKey(key.get(), "Child");

  // The path is given with a short root and in another case, yet the output has the full root name
  // and the stored case. Parents come before children, and values keep the order they were set in.
  EXPECT_EQ(ExportRegistry("HKLM\\software\\WOW6432NODE\\quenor"),
            "Windows Registry Editor Version 5.00\n"
            "\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Quenor]\n"
            "\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Quenor\\Builds]\n"
            "@=\"default\"\n"
            "\"Quote\\\"Back\\\\slash\"=\"C:\\\\Program Files\\\\\\\"Q\\\"\"\n"
            "\"Count\"=dword:0000000a\n"
            "\"Big\"=hex(b):0a,00,00,00,00,00,00,00\n"
            "\"Path\"=hex(2):25,00,50,00,25,00,00,00\n"
            "\"List\"=hex(7):61,00,00,00,00,00\n"
            "\"Bin\"=hex:01,01,01,01,01,01,01,01,01,01,01,01,01,01,01,01,01,01,01,01,01,01,\\\n"
            "  01,01,01,01,01,01,01,01\n"
            "\"Lines\"=hex(1):74,00,77,00,6f,00,0d,00,0a,00,6c,00,69,00,6e,00,65,00,73,00,00,\\\n"
            "  00\n"
            "\"None\"=hex(0):\n"
            "\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Quenor\\Builds\\Child]\n"
            "\n");
  EXPECT_THROW(ExportRegistry("HKLM\\SOFTWARE\\Missing"), ERegFileError);
  EXPECT_THROW(ExportRegistry("HKEY_NOWHERE"), ERegFileError);
}

TEST_F(RegistryFileTest, ImportOfAnExportGivesTheSameRegistry) {
  auto key = CreateKey(HKEY_CURRENT_USER, "Software\\Quenor\\Preferences");
  Set(key.get(), "Data", REG_BINARY, std::string("\x00\xff\x10", 3));
  // One byte is half a UTF-16 unit, so this value cannot be written as quoted text without loss.
  // Its type and its single byte must still survive the trip.
  Set(key.get(), "Odd", REG_SZ, std::string("\x41", 1));
  Set(key.get(), "Name", REG_SZ, RegStringData("Grüße \"q\""));
  CreateKey(HKEY_CLASSES_ROOT, ".qzv\\ShellNew");
  CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quenor\\Builds\\Studio 1", KEY_ALL_ACCESS | KEY_WOW64_64KEY);
  const std::string exported = ExportRegistry();

  // The import goes to a different root, so the second export cannot pass merely by reading the
  // keys made above.
  MachineRoot::Set(Root() / "copy");
  ImportRegistry(exported);
  EXPECT_EQ(ExportRegistry(), exported);
}

TEST_F(RegistryFileTest, ImportDeletesKeysAndValuesMarkedWithAMinus) {
  // The 64-bit view is needed because the key lines below name the stored path, without
  // redirection to Wow6432Node.
  quenor::test::SetString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Old\\Deep", "v", "x",
                          KEY_ALL_ACCESS | KEY_WOW64_64KEY);
  quenor::test::SetString(HKEY_CURRENT_USER, "Software\\Keep", "gone", "x");
  quenor::test::SetString(HKEY_CURRENT_USER, "Software\\Keep", "kept", "x");
  // The text also carries a byte order mark, CRLF line ends, a comment and a continued hex line,
  // which must all be accepted. Deleting a key or value that is not there is no error.
  ImportRegistry(
      "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n"
      "\r\n"
      "; posed by a test\r\n"
      "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Old]\r\n"
      "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\NeverThere]\r\n"
      "[HKEY_CURRENT_USER\\Software\\Keep]\r\n"
      "\"gone\"=-\r\n"
      "\"never\"=-\r\n"
      "\"bin\"=hex:01,\\\r\n"
      "    02\r\n");
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Old", KEY_READ | KEY_WOW64_64KEY));
  EXPECT_EQ(GetString(HKEY_CURRENT_USER, "Software\\Keep", "gone"), "<missing>");
  EXPECT_EQ(GetString(HKEY_CURRENT_USER, "Software\\Keep", "kept"), "x");
  DWORD type = 0;
  std::string data;
  auto keep = quenor::test::OpenKey(HKEY_CURRENT_USER, "Software\\Keep");
  ASSERT_EQ(RegQueryValueData(keep.get(), "bin", type, data), ERROR_SUCCESS);
  EXPECT_EQ(data, "\x01\x02");
}

TEST_F(RegistryFileTest, ImportRejectsBrokenTextBeforeWritingAnything) {
  const std::string header =
      "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Posed]\n\"ok\"=\"1\"\n";
  struct Case {
    std::string text;
    const char* message;
  } cases[] = {
      {"REGEDIT4\n", "not a registry file"},
      {"Windows Registry Editor Version 5.00\n\"v\"=\"x\"\n", "line 2: a value must follow a key line"},
      {header + "[HKEY_NOWHERE\\x]\n", "line 5: unknown root key"},
      {header + "[HKEY_CURRENT_USER\\x\n", "line 5: a key line must end"},
      {header + "[-HKEY_CURRENT_USER]\n", "line 5: a root key cannot be deleted"},
      {header + "[HKEY_CURRENT_USER\\a\\\\b]\n", "line 5: an empty key name"},
      {header + "\"v\"=dword:123456789\n", "line 5: bad dword"},
      {header + "\"v\"=hex:1,zz\n", "line 5: bad hex byte \"zz\""},
      {header + "\"v\"=\"unterminated\n", "line 5: unterminated"},
      {header + "\"v\"=\"x\" trailing\n", "line 5: text after"},
      {header + "\"v\"=sz:x\n", "line 5: unknown value data"},
      {header + "v=1\n", "line 5: unexpected text"},
      {header + "\"v\" \"x\"\n", "line 5: \"=\" expected"},
  };
  for (const auto& test : cases) {
    try {
      ImportRegistry(test.text);
      ADD_FAILURE() << test.text << " was accepted";
    } catch (const ERegFileError& error) {
      // Only a part of the message is compared, so its wording may go on after the part given.
      EXPECT_NE(std::string(error.what()).find(test.message), std::string::npos) << error.what();
    }
  }
  // Most cases hold a valid key and value before the bad line. The key's absence shows that
  // nothing is written until the whole text has been parsed.
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\Posed"));
}

}  // namespace
}  // namespace win
