#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "webservices/serialization/WireStep.h"

namespace ws {
namespace {

using TStep = TWireStep<void(std::string&)>;

// A step is empty when made empty in any of the ways the field tables make it (no step, nullptr, an
// empty std::function handed on by a hook), and otherwise calls what it holds; a copy keeps calling it
// after the original is emptied.
TEST(WireStepTest, EmptyStepsAndHeldCallablesOfEveryKind) {
  EXPECT_FALSE(TStep());
  EXPECT_FALSE(TStep(nullptr));
  EXPECT_FALSE(TStep(std::function<void(std::string&)>()));

  int member = 0;
  const auto inPlace = [&member](std::string& text) { text += std::to_string(++member); };
  const auto holdsText = [suffix = std::string(40, 'x')](std::string& text) { text += suffix; };
  const auto holdsOwner = [owned = std::make_shared<int>(7)](std::string& text) { text += std::to_string(*owned); };
  struct Case {
    TStep step;
    std::string expected;
  } cases[] = {
      {inPlace, "1"},
      {holdsText, std::string(40, 'x')},
      {holdsOwner, "7"},
      {std::function<void(std::string&)>(holdsOwner), "7"},
  };
  for (auto& c : cases) {
    auto copy = std::make_unique<TStep>(c.step);
    c.step = nullptr;
    EXPECT_FALSE(c.step);
    ASSERT_TRUE(*copy);
    std::string text;
    (*copy)(text);
    EXPECT_EQ(text, c.expected);
  }
}

}  // namespace
}  // namespace ws
