#pragma once
// What the themed combo box and the grid pack's combo box share beside their edit bases: the settings of
// the drop-down list and of typing, the marks the list's mouse hook leaves, and the rules that need
// nothing else: stepping through the items by keys and wheel, keeping a list style's text to its items,
// and the parts of typing that are the same whichever edit base the combo stands on.
#include <cstdint>
#include <string>
#include <string_view>

#include "controls/basic/edits/XPEditCore.h"
#include "controls/basic/lists/XPLists.h"
#include "platform/vcl/classes/Enum.h"
#include "platform/vcl/desktop/Messages.h"

namespace xp {

VCL_ENUM(TXPComboBoxStyle, csDropDown, csSimple, csDropDownList, csOwnerDrawFixed)

class TComboCore {
 public:
  TXPListBoxStrings& Items() { return ComboList().Items(); }
  int ItemIndex() const { return const_cast<TComboCore*>(this)->ComboList().ItemIndex(); }
  TXPComboBoxStyle Style() const { return FStyle; }
  // Whether the list styles are in force (the text is always one of the items or empty).
  bool IsListStyle() const { return FStyle == csDropDownList || FStyle == csOwnerDrawFixed; }
  int DropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(int value) { FDropDownCount = value < 1 ? 1 : value; }
  bool DroppedDown() const { return FDroppedDown; }
  bool AutoDropWidth() const { return FAutoDropWidth; }
  void SetAutoDropWidth(bool value) { FAutoDropWidth = value; }
  bool AutoComplete() const { return FAutoComplete; }
  void SetAutoComplete(bool value) { FAutoComplete = value; }
  bool AutoDropDown() const { return FAutoDropDown; }
  void SetAutoDropDown(bool value) { FAutoDropDown = value; }
  bool CaseSensitive() const { return FCaseSensitive; }
  // The lookups of texts among the items follow it.
  void SetCaseSensitive(bool value);

  // Left by the mouse hook when a click outside closed the list: Flag1 when the click lay on the combo.
  // The next request to open the list then only turns it into Flag2, which keeps the list closed once.
  bool Flag1 = false, Flag2 = false;

 protected:
  virtual ~TComboCore() = default;
  // The combo's list of items, and its writing of the current item (the text follows).
  virtual TCustomXPListBox& ComboList() = 0;
  virtual void ChooseItem(int index) = 0;
  // The drop-down style selects its whole text.
  virtual void SelectComboText() = 0;
  // The text engine of the combo's edit, and its edit base's own writing of the text and reading of a
  // character (past the combo's overrides).
  virtual TXPEditCore& ComboEdit() = 0;
  virtual void EditSetText(std::string_view text) = 0;
  virtual void EditKeyPress(char32_t& key) = 0;

  // A request to open the list from the button: the mark of a closing click turns into Flag2.
  void TakeClosingClick();
  // Whether Flag2 keeps the list closed this once (and clears it).
  bool KeepClosed();
  // The list styles' arrow, Home and End keys step the current item; false for other keys.
  bool StepByListKey(vcl::WORD key);
  // The wheel steps the current item up or down.
  void StepByWheel(int wheelDelta);
  // WM_SETTEXT: a list style refuses a text that is none of its items (while not loading).
  bool RefusesText(const char* text, bool loading);
  // After the text changed other than through the list: the current item follows the text.
  void FollowText(const std::string& text);
  // An arrow key of the drop-down style steps the current item and selects the text.
  void StepByArrow(bool up);
  // WM_SETTEXT before the edit sees it: true when a list style refused the text (the result is set).
  bool RefuseSetText(vcl::TMessage& message, bool loading);
  // WM_SETTEXT after the edit took it: the current item follows unless the combo wrote the text itself.
  void TextSet();
  // CM_WANTSPECIALKEY after the edit: Return and Escape are the open list's.
  void WantKeysWhileDropped(vcl::TMessage& message);
  // The edit base sees a typed character first: true when it swallowed it (the key is then 0).
  bool EditSwallowsKey(char32_t& key);
  // Backspace while completing: a selection is cut out; else, when the combo edits its text, the text
  // loses its last character and names no item; else the search typed so far does.
  void CompletingBackspace(bool editsText);
  // The edit's selection as [start, end) in UTF-16 units; true when it is not empty.
  bool GetEditSelection(int& start, int& end);
  // Cuts the selected part out of the text, which then names no item; the caret stays where it began.
  void DeleteEditSelection();

  int FIgnoreSetText = 0;
  TXPComboBoxStyle FStyle = csDropDown;
  int FDropDownCount = 8;
  bool FDroppedDown = false;
  bool FAutoDropWidth = true;
  bool FAutoComplete = true;
  std::string FFilter;
  std::uint32_t FLastTime = 0;
  bool FAutoDropDown = false;
  bool FCaseSensitive = true;
};

}  // namespace xp
