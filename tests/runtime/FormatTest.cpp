/*
 * Pins the text that Format and FloatToStr produce for integers, strings and floating-point
 * values. One test repeats number cases under a comma locale, where the output has to stay the
 * same. The last one covers arguments that are missing or of the wrong kind, and broken format
 * strings.
 */
#include "runtime/text/Format.h"

#include <gtest/gtest.h>

#include "runtime/diagnostics/Exception.h"
#include "tests/support/MachineRootTest.h"
#include "tests/support/ScopedCommaLocale.h"

namespace rt {
namespace {


TEST(FormatTest, FormatsLikeTheClassLibrary) {
  EXPECT_EQ(Format("%d|%d", {-5, 42}), "-5|42");
  EXPECT_EQ(Format("%5x", {420}), "  1A4");
  // The argument's type sets the number of digits: -1 as an int gives 8, as a 64-bit integer 16.
  EXPECT_EQ(Format("%x", {-1}), "FFFFFFFF");
  EXPECT_EQ(Format("%x", {std::int64_t{-1}}), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(Format("%u", {-1}), "4294967295");
  EXPECT_EQ(Format("%.3d", {7}), "007");
  // Precision counts digits, and the sign comes on top.
  EXPECT_EQ(Format("%.3d", {-7}), "-007");
  EXPECT_EQ(Format("%-4s|%4s", {"ab", "cd"}), "ab  |  cd");
  EXPECT_EQ(Format("%.2s", {"abcdef"}), "ab");
  // An explicit index also moves the position: after %0:s the plain %s takes argument 1.
  EXPECT_EQ(Format("%1:s %0:s %s", {"a", "b"}), "b a b");
  // Each * takes its width from the argument before the value: 4 for 7, then 3 for 8.
  EXPECT_EQ(Format("%*d|%-*d|", {4, 7, 3, 8}), "   7|8  |");
  EXPECT_EQ(Format("100%% %s", {std::string("done")}), "100% done");
  EXPECT_EQ(Format("%s%s", {'x', std::string_view("y")}), "xy");
  EXPECT_EQ(Format("%d", {std::uint64_t{18446744073709551615ull}}), "18446744073709551615");
}

TEST(FormatTest, FormatsFloatingPoint) {
  EXPECT_EQ(Format("%.2f", {1.5}), "1.50");
  // Two decimals are the default, and a value that rounds to zero loses its minus sign.
  EXPECT_EQ(Format("%f", {-0.001}), "0.00");
  EXPECT_EQ(Format("%.1f", {3}), "3.0");
  EXPECT_EQ(Format("%e", {1234.5}), "1.23450000000000E+003");
  // For %e the precision counts significant digits, so 3 gives 1.23.
  EXPECT_EQ(Format("%.3e", {-0.000123}), "-1.23E-004");
  EXPECT_EQ(Format("%n", {1234567.891}), "1,234,567.89");
  EXPECT_EQ(Format("%g", {0.5}), "0.5");
  EXPECT_EQ(Format("%.2n", {-999.0}), "-999.00");
}

TEST(FormatTest, FloatToStrGivesTheShortestGeneralForm) {
  // 1e15 turns to exponent form while the 15-digit 123456789012345 stays plain; at the small end
  // 0.0001 stays plain and 1e-5 turns.
  const std::pair<double, const char*> cases[] = {
      {1.5, "1.5"},      {100, "100"},          {0, "0"},           {-2.25, "-2.25"},
      {1e15, "1E15"},    {123456789012345.0, "123456789012345"}, {0.1 + 0.2, "0.3"},
      {1.5e-7, "1.5E-7"}, {0.0001, "0.0001"},  {1e-5, "1E-5"},
  };
  for (auto [value, expected] : cases) EXPECT_EQ(FloatToStr(value), expected) << value;
}

class FormatLocaleTest : public quenor::test::MachineRootTest {};

TEST_F(FormatLocaleTest, NumbersIgnoreACommaLocale) {
  quenor::test::ScopedCommaLocale locale(Root() / "locale");
  if (!locale.Active()) GTEST_SKIP() << "localedef cannot make a test locale here";
  EXPECT_EQ(Format("%.1f|%.3e|%g|%n", {45000.5, 45000.5, 45000.5, 45000.5}), "45000.5|4.50E+004|45000.5|45,000.50");
  EXPECT_EQ(FloatToStr(45000.5), "45000.5");
}

TEST(FormatTest, ArgumentsThatDoNotFitRaiseConvertError) {
  EXPECT_THROW(Format("%d", {"x"}), EConvertError);
  EXPECT_THROW(Format("%s", {5}), EConvertError);
  EXPECT_THROW(Format("%q", {5}), EConvertError);
  EXPECT_THROW(Format("%", {}), EConvertError);
  try {
    Format("%s and %s", {"one"});
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "No argument for format '%s and %s'");
  }
}

}  // namespace
}  // namespace rt
