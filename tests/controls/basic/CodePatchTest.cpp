/*
 * Redirects one function to another at run time, calls it through a pointer and takes the
 * redirection out again. The tests share the same Original, so each successful hook must be undone
 * before its test ends, or the next test would start with a patched function. The tests are built
 * for x86-64 only.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "controls/basic/core/CodePatch.h"
#include "runtime/diagnostics/Exception.h"

namespace xp {
namespace {

// Routines the test patches: kept out of line, longer than the 5-byte jump, and called through a pointer the
// compiler cannot see through.
__attribute__((noinline)) int Original(int x) {
  // Volatile accesses cannot be optimised away, so the body keeps more than the bare addition.
  volatile int copy = x;
  asm volatile("");
  return copy + 1;
}
__attribute__((noinline)) int Replacement(int x) {
  asm volatile("");
  return x * 100;
}
int (*volatile original)(int) = Original;

#if defined(__x86_64__)

TEST(CodePatchTest, HookAndUnhook) {
  THookRecord hook;
  HookProcedure(reinterpret_cast<void*>(original), reinterpret_cast<void*>(&Replacement), hook);
  ASSERT_NE(hook.Address, nullptr);
  EXPECT_EQ(original(3), 300);
  UnhookProcedure(hook);
  EXPECT_EQ(original(3), 4);
}

TEST(CodePatchTest, CheckedHookRefusesAnUnexpectedEntry) {
  THookRecord hook;
  std::uint8_t before[5];
  std::memcpy(before, reinterpret_cast<void*>(original), 5);
  // These bytes differ from the real entry, so both checked forms must refuse: one returns false,
  // the other throws. Comparing with before then shows that the entry was left as it was.
  std::uint8_t other[5] = {0x90, 0x90, 0x90, 0x90, 0x90};
  EXPECT_FALSE(HookProcedureIfMatches(reinterpret_cast<void*>(original), reinterpret_cast<void*>(&Replacement), other, hook));
  try {
    HookProcedureChecked(reinterpret_cast<void*>(original), reinterpret_cast<void*>(&Replacement), other, hook);
    ADD_FAILURE();
  } catch (const rt::Exception& error) {
    EXPECT_STREQ(error.what(), "Internal Error");
  }
  EXPECT_EQ(std::memcmp(before, reinterpret_cast<void*>(original), 5), 0);
  EXPECT_EQ(original(1), 2);
  // Expected null always patches.
  EXPECT_TRUE(HookProcedureIfMatches(reinterpret_cast<void*>(original), reinterpret_cast<void*>(&Replacement), nullptr, hook));
  EXPECT_EQ(original(2), 200);
  UnhookProcedure(hook);
}

TEST(CodePatchTest, AFailedPatchLeavesNoHookToUndo) {
  THookRecord hook;
  UnhookProcedure(hook);  // nothing in place: nothing happens
  EXPECT_EQ(hook.Address, nullptr);
  // A null address is reported as a failure.
  EXPECT_FALSE(PatchCodeBytes(nullptr, "x", 1));
}

#endif

}  // namespace
}  // namespace xp
