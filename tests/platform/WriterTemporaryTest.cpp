#include "platform/core/files/WriterTemporary.h"

#include <gtest/gtest.h>

#include <string>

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

// A writer whose target is a temporary (a file made at one, to be renamed to its name) takes another
// temporary of the same file, never a temporary of the temporary.
TEST(WriterTemporaryNameTest, ATemporaryOfATemporaryIsOneOfTheSameFile) {
  for (const std::string folder : {"/tmp/app/", "C:\\App\\", ""}) {
    SCOPED_TRACE(folder);
    const std::string first = TemporaryNameOf(folder + "core.dll");
    const std::string second = TemporaryNameOf(first);
    EXPECT_NE(second, first);
    ASSERT_TRUE(second.starts_with(folder));
    EXPECT_TRUE(IsReplaceTemporaryOf(second.substr(folder.size()), "core.dll")) << second;
  }
  // A name that only ends like a temporary is a file of its own.
  const std::string own = TemporaryNameOf("/tmp/app/.0123456789abcdef.~new");
  EXPECT_TRUE(IsReplaceTemporaryOf(own.substr(9), ".0123456789abcdef.~new")) << own;
}

}  // namespace
}  // namespace win
