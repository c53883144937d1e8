#pragma once
// The themed combo box: a button edit whose button drops down a list box window of its own. While the
// list is open a thread mouse hook closes it on clicks elsewhere, an application hook on deactivation, and
// the combo's window procedure hands keys to the list while the combo keeps the keyboard focus.
#include <memory>
#include <string>

#include "controls/basic/edits/XPButtonEdits.h"
#include "controls/basic/lists/ComboCore.h"
#include "controls/basic/lists/DropDownListBox.h"
#include "controls/basic/lists/PopupListHooks.h"
#include "controls/basic/lists/XPLists.h"

namespace xp {

class TXPCustomComboBox;

// Draws the combo's text area itself: may change the rectangle and state the rest is drawn with, or set
// Done to draw nothing more.
using TDrawEvent =
    std::function<void(vcl::TWinControl* Control, vcl::TRect& Rect, TOwnerDrawState& State, bool& Done)>;

// The drop-down list: owned and parented by its combo, shown as a topmost desktop window.
class TXPPopupListBox : public TDropDownListBox {
  VCL_CLASS(TXPPopupListBox, TDropDownListBox)

  TXPPopupListBox();
  ~TXPPopupListBox() override;

  // Shows the list at the screen point (kept on the monitor's right and bottom edges).
  void Popup(int x, int y);
  void Close(bool success) override;
  virtual bool IsListKey(vcl::WORD key) const;
  // Takes back the mouse hook, the program's hook and the combo's window procedure (once).
  void RemovePopupHooks();
  // A tool window whose window keeps what it covers, with a drop shadow when the combo asks for one.
  void CreateParams(vcl::TCreateParams& params) override;

  vcl::TColor GetBackgroundColor() const override;
  vcl::TColor GetSelectedColor() const override;
  vcl::TColor GetSelectedTextColor() const override;
  TXPLookAndFeel GetLookAndFeel() const override;
  void SetLookAndFeel(TXPLookAndFeel) override {}
  void SetHideSelection(bool) override {}
  int GetFrameWidth() const override;
  vcl::TColor GetFrameColor() const override;

 protected:
  // Once made, the window leaves the form for the desktop.
  void CreateHandle() override;
  void DestroyWnd() override;
  void FirstItemAdded() override;
  void ItemChosen() override;
  void WMSysKeyDown(vcl::TMessage& message);
  void WMUser(vcl::TMessage& message);
  void CMVisibleChanged(vcl::TMessage& message);

 private:
  friend class TXPCustomComboBox;
  TXPCustomComboBox* Combo() const;
  void InstallPopupHooks();

  TPopupListHooks fHooks{*this};
  int fClosingFlag = 0;
  bool fHooksSet = false;
};

// The class of a combo's drop-down list: descendants give theirs to the combo's constructor.
using TXPPopupListBoxClass = std::function<std::unique_ptr<TXPPopupListBox>()>;
template <class T>
TXPPopupListBoxClass PopupListBoxClassOf() {
  return [] { return std::make_unique<T>(); };
}

class TXPCustomComboBox : public TXPCustomButtonEdit, public TComboCore {
  VCL_CLASS(TXPCustomComboBox, TXPCustomButtonEdit)

  TXPCustomComboBox() : TXPCustomComboBox(PopupListBoxClassOf<TXPPopupListBox>()) {}
  ~TXPCustomComboBox() override;

  void SetItems(const win::TStrings& items) { FPopupListBox->SetItems(items); }
  void SetItemIndex(int value);
  void SetStyle(TXPComboBoxStyle value);
  void SetDroppedDown(bool value) { SetDroppedDownEx(value, true); }
  int AutoCompleteDelay() const { return static_cast<int>(FAutoCompleteDelay); }
  void SetAutoCompleteDelay(int value) { FAutoCompleteDelay = static_cast<unsigned>(value); }
  bool DrawFocusRect() const { return FDrawFocusRect; }
  void SetDrawFocusRect(bool value);
  const std::string& NoItemText() const { return FNoItemText; }
  void SetNoItemText(std::string_view value);
  bool Sorted() const { return FPopupListBox->Sorted(); }
  void SetSorted(bool value) { FPopupListBox->SetSorted(value); }
  TXPPopupListBox& PopupListBox() { return *FPopupListBox; }
  // Whether the drop-down list casts a shadow on the desktop.
  bool PopupListBoxShadow() const { return FPopupListBoxShadow; }
  void SetPopupListBoxShadow(bool value) { FPopupListBoxShadow = value; }
  // The custom look's body of a drop-down list combo, which then looks like one button.
  vcl::TBitmap& BodyButtonImage() { return *FBodyButtonImage; }
  void SetBodyButtonImage(const vcl::TPersistent& value) { FBodyButtonImage->Assign(value); }
  vcl::TGraphic* GetBackImage() override;
  void SetText(std::string_view value) override;
  // A transparent combo first shows or hides its buttons as the mouse and focus now ask.
  void Invalidate() override;
  // Selects the text in the drop-down style only: a list style's text is an item, never part of one.
  HRESULT SelectAll() override;
  // The caret of a drop-down list stays at the start.
  void MoveCaret(int position) override;
  void Clear() override;
  void ClickButton() override;
  void Click() override;
  // The width of an item's text; 0 for an invalid index or an empty text.
  virtual int GetItemWidth(int index);
  virtual bool CanDropDown() { return true; }
  // The list styles show only the combo's own PopupMenu; the drop-down style the edit's choice.
  vcl::TPopupMenu* GetPopupMenu() override;
  virtual vcl::TPoint GetDropDownPoint();
  virtual TXPPopupListBoxClass GetPopupListBoxClass() const { return FPopupListBoxClass; }
  void DrawEditButton(TXPEditButton& button) override;
  void GetButtonDetails(TXPEditButton& button, TThemedButtonDetails& details) override;
  // The combo-box class: the read-only body for a drop-down list, else the border.
  void GetThemedDetails(TThemedElementDetails& details) override;
  // The right-most shown button: the second when it shows, else the first when it shows, else none.
  TXPEditButton* GetOuterButton();

  vcl::TNotifyEvent OnDropDown;
  vcl::TNotifyEvent OnCloseUp;
  vcl::TNotifyEvent OnSelect;
  TDrawEvent OnDraw;

 protected:
  friend class TXPPopupListBox;

  explicit TXPCustomComboBox(TXPPopupListBoxClass popupListBoxClass);
  void SetDroppedDownEx(bool value, bool takeFocus);
  void ButtonClick() override;
  vcl::TBitmap& GetDefaultGlyph() override;
  void DrawButtonGlyph(TXPEditButton& button, const vcl::TRect& rect) override;
  void DrawEditText(const vcl::TRect& rect, vcl::TColor background, vcl::TColor selectedText,
                    vcl::TColor selection, vcl::TColor text) override;
  // A bordered drop-down list in the style services' look draws its text one pixel further in.
  void DrawEditTextInset(const vcl::TRect& rect, vcl::TColor background, vcl::TColor selectedText,
                         vcl::TColor selection, vcl::TColor text);
  int GetThemedState() override;
  // Nothing while the list is open; a drop-down list lights its button with its body.
  void UpdateHotFont(bool hot) override;
  // The I-beam over the text of the drop-down style only.
  void UpdateCursor() override;
  // The buttons keep the frame's area on Vista and later.
  void AdjustButtonArea(vcl::TRect& rect) const override;
  void KeyDown(vcl::WORD& key, vcl::TShiftState shift) override;
  void KeyPress(char32_t& key) override;
  void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  bool DoMouseWheel(vcl::TShiftState shift, int wheelDelta, vcl::TPoint mousePos) override;
  virtual void DoCloseUp();
  virtual void DoDropDown();
  virtual void DoSelect();
  // True when an item begins with the text (ASCII letters without case); the text is completed from it.
  bool AutoCompleteText(const std::string& text);
  // The hint is off while the list is open and comes back as it was.
  void SaveAndHideHint();
  void RestoreHint();
  void WMSetText(vcl::TMessage& message);
  void WMKillFocus(vcl::TMessage& message);
  void CMEnabledChanged(vcl::TMessage& message);
  void CMWantSpecialKey(vcl::TMessage& message);
  // A transparent combo repaints once the mouse has come or gone (what is behind it shows through).
  void CMMouseEnter(vcl::TMessage& message);
  void CMMouseLeave(vcl::TMessage& message);
  void CMInvalidate(vcl::TMessage& message);
  // The list's current item became the text: OnChange and OnSelect once.
  void ListItemChosen();

  TCustomXPListBox& ComboList() override { return *FPopupListBox; }
  void ChooseItem(int index) override { SetItemIndex(index); }
  void SelectComboText() override { SelectAll(); }
  TXPEditCore& ComboEdit() override { return *this; }
  void EditSetText(std::string_view text) override { TXPCustomButtonEdit::SetText(text); }
  void EditKeyPress(char32_t& key) override { TXPCustomButtonEdit::KeyPress(key); }

  TXPPopupListBoxClass FPopupListBoxClass;
  std::unique_ptr<TXPPopupListBox> FPopupListBox;
  unsigned FAutoCompleteDelay = 500;
  bool FDrawFocusRect = true;
  bool FSaveShowHint = false, FSaveParentShowHint = false;
  std::string FNoItemText;
  std::unique_ptr<vcl::TBitmap> FBodyButtonImage;
  bool FPopupListBoxShadow = false;
};

// The combo's provider: a combo box whose value is its text and that expands and collapses its list.
class TXPCustomComboBoxAutomation : public TBaseControlAutomation {
 public:
  using TBaseControlAutomation::TBaseControlAutomation;
  int GetUIControlType() override { return UIA_ComboBoxControlTypeId; }
  HRESULT GetPatternProvider(int patternId, rt::ComPtr<rt::IInterface>& provider) override;
  std::string GetStateValue() override;
  void SetStateValue(const std::string& value) override;
  bool GetStateIsReadOnly() override { return false; }
  TXPCustomComboBox* Combo() const { return dynamic_cast<TXPCustomComboBox*>(FComponent); }
};

class TXPComboBox : public TXPCustomComboBox {
  VCL_CLASS(TXPComboBox, TXPCustomComboBox)
};

}  // namespace xp
