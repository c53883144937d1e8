/*
 * Checks how INI files are read and written through three interfaces: the GetPrivateProfile and
 * WritePrivateProfile functions, TIniFile and TMemIniFile. The tests put raw bytes on a machine
 * root, go through one interface, and often compare the file's bytes afterwards, so line ends,
 * byte order marks and untouched lines count as much as values. The functions and TIniFile take a
 * matching pair of quotes off a value and write at once; TMemIniFile keeps the quotes and holds
 * changes in memory until UpdateFile. The functions report failure by their result and the last
 * error, while the two classes throw EIniFileException.
 */
#include "platform/core/settings/IniFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>

#include "platform/core/system/LastError.h"
#include "platform/core/settings/TIniFile.h"
#include "platform/core/settings/TMemIniFile.h"
#include "platform/core/text/Text.h"
#include "tests/support/MachineRootTest.h"

namespace win {
namespace {

using quenor::test::MachineRootTest;
using Strings = std::vector<std::string>;

// The folder C:\Conf is not there at the start. Tests whose first write goes through an INI
// interface create it themselves, because those writes make the file but not its folder.
constexpr const char* kIni = "C:\\Conf\\Test.ini";

// Every reading quirk in one file.
constexpr std::string_view kQuirks =
    "; leading comment\r\n"
    "Orphan=before any section\r\n"
    "[Main]\r\n"
    "  Name  =  Quenor Studio  \r\n"
    "Quoted=\"double quoted\"\r\n"
    "Single='single quoted'\r\n"
    "Mixed=\"not a pair'\r\n"
    "Lone=\"\r\n"
    "Inner=a \"b\" c\r\n"
    "Empty=\r\n"
    "no equals sign here\r\n"
    ";Commented=hidden\r\n"
    "Dup=first\r\n"
    "dup=second\r\n"
    "Equals=a=b\r\n"
    "[ Spaced ]\r\n"
    "Key=spaced section\r\n"
    "[main]\r\n"
    "Name=second section\r\n"
    "Late=in the repeated section\r\n"
    "[Broken\r\n"
    "Tail=after a broken header, still in the repeated section\r\n";

// Takes UTF-8 and puts the mark FF FE in front, then the low byte of each unit before the high
// one: U+00E9 becomes E9 00.
std::string Utf16LE(std::string_view text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : Utf8ToUtf16(text)) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

class IniFileTest : public MachineRootTest {};

// Names match whatever their case and outer blanks, and the first match wins, for sections as for
// keys. So Dup gives "first", and Late and Tail give the default: they stand under the second
// [main], which is not merged with the first. "[Broken" lacks its bracket and opens no section.
// Quotes go only as a matching pair, so Mixed and Lone keep theirs.
TEST_F(IniFileTest, ReadsValuesByTheProfileRules) {
  WriteFile(kIni, kQuirks);
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  } cases[] = {
      {"Main", "Name", "Quenor Studio"},
      {"MAIN", "nAME", "Quenor Studio"},
      {" Main ", " Name ", "Quenor Studio"},
      {"Main", "Quoted", "double quoted"},
      {"Main", "Single", "single quoted"},
      {"Main", "Mixed", "\"not a pair'"},
      {"Main", "Lone", "\""},
      {"Main", "Inner", "a \"b\" c"},
      {"Main", "Empty", ""},
      {"Main", "Dup", "first"},
      {"Main", "Equals", "a=b"},
      {"Main", ";Commented", "(default)"},
      {"Main", "no equals sign here", "(default)"},
      {"Main", "Late", "(default)"},
      {"Main", "Tail", "(default)"},
      {"Main", "Orphan", "(default)"},
      {"Spaced", "Key", "spaced section"},
      {"Missing", "Name", "(default)"},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(GetPrivateProfileString(test.section, test.key, "(default)", kIni), test.expected)
        << test.section << "/" << test.key;
  }
  // The default is trimmed at its end too, when it is what comes back.
  EXPECT_EQ(GetPrivateProfileString("Main", "Missing", "text  ", kIni), "text");
}

TEST_F(IniFileTest, ListsSectionsKeysAndLines) {
  WriteFile(kIni, kQuirks);
  // The list keeps repeated sections and their spelling, though a lookup of either name reaches
  // the first one only.
  EXPECT_EQ(GetPrivateProfileSectionNames(kIni), (Strings{"Main", "Spaced", "main"}));
  // Both Dup and dup are listed, although only the first can be read by name. The comment and the
  // line without an equals sign are left out.
  EXPECT_EQ(GetPrivateProfileKeyNames("main", kIni),
            (Strings{"Name", "Quoted", "Single", "Mixed", "Lone", "Inner", "Empty", "Dup", "dup", "Equals"}));
  EXPECT_EQ(GetPrivateProfileSection("Spaced", kIni), (Strings{"Key=spaced section"}));
  // Lines come as written: quotes stay.
  EXPECT_EQ(GetPrivateProfileSection("Main", kIni)[1], "Quoted=\"double quoted\"");
}

TEST_F(IniFileTest, ReadsIntegersByTheirLeadingNumber) {
  // Empty and missing values give the default 99, but text without a leading number gives 0. Trail
  // stops at the first letter and gives 12; Hex is 1 * 16 + 15 = 31; Quoted loses its quotes
  // before the number is read.
  WriteFile(kIni, "[N]\nDec=42\nHex=0x1F\nNeg=-7\nTrail=12abc\nText=abc\nEmpty=\nQuoted=\"5\"\n");
  struct Case {
    const char* key;
    int expected;
  } cases[] = {{"Dec", 42}, {"Hex", 31},   {"Neg", -7},     {"Trail", 12},
               {"Text", 0}, {"Empty", 99}, {"Missing", 99}, {"Quoted", 5}};
  for (const auto& test : cases) {
    EXPECT_EQ(GetPrivateProfileInt("N", test.key, 99, kIni), test.expected) << test.key;
  }
}

TEST_F(IniFileTest, ReadsEveryEncodingAndWritesItBack) {
  struct Case {
    const char* name;
    // A std::string, because UTF-16 text holds zero bytes. The big-endian case passes its length,
    // 24, since a plain literal would end at the first zero: 2 bytes of mark and 11 units of 2
    // bytes.
    std::string bytes;
    std::string bom;
  } cases[] = {
      {"ANSI", "[S]\r\nK=Caf\xE9\r\n", ""},
      {"UTF-8", "\xEF\xBB\xBF[S]\r\nK=Caf\xC3\xA9\r\n", "\xEF\xBB\xBF"},
      {"UTF-16LE", Utf16LE("[S]\r\nK=Caf\xC3\xA9\r\n"), "\xFF\xFE"},
      {"UTF-16BE", std::string("\xFE\xFF\0[\0S\0]\0\n\0K\0=\0C\0a\0f\0\xE9\0\n", 24), "\xFE\xFF"},
  };
  for (const auto& test : cases) {
    WriteFile(kIni, test.bytes);
    EXPECT_EQ(GetPrivateProfileString("S", "K", "", kIni), "Caf\xC3\xA9") << test.name;
    // The new letter, U+00FC, fits the ANSI code page, so the ANSI file has no cause to change its
    // encoding.
    ASSERT_TRUE(WritePrivateProfileString("S", "New", "\xC3\xBC", kIni)) << test.name;
    // Any text starts with an empty mark, so the ANSI case also asks for "[" as the first byte,
    // which proves that no mark was added.
    EXPECT_TRUE(ReadFile(kIni).starts_with(test.bom + (test.bom.empty() ? "[" : ""))) << test.name;
    EXPECT_EQ(GetPrivateProfileString("S", "K", "", kIni), "Caf\xC3\xA9") << test.name;
    EXPECT_EQ(GetPrivateProfileString("S", "New", "", kIni), "\xC3\xBC") << test.name;
  }
}

TEST_F(IniFileTest, NewFilesAreAnsiUnlessTheTextDoesNotFit) {
  std::filesystem::create_directories(Host("C:\\Conf"));
  ASSERT_TRUE(WritePrivateProfileString("S", "K", "Caf\xC3\xA9", kIni));
  EXPECT_EQ(ReadFile(kIni), "[S]\r\nK=Caf\xE9\r\n");
  // Omega has no place in the ANSI code page, so the whole file turns into UTF-8 with a mark. The
  // value already there is converted along with it: its E9 becomes C3 A9.
  ASSERT_TRUE(WritePrivateProfileString("S", "Greek", "\xCE\xA9", kIni));
  EXPECT_EQ(ReadFile(kIni), "\xEF\xBB\xBF[S]\r\nK=Caf\xC3\xA9\r\nGreek=\xCE\xA9\r\n");
  EXPECT_EQ(GetPrivateProfileString("S", "Greek", "", kIni), "\xCE\xA9");
}

TEST_F(IniFileTest, RewritesOnlyWhatChanged) {
  WriteFile(kIni,
            "; settings\n"
            "[First]\n"
            "A = 1\n"
            "; about B\n"
            "B=2\n"
            "\n"
            "[Second]\n"
            "C=3\n"
            "[Third]\n"
            "D=4\n");
  // The match ignores case and the file's own spelling stays: the line becomes "A=10", without the
  // blanks around the sign.
  ASSERT_TRUE(WritePrivateProfileString("first", "a", "10", kIni));
  // A new key goes after the last key of its section, ahead of the blank line that ends it.
  ASSERT_TRUE(WritePrivateProfileString("First", "New", "5", kIni));
  // Without a value the key is deleted, and [Second] keeps its header though it has no keys left.
  // Without a key, as in the next call, the whole section goes.
  ASSERT_TRUE(WritePrivateProfileString("Second", "C", std::nullopt, kIni));
  ASSERT_TRUE(WritePrivateProfileString("Third", std::nullopt, std::nullopt, kIni));
  ASSERT_TRUE(WritePrivateProfileString("Fourth", "E", "6", kIni));
  // The input had bare line feeds; the rewritten file has CRLF on each line, including those no
  // call touched.
  EXPECT_EQ(ReadFile(kIni),
            "; settings\r\n"
            "[First]\r\n"
            "A=10\r\n"
            "; about B\r\n"
            "B=2\r\n"
            "New=5\r\n"
            "\r\n"
            "[Second]\r\n"
            "[Fourth]\r\n"
            "E=6\r\n");
}

TEST_F(IniFileTest, DeletesEveryCopyOfAKeyOrSection) {
  WriteFile(kIni, "[S]\nK=1\nk=2\n[T]\nX=1\n[s]\nK=3\n");
  ASSERT_TRUE(WritePrivateProfileString("S", "K", std::nullopt, kIni));
  // A read looks only into the first [S], so this proves that both K and k went from there; it
  // says nothing about the K under [s].
  EXPECT_EQ(GetPrivateProfileString("S", "K", "gone", kIni), "gone");
  ASSERT_TRUE(WritePrivateProfileString("S", std::nullopt, std::nullopt, kIni));
  // Had only the first section been removed, "s" would still be listed.
  EXPECT_EQ(GetPrivateProfileSectionNames(kIni), (Strings{"T"}));
}

TEST_F(IniFileTest, MissingFilesAndFolders) {
  EXPECT_EQ(GetPrivateProfileString("S", "K", "d", kIni), "d");
  // The error tells the two cases apart: path not found while the folder is missing, file not
  // found below once the folder exists.
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_TRUE(GetPrivateProfileSectionNames(kIni).empty());

  // Deleting from a missing file creates nothing.
  EXPECT_TRUE(WritePrivateProfileString("S", "K", std::nullopt, kIni));
  EXPECT_TRUE(WritePrivateProfileString("S", std::nullopt, std::nullopt, kIni));
  EXPECT_FALSE(std::filesystem::exists(Host(kIni)));

  // Writing creates the file, not its folder.
  EXPECT_FALSE(WritePrivateProfileString("S", "K", "v", kIni));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_FALSE(std::filesystem::exists(Host("C:\\Conf")));
  std::filesystem::create_directories(Host("C:\\Conf"));
  EXPECT_EQ(GetPrivateProfileString("S", "K", "d", kIni), "d");
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(WritePrivateProfileString("S", "K", "v", kIni));
  EXPECT_EQ(GetPrivateProfileString("S", "K", "", kIni), "v");
}

TEST_F(IniFileTest, ReadOnlyFileIsNotWritten) {
  WriteFile(kIni, "[S]\r\nK=1\r\n");
  std::filesystem::permissions(Host(kIni), std::filesystem::perms::owner_read);
  EXPECT_FALSE(WritePrivateProfileString("S", "K", "2", kIni));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  // The refused write must leave the old value readable.
  EXPECT_EQ(GetPrivateProfileString("S", "K", "", kIni), "1");
}

TEST_F(IniFileTest, NameWithoutFolderIsInTheWindowsFolder) {
  WriteFile("C:\\Windows\\Legacy.ini", "[S]\nK=windows\n");
  // The name given is in lower case and the file is not, so the search in C:\Windows must ignore
  // case.
  EXPECT_EQ(GetPrivateProfileString("S", "K", "", "legacy.ini"), "windows");
}

class TIniFileTest : public MachineRootTest {};

TEST_F(TIniFileTest, TypedValuesRoundTrip) {
  std::filesystem::create_directories(Host("C:\\Conf"));
  TIniFile ini(kIni);
  ini.WriteString("Values", "Text", "Quenor");
  ini.WriteInteger("Values", "Int", -5);
  ini.WriteBool("Values", "On", true);
  ini.WriteBool("Values", "Off", false);
  ini.WriteFloat("Values", "Half", 0.5);
  // The bytes are on disk with no call to UpdateFile: TIniFile writes at once. Booleans are stored
  // as 1 and 0.
  EXPECT_EQ(ReadFile(kIni), "[Values]\r\nText=Quenor\r\nInt=-5\r\nOn=1\r\nOff=0\r\nHalf=0.5\r\n");

  // A second object, so the values must come from the file and not from anything the first one
  // holds.
  TIniFile again(kIni);
  EXPECT_EQ(again.ReadString("values", "text", ""), "Quenor");
  EXPECT_EQ(again.ReadInteger("Values", "Int", 0), -5);
  EXPECT_TRUE(again.ReadBool("Values", "On", false));
  EXPECT_FALSE(again.ReadBool("Values", "Off", true));
  EXPECT_EQ(again.ReadFloat("Values", "Half", 0), 0.5);
  EXPECT_EQ(again.ReadSections(), (Strings{"Values"}));
  EXPECT_EQ(again.ReadSection("Values"), (Strings{"Text", "Int", "On", "Off", "Half"}));
  EXPECT_EQ(again.ReadSectionValues("Values")[0], "Text=Quenor");
  EXPECT_TRUE(again.ValueExists("VALUES", "half"));
  again.DeleteKey("Values", "Half");
  EXPECT_FALSE(again.ValueExists("Values", "Half"));
  again.EraseSection("Values");
  EXPECT_FALSE(again.SectionExists("Values"));
  // Nothing is checked after this; the call only has to return without throwing.
  again.UpdateFile();
}

TEST_F(TIniFileTest, TypedReadsOfStoredText) {
  WriteFile(kIni,
            "[V]\nDollar=$FF\nHex=0x10\nNegHex=-$10\nAll=$FFFFFFFF\nBig=2147483648\nMin=-2147483648\n"
            "Junk=12abc\nEmpty=\nTrue=True\nTwo=2\nQuoted=\"7\"\n"
            "Float=1.5\nExp=1E3\nComma=1,5\n[EmptySection]\n");
  TIniFile ini(kIni);
  // The whole text must be a number that fits 32 bits, otherwise the default 99 comes back: Junk
  // gives 99 here, where GetPrivateProfileInt would give 12. $FFFFFFFF is taken as a bit pattern
  // and gives -1, while decimal 2147483648 is one too large.
  struct IntCase {
    const char* key;
    int expected;
  } ints[] = {{"Dollar", 255},   {"Hex", 16},   {"NegHex", -16},  {"All", -1},   {"Big", 99},
              {"Min", INT32_MIN}, {"Junk", 99}, {"Empty", 99},    {"True", 99},  {"Quoted", 7}};
  for (const auto& test : ints) EXPECT_EQ(ini.ReadInteger("V", test.key, 99), test.expected) << test.key;
  // Booleans are numbers: "True" is no number and gives the default.
  EXPECT_FALSE(ini.ReadBool("V", "True", false));
  EXPECT_TRUE(ini.ReadBool("V", "Two", false));
  EXPECT_TRUE(ini.ReadBool("V", "Missing", true));
  EXPECT_EQ(ini.ReadFloat("V", "Float", 0), 1.5);
  EXPECT_EQ(ini.ReadFloat("V", "Exp", 0), 1000);
  // The decimal sign is a point, so "1,5" is no number and the default -1 is returned.
  EXPECT_EQ(ini.ReadFloat("V", "Comma", -1), -1);
  // A section without keys does not exist.
  EXPECT_FALSE(ini.SectionExists("EmptySection"));
  EXPECT_TRUE(ini.SectionExists("v"));
}

TEST_F(TIniFileTest, FloatsAreWrittenInTheGeneralForm) {
  std::filesystem::create_directories(Host("C:\\Conf"));
  TIniFile ini(kIni);
  // Values are written with up to 15 significant digits, and the exponent has neither a plus sign
  // nor padding: 123456789012345678 is rounded to 1.23456789012346E17.
  struct Case {
    double value;
    const char* text;
  } cases[] = {{0.5, "0.5"},
               {-2, "-2"},
               {1e20, "1E20"},
               {1e-5, "1E-5"},
               {1.0 / 3, "0.333333333333333"},
               {123456789012345678.0, "1.23456789012346E17"}};
  for (const auto& test : cases) {
    ini.WriteFloat("F", "V", test.value);
    EXPECT_EQ(ini.ReadString("F", "V", ""), test.text);
    // Rounding to 15 digits loses at most 5e-15 of the value, so the number read back is compared
    // within 1e-14 and not for equality.
    EXPECT_NEAR(ini.ReadFloat("F", "V", 0), test.value, std::abs(test.value) * 1e-14);
  }
}

TEST_F(TIniFileTest, FailedWriteRaises) {
  TIniFile ini("C:\\Missing\\x.ini");
  // Caught by hand because the message is checked too: it must carry the path as the caller gave
  // it.
  try {
    ini.WriteString("S", "K", "V");
    FAIL() << "no exception";
  } catch (const EIniFileException& e) {
    EXPECT_STREQ(e.what(), "Unable to write to C:\\Missing\\x.ini");
  }
}

class TMemIniFileTest : public MachineRootTest {};

TEST_F(TMemIniFileTest, KeepsValuesAsWrittenAndComparesNamesByCase) {
  WriteFile("C:\\Theme\\Theme.ini",
            "[Form]\n"
            "  FontName = 'Segoe UI'  \n"
            "Color=$FFFFFF\n"
            "[EULA]\n"
            "English = ENGLISH.rtf\n"
            "German=GERMAN.rtf=x\n"
            "no equals\n");
  TMemIniFile ini("C:\\Theme\\Theme.ini");
  // Blanks around the value are dropped but the quotes stay, unlike in TIniFile.
  EXPECT_EQ(ini.ReadString("form", "fontname", ""), "'Segoe UI'");
  EXPECT_EQ(ini.ReadInteger("Form", "Color", 0), 0xFFFFFF);
  // Entries come back as name=value without blanks around the sign. The split is at the first
  // equals sign, so the second one stays in the value, and the line without any is left out.
  EXPECT_EQ(ini.ReadSectionValues("EULA"), (Strings{"English=ENGLISH.rtf", "German=GERMAN.rtf=x"}));
  EXPECT_FALSE(ini.CaseSensitive());
  // The switch takes effect on content already loaded, for section names and key names alike.
  ini.SetCaseSensitive(true);
  EXPECT_EQ(ini.ReadString("form", "FontName", "none"), "none");
  EXPECT_EQ(ini.ReadString("Form", "fontname", "none"), "none");
  EXPECT_FALSE(ini.ValueExists("Form", "fontname"));
  EXPECT_TRUE(ini.ValueExists("Form", "FontName"));
}

TEST_F(TMemIniFileTest, WritesOnlyOnUpdateFileInTheFilesEncoding) {
  WriteFile(kIni, Utf16LE("; keep me\r\n[S]\r\nK=1\r\n"));
  TMemIniFile ini(kIni);
  ini.WriteString("S", "K", "2");
  ini.WriteString("T", "New", "x");
  ini.DeleteKey("S", "Missing");
  // Two writes and a deletion later the file still has its old bytes.
  EXPECT_EQ(ReadFile(kIni), Utf16LE("; keep me\r\n[S]\r\nK=1\r\n"));
  ini.UpdateFile();
  // The comment line, the mark and the encoding all survive the rewrite.
  EXPECT_EQ(ReadFile(kIni), Utf16LE("; keep me\r\n[S]\r\nK=2\r\n[T]\r\nNew=x\r\n"));
  ini.EraseSection("S");
  ini.UpdateFile();
  EXPECT_EQ(TMemIniFile(kIni).ReadSections(), (Strings{"T"}));
}

TEST_F(TMemIniFileTest, MissingFileIsEmptyAndUnreadableOneRaises) {
  TMemIniFile missing("C:\\Nowhere\\x.ini");
  EXPECT_TRUE(missing.ReadSections().empty());
  EXPECT_EQ(missing.ReadString("S", "K", "d"), "d");
  // A missing file loads as empty, but writing it out fails for want of its folder, even with
  // nothing changed.
  EXPECT_THROW(missing.UpdateFile(), EIniFileException);

  // A folder at the name is there but cannot be read as a file, so the constructor throws instead
  // of starting empty.
  std::filesystem::create_directories(Host("C:\\Folder.ini"));
  EXPECT_THROW(TMemIniFile("C:\\Folder.ini"), EIniFileException);
}

}  // namespace
}  // namespace win
