#pragma once
// The grid pack's combo box: the pack's button editor with a drop button, an optional second button and a
// drop-down list window of its own. While the list is open a thread mouse hook closes it on any button
// or wheel event elsewhere, a main-window hook on deactivation, and the combo's window procedure hands
// keys to the list while the combo keeps the keyboard focus. Typing completes the text from the items.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "controls/basic/lists/DropDownListBox.h"
#include "controls/basic/lists/XPCombo.h"
#include "controls/basic/lists/PopupListHooks.h"
#include "controls/basic/lists/XPLists.h"
#include "controls/containers/editors/xpdxEdit.h"

namespace xp {

class TXPDXCustomComboBox;

// The drop-down list: owned and parented by its combo, shown as a topmost desktop window.
class TXPDXPopupListBox : public TDropDownListBox {
  VCL_CLASS(TXPDXPopupListBox, TDropDownListBox)

  TXPDXPopupListBox();
  ~TXPDXPopupListBox() override;

  // Shows the list at the screen point, pushed back from the monitor's right and bottom edges.
  void Popup(int x, int y);
  void Close(bool success) override;

 protected:
  void ItemChosen() override;
  void WMSysKeyDown(vcl::TMessage& message);

 private:
  friend class TXPDXCustomComboBox;
  TXPDXCustomComboBox* Combo() const;
  void InstallHooks();

  TPopupListHooks fHooks{*this};
  bool fOnDesktop = false;
  int fClosing = 0;
};

class TXPDXCustomComboBox : public TXPDXCustomButtonEdit, public TComboCore {
  VCL_CLASS(TXPDXCustomComboBox, TXPDXCustomButtonEdit)

  TXPDXCustomComboBox();
  ~TXPDXCustomComboBox() override;

  void SetItemIndex(int value);
  void SetStyle(TXPComboBoxStyle value);
  void SetDroppedDown(bool value);
  bool ShowButton2() const { return FShowButton2; }
  void SetShowButton2(bool value);
  TXPDXEditButton& Button2() { return *FButton2; }
  TXPDXPopupListBox& PopupListBox() { return *FPopupListBox; }

  void SetText(std::string_view value) override;
  void Clear() override;
  // Only the drop-down style selects; the list styles show their item whole.
  HRESULT SelectAll() override;
  // In the fixed list style every caret move goes to the start.
  void MoveCaret(int position) override;
  vcl::TRect GetTextRect() const override;
  vcl::TRect GetButtonRect() const override;
  int GetAutoWidth() override;
  void ClickButton() override;
  void Click() override;
  void DrawEditButton(TXPDXEditButton& Button) override;
  // Like the spin editor, the arrows and the wheel step the item inside a cell instead of leaving it.
  bool WantsMouseWheel() const override { return true; }

  vcl::TNotifyEvent OnDropDown;
  vcl::TNotifyEvent OnCloseUp;
  vcl::TNotifyEvent OnSelect;
  vcl::TNotifyEvent OnButton2Click;

 protected:
  friend class TXPDXPopupListBox;

  virtual void Button2Click() {}
  // The list styles have no caret and no word selection.
  void CreateEditCaret() override;
  void DestroyEditCaret() override;
  void DblClick() override;
  void ButtonClick() override;
  void UpdateButtonsVisibility() override;
  vcl::TBitmap& GetButtonGlyph(TXPDXEditButton& Button) override;
  std::unique_ptr<vcl::TdxEditViewData> NewViewData() const override;
  void KeyDown(vcl::WORD& key, vcl::TShiftState shift) override;
  void KeyPress(char32_t& key) override;
  void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  bool DoMouseWheel(vcl::TShiftState shift, int wheelDelta, vcl::TPoint mousePos) override;
  bool SelectMatchingItem(const std::string& text);
  void ListItemChosen();
  void WMSetText(vcl::TMessage& message);
  void WMKillFocus(vcl::TMessage& message);
  void CMEnabledChanged(vcl::TMessage& message);
  void CMWantSpecialKey(vcl::TMessage& message);

  TCustomXPListBox& ComboList() override { return *FPopupListBox; }
  void ChooseItem(int index) override { SetItemIndex(index); }
  void SelectComboText() override { SelectAll(); }
  TXPEditCore& ComboEdit() override { return *this; }
  void EditSetText(std::string_view text) override { TXPDXCustomButtonEdit::SetText(text); }
  void EditKeyPress(char32_t& key) override { TXPDXCustomButtonEdit::KeyPress(key); }

  std::unique_ptr<TXPDXPopupListBox> FPopupListBox;
  bool FShowButton2 = false;
  std::unique_ptr<TXPDXEditButton> FButton2;
};

class TXPDXCombobox : public TXPDXCustomComboBox {
  VCL_CLASS(TXPDXCombobox, TXPDXCustomComboBox)
};

// The tree list's drop-down cell editor: the combo with the column's items.
class TdxInplaceTreeListDropDownEditW : public TXPDXCombobox {
  VCL_CLASS(TdxInplaceTreeListDropDownEditW, TXPDXCombobox)

  void InitFromColumn(const vcl::TdxTreeListColumn& column) override;
};

// The tree list's pick-list cell editor.
class TdxInplaceTreeListPickEditW : public TdxInplaceTreeListDropDownEditW {
  VCL_CLASS(TdxInplaceTreeListPickEditW, TdxInplaceTreeListDropDownEditW)

  // The cell editor's border: in the custom look the tree list's style draws it into the border rectangle,
  // otherwise the editor base's frame; borderRect is left as the area inside it.
  static void DrawBorder(vcl::TCanvas& canvas, vcl::TRect& borderRect, const vcl::TRect& clientRect,
                         const vcl::TdxEditViewData& data);
};

}  // namespace xp
