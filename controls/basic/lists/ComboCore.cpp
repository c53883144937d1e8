#include "controls/basic/lists/ComboCore.h"

#include <algorithm>

#include "controls/basic/lists/PopupListHooks.h"
#include "platform/vcl/desktop/InputTypes.h"

namespace xp {

using namespace vcl;

void TComboCore::SetCaseSensitive(bool value) {
  if (FCaseSensitive == value) return;
  FCaseSensitive = value;
  Items().SetCaseSensitive(value);
}

void TComboCore::TakeClosingClick() {
  if (!Flag1) return;
  Flag1 = false;
  Flag2 = true;
}

bool TComboCore::KeepClosed() {
  if (!Flag2) return false;
  Flag2 = false;
  return true;
}

bool TComboCore::StepByListKey(WORD key) {
  int count = Items().Count(), index = ItemIndex();
  switch (key) {
    case VK_UP:
    case VK_DOWN: ChooseItem(StepItemIndex(index, key == VK_UP, count)); return true;
    case VK_LEFT: ChooseItem(std::max(index - 1, 0)); return true;
    case VK_RIGHT: ChooseItem(std::min(index + 1, count - 1)); return true;
    case VK_HOME: ChooseItem(0); return true;
    case VK_END: ChooseItem(count - 1); return true;
    default: return false;
  }
}

void TComboCore::StepByWheel(int wheelDelta) {
  if (wheelDelta == 0) return;
  ChooseItem(StepItemIndex(ItemIndex(), wheelDelta > 0, Items().Count()));
  if (FStyle == csDropDown) SelectComboText();
}

bool TComboCore::RefusesText(const char* text, bool loading) {
  if (FIgnoreSetText > 0) return true;
  std::string value = text ? text : "";
  return IsListStyle() && !value.empty() && !loading && Items().IndexOf(value) < 0;
}

void TComboCore::FollowText(const std::string& text) {
  ++FIgnoreSetText;
  ComboList().SetItemIndex(Items().IndexOf(text));
  --FIgnoreSetText;
}

}  // namespace xp
