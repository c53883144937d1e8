/*
 * Implements a combo box on top of the button editor, together with its drop-down window and two
 * tree-list cell editors derived from it. Opening goes from a button, key or click through
 * SetDroppedDown to the list's Popup, which sizes the window and installs the input hooks. Closing
 * may start on either side: the list's Close and SetDroppedDown(false) call each other, and
 * FDroppedDown and fClosing stop that from recursing. Text taken from an item is written with the
 * button editor's SetText, because the combo's own override may look the item up by its text
 * again.
 */
#include "controls/containers/combo/xpdxCombo.h"

#include <algorithm>

#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/edits/XPButtonEdits.h"
#include "controls/basic/lists/XPScrolls.h"
#include "platform/core/system/TickCount.h"
#include "platform/core/text/Text.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/ClassicPainter.h"
#include "platform/vcl/desktop/InputTypes.h"
#include "platform/vcl/desktop/SystemMetrics.h"
#include "platform/vcl/desktop/WindowsHooks.h"
#include "platform/vcl/forms/DesktopWindows.h"
#include "platform/vcl/forms/MonitorInfo.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/grid/TdxInplaceEdit.h"
#include "platform/vcl/grid/TdxTreeListColumn.h"
#include "platform/vcl/grid/TdxTreeListStyle.h"

namespace xp {

using namespace vcl;

namespace {

// Both ranges begin just above the matching move message (WM_MOUSEMOVE, WM_NCMOUSEMOVE), so moving
// the pointer never matches. Releases such as WM_LBUTTONUP lie inside the first range along with
// the presses.
bool IsClosingMouseMessage(UINT msg) {
  return (msg >= WM_LBUTTONDOWN && msg <= 0x020E) || (msg >= WM_NCLBUTTONDOWN && msg <= 0x00A9);
}

// Left, Right and character keys are not claimed for the list, which leaves them to the combo's
// editor while the list is open.
bool IsListKey(WORD key) {
  return key == VK_RETURN || key == VK_ESCAPE || key == VK_PRIOR || key == VK_NEXT || key == VK_END ||
         key == VK_HOME || key == VK_UP || key == VK_DOWN;
}

}  // namespace

VCL_DEFINE_CLASS(TXPDXPopupListBox) { c.Message(WM_SYSKEYDOWN, &TXPDXPopupListBox::WMSysKeyDown); }

// --- the drop-down list ---------------------------------------------------------------------------

TXPDXPopupListBox::TXPDXPopupListBox() = default;

TXPDXPopupListBox::~TXPDXPopupListBox() = default;

// Finds the combo through the control's Parent, set in the combo's constructor. The result is null
// under any other parent, so callers test it before use.
TXPDXCustomComboBox* TXPDXPopupListBox::Combo() const { return dynamic_cast<TXPDXCustomComboBox*>(Parent()); }

// The order matters: the font is settled before the item height and text widths are measured, the
// size follows from those, and the hooks go in last, once the list is on screen.
void TXPDXPopupListBox::Popup(int x, int y) {
  TXPDXCustomComboBox* combo = Combo();
  if (!combo) return;
  fHooks.CloseOtherList();
  SetParentFont(true);
  // The font has just been taken from the combo, which may be underlined for hot tracking at this
  // moment; the rows should not inherit that.
  if (combo->HotTrack()) {
    TFontStyles styles = Font().Style();
    styles.Exclude(fsUnderline);
    Font().SetStyle(styles);
  }
  // Giving the window a null parent moves it to the desktop, so the combo's client area no longer
  // clips it. This is done once, and the flag also tells Close that the window has to be hidden
  // directly.
  if (!fOnDesktop) {
    vcl::SetParent(Handle(), nullptr);
    fOnDesktop = true;
  }
  UpdateItemHeight();
  int width = combo->Width();
  // The 400 pixel cap limits the measured text, not the combo's own width, and 8 is added in
  // either case. With a combo 120 wide, items needing 450 give 400 + 8 = 408; with a combo 500
  // wide the list is 508.
  if (combo->FAutoDropWidth) {
    int widest = 0;
    Canvas().Font().Assign(Font());
    for (int i = 0; i < Count(); ++i) {
      const std::string& item = Items().Get(i);
      if (!item.empty()) widest = std::max(widest, Canvas().TextWidth(item));
    }
    // Rows beyond FDropDownCount do not fit, so room for the scroll bar is added only then.
    if (Count() > combo->FDropDownCount) widest += XPScrollBarSize();
    widest += 2 * (GetSystemMetrics(SM_CXBORDER) + XPListTextMargin());
    width = std::max(std::min(widest, 400), combo->Width()) + 8;
  }
  // An empty list still gets one row of height. With a limit of 8, three items, rows of 16 and a
  // border of 1, the height is 2 + 16 * 3 = 50.
  int rows = std::max(1, std::min(combo->FDropDownCount, Count()));
  int height = 2 * GetSystemMetrics(SM_CYBORDER) + FUsedItemHeight * rows;
  SetBounds(Left(), Top(), width, height);
  UpdateVisibleWidth();
  UpdateVisibleHeight();
  // The bounds set above cover the rows alone; a visible bottom panel adds its own height so that
  // it takes no space from them.
  if (FBottomPanel->Visible()) {
    height += FBottomPanel->Height();
    SetBounds(Left(), Top(), width, height);
  }
  ShowAt(x, y, width, height, combo->Text());
  InstallHooks();
}

// With success the highlighted item becomes the combo's text; without it the list's selection
// returns to the item matching that text. SetDroppedDown(false) below calls Close again, and the
// raised counter makes that inner call return at once.
void TXPDXPopupListBox::Close(bool success) {
  if (fClosing) return;
  ++fClosing;
  // The destructor lowers the counter on every way out, including the early return and an
  // exception, so a later Close is not blocked.
  struct Lower {
    int& flag;
    ~Lower() { --flag; }
  } lower{fClosing};
  // Hooks and mouse capture are released before the window is hidden, so input is no longer
  // steered to a list that is going away.
  fHooks.Remove();
  if (MouseCapture()) SetMouseCapture(false);
  if (fOnDesktop)
    SetWindowPos(*this, HWND_TOP, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
  SetVisible(false);
  TXPDXCustomComboBox* combo = Combo();
  if (!combo) return;
  // If the close began in the list, this call does the refocusing, repainting and OnCloseUp now,
  // before the chosen text is written below. If it began in SetDroppedDown, FDroppedDown is
  // already false and the call returns early.
  combo->SetDroppedDown(false);
  if (success) {
    // An item picked by a mouse release takes the ListItemChosen route, which also raises Change
    // and OnSelect; otherwise just the text is copied.
    if (TakeChosenByRelease()) combo->ListItemChosen();
    else if (ItemIndex() >= 0) combo->TXPDXCustomButtonEdit::SetText(Items().Get(ItemIndex()));
    if (combo->FStyle == csDropDown) combo->SelectAll();
  } else {
    // This restores a selection and is not a choice by the user, hence the raised FSuppressChange.
    // Text that matches no item leaves the list without a selection.
    ++combo->FSuppressChange;
    SetItemIndex(Items().IndexOf(combo->Text()));
    --combo->FSuppressChange;
  }
}

void TXPDXPopupListBox::ItemChosen() {
  if (TXPDXCustomComboBox* combo = Combo()) combo->ListItemChosen();
}

// Windows sends arrows pressed with Alt as WM_SYSKEYDOWN, so Alt+Up and Alt+Down are caught here
// rather than in the ordinary key handling. They close the list and keep the highlighted item.
void TXPDXPopupListBox::WMSysKeyDown(TMessage& message) {
  WORD key = static_cast<WORD>(message.WParam);
  if ((key == VK_UP || key == VK_DOWN) && GetKeyState(VK_MENU) < 0) {
    Close(true);
    return;
  }
  Inherited(message);
}

void TXPDXPopupListBox::InstallHooks() {
  TXPDXCustomComboBox* combo = Combo();
  if (!combo) return;
  TPopupListHooks::TCallbacks callbacks;
  // Every button, wheel or non-client press outside the list closes it.
  callbacks.closesOn = IsClosingMouseMessage;
  callbacks.isListKey = IsListKey;
  callbacks.cancel = [this] { Close(false); };
  // Flag1 records whether the press that closed the list landed on the combo itself. The raw combo
  // pointer is usable because the combo owns the list and destroys it first.
  callbacks.closingPress = [combo](bool onCombo) {
    combo->Flag1 = onCombo;
    combo->Flag2 = false;
  };
  fHooks.Install(*combo, std::move(callbacks));
}

// --- the combo box -------------------------------------------------------------------------------------

VCL_DEFINE_CLASS(TXPDXCustomComboBox) {
  c.Message(WM_SETTEXT, &TXPDXCustomComboBox::WMSetText);
  c.Message(WM_KILLFOCUS, &TXPDXCustomComboBox::WMKillFocus);
  c.Message(CM_ENABLEDCHANGED, &TXPDXCustomComboBox::CMEnabledChanged);
  c.Message(CM_WANTSPECIALKEY, &TXPDXCustomComboBox::CMWantSpecialKey);
  c.Event("OnCloseUp");
  c.Event("OnDropDown");
  c.Event("OnSelect");
  c.Event("OnButton2Click");
}
VCL_DEFINE_CLASS(TXPDXCombobox) {}
VCL_DEFINE_CLASS(TdxInplaceTreeListDropDownEditW) {}
VCL_DEFINE_CLASS(TdxInplaceTreeListPickEditW) {}

TXPDXCustomComboBox::TXPDXCustomComboBox()
    : FPopupListBox(std::make_unique<TXPDXPopupListBox>()), FButton2(std::make_unique<TXPDXEditButton>()) {
  FPopupListBox->SetItemIndex(-1);
  FPopupListBox->SetParent(this);
  // Lookups follow CaseSensitive from the start.
  Items().SetCaseSensitive(FCaseSensitive);
  FButton2->SetAlign(alRight);
  // Right-aligned controls are ordered by their Left, so starting at the combo's right edge places
  // this button outside the drop button.
  FButton2->SetLeft(Width());
  FButton2->SetParent(this);
  FButton2->OnClick = [this](TObject*) {
    if (OnButton2Click)
      OnButton2Click(FButton2.get());
    else
      Button2Click();
  };
  // Ctrl+Enter (ClickButton) belongs to the second button; the drop button keeps the button editor's click.
  FButton->OnClick = [this](TObject*) { TXPDXCustomButtonEdit::ClickButton(); };
  FButton->SetWidth(XPScrollBarSize());
  FButton2->SetWidth(XPScrollBarSize());
  UpdateButtonsVisibility();
}

// The list is closed and freed while the combo is still whole, because Close calls back into it
// through Combo().
TXPDXCustomComboBox::~TXPDXCustomComboBox() {
  if (FDroppedDown) FPopupListBox->Close(false);
  FPopupListBox.reset();
  FButton2.reset();
}

void TXPDXCustomComboBox::SetShowButton2(bool value) {
  if (FShowButton2 == value) return;
  FShowButton2 = value;
  UpdateButtonsVisibility();
  Invalidate();
}

void TXPDXCustomComboBox::UpdateButtonsVisibility() {
  bool visible = IsButtonVisible(*FButton2, FShowButton2);
  // The Left is renewed only when visibility changes, so that the button comes back at the outer
  // edge instead of trading places with the drop button.
  if (visible != FButton2->Visible()) {
    FButton2->SetLeft(Width());
    FButton2->SetVisible(visible);
  }
  TXPDXCustomButtonEdit::UpdateButtonsVisibility();
}

// Space is reserved by the FShowButton2 setting and not by current visibility, so the text does
// not shift when a transparent editor hides its buttons.
TRect TXPDXCustomComboBox::GetTextRect() const {
  TRect r = TXPDXCustomButtonEdit::GetTextRect();
  if (FShowButton2) r.Right -= FButton2->Width();
  return r;
}

// Returns the smallest rectangle around both buttons: (100,2,117,20) and (117,2,134,20) give
// (100,2,134,20). When the drop button is off, the second button's bounds are the whole answer.
TRect TXPDXCustomComboBox::GetButtonRect() const {
  TRect r = TXPDXCustomButtonEdit::GetButtonRect();
  if (!FShowButton2) return r;
  TRect second = FButton2->BoundsRect();
  if (r.IsEmpty()) return second;
  return Rect(std::min(r.Left, second.Left), std::min(r.Top, second.Top), std::max(r.Right, second.Right),
              std::max(r.Bottom, second.Bottom));
}

int TXPDXCustomComboBox::GetAutoWidth() {
  return TXPDXCustomButtonEdit::GetAutoWidth() + (FButton2->Visible() ? FButton2->Width() : 0);
}

// The index is read back from the list, so the text follows the selection the list really holds;
// no selection empties the text. OnSelect is not raised from here.
void TXPDXCustomComboBox::SetItemIndex(int value) {
  FPopupListBox->SetItemIndex(value);
  int index = FPopupListBox->ItemIndex();
  TXPDXCustomButtonEdit::SetText(index >= 0 ? Items().Get(index) : std::string());
}

void TXPDXCustomComboBox::SetStyle(TXPComboBoxStyle value) {
  if (value == csSimple) value = csDropDown;
  if (FStyle == value) return;
  // The caret belongs to the drop-down style: it goes with the old style and comes with the new one.
  if (Focused()) DestroyEditCaret();
  FStyle = value;
  if (Focused()) CreateEditCaret();
  FPopupListBox->SetStyle(value == csOwnerDrawFixed ? lbOwnerDrawFixed : lbStandard);
  // A list style may only show the text of an item, so text without a match is cleared when
  // switching to one.
  if (IsListStyle()) {
    int index = Items().IndexOf(Text());
    FPopupListBox->SetItemIndex(index);
    if (index < 0) TXPDXCustomButtonEdit::SetText("");
  }
  Invalidate();
}

// In the fixed list style a value that is not among the items clears both selection and text.
void TXPDXCustomComboBox::SetText(std::string_view value) {
  if (FStyle == csDropDownList)
    SetItemIndex(Items().IndexOf(value));
  else
    TXPDXCustomButtonEdit::SetText(value);
}

HRESULT TXPDXCustomComboBox::SelectAll() {
  return FStyle == csDropDown ? TXPDXCustomButtonEdit::SelectAll() : S_OK;
}

void TXPDXCustomComboBox::MoveCaret(int position) {
  TXPDXCustomButtonEdit::MoveCaret(FStyle == csDropDownList ? 0 : position);
}

void TXPDXCustomComboBox::CreateEditCaret() {
  if (FStyle == csDropDown) TXPDXCustomButtonEdit::CreateEditCaret();
}

void TXPDXCustomComboBox::DestroyEditCaret() {
  if (FStyle == csDropDown) TXPDXCustomButtonEdit::DestroyEditCaret();
}

void TXPDXCustomComboBox::DblClick() {
  if (IsListStyle())
    TdxInplaceEdit::DblClick();
  else
    TXPDXCustomButtonEdit::DblClick();
}

void TXPDXCustomComboBox::Clear() {
  TXPDXCustomButtonEdit::SetText("");
  FPopupListBox->Clear();
}

// Change and OnSelect run after the text is in place and the counter is lowered again, so their
// handlers already see the chosen item.
void TXPDXCustomComboBox::ListItemChosen() {
  ++FSuppressChange;
  int index = FPopupListBox->ItemIndex();
  TXPDXCustomButtonEdit::SetText(index >= 0 ? Items().Get(index) : std::string());
  --FSuppressChange;
  Change();
  if (OnSelect) OnSelect(this);
}

// KeepClosed can turn a request to open into one to close. FDroppedDown is updated before Popup or
// Close runs, so the call that comes back from the list's Close finds nothing left to do.
void TXPDXCustomComboBox::SetDroppedDown(bool value) {
  UpdateHotFont(false);
  if (KeepClosed()) value = false;
  if (value == FDroppedDown) return;
  FDroppedDown = value;
  auto focus = [&] {
    if (CanFocus() && !ComponentState().Contains(csDestroying)) SetFocus();
  };
  if (value) {
    // OnDropDown runs before Popup measures anything, so a handler can fill Items and the list
    // opens at the right size.
    if (OnDropDown) OnDropDown(this);
    focus();
    TPoint p = ClientToScreen({0, Height()});
    // The list overlaps the combo's lower frame: with a height of 21 and SM_CYEDGE of 2 it starts
    // at 21 - 3 = 18.
    p.Y -= GetSystemMetrics(SM_CYEDGE) + 1;
    FPopupListBox->Popup(p.X, p.Y);
  } else {
    try {
      FPopupListBox->Close(false);
    } catch (...) {
      FPopupListBox->SetTabStop(false);
      throw;
    }
    FPopupListBox->SetTabStop(false);
    focus();
  }
  Invalidate();
  if (!FDroppedDown && OnCloseUp) OnCloseUp(this);
}

void TXPDXCustomComboBox::ButtonClick() {
  if (ComponentState().Contains(csLoading) || ReadOnly()) return;
  // Takes the mark left by a press that closed the list before the new request is made, so the
  // mark does not linger for a later one.
  TakeClosingClick();
  SetDroppedDown(true);
}

// Ctrl+Enter clicks the second button.
void TXPDXCustomComboBox::ClickButton() { FButton2->Click(); }

// In the list styles the whole control acts as the drop button. SelectMatchingItem also calls
// Click after a new match, so typing can open the list too.
void TXPDXCustomComboBox::Click() {
  TXPDXCustomButtonEdit::Click();
  if (IsListStyle()) ButtonClick();
}

// The closing click's mark is dropped once its release has passed without a drop request taking it.
void TXPDXCustomComboBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TXPDXCustomButtonEdit::MouseUp(button, shift, x, y);
  if (button == mbLeft) Flag1 = false;
}

TBitmap& TXPDXCustomComboBox::GetButtonGlyph(TXPDXEditButton& Button) {
  return &Button == FButton2.get() ? TXPEditResourceManager::EllipsisGlyph()
                                   : TXPDXCustomButtonEdit::GetButtonGlyph(Button);
}

void TXPDXCustomComboBox::DrawEditButton(TXPDXEditButton& Button) {
  auto data = CreateViewData(false);
  if (data->IsCustomLook) {
    if (&Button != FButton2.get()) {
      TXPDXCustomButtonEdit::DrawEditButton(Button);
      return;
    }
    TCanvas& canvas = Button.Canvas();
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(data->BkColor);
    canvas.FillRect(Button.ClientRect());
    dxTreeListStyle().DrawInplaceButton(&canvas, Button.ClientRect(), bkEllipsis, Button.Pressed(), Button.Hot(), false);
    return;
  }
  TCanvas& canvas = Button.Canvas();
  TRect r = Button.ClientRect();
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(clBtnFace);
  canvas.FillRect(Rect(r.Left, r.Top, r.Left + 1, r.Bottom));
  r.Left += 1;
  DrawEdge(&canvas, r, Button.Pressed() ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT | BF_MIDDLE | BF_ADJUST);
  if (Button.Pressed()) r = Rect(r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1);
  if (&Button == FButton2.get()) {
    DrawButtonGlyph(Button, Rect(r.Left - 1, r.Top - 1, r.Right - 1, r.Bottom - 1));
    return;
  }
  // An odd base gives the arrow a tip of one pixel. For an inner area 15 wide and 16 high at the
  // origin, b is 7, x is 4 and y is 6, giving the corners (4,6), (10,6) and (7,9).
  int b = (r.Right - r.Left) / 2;
  if (b % 2 == 0) ++b;
  int x = (r.Left + r.Right - b) / 2;
  int y = (r.Top + r.Bottom - b / 2) / 2 - ((r.Bottom - r.Top) % 2);
  TColor arrow = Button.Enabled() ? clBtnText : clGrayText;
  canvas.Pen().SetColor(arrow);
  canvas.Brush().SetColor(arrow);
  const TPoint triangle[] = {{x, y}, {x + b - 1, y}, {x + b / 2, y + b / 2}};
  canvas.Polygon(triangle);
}

std::unique_ptr<TdxEditViewData> TXPDXCustomComboBox::NewViewData() const {
  auto data = TXPDXCustomButtonEdit::NewViewData();
  // The cast relies on the button editor's NewViewData creating a TdxButtonEditViewData. Its
  // drawing code takes the first kind, which makes the drop button an arrow in the custom look.
  static_cast<TdxButtonEditViewData&>(*data).ButtonKinds = {bkDown};
  return data;
}

void TXPDXCustomComboBox::KeyDown(WORD& key, TShiftState shift) {
  // When read-only, only caret keys of the editable style reach the editor, and every key is
  // consumed.
  if (ReadOnly()) {
    if (FStyle == csDropDown && (key == VK_END || key == VK_HOME || key == VK_LEFT || key == VK_RIGHT || key == VK_INSERT))
      TXPDXCustomButtonEdit::KeyDown(key, shift);
    key = 0;
    return;
  }
  bool alt = shift.Contains(ssAlt);
  if (IsListStyle()) {
    if (key == VK_RETURN || key == VK_ESCAPE) TXPDXCustomButtonEdit::KeyDown(key, shift);
    else if ((key == VK_UP || key == VK_DOWN) && alt) FButton->Click();
    else StepByListKey(key);
    return;
  }
  bool altArrow = alt && (key == VK_UP || key == VK_DOWN);
  if (!altArrow) TXPDXCustomButtonEdit::KeyDown(key, shift);
  // The key is tested again because the editor's KeyDown takes it by reference: an arrow it has
  // zeroed does not step the item.
  if (key == VK_UP || key == VK_DOWN) {
    if (altArrow)
      FButton->Click();
    else
      StepByArrow(key == VK_UP);
    key = 0;
  }
}

// Selects the item found for the text and returns whether there was one. If "ap" finds "Apple",
// the editable style shows "apple" with "ple" selected (start 2, length 3), while the list styles
// show "Apple".
bool TXPDXCustomComboBox::SelectMatchingItem(const std::string& text) {
  if (!DisableEditor() && text.empty()) {
    SetItemIndex(-1);
    Change();
    return false;
  }
  int start = DisableEditor() ? 0 : ItemIndex();
  int found = FPopupListBox->FindItemByPrefix(text, false, start);
  if (found < 0) return false;
  bool changed = found != ItemIndex();
  FPopupListBox->SetItemIndex(found);
  std::string item = Items().Get(found);
  if (FStyle == csDropDown) {
    // The typed part keeps its case; the completed tail is selected, so the next character replaces it.
    std::u16string typed = win::Utf8ToUtf16(text), whole = win::Utf8ToUtf16(item);
    // Lengths are taken in UTF-16 units because the selection is counted in them, not in UTF-8
    // bytes. The min keeps substr from throwing when the item is shorter than the typed text.
    std::u16string completed = typed + whole.substr(std::min(typed.size(), whole.size()));
    ++FSuppressChange;
    TXPDXCustomButtonEdit::SetText(win::Utf16ToUtf8(completed));
    --FSuppressChange;
    SetSelStart(static_cast<int>(typed.size()));
    SetSelLength(static_cast<int>(completed.size() - typed.size()));
  } else {
    TXPDXCustomButtonEdit::SetText(item);
  }
  FFilter = text;
  if (changed) Click();
  return true;
}

void TXPDXCustomComboBox::KeyPress(char32_t& key) {
  if (ReadOnly()) {
    key = 0;
    return;
  }
  if (!FAutoComplete) {
    TXPDXCustomButtonEdit::KeyPress(key);
    return;
  }
  if (EditSwallowsKey(key)) return;
  if (!DisableEditor()) {
    if (IsListStyle()) {
      std::uint32_t now = win::GetTickCount();
      // Keys less than 500 ms apart build one search text: "b" and then "e" 300 ms later looks for
      // "be", but after 700 ms just for "e".
      if (now - FLastTime >= 500) FFilter.clear();
      FLastTime = now;
    } else {
      FFilter = Text();
    }
  }
  std::u16string stored = StoredText();
  // Completion works only at the end of the text. In "apple" with "ple" selected, 2 + 3 reaches 5
  // and typing completes; with the caret at 2 and no selection, the key is ordinary editing.
  if (FStyle != csDropDownList && SelStart() + SelLength() < static_cast<int>(stored.size())) {
    TXPDXCustomButtonEdit::KeyPress(key);
    return;
  }
  if (key == 8) {
    if (DisableEditor()) {
      std::string shorter = FFilter;
      DropLastCharacter(shorter);
      if (!SelectMatchingItem(shorter)) SelectAll();
    } else {
      CompletingBackspace(FStyle == csDropDown);
    }
    key = 0;
    return;
  }
  if (key == 9) {
    if (FAutoDropDown && FDroppedDown) SetDroppedDown(false);
    return;
  }
  if (key == 27) return;
  if (key >= 32 && key <= 255 && FAutoDropDown && !FDroppedDown) ButtonClick();
  const std::string typed = CharacterToUtf8(key);
  std::string candidate;
  // A selected tail is replaced by the new character: with "apple", a selection starting at 2 and
  // "r" typed, the candidate is "apr".
  if (SelLength() > 0)
    candidate = win::Utf16ToUtf8(win::Utf8ToUtf16(FFilter).substr(0, static_cast<std::size_t>(SelStart()))) + typed;
  else
    candidate = FFilter + typed;
  if (SelectMatchingItem(candidate)) {
    key = 0;
    return;
  }
  // The fixed list style swallows a character that matches nothing; the other styles let the
  // editor insert it.
  if (FStyle == csDropDownList) {
    key = 0;
    return;
  }
  TXPDXCustomButtonEdit::KeyPress(key);
}

bool TXPDXCustomComboBox::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
  if (ReadOnly()) return TXPDXCustomButtonEdit::DoMouseWheel(shift, wheelDelta, mousePos);
  StepByWheel(wheelDelta);
  return true;
}

void TXPDXCustomComboBox::WMSetText(TMessage& message) {
  if (RefuseSetText(message, ComponentState().Contains(csLoading))) return;
  Inherited(message);
  TextSet();
}

void TXPDXCustomComboBox::WMKillFocus(TMessage& message) {
  // Losing the focus cancels an open list, so the highlighted item is not taken over.
  if (FDroppedDown) FPopupListBox->Close(false);
  Inherited(message);
  if (IsListStyle()) Invalidate();
}

void TXPDXCustomComboBox::CMEnabledChanged(TMessage& message) {
  // The inherited handler must run first: it updates the drop button's enabled state, which the
  // second button then copies.
  Inherited(message);
  SetDroppedDown(false);
  FButton2->SetEnabled(FButton->Enabled());
}

void TXPDXCustomComboBox::CMWantSpecialKey(TMessage& message) {
  Inherited(message);
  WantKeysWhileDropped(message);
}

// --- the tree list's editors ---------------------------------------------------------------------------

void TdxInplaceTreeListDropDownEditW::InitFromColumn(const TdxTreeListColumn& column) {
  // Items from a column edited earlier are removed first, so the list holds just this column's.
  Items().Clear();
  for (const std::string& item : column.Items) Items().Add(item);
}

void TdxInplaceTreeListPickEditW::DrawBorder(TCanvas& canvas, TRect& borderRect, const TRect& clientRect,
                                             const TdxEditViewData& data) {
  if (!data.IsCustomLook) {
    vcl::DrawBorder(canvas, borderRect, data);
    return;
  }
  TRect border = borderRect;
  dxTreeListStyle().DrawInplaceBorder(&canvas, border, clientRect);
  borderRect = border;
}

}  // namespace xp
