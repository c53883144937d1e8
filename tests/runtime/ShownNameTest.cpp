#include "runtime/text/ShownName.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

// A name found on disk may carry what a terminal acts on: it shows written out, the rest as it is.
TEST(ShownNameTest, WritesOutWhatATerminalWouldActOn) {
  const struct {
    std::string name;
    const char* shown;
  } cases[] = {
      {"Readme.txt", "Readme.txt"},
      {"Bin\\Core.dll", "Bin\\Core.dll"},
      {"", ""},
      {"\x1b[31mred\x1b[0m", "\\x1B[31mred\\x1B[0m"},
      {"a.txt\r\nERROR: forged", "a.txt\\x0D\\x0AERROR: forged"},
      {"tab\there\x7f", "tab\\x09here\\x7F"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      // Other scripts stay; the C1 controls (U+0080..U+009F) a terminal may take as controls do not.
      {"Dokumente \xc3\xa4 \xe2\x82\xac \xf0\x9f\x93\x84", "Dokumente \xc3\xa4 \xe2\x82\xac \xf0\x9f\x93\x84"},
      {"csi\xc2\x9b" "2J", "csi\\xC2\\x9B2J"},
      {"nbsp\xc2\xa0", "nbsp\xc2\xa0"},
      // Bytes that are no UTF-8: a lone 8-bit CSI, a cut sequence, an overlong form, a surrogate.
      {"raw\x9b" "2J", "raw\\x9B2J"},
      {"cut\xe2\x82", "cut\\xE2\\x82"},
      {"over\xc0\x8a", "over\\xC0\\x8A"},
      {"sur\xed\xa0\x80", "sur\\xED\\xA0\\x80"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownName(c.name), c.shown) << c.name;
}

}  // namespace
}  // namespace rt
