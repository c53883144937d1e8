/*
 * Checks which archive entry names IsContainedEntryName accepts as staying below the destination
 * folder, using a table of names and expected answers.
 */
#include "engine/archives/ArchiveEntryName.h"

#include <gtest/gtest.h>

namespace quenor::engine {
namespace {

TEST(ArchiveEntryNameTest, RootedAndClimbingNamesAreRefusedWhateverTheSeparator) {
  // A part that is exactly ".." is refused even where the path would balance out, as in "a\..",
  // while "..." and "..a" are ordinary names. A leading separator or a colon is refused too.
  struct Case {
    const char* name;
    bool contained;
  } cases[] = {
      {"", true},
      {"a.dll", true},
      {"Sub\\a.dll", true},
      {"Sub/Deep\\a.dll", true},
      {".\\a", true},
      {"...\\a", true},
      {"..a\\b..", true},
      {"a\\.. \\b", true},
      {"Sub\\\\a", true},
      {"..", false},
      {"..\\a", false},
      {"../a", false},
      {"a\\..", false},
      {"a/..", false},
      {"a\\..\\b", false},
      {"a/..\\b", false},
      {"a\\\\..\\\\", false},
      {"\\a", false},
      {"/a", false},
      {"\\\\server\\share\\a", false},
      {"C:a", false},
      {"C:\\a", false},
      {"Sub\\a:stream", false},
      {":", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsContainedEntryName(c.name), c.contained) << c.name;
}

}  // namespace
}  // namespace quenor::engine
