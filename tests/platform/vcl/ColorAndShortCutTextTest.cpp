/*
 * Checks the text forms of colours and keyboard shortcuts against tables of values.
 */
#include <gtest/gtest.h>

#include "platform/vcl/desktop/InputTypes.h"
#include "platform/vcl/desktop/ShortCuts.h"
#include "platform/vcl/graphics/Colors.h"

namespace vcl {
namespace {

TEST(ColorToStringTest, NamesColoursAndOldStyleSystemColours) {
  // A top byte of 0x80 or 0xFF names the same system colour. Unnamed values become eight hex
  // digits, with 0x80 written as FF, so 0x80FFFFFF gives $FFFFFFFF.
  struct Case {
    std::uint32_t color;
    const char* text;
  } cases[] = {
      {0x8000000F, "clBtnFace"},
      {0xFF00000F, "clBtnFace"},
      {0x80000005, "clWindow"},
      {0x000000FF, "clRed"},
      {0x00123456, "$00123456"},
      {0x80FFFFFF, "$FFFFFFFF"},
      {0x1FFFFFFF, "clNone"},
  };
  for (const auto& c : cases) EXPECT_EQ(ColorToString(static_cast<TColor>(c.color)), c.text) << std::hex << c.color;
}

TEST(ShortCutToTextTest, KeypadDigitsReadNum) {
  // Modifiers are written in the order Shift, Ctrl, Alt, before the key; zero gives an empty text.
  struct Case {
    TShortCut shortCut;
    const char* text;
  } cases[] = {
      {static_cast<TShortCut>(scCtrl | (VK_NUMPAD0 + 5)), "Ctrl+Num5"},
      {static_cast<TShortCut>(scShift | scCtrl | scAlt | VK_NUMPAD0), "Shift+Ctrl+Alt+Num0"},
      {static_cast<TShortCut>(scCtrl | 'S'), "Ctrl+S"},
      {static_cast<TShortCut>(scShift | (VK_F1 + 4)), "Shift+F5"},
      {VK_DELETE, "Del"},
      {static_cast<TShortCut>(scAlt | VK_BACK), "Alt+BkSp"},
      {0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortCutToText(c.shortCut), c.text) << c.shortCut;
}

}  // namespace
}  // namespace vcl
