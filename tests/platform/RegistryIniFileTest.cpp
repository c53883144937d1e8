/*
 * Checks that TRegistryIniFile presents a registry key as an ini file, with sections as subkeys
 * and idents as values. Values are written and read through the ini object, and the stored form is
 * then examined with TRegistry, since other readers of the registry depend on those types. Reads
 * fall back to the caller's default when a section or value is missing or the text is not a
 * number.
 */
#include <gtest/gtest.h>

#include "platform/core/settings/TRegistryIniFile.h"
#include "tests/platform/RegistryTestSupport.h"
#include "tests/support/MachineRootTest.h"

namespace win {
namespace {

// The same key in two spellings: the ini object and TRegistry take a leading backslash, while the
// handle functions get the path relative to HKEY_CURRENT_USER.
constexpr const char* kFile = "\\Software\\Quenor\\Quenor Studio\\Preferences\\Tarnwell";
constexpr const char* kKey = "Software\\Quenor\\Quenor Studio\\Preferences\\Tarnwell";

class RegistryIniFileTest : public quenor::test::MachineRootTest {};

TEST_F(RegistryIniFileTest, SectionsAreSubkeysAndIdentsValues) {
  TRegistryIniFile ini(kFile);
  // Constructing the object already creates the key, before anything is written.
  EXPECT_TRUE(quenor::test::KeyExists(HKEY_CURRENT_USER, kKey));
  ini.WriteString("General", "SystemFolder", "C:\\Vault");
  ini.WriteInteger("General", "Width", 640);
  ini.WriteBool("General", "Visible", true);
  ini.WriteFloat("General", "Ratio", 0.25);

  EXPECT_EQ(ini.ReadString("General", "SystemFolder", "default"), "C:\\Vault");
  EXPECT_EQ(ini.ReadInteger("General", "Width", 0), 640);
  EXPECT_TRUE(ini.ReadBool("General", "Visible", false));
  // 0.25 has an exact binary form, so comparing for equality is sound.
  EXPECT_EQ(ini.ReadFloat("General", "Ratio", 0), 0.25);
  EXPECT_EQ(ini.ReadString("General", "Missing", "default"), "default");
  EXPECT_EQ(ini.ReadInteger("Missing", "Width", 7), 7);
  EXPECT_TRUE(ini.ReadBool("Missing", "Visible", true));
  EXPECT_EQ(ini.ReadFloat("General", "Missing", 1.5), 1.5);

  TRegistry reg;
  // False means the key is not created, so opening succeeds only if the writes above made the
  // section's subkey.
  ASSERT_TRUE(reg.OpenKey(std::string(kFile) + "\\General", false));
  EXPECT_EQ(reg.GetDataType("Width"), TRegDataType::rdInteger);
  // A bool is kept as the text "1", not as a dword, and a float as raw binary.
  EXPECT_EQ(reg.ReadString("Visible"), "1");
  EXPECT_EQ(reg.GetDataType("Ratio"), TRegDataType::rdBinary);
}

TEST_F(RegistryIniFileTest, IntegersAreAlsoReadFromText) {
  TRegistryIniFile ini(kFile);
  ini.WriteString("S", "Number", "42");
  ini.WriteString("S", "Negative", "-3");
  // The dollar sign marks hexadecimal: 2 * 16 + 10 = 42.
  ini.WriteString("S", "Hex", "$2A");
  ini.WriteString("S", "Word", "forty");
  ini.WriteString("S", "Off", "0");
  EXPECT_EQ(ini.ReadInteger("S", "Number", 0), 42);
  EXPECT_EQ(ini.ReadInteger("S", "Negative", 0), -3);
  EXPECT_EQ(ini.ReadInteger("S", "Hex", 0), 42);
  EXPECT_EQ(ini.ReadInteger("S", "Word", 9), 9);
  // The default is true, so false can only come from the stored "0".
  EXPECT_FALSE(ini.ReadBool("S", "Off", true));
}

TEST_F(RegistryIniFileTest, ListsChecksAndErasesSections) {
  TRegistryIniFile ini(kFile);
  ini.WriteString("Beta", "b2", "x");
  ini.WriteString("Beta", "b1", "x");
  ini.WriteString("Alpha", "a", "x");
  // Creates the intermediate key Nested too. It is listed as a section below, while Deeper is not,
  // being one level further down.
  ini.WriteString("Nested\\Deeper", "d", "x");

  // Sections come back in alphabetical order, but idents in the order they were created.
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Alpha", "Beta", "Nested"}));
  EXPECT_EQ(ini.ReadSection("Beta"), (std::vector<std::string>{"b2", "b1"}));
  EXPECT_TRUE(ini.ReadSection("Missing").empty());
  EXPECT_TRUE(ini.SectionExists("Alpha"));
  EXPECT_FALSE(ini.SectionExists("Nested"));  // only a subkey, no values
  EXPECT_FALSE(ini.SectionExists("Missing"));
  EXPECT_TRUE(ini.ValueExists("Beta", "B1"));
  EXPECT_FALSE(ini.ValueExists("Beta", "b3"));

  ini.DeleteKey("Beta", "b1");
  EXPECT_EQ(ini.ReadSection("Beta"), std::vector<std::string>{"b2"});
  // Takes the subkey Deeper along. Erasing a section that does not exist, as on the next line,
  // passes quietly.
  ini.EraseSection("Nested");
  ini.EraseSection("Missing");
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Alpha", "Beta"}));
}

}  // namespace
}  // namespace win
