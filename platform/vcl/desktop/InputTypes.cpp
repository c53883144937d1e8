/*
 * Turns mouse message flags into a shift state and finds the accelerator character that a caption
 * marks with an ampersand.
 */
#include "platform/vcl/desktop/InputTypes.h"

namespace vcl {

namespace {

// Folds ASCII letters only; an accented letter has to match exactly.
char32_t Fold(char32_t c) { return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c; }

// The code point that starts at text[i]; i moves past it.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  unsigned char lead = byte(i++);
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  // The shift leaves the lead byte's payload bits: for C3 A9, extra is 1, C3 & 1F is 3, and (3 <<
  // 6) | 29 gives E9. A sequence cut short by the end of the text yields what was read so far.
  char32_t code = extra ? lead & (0x3F >> extra) : lead;
  for (; extra > 0 && i < text.size(); --extra) code = (code << 6) | (byte(i++) & 0x3F);
  return code;
}

}  // namespace

TShiftState MouseFlagsToShiftState(WPARAM flags) {
  TShiftState shift;
  if (flags & MK_SHIFT) shift.Include(ssShift);
  if (flags & MK_CONTROL) shift.Include(ssCtrl);
  if (flags & MK_ALT) shift.Include(ssAlt);
  if (flags & MK_LBUTTON) shift.Include(ssLeft);
  if (flags & MK_RBUTTON) shift.Include(ssRight);
  if (flags & MK_MBUTTON) shift.Include(ssMiddle);
  return shift;
}

bool IsAccel(char32_t key, std::string_view caption) {
  for (std::size_t i = 0; i < caption.size();) {
    if (caption[i++] != '&' || i >= caption.size()) continue;
    if (caption[i] == '&') {
      ++i;  // "&&" is a plain "&"
      continue;
    }
    // The first marked character decides; later marks are not looked at.
    return Fold(NextCodePoint(caption, i)) == Fold(key);
  }
  return false;
}

}  // namespace vcl
