/*
 * Fixes the exact results of the shared helpers for sizes, versions, delimited text, URLs,
 * numbers, GUIDs, scrambled passwords and mode names. Most are plain functions checked against
 * tables of input and expected text. The password tests use a machine root, because the scrambler
 * takes its constants from registry settings that one test changes.
 */
#include <gtest/gtest.h>

#include <regex>

#include "engine/shared/InstallationTypes.h"
#include "engine/shared/InstallerHelpers.h"
#include "platform/core/settings/RegistryFile.h"
#include "runtime/diagnostics/Exception.h"
#include "tests/engine/FormatTestSupport.h"
#include "tests/support/MachineRootTest.h"

namespace quenor::engine {
namespace {

// A unit changes once the value exceeds 1024 of it: 1024 stays "1024 B" and 1025 becomes "1.0 KB".
// GB is the largest unit, so 10240 GB comes out in exponent form as "1.024E+04 GB".
TEST(InstallerHelpersTest, FormatByteSize) {
  struct Case {
    std::int64_t size;
    const char* text;
  } cases[] = {
      {0, "0 B"},          {1024, "1024 B"},         {1025, "1.0 KB"},
      {1536, "1.5 KB"},    {10240, "10 KB"},         {1048576, "1024 KB"},
      {1048577, "1.0 MB"}, {5368709120LL, "5.0 GB"}, {10995116277760LL, "1.024E+04 GB"},
  };
  for (const auto& test : cases) EXPECT_EQ(FormatByteSize(test.size), test.text) << test.size;
}

TEST(InstallerHelpersTest, CompareVersions) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"10.0", "9.9", 1}, {"", "", 0},           {"", "1", -1},
      {"1", "", 1},       {"1.2", "1.2.0.0", 0}, {"1.2.3.4.5", "1.2.3.4.9", 0},
      {"1.x", "1.0", 0},  {" 24.1 ", "24.1", 0}, {"24.1.2.44", "24.1.2.120", -1},
  };
  for (const auto& test : cases) {
    int result = CompareVersions(test.a, test.b);
    // Reduces the result to its sign, since CompareVersions may return a difference larger than 1.
    EXPECT_EQ((result > 0) - (result < 0), test.sign) << test.a << " vs " << test.b;
  }
  EXPECT_EQ(CompareVersions("10.0", "9.9"), 1) << "the difference of the first differing part";
  EXPECT_TRUE(VersionGreaterOrEqual("1.2", "1.2.0"));
  EXPECT_TRUE(VersionLess("1.2", "1.10"));
  EXPECT_EQ(VersionMajor(" 7 "), 7);
  EXPECT_EQ(VersionMinor(" 7 "), 0);
  EXPECT_EQ(VersionMajor("abc.2"), 0);
  // An unreadable first part counts as 0 without stopping the second from being read.
  EXPECT_EQ(VersionMinor("abc.2"), 2);
}

TEST(InstallerHelpersTest, DelimitedFieldsAndTokens) {
  EXPECT_EQ(GetDelimitedField("a.b", 3, '.'), "");
  EXPECT_EQ(GetDelimitedField("a.b", 2, '.'), "b");
  // Fields are counted from 1, and 0 gives the first field too.
  EXPECT_EQ(GetDelimitedField("a.b", 0, '.'), "a");
  // An empty field keeps its place, so "c" is the third one.
  EXPECT_EQ(GetDelimitedField("a..c", 3, '.'), "c");

  std::string text = "a;b;c", token;
  CutToken(text, ";", token);
  EXPECT_EQ(token, "a");
  EXPECT_EQ(text, "b;c");
  text = "abc";
  // Without a delimiter the whole text becomes the token and the rest is empty, so a loop that
  // cuts until nothing is left comes to an end.
  CutToken(text, ";", token);
  EXPECT_EQ(token, "abc");
  EXPECT_EQ(text, "");
  EXPECT_EQ(TextBefore("en-US;de", ";"), "en-US");
  EXPECT_EQ(TextBefore("en", ";"), "en");
}

TEST(InstallerHelpersTest, UrlHelpers) {
  std::string scheme, host, path;
  int port = -1;
  // User info, query and fragment are dropped, and "%20" in the path is decoded to a blank.
  CrackUrl("https://user:pw@Apps.Quenor.com:8443/a%20b/c?x=1#f", scheme, host, port, path);
  EXPECT_EQ(scheme, "https");
  EXPECT_EQ(host, "Apps.Quenor.com");
  EXPECT_EQ(port, 8443);
  EXPECT_EQ(path, "/a b/c");
  CrackUrl("http://host", scheme, host, port, path);
  EXPECT_EQ(port, 80);
  EXPECT_EQ(path, "");
  // The outputs still hold the previous URL, so this shows that a failed parse resets them, the
  // port from 80 to 0.
  CrackUrl("not a url", scheme, host, port, path);
  EXPECT_EQ(scheme + host + path, "");
  EXPECT_EQ(port, 0);
  CrackUrl("http://" + std::string(256, 'h') + "/", scheme, host, port, path);
  EXPECT_EQ(host, "") << "a host longer than the parser's buffer";

  EXPECT_EQ(ReplaceUrlScheme("HTTP://a/b", "http"), "HTTP://a/b");
  EXPECT_EQ(ReplaceUrlScheme("http://a/b", "https"), "https://a/b");
  EXPECT_EQ(ReplaceUrlScheme("a/b", "https"), "a/b");
  EXPECT_EQ(ApplyUrlScheme("https://x/", "http://a/b"), "https://a/b");
  EXPECT_EQ(ApplyUrlScheme("", "http://a/b"), "http://a/b");
  // "x" has no scheme to hand over, so the second URL stays as it is.
  EXPECT_EQ(ApplyUrlScheme("x", "http://a/b"), "http://a/b");
  // Scheme, port and letter case do not count, just the host name.
  EXPECT_TRUE(SameUrlHost("http://HOST/a", "https://host:99/b"));
  EXPECT_FALSE(SameUrlHost("http://one/", "http://two/"));
  // Neither text is a URL, so both hosts are empty and compare as equal.
  EXPECT_TRUE(SameUrlHost("nothing", "neither"));
}

TEST(InstallerHelpersTest, FloatTextIsTheSameInEveryLocale) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {{45000.5, "45000.5"}, {0, "0"},           {-2.25, "-2.25"},
               {1e20, "1E20"},       {1.5e-7, "1.5E-7"}, {45000.123456789012, "45000.123456789"}};
  for (const auto& test : cases) {
    EXPECT_EQ(FloatToStrDot(test.value), test.text);
    // The last value loses its final "012" in the text. Read back it is off by about 1.2e-11,
    // under two steps of a double of that size, and EXPECT_DOUBLE_EQ allows four.
    EXPECT_DOUBLE_EQ(StrToFloatDot(test.text), test.value) << test.text;
  }
  EXPECT_DOUBLE_EQ(StrToFloatDot(" 4.5e1 "), 45);
  EXPECT_DOUBLE_EQ(StrToFloatDot("+.5"), 0.5);
  // The whole text has to be a number with a dot: a comma, an unfinished exponent or a second dot
  // raises.
  for (const char* bad : {"", "4,5", "1e", "abc", "1.2.3", "inf"})
    EXPECT_THROW(StrToFloatDot(bad), rt::EConvertError) << bad;
}

TEST(InstallerHelpersTest, NewGuidStringHasTheRegistryForm) {
  std::string guid = NewGUIDString();
  EXPECT_TRUE(std::regex_match(guid, std::regex(R"(\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\})")))
      << guid;
  EXPECT_NE(NewGUIDString(), guid);
}

class PasswordScramblerTest : public quenor::test::MachineRootTest {};

TEST_F(PasswordScramblerTest, RoundTrips) {
  for (const char* password : {"", "a", "Secret 123!", "p\xC3\xA4ssw\xC3\xB6rd \xE2\x82\xAC"}) {
    std::string scrambled = ScramblePassword(password);
    EXPECT_TRUE(std::regex_match(scrambled, std::regex("([0-9A-F]{2})*"))) << scrambled;
    EXPECT_EQ(UnscramblePassword(scrambled), password);
  }
  // The text takes 5 bytes in UTF-8 but 4 in the ANSI code page, hence 8 digits.
  EXPECT_EQ(ScramblePassword("p\xC3\xA4ss").size(), 8u) << "two digits per ANSI byte";
  EXPECT_NE(ScramblePassword("aa").substr(0, 2), ScramblePassword("aa").substr(2, 2)) << "the key runs on";
  // Conversion stops at the first pair that is not hexadecimal; the rest are unscrambled zero bytes.
  std::string scrambled = ScramblePassword("abcd");
  // Digits 5 and 6 stand for the third byte. Putting "zz" there leaves the first two bytes
  // readable, and "ab" comes back.
  std::string cut = UnscramblePassword(scrambled.substr(0, 4) + "zz" + scrambled.substr(6));
  EXPECT_EQ(cut.substr(0, 2), "ab");
  EXPECT_NE(cut, "abcd");
}

TEST_F(PasswordScramblerTest, TheConstantsAreSettings) {
  std::string builtIn = ScramblePassword("Secret");
  // The value goes into the 32-bit view of the registry, below Wow6432Node.
  win::ImportRegistry(
      "Windows Registry Editor Version "
      "5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Quenor\\PasswordScrambler]\r\n"
      "\"StartKey\"=dword:00001234\r\n");
  // The setting takes effect although the scrambler has already run in this process, so its
  // constants are not kept from the first call.
  std::string scrambled = ScramblePassword("Secret");
  EXPECT_NE(scrambled, builtIn);
  EXPECT_EQ(UnscramblePassword(scrambled), "Secret");
  // Text scrambled under one start key cannot be read under another, so changing the setting makes
  // stored passwords unreadable.
  EXPECT_NE(UnscramblePassword(builtIn), "Secret");
}

TEST(InstallationTypesTest, ModeTexts) {
  EXPECT_EQ(InstallModeText(TInstallMode::imUpdate), "Update");
  EXPECT_EQ(UITypeText(TUIType::uiSimple), "Simple");
  EXPECT_EQ(StrToUIType("none"), TUIType::uiNone);
  // Letter case does not matter when a UI type is read.
  EXPECT_EQ(StrToUIType("FULL"), TUIType::uiFull);
  EXPECT_EQ(test::MessageOf([&] { StrToUIType("Quiet"); }), "Wrong UI type value: Quiet");
  // An empty value gets its own message listing the accepted words, as quoting it would show
  // nothing.
  EXPECT_EQ(test::MessageOf([&] { StrToUIType(""); }),
            "Wrong UI type value: the value is empty (Full, Simple or None)");
}

}  // namespace
}  // namespace quenor::engine
