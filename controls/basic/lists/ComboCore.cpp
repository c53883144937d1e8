/*
 * Keeps a combo's text and its list's current item in step, whichever of them changes first. Keys
 * and the wheel work out an index and hand it to ChooseItem, while a text from outside passes
 * RefuseSetText before the edit takes it and TextSet afterwards. Two counters, FIgnoreSetText and
 * the edit's FSuppressChange, stop one side's update from coming back through the other, so each
 * increment needs its decrement.
 */
#include "controls/basic/lists/ComboCore.h"

#include <algorithm>

#include "controls/basic/lists/PopupListHooks.h"
#include "platform/core/text/Text.h"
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

// Works once per closing click: the first request to open is turned down, and the next one finds
// Flag2 cleared.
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
    // Stops at the last item, 4 of 5 staying 4; with nothing chosen (-1) it goes to item 0.
    case VK_RIGHT: ChooseItem(std::min(index + 1, count - 1)); return true;
    case VK_HOME: ChooseItem(0); return true;
    case VK_END: ChooseItem(count - 1); return true;
    default: return false;
  }
}

void TComboCore::StepByWheel(int wheelDelta) {
  if (wheelDelta == 0) return;
  // Only the sign of the delta counts, so 120 and 240 both move one item.
  ChooseItem(StepItemIndex(ItemIndex(), wheelDelta > 0, Items().Count()));
  if (FStyle == csDropDown) SelectComboText();
}

bool TComboCore::RefusesText(const char* text, bool loading) {
  // While FollowText runs, every text is refused, even an empty one or one that matches an item.
  if (FIgnoreSetText > 0) return true;
  std::string value = text ? text : "";
  return IsListStyle() && !value.empty() && !loading && Items().IndexOf(value) < 0;
}

// A text that matches no item leaves none current. The counter makes RefusesText turn away any
// text the list's change sends back, which would overwrite what was typed.
void TComboCore::FollowText(const std::string& text) {
  ++FIgnoreSetText;
  ComboList().SetItemIndex(Items().IndexOf(text));
  --FIgnoreSetText;
}

void TComboCore::StepByArrow(bool up) {
  ChooseItem(StepItemIndex(ItemIndex(), up, Items().Count()));
  SelectComboText();
}

bool TComboCore::RefuseSetText(TMessage& message, bool loading) {
  if (!RefusesText(reinterpret_cast<const char*>(message.LParam), loading)) return false;
  message.Result = FIgnoreSetText > 0 ? 0 : 1;
  return true;
}

void TComboCore::TextSet() {
  TXPEditCore& edit = ComboEdit();
  if (edit.FSuppressChange == 0) FollowText(edit.Text());
}

void TComboCore::WantKeysWhileDropped(TMessage& message) {
  if (FDroppedDown && (message.WParam == VK_RETURN || message.WParam == VK_ESCAPE)) message.Result = 1;
}

bool TComboCore::EditSwallowsKey(char32_t& key) {
  TXPEditCore& edit = ComboEdit();
  // The edit works on a copy, so only a swallowed key (0) reaches the caller, not a replaced
  // character.
  char32_t seen = key;
  ++edit.FSuppressKeyPress;
  EditKeyPress(seen);
  --edit.FSuppressKeyPress;
  if (seen != 0) return false;
  key = 0;
  return true;
}

// With abc and no selection, the text and the filter become ab, no item is current and the caret
// stands at 2.
void TComboCore::CompletingBackspace(bool editsText) {
  TXPEditCore& edit = ComboEdit();
  int start = 0, end = 0;
  if (GetEditSelection(start, end)) return DeleteEditSelection();
  if (!editsText || edit.StoredText().empty()) return DropLastCharacter(FFilter);
  std::string text = edit.Text();
  DropLastCharacter(text);
  ++edit.FSuppressChange;
  ComboList().SetItemIndex(-1);
  EditSetText(text);
  --edit.FSuppressChange;
  edit.SetSelStart(static_cast<int>(win::Utf16Length(text)));
  edit.SetSelLength(0);
  FFilter = text;
  // Comes after the counter is back down and the caret and filter are set, so the change is
  // reported once, in its final state.
  edit.Change();
}

bool TComboCore::GetEditSelection(int& start, int& end) {
  TXPEditCore& edit = ComboEdit();
  start = edit.SelStart();
  end = start + edit.SelLength();
  return start < end;
}

void TComboCore::DeleteEditSelection() {
  int start = 0, end = 0;
  if (!GetEditSelection(start, end)) return;
  TXPEditCore& edit = ComboEdit();
  const std::u16string& stored = edit.StoredText();
  // Built before the list is touched, because start and end count UTF-16 units of the present
  // text: hello with [1, 3) selected gives hlo and the caret at 1.
  std::u16string rest = stored.substr(0, static_cast<std::size_t>(start)) + stored.substr(static_cast<std::size_t>(end));
  ComboList().SetItemIndex(-1);
  EditSetText(win::Utf16ToUtf8(rest));
  edit.SetSelStart(start);
  edit.SetSelLength(0);
}

}  // namespace xp
