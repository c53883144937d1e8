/*
 * Checks that TextToFloat reads wire text alike under a decimal comma locale and gives no value
 * for malformed text.
 */
#include "webservices/serialization/NumberText.h"

#include <gtest/gtest.h>

#include "tests/support/MachineRootTest.h"
#include "tests/support/ScopedCommaLocale.h"

namespace ws {
namespace {

class NumberTextTest : public quenor::test::MachineRootTest {};

// Wire numbers use "." whatever the desktop's locale says.
TEST_F(NumberTextTest, FloatTextIsReadTheSameUnderACommaLocale) {
  quenor::test::ScopedCommaLocale comma(Root() / "locale");
  if (!comma.Active()) GTEST_SKIP() << "no locale with a decimal comma can be built here";
  // Outer blanks and a plus sign are accepted, and 2.25e1 is 22.5. "1,5" must fail as a whole
  // rather than give 1.
  struct Case {
    const char* text;
    std::optional<double> value;
  } cases[] = {{"1.5", 1.5}, {" +2.25e1 ", 22.5}, {"-0.125", -0.125}, {"1,5", std::nullopt}, {"1e", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(TextToFloat(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace ws
