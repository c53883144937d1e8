/*
 * Saves a shell link and loads it into a second object to compare the fields, then seals bytes for
 * a user and tries to open them again. Both halves also feed in damaged or foreign input, which
 * must be refused. The current user is taken from an environment variable that one test changes,
 * so its fixture puts that back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/system/DataProtection.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/ShellLink.h"
#include "tests/support/MachineRootTest.h"

namespace win {
namespace {

class ShellLinkTest : public quenor::test::MachineRootTest {};

TEST_F(ShellLinkTest, SavedLinkLoadsBackWithUnicodeTarget) {
  ShellLink link;
  link.SetPath("C:\\Program Files\\Quenor\\Studio Ünicode\\X2.EXE");
  link.SetWorkingDirectory("C:\\Program Files\\Quenor\\Studio Ünicode\\");
  link.SetArguments("-a \"b c\"");
  link.SetIconLocation("C:\\icons.dll", 3);
  ASSERT_TRUE(CreateDirectory("C:\\Links"));
  ASSERT_TRUE(link.Save("C:\\Links\\Studio.lnk"));

  std::string bytes = ReadFile("C:\\Links\\Studio.lnk");
  // A shell link starts with a 76-byte header whose first four bytes hold that size, 0x4C, in
  // little-endian order. The expected string is given its length because it contains zero bytes.
  ASSERT_GE(bytes.size(), 76u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x4C\0\0\0", 4));

  ShellLink loaded;
  ASSERT_TRUE(loaded.Load("C:\\Links\\Studio.lnk"));
  EXPECT_EQ(loaded.GetPath(), link.GetPath());
  EXPECT_EQ(loaded.GetWorkingDirectory(), link.GetWorkingDirectory());
  EXPECT_EQ(loaded.GetArguments(), link.GetArguments());
  // Starting from 0 shows that the 3 came out of the file.
  int index = 0;
  EXPECT_EQ(loaded.GetIconLocation(index), "C:\\icons.dll");
  EXPECT_EQ(index, 3);
}

TEST_F(ShellLinkTest, NotALinkIsRefused) {
  // The text is longer than 76 bytes, so its content and not its length must get it refused.
  WriteFile("C:\\bad.lnk", "this is not a link at all, just some text that is long enough for a header....");
  ShellLink link;
  EXPECT_FALSE(link.Load("C:\\bad.lnk"));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
  EXPECT_FALSE(link.Load("C:\\missing.lnk"));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

class DataProtectionTest : public quenor::test::MachineRootTest {
 protected:
  void TearDown() override {
    // The variable belongs to the process and would otherwise reach later tests. TearDown runs
    // even when an assertion ends the test early.
    unsetenv("QUENOR_USER_NAME");
    MachineRootTest::TearDown();
  }
};

TEST_F(DataProtectionTest, RoundTripForTheUserOnly) {
  Bytes secret = {'p', 0, 'w', 0, 'd', 0};
  auto sealed = CryptProtectData(secret);
  ASSERT_TRUE(sealed.has_value());
  // A search that ends at end() means the plain bytes appear nowhere in the sealed ones.
  EXPECT_EQ(std::search(sealed->begin(), sealed->end(), secret.begin(), secret.end()), sealed->end());
  EXPECT_EQ(CryptUnprotectData(*sealed), secret);

  auto tampered = *sealed;
  // One flipped bit in the last byte must be enough for a refusal.
  tampered.back() ^= 1;
  EXPECT_FALSE(CryptUnprotectData(tampered).has_value());
  EXPECT_FALSE(CryptUnprotectData(Bytes{1, 2, 3}).has_value());

  setenv("QUENOR_USER_NAME", "Other", 1);
  EXPECT_FALSE(CryptUnprotectData(*sealed).has_value());
}

}  // namespace
}  // namespace win
