/*
 * Tests turning GUIDs into text and back, at compile time as well as at run time. Parsing takes
 * either letter case, with both braces or with neither, while formatting gives upper case.
 * Malformed text yields an empty result from one parser and an exception from the other, and
 * freshly created GUIDs must carry the version 4 marks and differ from one another.
 */
#include "platform/core/text/Guid.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <unordered_set>

namespace win {
namespace {

constexpr GUID kUnknown = MakeGUID("{00000000-0000-0000-C000-000000000046}");
// A constant expression, so a parse that put the last eight bytes out of order would stop the
// build.
static_assert(kUnknown.Data4[0] == 0xC0 && kUnknown.Data4[7] == 0x46);

TEST(GuidTest, ParsesAndFormatsTheRegistryForm) {
  const GUID expected{0xC5CE4568, 0x3135, 0x4F54, {0xBC, 0x6B, 0x13, 0x3F, 0x24, 0xEC, 0x32, 0x99}};
  for (const char* text : {"{C5CE4568-3135-4F54-BC6B-133F24EC3299}", "{c5ce4568-3135-4f54-bc6b-133f24ec3299}",
                           "C5CE4568-3135-4F54-BC6B-133F24EC3299", "c5ce4568-3135-4F54-Bc6b-133f24ec3299"}) {
    auto guid = TryStringToGUID(text);
    ASSERT_TRUE(guid) << text;
    EXPECT_EQ(*guid, expected) << text;
  }
  EXPECT_EQ(GUIDToString(expected), "{C5CE4568-3135-4F54-BC6B-133F24EC3299}");
  EXPECT_EQ(GUIDToStringWithoutBraces(expected), "C5CE4568-3135-4F54-BC6B-133F24EC3299");
  EXPECT_EQ(GUIDToString(GUID_NULL), "{00000000-0000-0000-0000-000000000000}");
  EXPECT_EQ(GUIDToString(kUnknown), "{00000000-0000-0000-C000-000000000046}");
}

TEST(GuidTest, RejectsMalformedText) {
  // Several cases keep the valid length of 38, such as the shifted dash and the 0x prefix, so a
  // length check alone would let them through.
  for (const char* text : {"",
                           "{}",
                           "{C5CE4568-3135-4F54-BC6B-133F24EC3299",
                           "C5CE4568-3135-4F54-BC6B-133F24EC3299}",
                           "(C5CE4568-3135-4F54-BC6B-133F24EC3299)",
                           "{C5CE4568-3135-4F54-BC6B-133F24EC329G}",
                           "{C5CE4568+3135-4F54-BC6B-133F24EC3299}",
                           "{C5CE456-83135-4F54-BC6B-133F24EC3299}",
                           "{C5CE4568-3135-4F54-BC6B-133F24EC32999}",
                           " {C5CE4568-3135-4F54-BC6B-133F24EC3299}",
                           "C5CE456831354F54BC6B133F24EC3299",
                           "{0xC5CE4568-3135-4F54-BC6B-133F24EC32}"}) {
    EXPECT_FALSE(TryStringToGUID(text)) << text;
  }
  try {
    StringToGUID("nope");
    // Reached when nothing was thrown, which would otherwise pass unnoticed.
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "'nope' is not a valid GUID value");
  }
}

TEST(GuidTest, NewGuidsAreRandomVersion4) {
  std::unordered_set<GUID> seen;
  for (int i = 0; i < 100; ++i) {
    auto guid = CreateGUID();
    ASSERT_TRUE(guid);
    std::string text = GUIDToStringWithoutBraces(*guid);
    // Without braces, index 14 (8+1+4+1) is the first digit of the third group, which holds the
    // version.
    EXPECT_EQ(text[14], '4') << text;
    // Index 19 opens the fourth group; its top two bits are binary 10, which leaves 8, 9, A or B.
    EXPECT_NE(std::string("89AB").find(text[19]), std::string::npos) << text;
    EXPECT_EQ(TryStringToGUID(text), guid);
    seen.insert(*guid);
  }
  EXPECT_EQ(seen.size(), 100u);
}

}  // namespace
}  // namespace win
