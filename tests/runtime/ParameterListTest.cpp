/*
 * Pins down the text form of a parameter list, name=value parts joined by "|", and the conversions
 * between text and typed values. SetState_FromString splits the text into ordered items and
 * GetState_ToString joins them again; the typed setters store text and the typed getters parse it
 * on each call. Getters differ in what they do with a missing name or text that does not convert,
 * and callers depend on those differences. The last test covers the number parsing by itself.
 */
#include "runtime/text/ParameterList.h"

#include <gtest/gtest.h>

#include "runtime/diagnostics/Exception.h"
#include "runtime/text/NumberText.h"

namespace rt {
namespace {

std::vector<std::pair<std::string, std::string>> Pairs(const TParameterList& list) {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (std::size_t i = 0; i < list.Count(); ++i) pairs.emplace_back(list.Items(i).Name(), list.Items(i).Value());
  return pairs;
}

using PairList = std::vector<std::pair<std::string, std::string>>;

TEST(ParameterListTest, ReadsTheTextFormAsThePartsExampleShows) {
  TParameterList list;
  list.SetState_FromString("a=1|b|c= x |=v|d=e=f", false);
  // "b" has no "=" and "=v" has no name, so both are dropped. The first "=" divides a part, which
  // leaves "e=f" whole as the value of d. The last argument trims values: " x " becomes "x" below.
  EXPECT_EQ(Pairs(list), (PairList{{"a", "1"}, {"c", " x "}, {"d", "e=f"}}));
  list.SetState_FromString("a=1|b|c= x |=v|d=e=f", true);
  EXPECT_EQ(Pairs(list), (PairList{{"a", "1"}, {"c", "x"}, {"d", "e=f"}}));

  list.SetState_FromString("", false);
  EXPECT_EQ(list.Count(), 0u);
  list.SetState_FromString("a=1|", false);
  EXPECT_EQ(Pairs(list), (PairList{{"a", "1"}}));
  list.SetState(" n = x|m=   ", false);
  // Names are trimmed even with false, values are not; yet a value of blanks alone becomes empty.
  EXPECT_EQ(Pairs(list), (PairList{{"n", " x"}, {"m", ""}}));
}

TEST(ParameterListTest, WritesEmptyValuesAsOneBlankAndReadsThemBack) {
  TParameterList list;
  list.SetState_AddParameter("a", "1", false);
  list.SetState_AddParameter("b", "", false);
  list.SetState_AddParameter(" ", "ignored", false);
  // The blank after "b=" stands for the empty value and is read back as empty even without
  // trimming. The item with a blank name was never added.
  EXPECT_EQ(list.GetState_ToString(), "a=1|b= ");
  TParameterList back;
  back.SetState_FromString(list.GetState_ToString(), false);
  EXPECT_EQ(Pairs(back), (PairList{{"a", "1"}, {"b", ""}}));
}

TEST(ParameterListTest, LooksNamesUpTrimmedAndWithoutCase) {
  TParameterList list;
  list.SetState_AddParameter("name", "first", true);
  // Adding does not look for an existing name, so both items stay. Lookup finds the first, and
  // each removal takes one item, which is why the third removal fails.
  list.SetState_AddParameter("NAME", "second", true);
  ASSERT_NE(list.GetState_ParameterByName(" NAME "), nullptr);
  EXPECT_EQ(list.GetState_ParameterByName(" NAME ")->Value(), "first");
  EXPECT_TRUE(list.SetState_RemoveByName("name"));
  EXPECT_EQ(list.GetState_ParameterByName("name")->Value(), "second");
  EXPECT_TRUE(list.SetState_RemoveByName("name"));
  EXPECT_FALSE(list.SetState_RemoveByName("name"));

  list.SetState_AddOrReplaceParameter("k", " v1 ", false);
  // With false an existing value is kept; with true it is replaced, while the item keeps its first
  // spelling "k".
  list.SetState_AddOrReplaceParameter("K", "v2", false);
  EXPECT_EQ(Pairs(list), (PairList{{"k", "v1"}}));
  list.SetState_AddOrReplaceParameter("K", "v2", true);
  EXPECT_EQ(Pairs(list), (PairList{{"k", "v2"}}));
  // The view is five bytes long, but the value ends at the zero byte, leaving "ab".
  list.SetState_AddParameterAsString("s", std::string_view("ab\0cd", 5), false);
  EXPECT_EQ(list.GetState_ParameterByName("s")->Value(), "ab");
}

TEST(ParameterListTest, TypedGetters) {
  TParameterList list;
  list.SetState_FromString("i=12x|n=42|h=$1F|x=0x10|big=70000|t= true |y=yes|d=2.5|neg=-7|i64=9000000000", false);
  std::int32_t number = 5;
  // "12x" is refused as a whole rather than read as 12, and the caller's variable keeps its value.
  EXPECT_FALSE(list.GetState_ParameterAsInteger("i", number));
  EXPECT_EQ(number, 5) << "untouched";
  EXPECT_FALSE(list.GetState_ParameterAsInteger("missing", number));
  EXPECT_TRUE(list.GetState_ParameterAsInteger("n", number));
  EXPECT_EQ(number, 42);
  EXPECT_TRUE(list.GetState_ParameterAsLongInt("h", number));
  EXPECT_EQ(number, 31);
  EXPECT_TRUE(list.GetState_ParameterAsInteger("x", number));
  EXPECT_EQ(number, 16);
  std::int16_t small = 0;
  // The value is cut to 16 bits without failing: 70000 - 65536 = 4464.
  EXPECT_TRUE(list.GetState_ParameterAsSmallInt("big", small));
  EXPECT_EQ(small, static_cast<std::int16_t>(70000));
  std::int64_t wide = 0;
  EXPECT_TRUE(list.GetState_ParameterAsInt64("i64", wide));
  EXPECT_EQ(wide, 9000000000);
  EXPECT_FALSE(list.GetState_ParameterAsInteger("i64", number));

  double real = 0;
  EXPECT_TRUE(list.GetState_ParameterAsDouble("d", real));
  EXPECT_EQ(real, 2.5);
  // The same bad text raises here, but AsReal below just returns false.
  EXPECT_THROW(list.GetState_ParameterAsDouble("i", real), EConvertError);
  float single = 0;
  EXPECT_FALSE(list.GetState_ParameterAsReal("i", single));
  EXPECT_TRUE(list.GetState_ParameterAsReal("neg", single));
  EXPECT_EQ(single, -7.0f);

  bool flag = false;
  EXPECT_TRUE(list.GetState_ParameterAsBoolean("t", flag));
  EXPECT_TRUE(flag);
  // The result says that the name was found, not that the text was a boolean: "yes" returns true
  // and sets flag to false.
  EXPECT_TRUE(list.GetState_ParameterAsBoolean("y", flag));
  EXPECT_FALSE(flag);
  std::int16_t wordBool = 0;
  EXPECT_TRUE(list.GetState_ParameterAsWordBool("t", wordBool));
  EXPECT_EQ(wordBool, -1);
  std::string text = "x";
  // Unlike the integer getters, this one clears the caller's variable when the name is missing.
  EXPECT_FALSE(list.GetState_ParameterAsString("missing", text));
  EXPECT_EQ(text, "");
}

TEST(ParameterListTest, TypedSettersWriteTextThatReadsBack) {
  TParameterList list;
  list.SetState_AddParameterAsBoolean("b", true);
  list.SetState_AddParameterAsInteger("i", -3);
  list.SetState_AddParameterAsInt64("l", 1ll << 40);
  list.SetState_AddParameterAsDouble("d", 0.1);
  list.SetState_AddParameterAsDouble("e", 1e20);
  EXPECT_EQ(list.GetState_ToString(), "b=True|i=-3|l=1099511627776|d=0.1|e=1E20");
  double value = 0;
  EXPECT_TRUE(list.GetState_ParameterAsDouble("e", value));
  EXPECT_EQ(value, 1e20);
}

TEST(ParameterListTest, GetParameterValueReadsOneName) {
  std::string value = "x";
  // A miss clears value, so an old answer cannot be taken for a new one.
  EXPECT_FALSE(GetParameterValue("", "a", value));
  EXPECT_EQ(value, "");
  EXPECT_TRUE(GetParameterValue("VaultUrl= http://v |User=u", "vaulturl", value));
  EXPECT_EQ(value, "http://v");
  EXPECT_TRUE(GetParameterValueFromPChar("User=other", "user", value));
  EXPECT_EQ(value, "other");
  EXPECT_FALSE(GetParameterValueFromPChar(nullptr, "user", value));
}

TEST(NumberTextTest, ReadsIntegersAsTheClassLibraryDoes) {
  EXPECT_EQ(TryStrToInt("  -12"), -12);
  // Hexadecimal digits may fill all 32 bits, giving -1, whereas decimal 2147483648 is one past the
  // largest value and is refused.
  EXPECT_EQ(TryStrToInt("$FFFFFFFF"), -1);
  EXPECT_EQ(TryStrToInt("2147483647"), 2147483647);
  EXPECT_EQ(TryStrToInt("-2147483648"), -2147483647 - 1);
  EXPECT_EQ(TryStrToInt("2147483648"), std::nullopt);
  // Integers allow blanks in front but not behind; the float reader accepts both.
  EXPECT_EQ(TryStrToInt("12 "), std::nullopt);
  EXPECT_EQ(TryStrToInt(""), std::nullopt);
  EXPECT_EQ(TryStrToInt("0x"), std::nullopt);
  EXPECT_EQ(TryStrToInt64("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(TryStrToFloat(" 1.5e3 "), 1500.0);
  EXPECT_EQ(TryStrToFloat(".5"), 0.5);
  EXPECT_EQ(TryStrToFloat("inf"), std::nullopt);
  EXPECT_EQ(TryStrToFloat("1,5"), std::nullopt);
}

}  // namespace
}  // namespace rt
