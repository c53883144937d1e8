/*
 * Implements the scrolling list box: its strings, geometry, scroll bars, selection, input handling
 * and painting. TXPListBoxStrings wraps each object in a TXPListItem that carries the row's
 * selected and checked state, and reports edits to the list, which then corrects its indexes and
 * bars. Layout runs from UpdateItemHeight through the visible counts to the bars' visibility and
 * ranges, so a change of font, size, style or items has to re-enter that chain. Mouse and keyboard
 * both end in SetItemIndex, which moves the current item, scrolls it into view and raises Click
 * unless FSuppressChange or FItemIndexByMouse holds it back. FTopIndex and FHorzDelta hold the
 * scroll position, and painting starts from them.
 */
#include "controls/basic/lists/XPLists.h"

#include <algorithm>

#include "controls/basic/core/StringHelpers.h"
#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/drawing/AlphaImage.h"
#include "controls/basic/drawing/Blits.h"
#include "controls/basic/drawing/CaptionDrawing.h"
#include "controls/basic/drawing/ClipRegion.h"
#include "controls/basic/lists/XPScrolls.h"
#include "platform/core/system/TickCount.h"
#include "platform/core/text/Text.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/ClassicPainter.h"
#include "platform/vcl/controls/TTimer.h"
#include "platform/vcl/controls/ThemeServices.h"
#include "platform/vcl/desktop/InputTypes.h"
#include "platform/vcl/desktop/SystemParameters.h"
#include "platform/vcl/forms/DesktopWindows.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "runtime/files/ResourceScale.h"

namespace xp {

using namespace vcl;

// In pixels at the resource scale: 2 at scale 1, 4 at scale 2. UpdateItemsAreaWidth counts it on
// both sides of the text, so drawing and measuring have to use the same value.
int XPListTextMargin() { return 2 * rt::GetResourceScale(); }

// --- items -------------------------------------------------------------------------------------------

void TXPListItem::SetSelected(bool value) {
  // Returning on an equal value keeps a repeated call from raising another change through the
  // strings.
  if (FSelected == value) return;
  FSelected = value;
  // The strings' OnChange is tied to ItemsChanged, so this is how a row's selection reaches
  // OnSelectionChanged. An item without strings just keeps the state.
  if (FStrings) FStrings->NotifyChange();
}

// Equal texts are accepted, so a text does not identify a row on its own; IndexOf gives one of the
// matches.
TXPListBoxStrings::TXPListBoxStrings(TCustomXPListBox& listBox) : FListBox(listBox) {
  SetDuplicates(win::TDuplicates::dupAccept);
}

// Returns the row's own state object, or null for an index out of range, which lets callers pass
// -1 freely. The pointer belongs to the strings and lasts only as long as the row keeps its item.
TXPListItem* TXPListBoxStrings::Item(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  std::any object = TStringList::GetObject(index);
  // The any_cast on a pointer gives null instead of throwing when the slot holds something other
  // than a list item.
  auto* item = std::any_cast<std::shared_ptr<TXPListItem>>(&object);
  return item ? item->get() : nullptr;
}

// The base list's object slot is taken by the TXPListItem, so the caller's object is kept inside
// that item and unwrapped here.
std::any TXPListBoxStrings::GetObject(int index) const {
  TXPListItem* item = Item(index);
  return item ? item->StdObject() : std::any();
}

// An existing item is kept and only its inner object replaced, so the row's selection and check
// state survive. A slot without an item gets a fresh one.
void TXPListBoxStrings::PutObject(int index, std::any object) {
  if (TXPListItem* item = Item(index)) item->SetStdObject(std::move(object));
  else TStringList::PutObject(index, std::make_shared<TXPListItem>(this, std::move(object)));
}

// Wraps the object in a new list item, then brings the bars and the current index in line. During
// a bulk update that second part is left to SetUpdateState.
void TXPListBoxStrings::InsertItem(int index, std::string_view s, std::any object) {
  TCustomXPListBox& list = FListBox;
  // The text is read before the insertion, because afterwards the same index may name another row.
  std::string current = list.FItemIndex >= 0 && list.FItemIndex < Count() ? Get(list.FItemIndex) : std::string();
  bool hadCurrent = list.FItemIndex >= 0;
  TStringList::InsertItem(index, s, std::make_shared<TXPListItem>(this, std::move(object)));
  // UpdateScrollBars measures the items' texts, so running it per insertion would make filling a
  // long list quadratic.
  if (FInUpdating) return;
  list.UpdateScrollBars();
  list.InvalidateFrom(index);
  // The current item stays the one it was, wherever it went.
  if (hadCurrent) list.FItemIndex = IndexOf(current);
}

int TXPListBoxStrings::AddObject(std::string_view s, std::any object) {
  int index = TStringList::AddObject(s, std::move(object));
  // The first item added to a list with no current item becomes current. Click is held back
  // meanwhile, since the user chose nothing, and FirstItemAdded lets a descendant react.
  if (!FInUpdating && FListBox.FItemIndex < 0 && Count() > 0) {
    ++FListBox.FSuppressChange;
    FListBox.SetItemIndex(0);
    FListBox.FirstItemAdded();
    --FListBox.FSuppressChange;
  }
  return index;
}

void TXPListBoxStrings::Insert(int index, std::string_view s) {
  TStringList::Insert(index, s);
}

void TXPListBoxStrings::Delete(int index) {
  TStringList::Delete(index);
  if (FInUpdating) return;
  ++FListBox.FSuppressChange;
  // Setting the same top index again is not idle: the count has dropped, so SetTopIndex may clamp
  // it. With 10 rows, 4 visible and top 6, deleting one row gives top 5.
  FListBox.SetTopIndex(FListBox.FTopIndex);
  // A current index past the end moves to the new last row, or to -1 when the list has become
  // empty.
  if (FListBox.FItemIndex >= Count()) FListBox.SetItemIndex(Count() - 1);
  --FListBox.FSuppressChange;
  FListBox.UpdateScrollBars();
  FListBox.InvalidateFrom(index);
}

void TXPListBoxStrings::Clear() {
  TStringList::Clear();
  TCustomXPListBox& list = FListBox;
  // The indexes are written directly and even during an update, because the rows they name no
  // longer exist. Going through SetItemIndex could also raise Click.
  list.FItemIndex = -1;
  list.FTopIndex = 0;
  list.FHotIndex = list.FLightedIndex = list.FPressedIndex = -1;
  if (FInUpdating) return;
  list.UpdateScrollBars();
  list.Invalidate();
}

void TXPListBoxStrings::Exchange(int index1, int index2) {
  TStringList::Exchange(index1, index2);
  FListBox.InvalidateItem(index1);
  FListBox.InvalidateItem(index2);
}

void TXPListBoxStrings::Move(int currentIndex, int newIndex) {
  TStringList::Move(currentIndex, newIndex);
  // Rows before the smaller of the two indexes keep their places.
  FListBox.InvalidateFrom(std::min(currentIndex, newIndex));
}

void TXPListBoxStrings::Put(int index, std::string_view s) {
  TStringList::Put(index, s);
  FListBox.InvalidateItem(index);
  // The new text may be wider or narrower than the widest so far, which changes the horizontal
  // range.
  FListBox.UpdateItemsAreaWidth();
}

// The end of a bulk update does in one pass what InsertItem, AddObject and Delete skipped: it
// clamps the top, gives the list a current item, and renews the bars and the picture.
void TXPListBoxStrings::SetUpdateState(bool updating) {
  TStringList::SetUpdateState(updating);
  FInUpdating = updating;
  if (updating) return;
  TCustomXPListBox& list = FListBox;
  // The hover and press indexes may name rows that went during the update; in an emptied list none
  // of them can be valid.
  if (Count() == 0) list.FHotIndex = list.FLightedIndex = list.FPressedIndex = -1;
  ++list.FSuppressChange;
  list.SetTopIndex(list.FTopIndex);
  // Without a current item the first row is taken. Otherwise the same index is set again so that
  // SetItemIndex clamps it: index 9 in a list cut down to 4 rows becomes 3.
  if (list.FItemIndex < 0) list.SetItemIndex(0);
  else list.SetItemIndex(list.FItemIndex);
  --list.FSuppressChange;
  list.UpdateScrollBars();
  list.Invalidate();
}

// With natural sorting the comparison goes to CompareTextNatural under the list's own case
// setting; otherwise the base order applies. Changing the flag needs a new sort, which
// SetAlphaNumericSorting does.
int TXPListBoxStrings::CompareStrings(std::string_view a, std::string_view b) const {
  if (FListBox.FAlphaNumericSorting) return CompareTextNatural(a, b, CaseSensitive());
  return TStringList::CompareStrings(a, b);
}

// --- the list's own small controls ----------------------------------------------------------------------

VCL_DEFINE_CLASS(TXPNonScaledControl) {}

void TXPNonScaledControl::Paint() {
  // Takes the parent's colour so that the panel and the corner between the bars blend into the
  // list; its own colour serves while it has no parent.
  Canvas().Brush().SetColor(Parent() ? GetParentColor(*this) : Color());
  Canvas().FillRect(ClientRect());
}

// --- the list box -------------------------------------------------------------------------------------

VCL_DEFINE_CLASS(TCustomXPListBox) {
  // Handlers registered here replace the inherited ones, so those that still need the base's
  // behaviour call Inherited themselves. WMGetTextLength, WMGetText and WMSetText do not.
  c.Message(WM_GETDLGCODE, &TCustomXPListBox::WMGetDlgCode);
  c.Message(WM_GETTEXTLENGTH, &TCustomXPListBox::WMGetTextLength);
  c.Message(WM_GETTEXT, &TCustomXPListBox::WMGetText);
  c.Message(WM_SETTEXT, &TCustomXPListBox::WMSetText);
  c.Message(WM_SETFOCUS, &TCustomXPListBox::WMSetFocus);
  c.Message(WM_KILLFOCUS, &TCustomXPListBox::WMKillFocus);
  c.Message(WM_NCCALCSIZE, &TCustomXPListBox::WMNCCalcSize);
  c.Message(WM_NCPAINT, &TCustomXPListBox::WMNCPaint);
  c.Message(CM_FONTCHANGED, &TCustomXPListBox::CMFontChanged);
  c.Message(CM_ENABLEDCHANGED, &TCustomXPListBox::CMEnabledChanged);
  c.Message(CM_MOUSELEAVE, &TCustomXPListBox::CMMouseLeave);
}

VCL_DEFINE_CLASS(TXPListBox) {
  // The base class registers messages only; properties and events get their published names here,
  // so a new one has to be listed to be found by name.
  c.Boolean("AllowGrayed", &TXPListBox::AllowGrayed, &TXPListBox::SetAllowGrayed);
  c.Boolean("AlphaNumericSorting", &TXPListBox::AlphaNumericSorting, &TXPListBox::SetAlphaNumericSorting);
  c.Boolean("AutoComplete", &TXPListBox::AutoComplete, &TXPListBox::SetAutoComplete);
  c.Integer("AutoCompleteDelay", &TXPListBox::AutoCompleteDelay, &TXPListBox::SetAutoCompleteDelay);
  c.Enumeration("BorderStyle", &TXPListBox::BorderStyle, &TXPListBox::SetBorderStyle);
  c.Integer("Columns", &TXPListBox::Columns, &TXPListBox::SetColumns);
  c.Boolean("ExtendedSelect", &TXPListBox::ExtendedSelect, &TXPListBox::SetExtendedSelect);
  c.Boolean("HideSelection", &TXPListBox::HideSelection, &TXPListBox::SetHideSelection);
  c.Integer("ItemHeight", &TXPListBox::ItemHeight, &TXPListBox::SetItemHeight);
  c.Strings("Items", &TXPListBox::Items);
  c.Boolean("MultiSelect", &TXPListBox::MultiSelect, &TXPListBox::SetMultiSelect);
  c.Enumeration("ScrollBars", &TXPListBox::ScrollBars, &TXPListBox::SetScrollBars);
  c.Boolean("Sorted", &TXPListBox::Sorted, &TXPListBox::SetSorted);
  c.Enumeration("Style", &TXPListBox::Style, &TXPListBox::SetStyle);
  c.Boolean("UseCheckBoxes", &TXPListBox::UseCheckBoxes, &TXPListBox::SetUseCheckBoxes);
  c.Event("OnClickCheck");
  c.Event("OnDrawItem");
  c.Event("OnSelectionChanged");
}

// The order matters: the check size and the items must exist before the bars are built, because
// building them counts and measures rows. Virtual calls made from here, such as GetLookAndFeel,
// still reach this class's versions and not a descendant's.
TCustomXPListBox::TCustomXPListBox() : FFrameColor(static_cast<TColor>(0xB99D7F)) {
  TControlStyle style = ControlStyle();
  style.Include(csClickEvents);
  style.Include(csDoubleClicks);
  SetControlStyle(style);
  SetBounds(0, 0, 121, 97);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  FCheckSize = XPCheckBoxSize();
  FItems = std::make_unique<TXPListBoxStrings>(*this);
  FItems->OnChange = [this] { ItemsChanged(); };
  FScrollTimer = std::make_unique<TTimer>();
  // The timer runs only during a drag beyond the top or bottom edge; MouseMove switches it on and
  // MouseUp off.
  FScrollTimer->SetEnabled(false);
  FScrollTimer->SetOnTimer([this](TObject*) { ScrollTimerTick(); });
  RecreateScrollBars();
  UpdateItemHeight();
}

// Both callbacks capture this, so they are cut off first: no change notice or timer tick can then
// reach a list that is half destroyed.
TCustomXPListBox::~TCustomXPListBox() {
  FItems->OnChange = nullptr;
  FScrollTimer.reset();
}

bool TCustomXPListBox::HasWindow() const { return true; }

void TCustomXPListBox::SetItems(const win::TStrings& items) {
  FItems->Assign(items);
  UpdateScrollBars();
}

// --- geometry ---

int TCustomXPListBox::GetFrameWidth() const { return 1; }

// Outside the custom look the frame comes from the window styles, a sunken edge in classic mode
// and a plain border when themed. Since the styles depend on the theme mode and look, ThemeChanged
// and FrameChanged may have to recreate the window.
void TCustomXPListBox::CreateParams(TCreateParams& params) {
  TXPCustomControl::CreateParams(params);
  if (GetLookAndFeel() != xlfCustom && FBorderStyle == bsSingle) {
    if (GetXPThemeMode() == 0) params.ExStyle |= WS_EX_CLIENTEDGE;
    else params.Style |= WS_BORDER;
  }
  // The scroll bar and the bottom panel are children, and painting the list must not draw over
  // them.
  params.Style |= WS_CLIPCHILDREN;
}

namespace {

// A list shown on the desktop (a drop-down list) gets no frame from its window styles.
bool ClassicFrameOfItsOwn(const TCustomXPListBox& list, TBorderStyle borderStyle) {
  // Such a list draws its frame in PaintFrame, and AdjustNCClientRect reserves the room for it;
  // both ask this function so that they agree.
  return borderStyle == bsSingle && IsDesktopWindow(list);
}

TRect Inflated(const TRect& rect, int by) { return Rect(rect.Left - by, rect.Top - by, rect.Right + by, rect.Bottom + by); }

}  // namespace

void TCustomXPListBox::AdjustNCClientRect(TRect& rect) {
  // The inset comes on top of what the window styles take. A classic list inside a form stays at
  // 0, because its sunken edge is wholly the styles' work.
  int inset = 0;
  if (GetLookAndFeel() == xlfCustom) inset = GetFrameWidth();
  else if (GetXPThemeMode() != 0) inset = 1;
  else if (ClassicFrameOfItsOwn(*this, FBorderStyle)) inset = GetFrameWidth();
  rect = Inflated(rect, -inset);
}

void TCustomXPListBox::WMNCCalcSize(TMessage& message) {
  // The rectangle is shrunk before the inherited handler runs, so the borders of the window styles
  // are taken off what remains.
  if (auto* rect = reinterpret_cast<TRect*>(message.LParam)) AdjustNCClientRect(*rect);
  Inherited(message);
}

void TCustomXPListBox::WMNCPaint(TMessage& message) {
  // WParam carries a canvas here. When PaintFrame draws nothing, as for a classic list inside a
  // form, the inherited handler paints the frame.
  auto* dc = reinterpret_cast<TCanvas*>(message.WParam);
  if (dc && PaintFrame(*dc)) return;
  Inherited(message);
}

TRect TCustomXPListBox::GetItemsRect() const { return ClientRect(); }

int TCustomXPListBox::GetTextHeight() {
  // Measured on one digit in the list's font, so the rows share one height whatever their texts.
  Canvas().Font().Assign(Font());
  return Canvas().TextHeight("0");
}

TSize TCustomXPListBox::GetCheckSize(int themeState) {
  // The stored size applies unless the native look runs in theme mode 2 and the theme reports a
  // size; a failed query leaves the stored one.
  TSize size{FCheckSize, FCheckSize};
  if (GetLookAndFeel() == xlfNative && GetXPThemeMode() == 2) {
    TThemeScope theme(this, "BUTTON");
    TSize part;
    if (GetThemePartSize(theme.get(), &Canvas(), BP_CHECKBOX, themeState, part) == S_OK) size = part;
  }
  return size;
}

int TCustomXPListBox::GetCheckAreaWidth() {
  if (!FUseCheckBoxes) return 0;
  // The gap after the box is 2 pixels at 96 DPI and grows with the screen: a 13-pixel box takes 15
  // at 96 DPI and 16 at 144.
  return GetCheckSize(CBS_UNCHECKEDNORMAL).cx + MulDiv(2, Screen().PixelsPerInch(), 96);
}

// Finds the row height and passes it on to the visible count. Owner-drawn rows take FItemHeight,
// rows with check boxes start from the box, and AdjustItemHeight may then change the result.
// Standard rows are never lower than their text.
void TCustomXPListBox::UpdateItemHeight() {
  int h = 1;
  if (FStyle == lbOwnerDrawFixed) {
    h = FItemHeight;
  } else if (FUseCheckBoxes) {
    if (GetXPThemeMode() != 0) {
      // A themed box gets 3 pixels of air at 96 DPI, so a 13-pixel box asks for a 16-pixel row.
      h = GetCheckSize(CBS_UNCHECKEDNORMAL).cy + MulDiv(3, Screen().PixelsPerInch(), 96);
    } else {
      TPoint size;
      GetSystemCheckBoxSize(size);
      h = size.Y;
    }
  }
  AdjustItemHeight(h);
  if (FStyle == lbStandard) h = std::max(h, GetTextHeight());
  // A row of no height would leave every division by it undefined.
  FUsedItemHeight = std::max(h, 1);
  UpdateVisibleCount();
}

// The vertical bar's width comes off first, because whether the horizontal bar is needed depends
// on the width that is left.
void TCustomXPListBox::UpdateVisibleWidth() {
  TRect r = GetItemsRect();
  FVisibleAreaSize.cx = r.Width() - (FVertScrollBar->Visible() ? FVertScrollBar->Width() : 0);
  UpdateHorzScrollBarVisibility();
  UpdateHorzScrollBarRange();
}

void TCustomXPListBox::UpdateVisibleHeight() {
  TRect r = GetItemsRect();
  FVisibleAreaSize.cy = r.Height() - (FBottomPanel->Visible() ? FBottomPanel->Height() : 0);
  UpdateVisibleCount();
}

// FColumnCount holds the rows in one column, not the number of columns, and is 0 in a list without
// columns. At height 100 and rows of 16 there are 6 rows; with 3 columns FVisibleCount is 18. A
// row cut off at the bottom is not counted.
void TCustomXPListBox::UpdateVisibleCount() {
  int rows = std::max(FVisibleAreaSize.cy / FUsedItemHeight, 1);
  if (FColumns) {
    FColumnCount = rows;
    FVisibleCount = FColumns * rows;
  } else {
    FVisibleCount = rows;
    FColumnCount = 0;
  }
  UpdateVertScrollBarVisibility();
  UpdateVertScrollBarRange();
}

int TCustomXPListBox::GetColumnWidth() const {
  // Columns share the visible width evenly, at least one pixel each, since GetItemAtPos divides by
  // this value.
  if (FColumns) return std::max(FVisibleAreaSize.cx / FColumns, 1);
  bool horizontal = FScrollBars == pssHorizontal || FScrollBars == pssBoth || FScrollBars == pssAuto ||
                    FScrollBars == pssAutoHorizontal;
  // When the list may scroll sideways a row is as wide as the widest item, so a 160-pixel item in
  // a 100-pixel area gives 160. Otherwise the row ends at the visible edge.
  return horizontal ? std::max(FVisibleAreaSize.cx, FItemsAreaWidth) : FVisibleAreaSize.cx;
}

// Rounds up to whole columns: 20 items at 6 rows give 19 / 6 + 1 = 4.
int TCustomXPListBox::GetColumnsNeeded() const { return (Count() - 1) / std::max(FColumnCount, 1) + 1; }

// Gives the row's top left corner, also for rows scrolled out of view. Columns fill downwards
// first: with 6 rows and top 6, item 14 is 8 places on, so column 1, row 2.
TPoint TCustomXPListBox::GetItemPos(int index) const {
  TRect r = GetItemsRect();
  if (FColumns) {
    int k = index - FTopIndex, rows = std::max(FColumnCount, 1);
    return {r.Left + (k / rows) * GetColumnWidth(), r.Top + (k % rows) * FUsedItemHeight};
  }
  return {r.Left - FHorzDelta, r.Top + (index - FTopIndex) * FUsedItemHeight};
}

// The rectangle covers the text part only, starting after the check box, and is empty for an
// invalid index.
TRect TCustomXPListBox::ItemRect(int index) {
  if (index < 0 || index >= Count()) return {};
  TPoint p = GetItemPos(index);
  return Rect(p.X + GetCheckAreaWidth(), p.Y, p.X + GetColumnWidth(), p.Y + FUsedItemHeight);
}

int TCustomXPListBox::GetItemWidth(int index) {
  Canvas().Font().Assign(Font());
  return Canvas().TextWidth(FItems->Get(index));
}

// Sets the width the horizontal bar scrolls over. A widest text of 80 with margins of 2 and a
// check area of 15 gives 99. Each text is measured, so the cost grows with the list.
void TCustomXPListBox::UpdateItemsAreaWidth() {
  if (FColumns) {
    FItemsAreaWidth = GetColumnWidth();
  } else {
    int widest = 0;
    for (int i = 0; i < Count(); ++i)
      if (!FItems->Get(i).empty()) widest = std::max(widest, GetItemWidth(i));
    FItemsAreaWidth = widest + 2 * XPListTextMargin() + GetCheckAreaWidth();
  }
  UpdateHorzScrollBarVisibility();
  UpdateHorzScrollBarRange();
}

// Turns a client point into an index that may lie outside the list, so callers must check or clamp
// it. Above the rows it is one less than the top index, which lets a drag scroll up by a row.
int TCustomXPListBox::GetItemAtPos(TPoint pos, bool allowOutside) {
  TRect r = GetItemsRect();
  int x = pos.X - r.Left, y = pos.Y - r.Top;
  if (FColumns) {
    if (y < 0) return FTopIndex - 1;
    // Below the rows of a list with columns the result is the first index past the visible ones:
    // top 6 with 3 columns of 6 gives 24.
    if (!allowOutside && y >= FColumnCount * FUsedItemHeight) return FColumns * FColumnCount + FTopIndex;
    return (x / GetColumnWidth()) * FColumnCount + y / FUsedItemHeight + FTopIndex;
  }
  if (!allowOutside && y < 0) return FTopIndex - 1;
  // The extra row admits the one cut off at the bottom. With 5 full rows of 16 pixels, y = 85
  // still hits the sixth row, while y = 96 gives -1.
  if (!allowOutside && y >= std::min(FVisibleCount + 1, Count() - FTopIndex) * FUsedItemHeight) return -1;
  return y / FUsedItemHeight + FTopIndex;
}

bool TCustomXPListBox::IsPointOnCheck(TPoint pos) {
  if (!FUseCheckBoxes) return false;
  int x = pos.X - GetItemsRect().Left;
  // The remainder gives the place inside the column, as each column has its own check boxes.
  // Without columns the boxes scroll sideways with the text, hence FHorzDelta in the other case.
  if (FColumns) return x % GetColumnWidth() < GetCheckAreaWidth();
  return x < GetCheckAreaWidth() - FHorzDelta;
}

bool TCustomXPListBox::IsPointOnScrollBar(TPoint pos) {
  return (FVertScrollBar->Visible() && FVertScrollBar->BoundsRect().Contains(pos)) ||
         (FBottomPanel->Visible() && FBottomPanel->BoundsRect().Contains(pos));
}

// --- scroll bars ---

void TCustomXPListBox::SetScrollBarClass(std::function<std::unique_ptr<TCustomXPScrollBar>()> factory) {
  // The bars are rebuilt at once, so pointers to the old ones must not be kept.
  FScrollBarClass = std::move(factory);
  RecreateScrollBars();
}

// Builds both bars anew from the current factory. The bars are owned through InsertComponent and
// so leave by Free, while the panel and the corner belong to their unique pointers. What sits on
// the panel goes before the panel itself.
void TCustomXPListBox::RecreateScrollBars() {
  FCorner.reset();
  if (FHorzScrollBar) FHorzScrollBar->Free();
  FBottomPanel.reset();
  if (FVertScrollBar) FVertScrollBar->Free();
  auto make = [this] {
    auto factory = GetScrollBarClass();
    std::unique_ptr<TCustomXPScrollBar> bar = factory ? factory() : std::make_unique<TXPScrollBar>();
    return &static_cast<TCustomXPScrollBar&>(InsertComponent(std::move(bar)));
  };
  FVertScrollBar = make();
  FVertScrollBar->SetBelongsToControl(true);
  FVertScrollBar->SetKind(sbVertical);
  FVertScrollBar->OnChange = [this](TObject*) { VertScrolled(); };
  FVertScrollBar->SetTabStop(false);
  FVertScrollBar->SetSmallChange(1);
  // Both the bar and the bottom panel start hidden; the visibility methods compare with the
  // present state and do the layout when one of them first shows.
  FVertScrollBar->SetVisible(false);
  FVertScrollBar->SetBounds(0, 0, XPScrollBarSize(), Height());
  FVertScrollBar->SetAlign(alRight);
  FVertScrollBar->SetParent(this);
  FHorzScrollBar = make();
  FHorzScrollBar->SetBelongsToControl(true);
  FHorzScrollBar->SetKind(sbHorizontal);
  FHorzScrollBar->OnChange = [this](TObject*) { HorzScrolled(); };
  FHorzScrollBar->SetTabStop(false);
  FHorzScrollBar->SetSmallChange(4);
  FHorzScrollBar->SetLargeChange(40);
  // The panel gives the horizontal bar a strip along the bottom. The corner takes the vertical
  // bar's width at its right end, so the horizontal bar stops short of the vertical one.
  FBottomPanel = std::make_unique<TXPNonScaledControl>();
  TControlStyle style = FBottomPanel->ControlStyle();
  style.Exclude(csAcceptsControls);
  style.Include(csNoDesignVisible);
  FBottomPanel->SetControlStyle(style);
  FBottomPanel->SetBounds(0, 0, Width(), FHorzScrollBar->Height());
  FBottomPanel->SetVisible(false);
  FBottomPanel->SetAlign(alBottom);
  FBottomPanel->SetParent(this);
  FCorner = std::make_unique<TXPNonScaledControl>();
  FCorner->SetBounds(0, 0, FVertScrollBar->Width(), FHorzScrollBar->Height());
  FCorner->SetVisible(false);
  FCorner->SetAlign(alRight);
  FCorner->SetParent(FBottomPanel.get());
  FHorzScrollBar->SetAlign(alClient);
  FHorzScrollBar->SetParent(FBottomPanel.get());
  UpdateScrollBars();
}

void TCustomXPListBox::UpdateScrollBars() {
  // Item and size changes can arrive before the bars are built; RecreateScrollBars calls this
  // again at its end.
  if (!FVertScrollBar) return;
  UpdateItemsAreaWidth();
  UpdateVertScrollBarVisibility();
  UpdateVertScrollBarRange();
  if (FColumns) {
    UpdateHorzScrollBarVisibility();
    UpdateHorzScrollBarRange();
  }
}

// Showing or hiding one bar changes the room for the other, so this and
// UpdateHorzScrollBarVisibility call each other through UpdateVisibleWidth and
// UpdateVisibleHeight. Returning when nothing changed is what ends that loop.
void TCustomXPListBox::UpdateVertScrollBarVisibility() {
  if (!FVertScrollBar) return;
  bool visible = false;
  if (!FColumns) {
    visible = FScrollBars == pssVertical || FScrollBars == pssBoth ||
              ((FScrollBars == pssAuto || FScrollBars == pssAutoVertical) && FVisibleCount < Count());
  }
  // Set before the early return, so the corner follows the bar's wanted state even when the bar
  // already has it, as after a rebuild.
  FCorner->SetVisible(visible);
  if (visible == FVertScrollBar->Visible()) return;
  FVertScrollBar->SetVisible(visible);
  UpdateVisibleWidth();
}

void TCustomXPListBox::UpdateHorzScrollBarVisibility() {
  if (!FBottomPanel) return;
  bool visible = FScrollBars == pssHorizontal || FScrollBars == pssBoth;
  // In the automatic styles a list with columns needs the bar once its items fill more columns
  // than are shown, and one without once its widest row exceeds the visible width.
  if (FScrollBars == pssAuto || FScrollBars == pssAutoHorizontal)
    visible = FColumns ? FColumns < GetColumnsNeeded() : FVisibleAreaSize.cx < FItemsAreaWidth;
  if (visible == FBottomPanel->Visible()) return;
  FBottomPanel->SetVisible(visible);
  // Without the bar the user could not scroll back, so the rows return to the left edge.
  if (!visible) FHorzDelta = 0;
  UpdateVisibleHeight();
}

// Positions are top indexes. Ten items with 4 visible give the range 0 to 9, page 4 and large
// change 3, so paging keeps one row in sight. A single item gives page 0 and large change 1.
void TCustomXPListBox::UpdateVertScrollBarRange() {
  if (!FVertScrollBar || FColumns) return;
  FVertScrollBar->SetPageSize(0);
  if (Count() > 0) {
    FVertScrollBar->SetParams(FTopIndex, 0, Count() - 1);
    int page = std::min(FVisibleCount, Count() - 1);
    FVertScrollBar->SetPageSize(page);
    FVertScrollBar->SetLargeChange(std::max(page - 1, 1));
  }
}

void TCustomXPListBox::UpdateHorzScrollBarRange() {
  if (!FHorzScrollBar) return;
  FHorzScrollBar->SetPageSize(0);
  if (FItemsAreaWidth == 0) return;
  if (!FColumns) {
    // Without columns the positions are pixels of the row width.
    FHorzScrollBar->SetParams(FHorzDelta, 0, FItemsAreaWidth - 1);
    FHorzScrollBar->SetPageSize(std::min(FVisibleAreaSize.cx, FItemsAreaWidth - 1));
  } else {
    // With columns a position is a column number: 20 items at 6 rows give the range 0 to 3, and
    // top index 6 stands at position 1. HorzScrolled multiplies by the rows to get back.
    if (Count() > 0) FHorzScrollBar->SetParams(FTopIndex / std::max(FColumnCount, 1), 0, GetColumnsNeeded() - 1);
    FHorzScrollBar->SetPageSize(std::max(Count() - 1 < FColumns ? Count() - 1 : FColumns, 0));
  }
  FHorzScrollBar->SetLargeChange(std::max(FHorzScrollBar->PageSize() - 1, 1));
}

void TCustomXPListBox::VertScrolled() {
  if (!FColumns) SetTopIndex(FVertScrollBar->Position());
}

void TCustomXPListBox::HorzScrolled() {
  if (FColumns) SetTopIndex(FHorzScrollBar->Position() * FColumnCount);
  else SetHorzDelta(FHorzScrollBar->Position());
}

void TCustomXPListBox::SetHorzDelta(int value) {
  // The limit is the hidden part of the row: at most 60 for a 160-pixel row in a 100-pixel area,
  // and 0 when it all fits. Columns scroll by FTopIndex instead.
  value = FColumns ? 0 : std::clamp(value, 0, std::max(FItemsAreaWidth - FVisibleAreaSize.cx, 0));
  if (value == FHorzDelta) return;
  // Stored before the bar is moved, so that the bar's change event coming back through
  // HorzScrolled finds the same value and stops.
  FHorzDelta = value;
  FHorzScrollBar->SetPosition(value);
  Invalidate();
}

void TCustomXPListBox::Resize() {
  TXPCustomControl::Resize();
  // Setting the bounds in the constructor can lead here before there are any bars.
  if (!FVertScrollBar) return;
  UpdateItemHeight();
  UpdateVisibleWidth();
  UpdateVisibleHeight();
}

// --- properties ---

void TCustomXPListBox::SetStyle(TXPListBoxStyle value) {
  if (FStyle == value) return;
  FStyle = value;
  UpdateItemHeight();
  Invalidate();
}

void TCustomXPListBox::SetItemHeight(int value) {
  if (FItemHeight == value) return;
  FItemHeight = value;
  UpdateItemHeight();
  Invalidate();
}

void TCustomXPListBox::SetColumns(int value) {
  value = std::max(value, 0);
  if (FColumns == value) return;
  FColumns = value;
  // A pixel offset left from the plain layout would mean nothing once the list scrolls by columns.
  if (value) FHorzDelta = 0;
  UpdateItemHeight();
  UpdateScrollBars();
  UpdateVisibleWidth();
  Invalidate();
}

void TCustomXPListBox::SetUseCheckBoxes(bool value) {
  if (FUseCheckBoxes == value) return;
  FUseCheckBoxes = value;
  UpdateItemHeight();
  UpdateScrollBars();
  Invalidate();
}

void TCustomXPListBox::SetScrollBars(TXPScrollStyle value) {
  if (FScrollBars == value) return;
  FScrollBars = value;
  UpdateVertScrollBarVisibility();
  UpdateVertScrollBarRange();
  UpdateHorzScrollBarVisibility();
  UpdateHorzScrollBarRange();
  Invalidate();
}

void TCustomXPListBox::SetMultiSelect(bool value) {
  if (FMultiSelect == value) return;
  FMultiSelect = value;
  // Leaving multiple selection reduces it to the current item, because in single mode SetItemIndex
  // clears only the previous item and would leave other selected rows behind.
  if (!value)
    for (int i = 0; i < Count(); ++i) FItems->Item(i)->SetSelected(i == FItemIndex);
  Invalidate();
}

void TCustomXPListBox::SetHideSelection(bool value) {
  if (FHideSelection == value) return;
  FHideSelection = value;
  Invalidate();
}

void TCustomXPListBox::SetSorted(bool value) {
  FItems->SetSorted(value);
  Invalidate();
}

void TCustomXPListBox::SetAlphaNumericSorting(bool value) {
  if (FAlphaNumericSorting == value) return;
  FAlphaNumericSorting = value;
  if (FItems->Sorted()) {
    // Setting Sorted to the value it has would not reorder the strings, so it is switched off and
    // on to sort by the new rule.
    FItems->SetSorted(false);
    FItems->SetSorted(true);
  }
  Invalidate();
}

void TCustomXPListBox::SetBorderStyle(vcl::TBorderStyle value) {
  if (FBorderStyle == value) return;
  FBorderStyle = value;
  FrameChanged();
}

void TCustomXPListBox::SetLookAndFeel(TXPLookAndFeel value) {
  if (FLookAndFeel == value) return;
  FLookAndFeel = value;
  FrameChanged();
}

void TCustomXPListBox::ThemeChanged() {
  UpdateItemHeight();
  // A change of theme mode can call for other window styles, and those take effect only in a new
  // window; FrameChanged then does the rest.
  if (WindowStylesOutdated()) {
    FrameChanged();
  } else {
    UpdateScrollBars();
    Invalidate();
  }
}

void TCustomXPListBox::FrameChanged() {
  RecreateWnd();
  // Without a window the client area follows CreateParams at once; either way the frame's width changed.
  Realign();
  Resize();
  UpdateScrollBars();
  Invalidate();
}

void TCustomXPListBox::ChangeScale(int m, int d) {
  if (m == d) return;
  // Only the height set for owner-drawn rows is scaled here, rounded by MulDiv: 15 from 96 to 120
  // gives 19. Font and box heights are measured again.
  FItemHeight = MulDiv(FItemHeight, m, d);
  UpdateItemHeight();
}

int TCustomXPListBox::SelCount() const {
  // A list without multiple selection answers -1, which callers must tell apart from 0 for nothing
  // selected.
  if (!FMultiSelect) return -1;
  int n = 0;
  for (int i = 0; i < Count(); ++i) n += FItems->Item(i)->Selected();
  return n;
}

bool TCustomXPListBox::Selected(int index) const {
  TXPListItem* item = FItems->Item(index);
  return item && item->Selected();
}

void TCustomXPListBox::SetSelected(int index, bool value) {
  TXPListItem* item = FItems->Item(index);
  if (!item || item->Selected() == value) return;
  item->SetSelected(value);
  // In single mode SetItemIndex repaints the rows concerned, so nothing is done here.
  if (FMultiSelect) InvalidateItem(index);
}

bool TCustomXPListBox::Checked(int index) const {
  TXPListItem* item = FItems->Item(index);
  return item && item->Checked();
}

void TCustomXPListBox::SetChecked(int index, bool value) {
  if (!FItems->Item(index) || Checked(index) == value) return;
  SetState(index, value ? cbChecked : cbUnchecked);
}

TCheckBoxState TCustomXPListBox::State(int index) const {
  TXPListItem* item = FItems->Item(index);
  return item ? item->State() : cbUnchecked;
}

void TCustomXPListBox::SetState(int index, TCheckBoxState value) {
  TXPListItem* item = FItems->Item(index);
  if (!item || item->State() == value) return;
  item->SetState(value);
  InvalidateCheck(index);
  // A state set while no boxes are shown is kept without raising OnClickCheck. With boxes the
  // event comes for changes made in code as well as for clicks.
  if (FUseCheckBoxes) DoClickCheck();
}

void TCustomXPListBox::DoClickCheck() {
  if (OnClickCheck) OnClickCheck(this);
}

void TCustomXPListBox::ItemsChanged() { DoSelectionChanged(); }

void TCustomXPListBox::DoSelectionChanged() {
  if (OnSelectionChanged) OnSelectionChanged(this);
}

void TCustomXPListBox::Clear() { FItems->Clear(); }

void TCustomXPListBox::ClearSelection() {
  // In single mode the selection is the current item, so clearing it means having none. With
  // multiple selection the current item stays where it is.
  if (!FMultiSelect) {
    SetItemIndex(-1);
    return;
  }
  for (int i = 0; i < Count(); ++i) SetSelected(i, false);
}

void TCustomXPListBox::SelectAll() {
  if (!FMultiSelect) return;
  for (int i = 0; i < Count(); ++i) SetSelected(i, true);
}

// --- current item and selection ---

void TCustomXPListBox::SetItemIndex(int value) {
  // While the left button is down a negative index means the first row, so dragging above the top
  // does not leave the list without a current item.
  if (value < 0) value = FMouseDown ? 0 : -1;
  // Clamps to the last row, and in an empty list turns a 0 into -1.
  if (value >= Count()) value = Count() - 1;
  if (value != FItemIndex) {
    int old = FItemIndex;
    FItemIndex = value;
    // With multiple selection the current item and the selected rows are separate; the mouse and
    // key handlers decide what gets selected.
    if (!FMultiSelect) {
      SetSelected(old, false);
      SetSelected(value, true);
    }
    if (value < 0) {
      InvalidateItem(old);
      UpdateVertScrollBarRange();
    } else if (value >= FTopIndex && value < FTopIndex + FVisibleCount) {
      InvalidateItem(old);
      InvalidateItem(value);
      // A mouse press leaves the list where it is, even on the partly shown bottom row, so the row
      // does not jump from under the pointer.
      UpdateVertScrollBarRange();
    } else if (FItemIndexByMouse) {
      InvalidateFrom(std::min(value, old));
    } else if (value < FTopIndex) {
      SetTopIndex(value);
    } else {
      // Brings the item in as the last full row: index 12 with 5 visible gives top 8. With columns
      // SetTopIndex rounds the index down to the start of its column.
      SetTopIndex(FColumns ? value : value - FVisibleCount + 1);
    }
    // A mouse press is left out, because the click itself raises Click when the button is
    // released. Changes the user did not make are wrapped in FSuppressChange.
    if (value >= 0 && FSuppressChange == 0 && !FItemIndexByMouse) Click();
  }
  FItemIndexByMouse = false;
}

void TCustomXPListBox::SetTopIndex(int value) {
  if (FColumns) {
    // The last page ends with the last column needed: 20 items at 6 rows in 3 columns give 4 * 6 -
    // 18 = 6 as the highest top.
    value = std::min(value, std::max(GetColumnsNeeded() * FColumnCount - FVisibleCount, 0));
    // The top is kept at the start of a column, so 5 becomes 0 with 6 rows; GetItemPos relies on
    // that.
    if (FColumnCount > 0) value = value / FColumnCount * FColumnCount;
  } else {
    value = std::min(value, Count() - FVisibleCount);
  }
  // A list shorter than its window gives a negative limit, as 3 items with 5 visible give -2, and
  // so stays at 0.
  value = std::max(value, 0);
  // Also ends the round trip through the bar, whose change event calls back with the same index.
  if (value == FTopIndex) return;
  FTopIndex = value;
  UpdateVertScrollBarRange();
  if (FColumns) UpdateHorzScrollBarRange();
  Invalidate();
}

void TCustomXPListBox::SelectOnlyCurrent() {
  for (int i = 0; i < Count(); ++i) SetSelected(i, i == FItemIndex);
  Invalidate();
}

// The whole list is repainted whatever the index, so callers may pass -1 or an index past the end.
void TCustomXPListBox::InvalidateItem(int) { Invalidate(); }
void TCustomXPListBox::InvalidateCheck(int) { Invalidate(); }
void TCustomXPListBox::InvalidateFrom(int) { Invalidate(); }

// --- mouse ---

void TCustomXPListBox::WndProc(TMessage& message) {
  // With automatic dragging the inherited procedure would start a drag at the press, and the list
  // would never select the row. The press is dispatched directly instead, and MouseMove starts the
  // drag.
  if ((message.Msg == WM_LBUTTONDOWN || message.Msg == WM_LBUTTONDBLCLK) && DragMode() == dmAutomatic &&
      !ComponentState().Contains(csDesigning) && !Dragging()) {
    // The inherited procedure would have set this flag, and it is bypassed here.
    SetControlState(ControlState() + TControlState{csLButtonDown});
    Dispatch(message);
    return;
  }
  TXPCustomControl::WndProc(message);
}

void TCustomXPListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TXPCustomControl::MouseDown(button, shift, x, y);
  if (button != mbLeft) return;
  FMouseDown = true;
  if (FocusOnClick() && CanFocus()) SetFocus();
  TPoint p{x, y};
  if (IsPointOnScrollBar(p)) return;
  // A press on a check box only marks it. The state changes on release over the same box, and the
  // selection stays as it was.
  if (IsPointOnCheck(p)) {
    FPressedIndex = GetItemAtPos(p, false);
    InvalidateCheck(FPressedIndex);
    return;
  }
  // Tells SetItemIndex neither to scroll nor to raise Click. It is cleared again below, because
  // SetItemIndex is not called when the press hits no row.
  FItemIndexByMouse = true;
  int i = GetItemAtPos(p, false);
  if (i >= 0) SetItemIndex(i);
  FItemIndexByMouse = false;
  bool shiftHeld = shift.Contains(ssShift), ctrl = shift.Contains(ssCtrl);
  // FSelStartIndex is the fixed end of a range; a press with Shift in a multiple selection keeps
  // it. FPredIndex is the row last reached, from which the next move works out what changed.
  if (!FMultiSelect || !shiftHeld) FSelStartIndex = FItemIndex;
  FPredIndex = FItemIndex;
  // Here the press toggles its row and leaves the others alone; FSelState remembers the new state
  // so that a following drag gives it to the rows it crosses.
  if ((ctrl && !shiftHeld) || (FMultiSelect && !FExtendedSelect)) {
    FSelState = FMultiSelect ? !Selected(FItemIndex) : true;
    SetSelected(FItemIndex, FSelState);
  } else {
    SelectOnlyCurrent();
    FSelState = true;
    if (shiftHeld)
      for (int k = std::min(FSelStartIndex, FItemIndex); k <= std::max(FSelStartIndex, FItemIndex); ++k) SetSelected(k, true);
  }
}

void TCustomXPListBox::SetHotIndex(int index) {
  if (index == FHotIndex) return;
  // Both the row left and the row entered are renewed, since the box is drawn differently under
  // the mouse.
  InvalidateCheck(FHotIndex);
  FHotIndex = index;
  InvalidateCheck(index);
}

void TCustomXPListBox::MouseMove(TShiftState shift, int x, int y) {
  TXPCustomControl::MouseMove(shift, x, y);
  TPoint p{x, y};
  SetHotIndex(ClientRect().Contains(p) ? GetItemAtPos(p, false) : -1);
  if (FMouseDown && shift.Contains(ssLeft) && DragMode() == dmAutomatic && !Dragging()) BeginDrag(false);
  // A drag that began on a check box must not move the selection, hence the test of FPressedIndex.
  if (!FMouseDown || !shift.Contains(ssLeft) || IsPointOnScrollBar(p) || FPressedIndex >= 0) return;
  TRect client = ClientRect();
  // The distance in pixels past the top or bottom edge, 0 inside. The farther out, the faster the
  // timer: 300 ms up to 50 pixels, 75 ms up to 100, then 25 ms.
  int d = y < client.Top ? client.Top - y : y >= client.Bottom ? y - client.Bottom + 1 : 0;
  FScrollTimer->SetInterval(d > 100 ? 25 : d > 50 ? 75 : 300);
  FScrollTimer->SetEnabled(d > 0);
  // A mouse held still sends no more moves, so the timer works from this point.
  FLastMouse = p;
  MoveSelectionTo(GetItemAtPos(p, false));
}

// One row per tick beyond the edge the mouse is past, however far past it is.
void TCustomXPListBox::ScrollTimerTick() {
  int index = GetItemAtPos(FLastMouse, true);
  int last = FTopIndex + FVisibleCount;
  // The clamp reaches one row past the full rows on either side. With top 0, 5 visible and the
  // mouse 20 rows down, a tick goes to row 5 and the top becomes 1; the next goes to row 6.
  MoveSelectionTo(std::clamp(index, FTopIndex - 1, last));
}

void TCustomXPListBox::MoveSelectionTo(int index) {
  // Stored before the index is checked, so it becomes -1 when the mouse is on no row.
  FLightedIndex = index;
  if (index < 0) return;
  index = std::min(index, Count() - 1);
  if (index != FPredIndex) {
    if (!FMultiSelect) {
      SelectOnlyCurrent();
    } else if (FExtendedSelect) {
      // Toggles the rows between the last position and the new one, then gives the range from the
      // anchor its state. Dragging from row 2 to 5 and back to 3 turns 3 to 5 off and then 2 to 3
      // on, leaving 2 and 3 selected.
      for (int k = std::min(FPredIndex, index); k <= std::max(FPredIndex, index); ++k) SetSelected(k, !Selected(k));
      for (int k = std::min(FSelStartIndex, index); k <= std::max(FSelStartIndex, index); ++k) SetSelected(k, FSelState);
    }
    FPredIndex = index;
  }
  // FItemIndexByMouse is clear during a drag, so this scrolls the row into view and raises Click,
  // unlike the press itself.
  SetItemIndex(index);
}

void TCustomXPListBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) {
    FMouseDown = false;
    // Taken over and cleared first, so the box is redrawn unpressed even when the release lands
    // elsewhere.
    int pressed = FPressedIndex;
    FPressedIndex = -1;
    TPoint p{x, y};
    if (IsPointOnCheck(p)) {
      int i = GetItemAtPos(p, false);
      if (i >= 0 && i == pressed) {
        TCheckBoxState state = State(i);
        // With grayed allowed the cycle is unchecked, grayed, checked, unchecked; otherwise it
        // alternates between checked and unchecked.
        SetState(i, state == cbUnchecked ? (FAllowGrayed ? cbGrayed : cbChecked) : state == cbChecked ? cbUnchecked : cbChecked);
      }
      InvalidateCheck(i);
    }
    FScrollTimer->SetEnabled(false);
  }
  TXPCustomControl::MouseUp(button, shift, x, y);
}

bool TCustomXPListBox::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
  // One notch is 120. With 3 lines per notch, a delta of -240 moves the top from 10 to 16.
  int steps = wheelDelta / 120;
  if (steps) {
    int lines;
    if (shift == TShiftState{ssCtrl}) {
      // A page less one row, so a row of the old page stays in sight.
      lines = FVisibleCount - 1;
    } else if (FColumns) {
      lines = 1;
    } else {
      // The value 3 stands if the system setting cannot be read.
      unsigned wheelLines = 3;
      SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &wheelLines, 0);
      lines = static_cast<int>(wheelLines);
    }
    if (FColumns) lines *= FColumnCount;
    SetTopIndex(FTopIndex - steps * lines);
    TPoint p = ScreenToClient(mousePos);
    // The rows moved under a mouse that did not, so the row beneath it is looked up again.
    FLightedIndex = GetItemAtPos(p, false);
    SetHotIndex(FLightedIndex);
  }
  return true;
}

void TCustomXPListBox::CMMouseLeave(TMessage& message) {
  Inherited(message);
  SetHotIndex(-1);
  FLightedIndex = -1;
}

// --- keyboard ---

void TCustomXPListBox::KeyDown(WORD& key, TShiftState shift) {
  TXPCustomControl::KeyDown(key, shift);
  // A key handler that sets the key to 0 has dealt with it.
  if (key == 0) return;
  bool multi = FMultiSelect;
  // With multiple selection a key may change several things; Click is held back until they are
  // done and then raised once by finish.
  if (multi) ++FSuppressChange;
  // One click per key, also when the handling raises.
  auto finish = [this, multi] {
    if (!multi) return;
    // The counter must come down on each way out, or Click would stay off for good. An outer
    // suppression still keeps Click back.
    if (--FSuppressChange == 0 && FItemIndex >= 0 && !FItemIndexByMouse) Click();
  };
  try {
    MoveByKey(key, shift);
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

// Moves the current item first and then fits the selection to it. Indexes past the end are left
// for SetItemIndex to clamp.
void TCustomXPListBox::MoveByKey(WORD key, TShiftState shift) {
  // Zero without columns, so Left and Right then leave a current item where it is; with columns
  // they move one column sideways.
  int rows = FColumnCount;
  switch (key) {
    case VK_SPACE:
      if (FUseCheckBoxes) SetChecked(FItemIndex, !Checked(FItemIndex));
      if (!FExtendedSelect) SetSelected(FItemIndex, !Selected(FItemIndex));
      break;
    // A page move keeps one row in common: with 5 visible, index 12 goes up to 8 or down to 16.
    case VK_PRIOR: SetItemIndex(std::max(FItemIndex - FVisibleCount + 1, 0)); break;
    case VK_NEXT: SetItemIndex(FItemIndex + FVisibleCount - 1); break;
    case VK_END: SetItemIndex(Count() - 1); break;
    case VK_HOME: SetItemIndex(0); break;
    case VK_LEFT: SetItemIndex(std::max(FItemIndex - rows, 0)); break;
    case VK_UP: SetItemIndex(GetPrevIndex(std::max(FItemIndex - 1, 0))); break;
    case VK_RIGHT: SetItemIndex(FItemIndex + rows); break;
    case VK_DOWN: SetItemIndex(GetNextIndex(FItemIndex + 1)); break;
    default: return;
  }
  if (!FMultiSelect || !shift.Contains(ssShift)) {
    if (FExtendedSelect) SelectOnlyCurrent();
    FSelStartIndex = FItemIndex;
  } else if (FExtendedSelect) {
    // Clears the stretch just travelled, then selects from the anchor. With anchor 3, Shift+Up
    // from 6 to 5 clears 5 and 6 and selects 3 to 5.
    for (int k = std::min(FPredIndex, FItemIndex); k <= std::max(FPredIndex, FItemIndex); ++k) SetSelected(k, false);
    for (int k = std::min(FSelStartIndex, FItemIndex); k <= std::max(FSelStartIndex, FItemIndex); ++k) SetSelected(k, true);
  }
  FPredIndex = FItemIndex;
}

// Searches from the start to the end and then from the top round to the start. With next set, the
// start row itself is tried last, and a text without a match is shortened until one is found.
// Returns -1 when nothing matches or the text is empty.
int TCustomXPListBox::FindItemByPrefix(std::string text, bool next, int start) const {
  // Folds ASCII letters only; other UTF-8 bytes are compared as they are, so lengths never change.
  auto lower = [](std::string s) {
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
  };
  int s = std::max(next ? start + 1 : start, 0);
  while (!text.empty()) {
    std::string t = lower(text);
    auto matches = [&](int i) { return lower(FItems->Get(i).substr(0, t.size())) == t; };
    for (int i = s; i < Count(); ++i)
      if (matches(i)) return i;
    for (int i = 0; i <= start && i < Count(); ++i)
      if (matches(i)) return i;
    // Without next the whole text has to match, so there is no second try.
    if (!next) break;
    // One character less (a multi-byte character as a whole).
    std::size_t cut = text.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
  }
  return -1;
}

void TCustomXPListBox::SelectByFilter() {
  // Starting after the current item makes a repeated search move on: in Alpha, Beta, Bravo with
  // Beta current, "b" finds Bravo. A text that fits just the current item stays on it.
  int i = FindItemByPrefix(win::Utf16ToUtf8(FFilter), true, FItemIndex);
  if (i < 0) return;
  if (FMultiSelect) ClearSelection();
  // Click is raised once at the end instead, so it also comes when the search stays on the same
  // item.
  ++FSuppressChange;
  SetItemIndex(i);
  --FSuppressChange;
  FSelStartIndex = FItemIndex;
  if (FMultiSelect) SetSelected(FItemIndex, true);
  Click();
}

void TCustomXPListBox::KeyPress(char32_t& key) {
  TXPCustomControl::KeyPress(key);
  if (!FAutoComplete || key == 0) return;
  std::uint32_t now = win::GetTickCount();
  // A pause of at least the delay starts a new search text.
  if (now - FLastTime >= FAutoCompleteDelay) FFilter.clear();
  FLastTime = now;
  if (key == 8) {
    if (!FFilter.empty()) {
      // The filter is UTF-16, so a character stored as a surrogate pair is removed as two units.
      bool pair = FFilter.size() >= 2 && (FFilter.back() & 0xFC00) == 0xDC00;
      FFilter.resize(FFilter.size() - (pair ? 2 : 1));
    }
  } else if (key >= 32) {
    if (key > 0xFFFF) {
      // Splits a character above U+FFFF into a pair: U+1F600 gives D83D and DE00.
      FFilter += static_cast<char16_t>(0xD800 + ((key - 0x10000) >> 10));
      FFilter += static_cast<char16_t>(0xDC00 + ((key - 0x10000) & 0x3FF));
    } else {
      FFilter += static_cast<char16_t>(key);
    }
  }
  if (FFilter.empty()) {
    SetItemIndex(0);
    Click();
  } else {
    SelectByFilter();
  }
  // A key used for the search is cleared so that it is not handled again; Backspace, Enter and
  // Escape stay visible to the caller.
  if (key != 8 && key != 13 && key != 27) key = 0;
}

// --- messages ---

void TCustomXPListBox::WMGetDlgCode(TMessage& message) {
  Inherited(message);
  // Without these flags a dialog would take the arrow keys to move between controls.
  message.Result |= DLGC_WANTARROWS | DLGC_WANTCHARS;
}

void TCustomXPListBox::WMGetTextLength(TMessage& message) {
  // Fills FText with the current item as well as reporting its length in bytes, without the
  // closing zero. WMGetText copies from FText, so the length has to be asked for first.
  FText = FItemIndex >= 0 ? FItems->Get(FItemIndex) : std::string();
  message.Result = static_cast<LRESULT>(FText.size());
}

void TCustomXPListBox::WMGetText(TMessage& message) {
  auto* buffer = reinterpret_cast<char*>(message.LParam);
  auto max = static_cast<std::size_t>(message.WParam);
  if (!buffer || max == 0) {
    message.Result = 0;
    return;
  }
  // One byte is kept for the closing zero, so a buffer of 5 takes 4 bytes of text; the result does
  // not count the zero.
  std::size_t n = std::min(FText.size(), max - 1);
  std::copy_n(FText.data(), n, buffer);
  buffer[n] = '\0';
  message.Result = static_cast<LRESULT>(n);
}

void TCustomXPListBox::WMSetText(TMessage& message) {
  const char* text = reinterpret_cast<const char*>(message.LParam);
  if (Count() == 0) {
    message.Result = 0;
    return;
  }
  // Setting the text chooses the row with that text instead of renaming one. An unknown text
  // leaves no current item, and the result is still 1.
  SetItemIndex(FItems->IndexOf(text ? text : ""));
  message.Result = 1;
}

void TCustomXPListBox::WMSetFocus(TMessage& message) {
  Inherited(message);
  UpdateFrame();
}

void TCustomXPListBox::WMKillFocus(TMessage& message) {
  Inherited(message);
  UpdateFrame();
}

// The frame is painted with the window, so repainting the window renews it in its new state.
void TCustomXPListBox::UpdateFrame() { Invalidate(); }

void TCustomXPListBox::CMFontChanged(TMessage& message) {
  Inherited(message);
  // The row height has to be renewed before the bars, as the number of visible rows follows from
  // it.
  UpdateItemHeight();
  UpdateScrollBars();
  Invalidate();
}

void TCustomXPListBox::CMEnabledChanged(TMessage& message) {
  Inherited(message);
  FVertScrollBar->SetEnabled(Enabled());
  FHorzScrollBar->SetEnabled(Enabled());
  Invalidate();
}

// --- painting ---

TColor TCustomXPListBox::GetBackgroundColor() const {
  if (GetLookAndFeel() == xlfCustom) return Color();
  return Enabled() ? XPWindowColor : XPLightColor;
}

TColor TCustomXPListBox::GetSelectedColor() const { return XPHighlightColor; }
TColor TCustomXPListBox::GetSelectedTextColor() const { return XPHighlightTextColor; }

// Returns true when it has drawn the frame itself, and false to leave it to the inherited
// painting.
bool TCustomXPListBox::PaintFrame(TCanvas& dc) {
  const TRect window = Rect(0, 0, Width(), Height());
  if (GetLookAndFeel() == xlfCustom) {
    TClipScope clip(&dc, Inflated(window, -GetFrameWidth()), true);
    dc.Brush().SetStyle(bsSolid);
    dc.Brush().SetColor(GetBackgroundColor());
    dc.FillRect(window);
    dc.Brush().SetColor(GetFrameColor());
    // One-pixel rings, each inside the last, build up a frame of the wanted width.
    for (int i = 0; i < GetFrameWidth(); ++i) dc.FrameRect(Inflated(window, -i));
    return true;
  }
  if (GetXPThemeMode() == 0) {
    if (!ClassicFrameOfItsOwn(*this, FBorderStyle)) return false;
    TRect ring = window;
    // BF_ADJUST shrinks the rectangle by the edge just drawn, so each pass lands inside the one
    // before.
    for (int i = 0; i < GetFrameWidth(); ++i) DrawEdge(&dc, ring, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    return true;
  }
  // The client part: the window less half the difference of the widths on each side.
  TRect client = Inflated(window, -((Width() - ClientWidth()) / 2));
  TClipScope clip(&dc, client, true);
  TThemeScope theme(this, "LISTBOX");
  if (!theme) {
    // Without the style services the window's border in the frame colour, the rest in the background.
    dc.Brush().SetStyle(bsSolid);
    dc.Brush().SetColor(GetBackgroundColor());
    dc.FillRect(window);
    dc.Brush().SetColor(FFrameColor);
    dc.FrameRect(window);
    return true;
  }
  DrawThemeBackground(theme.get(), &dc, LBCP_BORDER_HVSCROLL,
                      !Enabled() ? LBPSH_DISABLED : Focused() ? LBPSH_FOCUSED : LBPSH_NORMAL, window, nullptr);
  return true;
}

void TCustomXPListBox::Paint() {
  PaintBackground();
  TRect r = GetItemsRect();
  r.Right = r.Left + FVisibleAreaSize.cx;
  r.Bottom = r.Top + FVisibleAreaSize.cy;
  TClipScope clip(&Canvas(), r);
  // One index more than the full rows, so that a row cut off at the bottom is drawn too; PaintItem
  // ignores an index past the last item.
  int last = FTopIndex + std::min(FVisibleCount, Count() - FTopIndex);
  for (int i = FTopIndex; i <= last; ++i) PaintItem(i);
}

void TCustomXPListBox::PaintBackground() {
  TCanvas& canvas = Canvas();
  TRect r = GetItemsRect();
  // Counts the full rows that hold items. The rows paint their own backgrounds, so only what lies
  // outside them is filled here.
  int n = std::min(FColumns ? FColumnCount : FVisibleCount, Count() - FTopIndex);
  int y = r.Top + n * FUsedItemHeight;
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(GetBackgroundColor());
  int right = r.Left + FVisibleAreaSize.cx, bottom = r.Top + FVisibleAreaSize.cy;
  // When more items follow, the partly shown row covers the rest of the height and nothing needs
  // filling.
  if (FColumns || FTopIndex + n >= Count()) canvas.FillRect(Rect(r.Left, y, right, bottom));
  if (FColumns && Count() > 0) {
    // Fills below the last item in its column and then the columns to its right. With 3 columns of
    // 6 rows and 8 items, that is column 1 from its third row on, and all of column 2.
    int last = std::min(Count() - 1, FColumns * FColumnCount + FTopIndex - 1);
    TPoint p = GetItemPos(last);
    canvas.FillRect(Rect(p.X, p.Y + FUsedItemHeight, p.X + GetColumnWidth(), y));
    canvas.FillRect(Rect(p.X + GetColumnWidth(), r.Top, right, y));
  }
  if (Focused() && FItemIndex < 0) PaintItem(-1);
}

void TCustomXPListBox::PaintItem(int index) {
  if (index >= 0 && index < Count()) {
    if (FStyle == lbStandard) DrawItem(index);
    else DrawOwnerItem(index);
  } else if (index < 0 && FTopIndex == 0 && Focused()) {
    TRect r = GetItemsRect();
    Canvas().DrawFocusRect(Rect(r.Left + GetCheckAreaWidth(), r.Top, r.Left + GetColumnWidth(), r.Top + FUsedItemHeight));
  }
}

void TCustomXPListBox::DrawOwnerItem(int index) {
  TPoint p = GetItemPos(index);
  TRect cell = Bounds(p.X, p.Y, GetColumnWidth(), FUsedItemHeight);
  TOwnerDrawState state;
  if (Selected(index)) state.Include(odSelected);
  if (!Enabled()) state.Include(odDisabled);
  if (Checked(index)) state.Include(odChecked);
  // Marks the current item whether or not the list has the focus, so a handler that wants the
  // focus has to ask for it.
  if (index == FItemIndex) state.Include(odFocused);
  if (index == FHotIndex) state.Include(odHotLight);
  if (OnDrawItem) OnDrawItem(this, index, cell, state);
}

void TCustomXPListBox::DrawCheckBox(int index) {
  TCanvas& canvas = Canvas();
  TPoint p = GetItemPos(index);
  TRect c = Bounds(p.X, p.Y, GetCheckAreaWidth(), FUsedItemHeight);
  canvas.Brush().SetColor(GetBackgroundColor());
  canvas.FillRect(c);
  if (index >= Count()) return;
  c.Left += 1;
  TCheckBoxState state = State(index);
  // Both drawings below order the states as unchecked, checked, grayed, with normal, hot, pressed
  // and disabled within each. Disabled outranks pressed, and pressed outranks hot.
  int v = state == cbUnchecked ? 0 : state == cbChecked ? 1 : 2;
  int b = !Enabled() ? 3 : index == FPressedIndex ? 2 : index == FHotIndex ? 1 : 0;
  switch (GetXPThemeMode()) {
    case 2: {
      // A checked box under the mouse gives 1 + 4 + 1 = 6, which is CBS_CHECKEDHOT.
      int themeState = 1 + 4 * v + b;
      TSize size = GetCheckSize(themeState);
      TRect box = Bounds(c.Left, (c.Top + c.Bottom - size.cy) / 2, size.cx, size.cy);
      TThemeScope theme(this, "BUTTON");
      DrawThemeBackground(theme.get(), &canvas, BP_CHECKBOX, themeState, box, nullptr);
      break;
    }
    case 1: {
      // Static, so the lists share one strip; when it cannot be had, no box is drawn.
      static std::unique_ptr<TAlphaImage> strip;
      TBitmap* bitmap = HeldAlphaImage(strip, "XPCHECKBOX").Handle();
      if (!bitmap) break;
      int size = XPCheckBoxSize();
      // 13-pixel frames of the strip, stretched to the check size.
      DrawBitmapNineGrid(Bounds(c.Left, c.Top + (FUsedItemHeight - size) / 2, size, size), Rect(0, 0, 13, 13),
                         Bounds(0, (b + 4 * v) * 13, 13, 13), &canvas, *bitmap, true, false);
      break;
    }
    default: {
      TPoint size;
      GetSystemCheckBoxSize(size);
      TRect box = Bounds(c.Left + 1, c.Top + (FUsedItemHeight - size.Y) / 2, size.X, size.Y);
      unsigned flags = DFCS_BUTTONCHECK | DFCS_ADJUSTRECT | (index == FHotIndex ? DFCS_HOT : 0) |
                       (index == FPressedIndex ? DFCS_PUSHED : 0) |
                       (!Enabled() || state == cbGrayed ? DFCS_INACTIVE : 0) | (state != cbUnchecked ? DFCS_CHECKED : 0);
      DrawFrameControl(&canvas, box, DFC_BUTTON, flags);
      break;
    }
  }
}

void TCustomXPListBox::DrawItem(int index) {
  TCanvas& canvas = Canvas();
  bool valid = index >= 0 && index < Count();
  if (FUseCheckBoxes && valid) DrawCheckBox(index);
  TPoint p = GetItemPos(index);
  // The cell starts after the check area, which DrawCheckBox fills itself, so between them the
  // row's background is covered.
  TRect t = Rect(p.X + GetCheckAreaWidth(), p.Y, p.X + GetColumnWidth(), p.Y + FUsedItemHeight);
  bool selected = Selected(index);
  TColor brush, text;
  if (!Enabled() && selected) brush = XPShadowColor, text = XPLightColor;
  else if (!Enabled()) brush = XPLightColor, text = XPShadowColor;
  else if (selected) brush = GetSelectedColor(), text = GetSelectedTextColor();
  else brush = GetBackgroundColor(), text = Font().Color();
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(brush);
  canvas.FillRect(t);
  if (!valid) return;
  int m = XPListTextMargin();
  canvas.Font().Assign(Font());
  canvas.Font().SetColor(text);
  // Only with columns is there a right margin, to keep the text off the next column.
  DrawItemText(index, Rect(t.Left + m, t.Top, t.Right - (FColumns ? m : 0), t.Bottom));
  t.Right = std::min(t.Right, t.Left + FVisibleAreaSize.cx);
  if (Focused() && index == FItemIndex) canvas.DrawFocusRect(t);
}

void TCustomXPListBox::DrawItemText(int index, const TRect& rect) {
  TCanvas& canvas = Canvas();
  // With dcfNoPrefix an ampersand in an item is drawn as it stands and not as an underline.
  DrawControlText(canvas, rect, FItems->Get(index), canvas.Font(), canvas.Font().Color(), taLeftJustify, tlCenter,
                  {dcfNoPrefix}, epNone);
}

}  // namespace xp
