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
      // What a reader cannot see yet changes what is read: a right-to-left override shows "evil<RLO>txt.exe"
      // as "evilexe.txt"; the other bidirectional controls, the line and paragraph separators, zero-width
      // and invisible marks, the byte-order mark and tag characters.
      {"evil\xe2\x80\xaetxt.exe", "evil\\xE2\\x80\\xAEtxt.exe"},
      {"a\xe2\x80\xa8" "ERROR: forged\xe2\x80\xa9", "a\\xE2\\x80\\xA8ERROR: forged\\xE2\\x80\\xA9"},
      {"\xe2\x80\xaa\xe2\x80\xab\xe2\x80\xac\xe2\x80\xad",
       "\\xE2\\x80\\xAA\\xE2\\x80\\xAB\\xE2\\x80\\xAC\\xE2\\x80\\xAD"},
      {"iso\xe2\x81\xa6x\xe2\x81\xa9", "iso\\xE2\\x81\\xA6x\\xE2\\x81\\xA9"},
      {"mark\xe2\x80\x8f\xd8\x9c", "mark\\xE2\\x80\\x8F\\xD8\\x9C"},
      {"Read\xe2\x80\x8bme\xc2\xad.txt", "Read\\xE2\\x80\\x8Bme\\xC2\\xAD.txt"},
      {"\xef\xbb\xbf" "bom\xe2\x81\xa0", "\\xEF\\xBB\\xBFbom\\xE2\\x81\\xA0"},
      {"tag\xf3\xa0\x80\x81\xf3\xa0\x81\x81", "tag\\xF3\\xA0\\x80\\x81\\xF3\\xA0\\x81\\x81"},
      // Their neighbours are characters as any other: an ellipsis, a narrow no-break space, an Arabic letter,
      // the replacement character, and the joiners a Persian name or an emoji sequence is spelt with.
      {"\xe2\x80\xa6\xe2\x80\xaf\xd8\xa8\xef\xbf\xbd", "\xe2\x80\xa6\xe2\x80\xaf\xd8\xa8\xef\xbf\xbd"},
      {"\xd9\x85\xdb\x8c\xe2\x80\x8c\xd8\xae\xd9\x88\xd8\xa7\xd9\x87\xd9\x85", "\xd9\x85\xdb\x8c\xe2\x80\x8c\xd8\xae\xd9\x88\xd8\xa7\xd9\x87\xd9\x85"},
      {"\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x92\xbb", "\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x92\xbb"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownName(c.name), c.shown) << c.name;
}

}  // namespace
}  // namespace rt
