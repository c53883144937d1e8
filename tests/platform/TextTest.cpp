/*
 * Checks the two text helpers, trimming and hex digit lookup, against small tables of inputs and
 * expected results.
 */
#include "platform/core/text/Text.h"

#include <gtest/gtest.h>

namespace win {
namespace {

TEST(TextTest, TrimDropsBlanksAndControlCharactersAtBothEnds) {
  struct Case {
    std::string_view text;
    std::string_view trimmed;
  } cases[] = {
      {"  a b  ", "a b"}, {"\t\r\nx\x01", "x"}, {"", ""}, {" \x1F ", ""}, {"\xC3\xA9 ", "\xC3\xA9"},
  };
  for (const auto& test : cases) EXPECT_EQ(Trim(test.text), test.trimmed) << test.text;
}

TEST(TextTest, HexDigitValueTakesEitherCase) {
  static_assert(HexDigitValue('0') == 0 && HexDigitValue('9') == 9);
  EXPECT_EQ(HexDigitValue('a'), 10);
  EXPECT_EQ(HexDigitValue('F'), 15);
  // These rejects sit at the range edges: '/' and ':' border the digits, '@' and '`' the letters.
  for (char c : {'g', 'G', '/', ':', '@', '`', ' ', '\0'}) EXPECT_EQ(HexDigitValue(c), -1) << int(c);
}

}  // namespace
}  // namespace win
