/*
 * Runs a table of texts through SplitFirst, which cuts at the first separator, puts the part
 * before it in head and keeps the remainder in text.
 */
#include "runtime/text/SplitFirst.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(SplitFirstTest, CutsAtTheFirstSeparator) {
  struct Case {
    const char* text;
    const char* separator;
    const char* head;
    const char* rest;
  } cases[] = {
      {"a;b;c", ";", "a", "b;c"}, {"abc", ";", "abc", ""},   {"key::value", "::", "key", "value"},
      {";a", ";", "", "a"},       {"a;", ";", "a", ""},       {"", ";", "", ""},
      {"a;b", "", "a;b", ""},     {"aXb", "x", "aXb", ""},
  };
  for (const auto& test : cases) {
    std::string text = test.text;
    // The stale value proves that head is overwritten even when the result is empty, as for ";a".
    std::string head = "stale";
    SplitFirst(text, test.separator, head);
    EXPECT_EQ(head, test.head) << test.text << " at " << test.separator;
    EXPECT_EQ(text, test.rest) << test.text << " at " << test.separator;
  }
}

}  // namespace
}  // namespace rt
