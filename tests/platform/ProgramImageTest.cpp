/*
 * Checks that ProgramImageEnd reports where a program's own image stops, so that bytes appended
 * behind it can be found. Each case writes its content to a file under the test's machine root,
 * reopens it through CreateFile and measures that handle.
 */
#include "platform/core/files/ProgramImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/MachineRootTest.h"

namespace win {
namespace {

class ProgramImageTest : public quenor::test::MachineRootTest {
 protected:
  std::uint64_t ImageEnd(const std::string& content) {
    const auto file = Root() / "file";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
    auto handle = CreateFile(file.string(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    EXPECT_TRUE(handle);
    return handle ? ProgramImageEnd(*handle) : 0;
  }
};

TEST_F(ProgramImageTest, WhatIsAppendedToAProgramStartsWhereItsImageEnds) {
  std::ifstream in("/bin/true", std::ios::binary);
  const std::string program((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The last case cuts the program to 1000 bytes, so it has to be longer than that for the cut to
  // remove anything.
  ASSERT_GT(program.size(), 1000u);
  EXPECT_EQ(ImageEnd(program), program.size());
  EXPECT_EQ(ImageEnd(program + "7z payload"), program.size());
  // Not a program, or one whose headers point past what is there: nothing is skipped.
  EXPECT_EQ(ImageEnd("7z payload"), 0u);
  EXPECT_EQ(ImageEnd(""), 0u);
  EXPECT_EQ(ImageEnd(program.substr(0, 1000)), 0u);
}

}  // namespace
}  // namespace win
