/*
 * Checks the text that three converters make of a double: shortest general form, fixed decimals
 * and exponent form. Table-driven cases pin rounding, signs, infinities and out-of-range digit
 * counts, and a separate call in each test passes a comma as separator. A last fixture switches
 * the process to a comma locale and expects dots still, in the converters and in a value written
 * to an INI file and read back.
 */
#include "platform/core/text/FloatText.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/core/settings/TIniFile.h"
#include "tests/support/MachineRootTest.h"
#include "tests/support/ScopedCommaLocale.h"

namespace win {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(FloatTextTest, GeneralForm) {
  struct Case {
    double value;
    // Plain notation lasts while the integer digits fit the precision: at 15, 100 stays plain but
    // 1e15 needs 16 digits and turns to an exponent. On the small side 0.0001 stays plain and 1e-5
    // does not. Precisions 0 and 99 still give all of 1234.5.
    int precision;
    const char* text;
  } cases[] = {
      {0.5, 15, "0.5"},          {100, 15, "100"},           {-0.0, 15, "0"},
      {1e15, 15, "1E15"},        {1e20, 15, "1E20"},         {1.5e-7, 15, "1.5E-7"},
      {0.0001, 15, "0.0001"},    {1e-5, 15, "1E-5"},         {0.1 + 0.2, 15, "0.3"},
      {1.0 / 3, 15, "0.333333333333333"}, {123456789012345678.0, 15, "1.23456789012346E17"},
      {1234.5, 3, "1.23E3"},     {1234.5, 0, "1234.5"},      {1234.5, 99, "1234.5"},
      {1.7976931348623157e308, 15, "1.79769313486232E308"}, {kInf, 15, "INF"}, {-kInf, 15, "-INF"},
      {kNaN, 15, "NAN"},
  };
  for (const auto& test : cases)
    EXPECT_EQ(FloatToTextGeneral(test.value, test.precision), test.text) << test.value << " " << test.precision;
  EXPECT_EQ(FloatToTextGeneral(-2.25e-9, 15, ','), "-2,25E-9");
}

TEST(FloatTextTest, FixedForm) {
  struct Case {
    double value;
    // A negative count acts as 0. The sign goes when rounding leaves zero, so -0.001 at 2 decimals
    // is "0.00".
    int decimals;
    const char* text;
  } cases[] = {
      {1.5, 2, "1.50"},  {-0.001, 2, "0.00"}, {-0.005, 3, "-0.005"}, {3, 1, "3.0"},   {2.4, 0, "2"},
      {1e20, 0, "100000000000000000000"},    {kInf, 2, "INF"},     {1, -3, "1"},
  };
  for (const auto& test : cases)
    EXPECT_EQ(FloatToTextFixed(test.value, test.decimals), test.text) << test.value << " " << test.decimals;
  // One sign, 309 integer digits, the separator and one decimal make 312 characters.
  EXPECT_EQ(FloatToTextFixed(-1.7976931348623157e308, 1).size(), 312u);
  EXPECT_EQ(FloatToTextFixed(1234.5, 1, ','), "1234,5");
}

TEST(FloatTextTest, ExponentForm) {
  struct Case {
    double value;
    // Counts all significant digits, including the one before the separator: 10240 at 4 gives
    // 1.024. Here 0 yields 15 digits and 40 yields 18.
    int precision;
    int exponentDigits;
    const char* text;
  } cases[] = {
      {1234.5, 15, 3, "1.23450000000000E+003"}, {-0.000123, 3, 3, "-1.23E-004"}, {1e308, 2, 3, "1.0E+308"},
      {10240, 4, 2, "1.024E+04"},              {0, 2, 1, "0.0E+0"},           {5, 0, 3, "5.00000000000000E+000"},
      {1.0 / 3, 40, 3, "3.33333333333333315E-001"}, {-kInf, 4, 3, "-INF"},
  };
  for (const auto& test : cases)
    EXPECT_EQ(FloatToTextExponent(test.value, test.precision, test.exponentDigits), test.text) << test.value;
  EXPECT_EQ(FloatToTextExponent(1.5, 2, 2, ','), "1,5E+00");
}

class FloatTextLocaleTest : public quenor::test::MachineRootTest {};

// The GUI application object hands LC_NUMERIC to the user's locale; numbers written to files must not follow.
TEST_F(FloatTextLocaleTest, TextIgnoresACommaLocale) {
  quenor::test::ScopedCommaLocale locale(Root() / "locale");
  if (!locale.Active()) GTEST_SKIP() << "localedef cannot make a test locale here";

  EXPECT_EQ(FloatToTextGeneral(45000.5), "45000.5");
  EXPECT_EQ(FloatToTextFixed(45000.5, 2), "45000.50");
  EXPECT_EQ(FloatToTextExponent(45000.5, 3, 3), "4.50E+004");

  TIniFile ini("C:\\Conf\\a.ini");
  std::filesystem::create_directories(Host("C:\\Conf"));
  ini.WriteFloat("S", "V", 45000.5);
  EXPECT_EQ(ini.ReadString("S", "V", ""), "45000.5");
  // Exact comparison is fair because 45000.5 has an exact binary form.
  EXPECT_EQ(ini.ReadFloat("S", "V", 0), 45000.5);
}

}  // namespace
}  // namespace win
