/*
 * Checks the Base64 pair against known vectors, then the scrambler built on it, which XORs text
 * with a key picked by index and encodes the result. Text comes back only under the index it was
 * scrambled with. The scrambler tests use the machine-root fixture because a registry setting can
 * replace a key.
 */
#include "runtime/text/StringScrambler.h"

#include <gtest/gtest.h>

#include "platform/core/settings/TRegistry.h"
#include "tests/support/MachineRootTest.h"

namespace rt {
namespace {

TEST(Base64Test, Rfc4648Vectors) {
  const std::pair<const char*, const char*> vectors[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},  {"foob", "Zm9vYg=="},  {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}};
  for (auto [plain, encoded] : vectors) {
    EXPECT_EQ(Base64Encode(plain), encoded);
    EXPECT_EQ(Base64Decode(encoded), plain);
  }
  // The length is given explicitly, since a plain literal would end at its leading zero byte.
  EXPECT_EQ(Base64Encode(std::string("\0\xFF\x10\x20", 4)), "AP8QIA==");
  EXPECT_EQ(Base64Decode("Zm9v\r\nYm Fy"), "foobar");
  EXPECT_EQ(Base64Decode("Zm9vY"), "foo") << "a single left-over character gives nothing";
}

class StringScramblerTest : public quenor::test::MachineRootTest {};

TEST_F(StringScramblerTest, KeyedXorThenBase64) {
  EXPECT_EQ(ScrambleText("", 0), "");
  std::string text = "x";
  EXPECT_TRUE(UnscrambleText("", 0, text));
  EXPECT_EQ(text, "");

  // Each byte is XORed with its position + 1 and the key byte at position mod 28.
  std::string zeros(29, '\0');
  // Zero bytes leave the mask itself visible, and 29 of them reach one past the 28-byte key, so
  // raw[28] meets key[0] again.
  std::string raw = Base64Decode(ScrambleText(zeros, 1));
  auto key = ScramblerKey(1);
  ASSERT_EQ(raw.size(), 29u);
  EXPECT_EQ(static_cast<std::uint8_t>(raw[0]), 1 ^ key[0]);
  EXPECT_EQ(static_cast<std::uint8_t>(raw[28]), 29 ^ key[0]);

  std::string secret = "proxy p\xE4ssword";
  for (int index = 0; index < 3; ++index) {
    std::string scrambled = ScrambleText(secret, index);
    EXPECT_EQ(scrambled.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    // The break falls after five characters, inside a Base64 group, so decoding must skip it
    // rather than decode line by line.
    std::string withBreaks = scrambled.substr(0, 5) + "\r\n" + scrambled.substr(5);
    ASSERT_TRUE(UnscrambleText(withBreaks, index, text));
    EXPECT_EQ(text, secret);
  }
  EXPECT_NE(ScrambleText(secret, 0), ScrambleText(secret, 2));
  EXPECT_EQ(ScrambleText(secret, 3), "");
  // The valid indexes are 0 to 2. Index 3 fails and also empties text, which still held the secret
  // from the loop.
  EXPECT_FALSE(UnscrambleText(ScrambleText(secret, 0), 3, text));
  EXPECT_EQ(text, "");
}

TEST_F(StringScramblerTest, AKeySettingReplacesTheBuiltInKey) {
  std::string before = ScrambleText("abc", 2);
  TScramblerKey builtInKey1 = ScramblerKey(1);
  TScramblerKey setting{};
  setting.fill(0x5A);
  win::TRegistry registry;
  registry.SetRootKey(win::HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(registry.OpenKey("Software\\Quenor\\StringScrambler", true));
  registry.WriteBinaryData("Key2", setting);
  registry.WriteBinaryData("Key1", std::array<std::uint8_t, 3>{1, 2, 3});
  EXPECT_EQ(ScramblerKey(2), setting);
  EXPECT_NE(ScrambleText("abc", 2), before);
  // At position 0 the factor is 1, so the byte is 0x41 ^ 0x01 ^ 0x5A = 0x1A.
  EXPECT_EQ(Base64Decode(ScrambleText("A", 2))[0], static_cast<char>('A' ^ 1 ^ 0x5A));
  EXPECT_EQ(ScramblerKey(1), builtInKey1) << "a setting of another size is not a key";
}

}  // namespace
}  // namespace rt
