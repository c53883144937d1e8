#pragma once
// The themed list box: items drawn by the list itself, with its own scroll bars, check boxes (optionally
// grayed), columns, single, multiple and extended selection with drag selection and auto-scroll, hot
// tracking, natural sorting and incremental search by typing.
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "controls/basic/core/XPControls.h"
#include "controls/basic/core/XPTypes.h"
#include "controls/basic/simple/XPCheckControls.h"
#include "platform/core/text/TStringList.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/classes/Enum.h"
#include "platform/vcl/classes/Set.h"

namespace vcl {
class TTimer;
}

namespace xp {

class TCustomXPListBox;
class TCustomXPScrollBar;

VCL_ENUM(TXPScrollStyle, pssNone, pssHorizontal, pssVertical, pssBoth, pssAuto, pssAutoHorizontal, pssAutoVertical)
VCL_ENUM(TXPListBoxStyle, lbStandard, lbOwnerDrawFixed)
VCL_ENUM(TOwnerDrawStateItem, odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault, odHotLight,
         odInactive, odNoAccel, odNoFocusRect, odComboBoxEdit)
using TOwnerDrawState = vcl::TSet<TOwnerDrawStateItem>;
using TDrawItemEvent =
    std::function<void(vcl::TWinControl* Control, int Index, const vcl::TRect& Rect, TOwnerDrawState State)>;

class TXPListBoxStrings;

// What the list keeps beside each string: the caller's object, the check state and the selection.
class TXPListItem {
 public:
  explicit TXPListItem(TXPListBoxStrings* strings, std::any object = {}) : FStrings(strings), FStdObject(std::move(object)) {}
  const std::any& StdObject() const { return FStdObject; }
  void SetStdObject(std::any object) { FStdObject = std::move(object); }
  TCheckBoxState State() const { return FState; }
  void SetState(TCheckBoxState value) { FState = value; }
  bool Checked() const { return FState == cbChecked; }
  void SetChecked(bool value) { FState = value ? cbChecked : cbUnchecked; }
  bool Selected() const { return FSelected; }
  // A change tells the owning strings' OnChange.
  void SetSelected(bool value);

 private:
  TXPListBoxStrings* FStrings;
  std::any FStdObject;
  TCheckBoxState FState = cbUnchecked;
  bool FSelected = false;
};

class TXPListBoxStrings : public win::TStringList {
 public:
  explicit TXPListBoxStrings(TCustomXPListBox& listBox);

  // The record of an item, or null for an invalid index.
  TXPListItem* Item(int index) const;
  bool InUpdating() const { return FInUpdating; }
  void NotifyChange() {
    if (!FInUpdating && OnChange) OnChange();
  }

  int AddObject(std::string_view s, std::any object) override;
  void Insert(int index, std::string_view s) override;
  void Delete(int index) override;
  void Clear() override;
  void Exchange(int index1, int index2) override;
  void Move(int currentIndex, int newIndex) override;
  void Put(int index, std::string_view s) override;
  std::any GetObject(int index) const override;
  void PutObject(int index, std::any object) override;
  int CompareStrings(std::string_view a, std::string_view b) const override;

 protected:
  void InsertItem(int index, std::string_view s, std::any object) override;
  void SetUpdateState(bool updating) override;

 private:
  TCustomXPListBox& FListBox;
  bool FInUpdating = false;
};

// The bottom panel and the corner of the list: never scaled.
class TXPNonScaledControl : public TXPCustomControl {
  VCL_CLASS(TXPNonScaledControl, TXPCustomControl)

  void ChangeScale(int, int) override {}

 protected:
  void Paint() override;
};

class TCustomXPListBox : public TXPCustomControl {
  VCL_CLASS(TCustomXPListBox, TXPCustomControl)

  TCustomXPListBox();
  ~TCustomXPListBox() override;

  TXPListBoxStrings& Items() { return *FItems; }
  void SetItems(const win::TStrings& items);
  int Count() const { return FItems->Count(); }
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int value);
  int TopIndex() const { return FTopIndex; }
  void SetTopIndex(int value);
  int SelCount() const;
  bool Selected(int index) const;
  void SetSelected(int index, bool value);
  bool Checked(int index) const;
  void SetChecked(int index, bool value);
  TCheckBoxState State(int index) const;
  void SetState(int index, TCheckBoxState value);

  TXPListBoxStyle Style() const { return FStyle; }
  void SetStyle(TXPListBoxStyle value);
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int value);
  int UsedItemHeight() const { return FUsedItemHeight; }
  int Columns() const { return FColumns; }
  void SetColumns(int value);
  bool UseCheckBoxes() const { return FUseCheckBoxes; }
  void SetUseCheckBoxes(bool value);
  TXPScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TXPScrollStyle value);
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool value);
  bool ExtendedSelect() const { return FExtendedSelect; }
  void SetExtendedSelect(bool value) { FExtendedSelect = value; }
  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool value) { FAllowGrayed = value; }
  bool AutoComplete() const { return FAutoComplete; }
  void SetAutoComplete(bool value) { FAutoComplete = value; }
  int AutoCompleteDelay() const { return static_cast<int>(FAutoCompleteDelay); }
  void SetAutoCompleteDelay(int value) { FAutoCompleteDelay = static_cast<unsigned>(value); }
  bool AlphaNumericSorting() const { return FAlphaNumericSorting; }
  void SetAlphaNumericSorting(bool value);
  bool Sorted() const { return FItems->Sorted(); }
  void SetSorted(bool value);
  bool HideSelection() const { return FHideSelection; }
  virtual void SetHideSelection(bool value);
  vcl::TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(vcl::TBorderStyle value);
  virtual TXPLookAndFeel GetLookAndFeel() const { return FLookAndFeel; }
  virtual void SetLookAndFeel(TXPLookAndFeel value);
  // The bar class the list makes its two scroll bars of (the theming sets its own).
  void SetScrollBarClass(std::function<std::unique_ptr<TCustomXPScrollBar>()> factory);
  TCustomXPScrollBar& VertScrollBar() { return *FVertScrollBar; }
  TCustomXPScrollBar& HorzScrollBar() { return *FHorzScrollBar; }
  int VisibleCount() const { return FVisibleCount; }
  // Rows per column in column mode, else 0.
  int ColumnCount() const { return FColumnCount; }

  void Clear();
  void ClearSelection();
  void SelectAll();
  int ItemAtPos(vcl::TPoint pos, bool existing) { return GetItemAtPos(pos, !existing); }
  // The item's text part; empty for an invalid index.
  vcl::TRect ItemRect(int index);
  // The first item from after Start (Next) or from Start, wrapping, whose beginning is Text without
  // regard to ASCII case; failing that, with Next, the longest beginning of Text that some item has.
  int FindItemByPrefix(std::string text, bool next, int start) const;
  int GetItemAtPos(vcl::TPoint pos, bool allowOutside);
  bool IsPointOnCheck(vcl::TPoint pos);
  bool IsPointOnScrollBar(vcl::TPoint pos);
  void ChangeScale(int m, int d) override;
  // The frame is the window's: a border in the style services' looks, a sunken client edge in the classic
  // one, none in the custom look (which paints its own in the frame area).
  void CreateParams(vcl::TCreateParams& params) override;

  vcl::TNotifyEvent OnClickCheck;
  TDrawItemEvent OnDrawItem;
  vcl::TNotifyEvent OnSelectionChanged;

 protected:
  friend class TXPListBoxStrings;

  virtual void DoClickCheck();
  // The factory of the list's two scroll bars (the theming sets its own through SetScrollBarClass).
  virtual std::function<std::unique_ptr<TCustomXPScrollBar>()> GetScrollBarClass() const { return FScrollBarClass; }
  virtual int GetCheckAreaWidth();
  virtual vcl::TColor GetBackgroundColor() const;
  virtual vcl::TColor GetSelectedColor() const;
  virtual vcl::TColor GetSelectedTextColor() const;
  virtual int GetPrevIndex(int index) { return index; }
  virtual int GetNextIndex(int index) { return index; }
  virtual int GetFrameWidth() const;
  virtual vcl::TColor GetFrameColor() const { return FFrameColor; }
  // Takes the frame the list paints itself off the proposed client rectangle (before the window's own).
  virtual void AdjustNCClientRect(vcl::TRect& rect);
  // Paints the frame on the window's device context (origin at the window's corner); false leaves it to
  // the window's default frame.
  virtual bool PaintFrame(vcl::TCanvas& dc);
  virtual void UpdateItemsAreaWidth();
  virtual void AdjustItemHeight(int&) {}
  virtual void PaintBackground();
  virtual void DrawCheckBox(int index);
  virtual void DrawItem(int index);
  virtual void DrawOwnerItem(int index);
  virtual void DrawItemText(int index, const vcl::TRect& rect);
  virtual vcl::TRect GetItemsRect() const;
  virtual vcl::TSize GetCheckSize(int themeState);
  virtual int GetItemWidth(int index);
  virtual int GetTextHeight();
  virtual void DoSelectionChanged();
  // A click on an item takes the focus; the combo's list leaves it with the combo.
  virtual bool FocusOnClick() const { return true; }
  // The first item of an empty list became current (the combo's list takes its text).
  virtual void FirstItemAdded() {}

  void Paint() override;
  // With dmAutomatic a press selects first; the drag waits for the mouse to move (MouseMove).
  void WndProc(vcl::TMessage& message) override;
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void MouseMove(vcl::TShiftState shift, int x, int y) override;
  void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  bool DoMouseWheel(vcl::TShiftState shift, int wheelDelta, vcl::TPoint mousePos) override;
  void KeyDown(vcl::WORD& key, vcl::TShiftState shift) override;
  void KeyPress(char32_t& key) override;
  void Resize() override;
  // The frame and the rows of check boxes follow the draw mode.
  void ThemeChanged() override;
  void WMGetDlgCode(vcl::TMessage& message);
  void WMGetTextLength(vcl::TMessage& message);
  void WMGetText(vcl::TMessage& message);
  void WMSetText(vcl::TMessage& message);
  void WMSetFocus(vcl::TMessage& message);
  void WMKillFocus(vcl::TMessage& message);
  void WMNCCalcSize(vcl::TMessage& message);
  void WMNCPaint(vcl::TMessage& message);
  void CMFontChanged(vcl::TMessage& message);
  void CMEnabledChanged(vcl::TMessage& message);
  void CMMouseLeave(vcl::TMessage& message);

  // The strings changed (also an item's selection): OnSelectionChanged.
  void ItemsChanged();
  // The frame shows the focus: it is painted again.
  void UpdateFrame();
  // BorderStyle or the look changed what CreateParams reads: the window is made again and the item area
  // measured anew.
  void FrameChanged();
  void UpdateItemHeight();
  void UpdateVisibleWidth();
  void UpdateVisibleHeight();
  void UpdateVisibleCount();
  void UpdateScrollBars();
  void UpdateVertScrollBarVisibility();
  void UpdateHorzScrollBarVisibility();
  void UpdateVertScrollBarRange();
  void UpdateHorzScrollBarRange();
  void RecreateScrollBars();
  void VertScrolled();
  void HorzScrolled();
  void SetHorzDelta(int value);
  int GetColumnWidth() const;
  int GetColumnsNeeded() const;
  vcl::TPoint GetItemPos(int index) const;
  void InvalidateItem(int index);
  void InvalidateCheck(int index);
  void InvalidateFrom(int index);
  void PaintItem(int index);
  void SelectOnlyCurrent();
  void MoveSelectionTo(int index);
  void SetHotIndex(int index);
  void ScrollTimerTick();
  void SelectByFilter();
  void MoveByKey(vcl::WORD key, vcl::TShiftState shift);
  bool HasWindow() const;

  std::unique_ptr<TXPListBoxStrings> FItems;
  int FItemIndex = -1;
  int FTopIndex = 0;
  int FVisibleCount = 1;
  int FColumnCount = 1;
  // Owned as components: a click on a bar hands the focus to its owner, the list.
  TCustomXPScrollBar* FHorzScrollBar = nullptr;
  TCustomXPScrollBar* FVertScrollBar = nullptr;
  std::unique_ptr<TXPNonScaledControl> FBottomPanel, FCorner;
  TXPScrollStyle FScrollBars = pssAuto;
  int FItemHeight = 16;
  int FUsedItemHeight = 16;
  int FHotIndex = -1;
  int FLightedIndex = -1;
  int FPressedIndex = -1;
  bool FAlphaNumericSorting = true;
  std::unique_ptr<vcl::TTimer> FScrollTimer;
  bool FUseCheckBoxes = false;
  TXPListBoxStyle FStyle = lbStandard;
  int FColumns = 0;
  bool FAutoComplete = true;
  unsigned FAutoCompleteDelay = 500;
  std::u16string FFilter;
  std::uint32_t FLastTime = 0;
  bool FAllowGrayed = false;
  vcl::TBorderStyle FBorderStyle = vcl::bsSingle;
  std::function<std::unique_ptr<TCustomXPScrollBar>()> FScrollBarClass;
  TXPLookAndFeel FLookAndFeel = xlfNative;
  int FCheckSize = 13;
  bool FHideSelection = false;
  std::string FText;
  int FHorzDelta = 0;
  int FItemsAreaWidth = 0;
  bool FExtendedSelect = true;
  bool FMultiSelect = false;
  int FSelStartIndex = 0;
  int FPredIndex = 0;
  bool FSelState = true;
  bool FItemIndexByMouse = false;
  bool FMouseDown = false;
  vcl::TSize FVisibleAreaSize;
  vcl::TColor FFrameColor;
  int FSuppressChange = 0;
  vcl::TPoint FLastMouse;
};

class TXPListBox : public TCustomXPListBox {
  VCL_CLASS(TXPListBox, TCustomXPListBox)
};

// The left and right text margin of items: 2 at normal scale.
int XPListTextMargin();

}  // namespace xp
