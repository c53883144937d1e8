#pragma once
// Menu shortcuts: a key code in the low byte with the modifier flags scShift, scCtrl and scAlt, and their
// text ("Ctrl+S", "Shift+Ctrl+F5"); keypad digits read "Num" and the digit.
#include <cstdint>
#include <string>

namespace vcl {

using TShortCut = std::uint16_t;
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;

std::string ShortCutToText(TShortCut shortCut);

}  // namespace vcl
