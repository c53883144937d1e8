#pragma once
// The installer's icon, registered as the test program's own "MAINICON" (the first registration stays).
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/vcl/classes/Resources.h"

namespace theming::test {

inline void RegisterProgramIcon() {
  static const std::vector<std::uint8_t> icon = [] {
    std::ifstream file(QUENOR_SOURCE_DIR "/wizard/program/images/MAINICON.ico", std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {});
  }();
  static const vcl::TResourceEntry entries[] = {{"MAINICON", vcl::RT_GROUP_ICON, icon}};
  vcl::RegisterResources(entries);
}

}  // namespace theming::test
