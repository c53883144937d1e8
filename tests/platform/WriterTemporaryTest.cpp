#include "platform/core/files/WriterTemporary.h"

#include <gtest/gtest.h>

namespace win {
namespace {

// Only the writer's exact form is a temporary: a user's file that merely ends like one is not.
TEST(WriterTemporaryNameTest, OnlyTheWritersExactFormIsATemporary) {
  struct Case {
    const char* name;
    bool temporary;
  } cases[] = {
      {"settings.ini.0123456789abcdef.~new", true},
      {"a.fedcba9876543210.~new", true},
      {"settings.ini.my notes.~new", false},
      {"settings.ini.~new", false},
      {"settings.ini.0123456789ABCDEF.~new", false},
      {"settings.ini.0123456789abcde.~new", false},
      {"settings.ini.0123456789abcdef0.~new", false},
      {"settings.ini.0123456789abcdeg.~new", false},
      {".0123456789abcdef.~new", false},
      {"settings.ini.0123456789abcdef.~new.txt", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsReplaceTemporary(c.name), c.temporary) << c.name;
  EXPECT_TRUE(IsReplaceTemporaryOf("core.dll.0123456789abcdef.~new", "core.dll"));
  EXPECT_FALSE(IsReplaceTemporaryOf("xcore.dll.0123456789abcdef.~new", "core.dll"));
  EXPECT_FALSE(IsReplaceTemporaryOf("core.dll.0123456789abcdef.~new", "core"));
}

}  // namespace
}  // namespace win
