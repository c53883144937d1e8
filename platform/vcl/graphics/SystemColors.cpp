/*
 * Keeps one table of RGB values for the process, indexed by the COLOR_ constants. Reads and writes
 * go through the same range check, and ColorToRGB looks up only values marked as system colours.
 */
#include "platform/vcl/graphics/SystemColors.h"

#include <array>

namespace vcl {

namespace {

constexpr int kSystemColorCount = 31;

// Built on the first call, so other static initialisers can already use it. Position is the index:
// the filler at 25 keeps COLOR_HOTLIGHT at 26.
std::array<TColor, kSystemColorCount>& SystemColors() {
  static std::array<TColor, kSystemColorCount> colors = {
      RGB(200, 200, 200),  // COLOR_SCROLLBAR
      RGB(0, 0, 0),        // COLOR_BACKGROUND
      RGB(153, 180, 209),  // COLOR_ACTIVECAPTION
      RGB(191, 205, 219),  // COLOR_INACTIVECAPTION
      RGB(240, 240, 240),  // COLOR_MENU
      RGB(255, 255, 255),  // COLOR_WINDOW
      RGB(100, 100, 100),  // COLOR_WINDOWFRAME
      RGB(0, 0, 0),        // COLOR_MENUTEXT
      RGB(0, 0, 0),        // COLOR_WINDOWTEXT
      RGB(0, 0, 0),        // COLOR_CAPTIONTEXT
      RGB(180, 180, 180),  // COLOR_ACTIVEBORDER
      RGB(244, 247, 252),  // COLOR_INACTIVEBORDER
      RGB(171, 171, 171),  // COLOR_APPWORKSPACE
      RGB(0, 120, 215),    // COLOR_HIGHLIGHT
      RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
      RGB(240, 240, 240),  // COLOR_BTNFACE
      RGB(160, 160, 160),  // COLOR_BTNSHADOW
      RGB(109, 109, 109),  // COLOR_GRAYTEXT
      RGB(0, 0, 0),        // COLOR_BTNTEXT
      RGB(0, 0, 0),        // COLOR_INACTIVECAPTIONTEXT
      RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
      RGB(105, 105, 105),  // COLOR_3DDKSHADOW
      RGB(227, 227, 227),  // COLOR_3DLIGHT
      RGB(0, 0, 0),        // COLOR_INFOTEXT
      RGB(255, 255, 225),  // COLOR_INFOBK
      RGB(0, 0, 0),        // unused index 25
      RGB(0, 102, 204),    // COLOR_HOTLIGHT
      RGB(185, 209, 234),  // COLOR_GRADIENTACTIVECAPTION
      RGB(215, 228, 242),  // COLOR_GRADIENTINACTIVECAPTION
      RGB(0, 120, 215),    // COLOR_MENUHILIGHT
      RGB(240, 240, 240),  // COLOR_MENUBAR
  };
  return colors;
}

}  // namespace

TColor GetSysColor(int index) {
  return index >= 0 && index < kSystemColorCount ? SystemColors()[index] : 0;
}

void SetSysColor(int index, TColor rgb) {
  // The top byte is cut off, so entries stay plain 24-bit RGB. No window is told here;
  // SetSysColors does that.
  if (index >= 0 && index < kSystemColorCount) SystemColors()[index] = rgb & 0xFFFFFF;
}

// The low byte of a system colour is its index: 15 gives COLOR_BTNFACE, by default RGB(240, 240,
// 240), and a low byte above 30 gives black.
TColor ColorToRGB(TColor color) { return IsSystemColor(color) ? GetSysColor(color & 0xFF) : color; }

}  // namespace vcl
