/*
 * Builds the text of a shortcut in two steps: the low byte gives the key's name, then the modifier
 * bits put their prefixes in front of it. The name decides whether there is any text at all.
 */
#include "platform/vcl/desktop/ShortCuts.h"

#include "platform/vcl/desktop/InputTypes.h"

namespace vcl {

namespace {

std::string KeyName(unsigned key) {
  switch (key) {
    case VK_BACK: return "BkSp";
    case VK_TAB: return "Tab";
    case VK_RETURN: return "Enter";
    case VK_ESCAPE: return "Esc";
    case VK_SPACE: return "Space";
    case VK_PRIOR: return "PgUp";
    case VK_NEXT: return "PgDn";
    case VK_END: return "End";
    case VK_HOME: return "Home";
    case VK_LEFT: return "Left";
    case VK_UP: return "Up";
    case VK_RIGHT: return "Right";
    case VK_DOWN: return "Down";
    case VK_INSERT: return "Ins";
    case VK_DELETE: return "Del";
    case VK_MULTIPLY: return "Num *";
    case VK_ADD: return "Num +";
    case VK_SUBTRACT: return "Num -";
    case VK_DECIMAL: return "Num Del";
    case VK_DIVIDE: return "Num /";
    default: break;
  }
  // The codes of digits and capital letters equal their characters, so 0x53 becomes "S" by a plain
  // cast.
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, static_cast<char>(key));
  if (key >= VK_NUMPAD0 && key <= VK_NUMPAD0 + 9u) return "Num" + std::to_string(key - VK_NUMPAD0);
  if (key >= VK_F1 && key <= VK_F24) return "F" + std::to_string(key - VK_F1 + 1);
  return {};
}

}  // namespace

std::string ShortCutToText(TShortCut shortCut) {
  const std::string name = KeyName(shortCut & 0xFFu);
  // Without a key name the modifiers are dropped too, so a bare "Ctrl+" cannot come out.
  if (name.empty()) return {};
  std::string text;
  // The order of these tests fixes the order of the prefixes: 0x6053 reads "Shift+Ctrl+S".
  if (shortCut & scShift) text += "Shift+";
  if (shortCut & scCtrl) text += "Ctrl+";
  if (shortCut & scAlt) text += "Alt+";
  return text + name;
}

}  // namespace vcl
