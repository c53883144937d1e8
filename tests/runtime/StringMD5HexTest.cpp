#include <gtest/gtest.h>

#include "runtime/text/StringMD5Hex.h"

namespace rt {
namespace {

TEST(StringMD5HexTest, KnownDigestsInLowerCase) {
  struct Case {
    const char* text;
    const char* digest;
  };
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      // "é" hashes as its one ANSI byte 0xE9, not as its two UTF-8 bytes.
      {"caf\xC3\xA9", "961f50f6282239d09e48f812c1ca7276"},
  };
  for (const auto& c : cases) EXPECT_EQ(StringMD5Hex(c.text), c.digest) << c.text;
}

TEST(StringMD5HexTest, TextsThatConvertAlikeHashAlike) {
  // Neither character has an ANSI form, so both become the replacement character.
  EXPECT_EQ(StringMD5Hex("\xE4\xB8\x80"), StringMD5Hex("\xE4\xBA\x8C"));
  EXPECT_NE(StringMD5Hex("a"), StringMD5Hex("A"));
}

}  // namespace
}  // namespace rt
