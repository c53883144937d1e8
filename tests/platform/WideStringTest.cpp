/*
 * Pins the memory layout and ownership rules of BSTR strings: a four-byte length, the UTF-16 text,
 * then a null unit. The tests look at the raw block as well as going through the functions, since
 * blocks may be made on one side and freed on the other.
 */
#include "platform/core/text/WideString.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace win {
namespace {

TEST(WideStringTest, KeepsTheByteLengthBeforeTheText) {
  const OLECHAR text[] = u"Quenor\u00e9";
  BSTR copy = SysAllocString(text);
  ASSERT_NE(copy, nullptr);
  // Seven UTF-16 units make 14 bytes; the prefix counts bytes and leaves out the null at index 7.
  EXPECT_EQ(SysStringLen(copy), 7u);
  std::uint32_t bytes = 0;
  std::memcpy(&bytes, reinterpret_cast<char*>(copy) - 4, 4);
  EXPECT_EQ(bytes, 14u);
  EXPECT_EQ(copy[7], 0);
  EXPECT_EQ(BstrToUtf8(copy), "Quenor\u00e9");
  SysFreeString(copy);
}

TEST(WideStringTest, CountedTextMayHoldNulls) {
  const OLECHAR text[] = {u'a', 0, u'b'};
  BSTR copy = SysAllocStringLen(text, 3);
  EXPECT_EQ(SysStringLen(copy), 3u);
  EXPECT_EQ(BstrToUtf8(copy), std::string("a\0b", 3));
  SysFreeString(copy);

  BSTR blank = SysAllocStringLen(nullptr, 2);
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(SysStringLen(blank), 2u);
  EXPECT_EQ(blank[2], 0);
  SysFreeString(blank);
}

TEST(WideStringTest, NullIsTheEmptyText) {
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(BstrToUtf8(nullptr), "");
  SysFreeString(nullptr);
  BSTR empty = SysAllocStringUtf8("");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(SysStringLen(empty), 0u);
  SysFreeString(empty);
}

TEST(WideStringTest, TooLongForTheLengthPrefixIsRefused) {
  // 0x7FFFFFFF units take 0xFFFFFFFE bytes; adding four for the prefix and two for the null passes
  // 32 bits.
  EXPECT_EQ(SysAllocStringLen(nullptr, 0x7FFFFFFFu), nullptr);
}

// Either side frees with the C library what the other made, as when a library and its host each carry
// their own copy of these functions.
TEST(WideStringTest, BlocksAreTheCLibrarysOwn) {
  BSTR made = SysAllocStringUtf8("x");
  std::free(reinterpret_cast<char*>(made) - 4);

  auto* block = static_cast<char*>(std::malloc(4 + 4));
  const std::uint32_t bytes = 2;
  std::memcpy(block, &bytes, 4);
  auto* foreign = reinterpret_cast<BSTR>(block + 4);
  foreign[0] = u'y';
  foreign[1] = 0;
  EXPECT_EQ(BstrToUtf8(foreign), "y");
  SysFreeString(foreign);
}

TEST(WideStringTest, OwnerFreesWhatAnOutParameterReceived) {
  TWideString owner("first");
  // Out gives the slot already emptied, so "first" cannot be mistaken for a received value.
  BSTR* slot = owner.Out();
  EXPECT_EQ(*slot, nullptr);
  *slot = SysAllocStringUtf8("second");
  EXPECT_EQ(owner.Utf8(), "second");
}

}  // namespace
}  // namespace win
