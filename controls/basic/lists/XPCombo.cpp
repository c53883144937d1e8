/*
 * Implements a combo box whose list is a window of its own on the desktop, while the combo stays
 * its parent control and keeps the text. SetDroppedDownEx opens the list through Popup and closes
 * it through Close; Close in turn calls back into the combo, and the closing flag and the
 * FDroppedDown test stop that circle. The list holds the current item, and the combo copies it
 * into its edit text through the base class's SetText. Typed characters pass through KeyPress,
 * which looks up a matching item and completes the text. A UI Automation provider at the end
 * exposes the text and the dropped state.
 */
#include "controls/basic/lists/XPCombo.h"

#include <algorithm>
#include <utility>

#include "controls/basic/core/WindowsVersionTests.h"
#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/lists/XPScrolls.h"
#include "platform/core/system/TickCount.h"
#include "platform/core/text/Text.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/TTimer.h"
#include "platform/vcl/controls/ThemeServices.h"
#include "platform/vcl/desktop/InputTypes.h"
#include "platform/vcl/desktop/SystemMetrics.h"
#include "platform/vcl/desktop/WindowsHooks.h"
#include "platform/vcl/forms/DesktopWindows.h"
#include "platform/vcl/forms/MonitorInfo.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace xp {

using namespace vcl;

// --- the drop-down list ---------------------------------------------------------------------------

VCL_DEFINE_CLASS(TXPPopupListBox) {
  c.Message(WM_SYSKEYDOWN, &TXPPopupListBox::WMSysKeyDown);
  c.Message(WM_USER, &TXPPopupListBox::WMUser);
  c.Message(CM_VISIBLECHANGED, &TXPPopupListBox::CMVisibleChanged);
}

TXPPopupListBox::TXPPopupListBox() = default;

TXPPopupListBox::~TXPPopupListBox() = default;

// Null while the list has no parent or one of another type, so callers test it before use.
TXPCustomComboBox* TXPPopupListBox::Combo() const { return dynamic_cast<TXPCustomComboBox*>(Parent()); }

// Without a combo, or in the native look, the base colour stands. Of the other looks xlfCustom
// takes the combo's Color and the rest get clDefault.
TColor TXPPopupListBox::GetBackgroundColor() const {
  TXPCustomComboBox* combo = Combo();
  if (!combo || combo->LookAndFeel() == xlfNative) return TCustomXPListBox::GetBackgroundColor();
  return combo->LookAndFeel() == xlfCustom ? combo->Color() : clDefault;
}
TColor TXPPopupListBox::GetSelectedColor() const {
  return Combo() ? Combo()->SelectedColor() : TCustomXPListBox::GetSelectedColor();
}
TColor TXPPopupListBox::GetSelectedTextColor() const {
  return Combo() ? Combo()->SelectedTextColor() : TCustomXPListBox::GetSelectedTextColor();
}
TXPLookAndFeel TXPPopupListBox::GetLookAndFeel() const { return Combo() ? Combo()->LookAndFeel() : xlfNative; }
int TXPPopupListBox::GetFrameWidth() const { return 1; }
TColor TXPPopupListBox::GetFrameColor() const {
  return Combo() && Combo()->LookAndFeel() == xlfCustom ? Combo()->FrameColor() : FFrameColor;
}

void TXPPopupListBox::CreateParams(TCreateParams& params) {
  TCustomXPListBox::CreateParams(params);
  // Assigned rather than added, so the extended styles set by the base class are dropped; a tool
  // window gets no taskbar button.
  params.ExStyle = WS_EX_TOOLWINDOW;
  params.WindowClassStyle |= CS_SAVEBITS;
  if (Combo() && Combo()->FPopupListBoxShadow) params.WindowClassStyle |= CS_DROPSHADOW;
}

void TXPPopupListBox::CreateHandle() {
  TCustomXPListBox::CreateHandle();
  // A child of the desktop reaches beyond the form; the combo stays its parent control.
  vcl::SetParent(Handle(), nullptr);
}

void TXPPopupListBox::DestroyWnd() {
  // The hooks deliver messages to this list, so they go before its window does.
  RemovePopupHooks();
  TCustomXPListBox::DestroyWnd();
}

// Left and Right are not list keys, so they still move the caret in the combo's edit while the
// list is open.
bool TXPPopupListBox::IsListKey(WORD key) const {
  switch (key) {
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_UP:
    case VK_DOWN: return true;
    default: return false;
  }
}

// Sizes the list from its items and the combo, shows it, and installs the hooks last, when the
// list already stands at its final place for the mouse hook's inside test.
void TXPPopupListBox::Popup(int x, int y) {
  TXPCustomComboBox* combo = Combo();
  if (!combo) return;
  // Opening a list closes any other.
  fHooks.CloseOtherList();
  combo->SaveAndHideHint();
  HandleNeeded();
  UpdateItemHeight();
  // Three items with a drop-down count of 8 give 3 rows; an empty list still gets one blank row.
  int n = std::max(std::min(combo->FDropDownCount, Count()), 1);
  int width = combo->Width();
  if (combo->FAutoDropWidth) {
    int widest = 0;
    for (int i = 0; i < Count(); ++i) widest = std::max(widest, combo->GetItemWidth(i));
    // The scroll bar takes room from the text when there are more items than rows.
    if (Count() > combo->FDropDownCount) widest += XPScrollBarSize();
    widest += 2 * XPListTextMargin() + 2 * GetSystemMetrics(SM_CXBORDER);
    if (combo->LookAndFeel() != xlfCustom && GetXPThemeMode() != 0) widest += 2;
    // The cap is 400 pixels at 96 dpi, so 600 at 144 dpi: a text width of 700 over a combo of 200
    // gives 600. The combo's own width wins over the cap when it is larger.
    width = std::max(std::min(widest, MulDiv(400, Screen().PixelsPerInch(), 96)), combo->Width());
  }
  int frame = 2 * GetFrameWidth();
  int height = FUsedItemHeight * n + frame;
  SetBounds(Left(), Top(), width, height);
  // Both are hidden before the visible area is worked out again for the new bounds. The panel's
  // state is read after the updates, and its height is added if it shows.
  FVertScrollBar->SetVisible(false);
  FBottomPanel->SetVisible(false);
  UpdateVisibleWidth();
  UpdateVisibleHeight();
  if (FBottomPanel->Visible()) height += FBottomPanel->Height();
  ShowAt(x, y, width, height, combo->Text());
  InstallPopupHooks();
}

// Hides the list and drops the hooks, then tells the combo, and settles the text last. On a commit
// the combo is therefore already closed when its new text arrives.
void TXPPopupListBox::Close(bool success) {
  // SetDroppedDown below can lead back here through SetDroppedDownEx; the raised flag turns that
  // inner call into nothing. The guard lowers it on the early return and on an exception too.
  if (fClosingFlag) return;
  ++fClosingFlag;
  struct Lower {
    int& flag;
    ~Lower() { --flag; }
  } lower{fClosingFlag};
  // Ends a drag still in progress, so that neither the capture nor the scroll timer goes on
  // working for a hidden list.
  if (MouseCapture()) SetMouseCapture(false);
  FScrollTimer->SetEnabled(false);
  FMouseDown = false;
  if (HandleAllocated()) SetWindowPos(*this, HWND_TOP, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
  SetVisible(false);
  // CMVisibleChanged may have done this already; fHooksSet makes the second call harmless.
  RemovePopupHooks();
  TXPCustomComboBox* combo = Combo();
  if (!combo) return;
  combo->SetDroppedDown(false);
  if (success) {
    // An item chosen by the release goes through ListItemChosen, which raises OnChange and
    // OnSelect itself. The other commit calls the base SetText by name, because the combo's own
    // would look the item up again in the list styles.
    if (TakeChosenByRelease()) combo->ListItemChosen();
    else if (ItemIndex() >= 0) combo->TXPCustomButtonEdit::SetText(Items().Get(ItemIndex()));
    if (combo->FStyle == csDropDown) combo->SelectAll();
  } else {
    // A cancel looks the combo's text up again, undoing any move of the current item by the mouse
    // or keys; text that matches no item leaves -1.
    ++FSuppressChange;
    SetItemIndex(Items().IndexOf(combo->Text()));
    --FSuppressChange;
  }
  combo->RestoreHint();
}

// Without OnChange: the combo shows the item the list starts with.
void TXPPopupListBox::FirstItemAdded() {
  TXPCustomComboBox* combo = Combo();
  if (!combo) return;
  ++combo->FSuppressChange;
  combo->TXPCustomButtonEdit::SetText(Items().Get(0));
  --combo->FSuppressChange;
}

void TXPPopupListBox::ItemChosen() {
  if (TXPCustomComboBox* combo = Combo()) combo->ListItemChosen();
}

// Alt+Up and Alt+Down close the open list with a commit. They arrive from the combo, whose
// replaced window procedure performs system keys on the list.
void TXPPopupListBox::WMSysKeyDown(TMessage& message) {
  TXPCustomComboBox* combo = Combo();
  WORD key = static_cast<WORD>(message.WParam);
  if ((key == VK_UP || key == VK_DOWN) && combo && combo->CanDropDown()) {
    Close(true);
    return;
  }
  Inherited(message);
}

void TXPPopupListBox::WMUser(TMessage&) { RemovePopupHooks(); }

// Covers a list hidden by other means than Close, which would otherwise leave the mouse hook and
// the combo's window procedure in place.
void TXPPopupListBox::CMVisibleChanged(TMessage& message) {
  Inherited(message);
  if (!Visible()) RemovePopupHooks();
}

void TXPPopupListBox::InstallPopupHooks() {
  TXPCustomComboBox* combo = Combo();
  if (!combo || fHooksSet) return;
  TPopupListHooks::TCallbacks callbacks;
  // The left button closes the list on press or release, in client areas and window frames alike;
  // the right and middle buttons leave it open.
  callbacks.closesOn = [](UINT msg) {
    return msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP || msg == WM_NCLBUTTONDOWN || msg == WM_NCLBUTTONUP;
  };
  callbacks.isListKey = [this](WORD key) { return IsListKey(key); };
  callbacks.cancel = [this] { Close(false); };
  // Runs after cancel, when the list is already closed. Flag1 marks a closing press on the combo
  // itself, and the combo's MouseUp clears the mark.
  callbacks.closingPress = [combo](bool onCombo) {
    combo->Flag1 = onCombo;
    combo->Flag2 = false;
  };
  fHooks.Install(*combo, std::move(callbacks));
  fHooksSet = true;
}

void TXPPopupListBox::RemovePopupHooks() {
  // Close, DestroyWnd, CMVisibleChanged and WMUser can each get here for the same opening; the
  // flag lets just the first of them remove the hooks.
  if (!fHooksSet) return;
  fHooksSet = false;
  fHooks.Remove();
}

// --- the combo box -------------------------------------------------------------------------------------

VCL_DEFINE_CLASS(TXPCustomComboBox) {
  c.Message(WM_SETTEXT, &TXPCustomComboBox::WMSetText);
  c.Message(WM_KILLFOCUS, &TXPCustomComboBox::WMKillFocus);
  c.Message(CM_ENABLEDCHANGED, &TXPCustomComboBox::CMEnabledChanged);
  c.Message(CM_WANTSPECIALKEY, &TXPCustomComboBox::CMWantSpecialKey);
  c.Message(CM_MOUSEENTER, &TXPCustomComboBox::CMMouseEnter);
  c.Message(CM_MOUSELEAVE, &TXPCustomComboBox::CMMouseLeave);
  c.Message(CM_INVALIDATE, &TXPCustomComboBox::CMInvalidate);
}

VCL_DEFINE_CLASS(TXPComboBox) {
  c.Strings("Items", &TXPComboBox::Items);
  c.Integer("ItemIndex", &TXPComboBox::ItemIndex, &TXPComboBox::SetItemIndex);
  c.Enumeration("Style", &TXPComboBox::Style, &TXPComboBox::SetStyle);
  c.Integer("DropDownCount", &TXPComboBox::DropDownCount, &TXPComboBox::SetDropDownCount);
  c.Boolean("AutoComplete", &TXPComboBox::AutoComplete, &TXPComboBox::SetAutoComplete);
  c.Integer("AutoCompleteDelay", &TXPComboBox::AutoCompleteDelay, &TXPComboBox::SetAutoCompleteDelay);
  c.Boolean("AutoDropDown", &TXPComboBox::AutoDropDown, &TXPComboBox::SetAutoDropDown);
  c.Boolean("AutoDropWidth", &TXPComboBox::AutoDropWidth, &TXPComboBox::SetAutoDropWidth);
  c.Boolean("CaseSensitive", &TXPComboBox::CaseSensitive, &TXPComboBox::SetCaseSensitive);
  c.Boolean("DrawFocusRect", &TXPComboBox::DrawFocusRect, &TXPComboBox::SetDrawFocusRect);
  c.Integer("BackImageCorner", &TXPComboBox::BackImageCorner, &TXPComboBox::SetBackImageCorner);
  c.String("NoItemText", &TXPComboBox::NoItemText, &TXPComboBox::SetNoItemText);
  c.Boolean("Sorted", &TXPComboBox::Sorted, &TXPComboBox::SetSorted);
  c.Object("BodyButtonImage", &TXPComboBox::BodyButtonImage);
  c.Event("OnCloseUp");
  c.Event("OnDropDown");
  c.Event("OnSelect");
  c.Event("OnDraw");
}

TXPCustomComboBox::TXPCustomComboBox(TXPPopupListBoxClass popupListBoxClass)
    : FPopupListBoxClass(std::move(popupListBoxClass)), FBodyButtonImage(std::make_unique<TBitmap>()) {
  FBodyButtonImage->OnChange = [this](TObject*) {
    if (LookAndFeel() == xlfCustom) Invalidate();
  };
  // The list is made from the class handed in, so a derived combo can bring its own. Parenting it
  // here is what lets the list's Combo() find this object.
  FPopupListBox = FPopupListBoxClass();
  FPopupListBox->SetItemIndex(-1);
  FPopupListBox->SetParent(this);
  SetStretchButtonImage(false);
  FPopupListBoxShadow = IsWindowsVistaOrLater();
  // Lookups follow CaseSensitive from the start.
  Items().SetCaseSensitive(FCaseSensitive);
}

// An open list is closed while the combo is still whole, since Close calls back into it. The
// bitmap's handler captures this and is cleared because the bitmap, a member, outlives the
// destructor's body.
TXPCustomComboBox::~TXPCustomComboBox() {
  if (FDroppedDown) FPopupListBox->Close(false);
  FPopupListBox.reset();
  FBodyButtonImage->OnChange = nullptr;
}

TGraphic* TXPCustomComboBox::GetBackImage() {
  return FStyle == csDropDownList ? FBodyButtonImage.get() : TXPCustomButtonEdit::GetBackImage();
}

void TXPCustomComboBox::SetDrawFocusRect(bool value) {
  if (FDrawFocusRect == value) return;
  FDrawFocusRect = value;
  Invalidate();
}

void TXPCustomComboBox::SetNoItemText(std::string_view value) {
  FNoItemText = value;
  Invalidate();
}

void TXPCustomComboBox::SetItemIndex(int value) {
  FPopupListBox->SetItemIndex(value);
  // Read back from the list instead of using value, so the text follows the index the list really
  // holds; a negative one empties the text.
  int index = FPopupListBox->ItemIndex();
  TXPCustomButtonEdit::SetText(index >= 0 ? Items().Get(index) : std::string());
}

void TXPCustomComboBox::SetStyle(TXPComboBoxStyle value) {
  // csSimple is not kept as a style of its own: asking for it gives csDropDown.
  if (value == csSimple) value = csDropDown;
  if (FStyle == value) return;
  FStyle = value;
  FPopupListBox->SetStyle(value == csOwnerDrawFixed ? lbOwnerDrawFixed : lbStandard);
  // A list style can show just an item or nothing, so free text left from editing is cleared when
  // no item matches it.
  if (IsListStyle()) {
    int index = Items().IndexOf(Text());
    FPopupListBox->SetItemIndex(index);
    if (index < 0) TXPCustomButtonEdit::SetText("");
  }
  Invalidate();
}

// In the list styles the text is a lookup key: a value not among the items gives index -1 and so
// an empty text.
void TXPCustomComboBox::SetText(std::string_view value) {
  if (IsListStyle()) SetItemIndex(Items().IndexOf(value));
  else TXPCustomButtonEdit::SetText(value);
}

// Other styles report success without selecting anything, and an exception from the edit comes out
// as E_FAIL.
HRESULT TXPCustomComboBox::SelectAll() {
  if (FStyle != csDropDown) return S_OK;
  try {
    return TXPCustomButtonEdit::SelectAll();
  } catch (...) {
    return E_FAIL;
  }
}

void TXPCustomComboBox::Invalidate() {
  // A transparent combo settles its buttons' visibility before the repaint that depends on it.
  if (Transparent()) UpdateButtonsVisibility();
  TXPCustomButtonEdit::Invalidate();
}

void TXPCustomComboBox::CMMouseEnter(TMessage& message) {
  Inherited(message);
  // Posted rather than called, so the repaint comes after the current mouse handling has finished;
  // CMInvalidate receives it. Without a window there is nothing to post to.
  if (Transparent() && HandleAllocated()) PostMessage(*this, CM_INVALIDATE);
}

void TXPCustomComboBox::CMMouseLeave(TMessage& message) {
  Inherited(message);
  if (Transparent() && HandleAllocated()) PostMessage(*this, CM_INVALIDATE);
}

void TXPCustomComboBox::CMInvalidate(TMessage&) { Invalidate(); }

void TXPCustomComboBox::MoveCaret(int position) {
  // csDropDownList has no editing, so its caret is pinned to the start.
  TXPCustomButtonEdit::MoveCaret(FStyle == csDropDownList ? 0 : position);
}

void TXPCustomComboBox::Clear() {
  TXPCustomButtonEdit::SetText("");
  FPopupListBox->Clear();
}

// Change notices from SetText are held back by the counter, and Change is then called once,
// followed by OnSelect. Handlers so find the new text already in place.
void TXPCustomComboBox::ListItemChosen() {
  ++FSuppressChange;
  int index = FPopupListBox->ItemIndex();
  TXPCustomButtonEdit::SetText(index >= 0 ? Items().Get(index) : std::string());
  --FSuppressChange;
  Change();
  DoSelect();
}

int TXPCustomComboBox::GetItemWidth(int index) {
  if (index < 0 || index >= Items().Count() || Items().Get(index).empty()) return 0;
  // Painting changes the canvas font, so the combo's own is set before measuring.
  Canvas().Font().Assign(Font());
  return Canvas().TextWidth(Items().Get(index));
}

TPoint TXPCustomComboBox::GetDropDownPoint() { return ClientToScreen({0, Height()}); }

// FDroppedDown takes the new value before any handler or the list runs, so a nested call with the
// same value, such as the one from the list's Close, returns at the comparison. takeFocus is false
// when the focus is just leaving the combo.
void TXPCustomComboBox::SetDroppedDownEx(bool value, bool takeFocus) {
  // Done before the state changes, because UpdateHotFont does nothing while the combo is dropped
  // down.
  UpdateHotFont(false);
  // A refused opening becomes a request to close, which is no change for a combo that is already
  // closed.
  if (KeepClosed()) value = false;
  if (value == FDroppedDown) return;
  FDroppedDown = value;
  auto focus = [&] {
    if (takeFocus && CanFocus() && !ComponentState().Contains(csDestroying)) SetFocus();
  };
  if (value) {
    // OnDropDown comes before Popup, so a handler can still fill the items and the list is sized
    // for them.
    DoDropDown();
    focus();
    TPoint p = GetDropDownPoint();
    if (GetXPThemeMode() == 0) {
      p.X -= GetSystemMetrics(SM_CXEDGE);
      p.Y -= GetSystemMetrics(SM_CYEDGE);
    }
    FPopupListBox->Popup(p.X, p.Y);
  } else {
    FPopupListBox->Close(false);
    // SetFocus can throw; the list loses its tab stop on either path, and the exception goes on.
    try {
      focus();
    } catch (...) {
      FPopupListBox->SetTabStop(false);
      throw;
    }
    FPopupListBox->SetTabStop(false);
  }
  Invalidate();
  // Read again instead of testing value: a handler run by the focus change may have opened the
  // list anew, and then OnCloseUp is not due.
  if (!FDroppedDown) DoCloseUp();
}

void TXPCustomComboBox::ButtonClick() {
  if (ComponentState().Contains(csLoading) || ReadOnly()) return;
  // Comes before the request to open, since that request asks KeepClosed whether the list must
  // stay shut.
  TakeClosingClick();
  SetDroppedDown(true);
}

void TXPCustomComboBox::ClickButton() {
  // Ctrl+Enter clicks the second button, shown or not.
  ClickButton2();
}

vcl::TPopupMenu* TXPCustomComboBox::GetPopupMenu() {
  return IsListStyle() ? PopupMenu() : TXPCustomButtonEdit::GetPopupMenu();
}

void TXPCustomComboBox::Click() {
  TXPCustomButtonEdit::Click();
  // The list styles have no editable body, so a click anywhere on it acts as the button.
  if (IsListStyle()) ButtonClick();
}

// The closing click's mark is dropped once its release has passed without a button click taking it.
void TXPCustomComboBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TXPCustomButtonEdit::MouseUp(button, shift, x, y);
  if (button == mbLeft) Flag1 = false;
}

void TXPCustomComboBox::SaveAndHideHint() {
  FSaveShowHint = ShowHint();
  // Saved along with ShowHint, because setting ShowHint turns ParentShowHint off.
  FSaveParentShowHint = ParentShowHint();
  SetShowHint(false);
}

// The order counts: SetShowHint clears ParentShowHint, so the saved parent setting has to be put
// back second.
void TXPCustomComboBox::RestoreHint() {
  SetShowHint(FSaveShowHint);
  SetParentShowHint(FSaveParentShowHint);
}

void TXPCustomComboBox::DoCloseUp() {
  if (OnCloseUp) OnCloseUp(this);
}
void TXPCustomComboBox::DoDropDown() {
  if (OnDropDown) OnDropDown(this);
}
void TXPCustomComboBox::DoSelect() {
  if (OnSelect) OnSelect(this);
}

TBitmap& TXPCustomComboBox::GetDefaultGlyph() { return TXPEditResourceManager::ComboButtonGlyph(); }

// The second button, when shown, is the outer one; null means that neither is shown.
TXPEditButton* TXPCustomComboBox::GetOuterButton() {
  if (ShowButton2()) return &Button2();
  return ShowButton() ? &Button() : nullptr;
}

void TXPCustomComboBox::AdjustButtonArea(TRect& rect) const {
  if (!IsWindowsVistaOrLater()) TXPCustomButtonEdit::AdjustButtonArea(rect);
}

void TXPCustomComboBox::GetButtonDetails(TXPEditButton& button, TThemedButtonDetails& details) {
  TXPCustomButtonEdit::GetButtonDetails(button, details);
  if (!IsWindowsVistaOrLater()) return;
  const int state = button.ButtonState();
  if (&button == GetOuterButton() || FStyle == csDropDownList || state == 1 || state == 4)
    details.Part = CP_DROPDOWNBUTTONRIGHT;
  // In csDropDownList GetThemedDetails shows hot and pressed on the whole body, so the arrow part
  // stays at normal or disabled.
  if (FStyle == csDropDownList) details.State = GetThemedState() == ETS_DISABLED ? CBXS_DISABLED : CBXS_NORMAL;
}

void TXPCustomComboBox::GetThemedDetails(TThemedElementDetails& details) {
  details.ClassName = "COMBOBOX";
  details.Part = FStyle == csDropDownList ? CP_READONLY : CP_BORDER;
  switch (GetThemedState()) {
    case ETS_HOT: details.State = CBXS_HOT; break;
    // GetThemedState reports ETS_SELECTED while the list is open, which gives the pressed look.
    case ETS_SELECTED: details.State = CBXS_PRESSED; break;
    case ETS_DISABLED: details.State = CBXS_DISABLED; break;
    // A focused csDropDownList without the mouse over it looks normal; the other styles show focus
    // with the hot state.
    case ETS_FOCUSED: details.State = FStyle == csDropDownList && !FHot ? CBXS_NORMAL : CBXS_HOT; break;
    default: details.State = CBXS_NORMAL;
  }
}

// The hot look is frozen while the list is open. In csDropDownList the button lights up together
// with the body.
void TXPCustomComboBox::UpdateHotFont(bool hot) {
  if (FDroppedDown) return;
  TXPCustomButtonEdit::UpdateHotFont(hot);
  if (FStyle == csDropDownList) Button().SetHot(hot);
}

void TXPCustomComboBox::UpdateCursor() {
  if (FStyle == csDropDown) TXPCustomButtonEdit::UpdateCursor();
}

int TXPCustomComboBox::GetThemedState() { return FDroppedDown ? ETS_SELECTED : TXPCustomButtonEdit::GetThemedState(); }

void TXPCustomComboBox::DrawEditButton(TXPEditButton& button) {
  if (LookAndFeel() == xlfNative && GetXPThemeMode() == 2 && &button == &Button()) {
    // A transparent combo at rest shows no drop-down button at all.
    if (!ComponentState().Contains(csDesigning) && Transparent() && !Focused() && !FHot && !button.Hot()) return;
    TThemedButtonDetails details;
    GetButtonDetails(button, details);
    TThemeScope theme(this, "COMBOBOX");
    // The themed part can have transparent areas, so the parent's background is laid down first.
    DrawThemeParentBackground(button, &button.Canvas(), nullptr);
    DrawThemeBackground(theme.get(), &button.Canvas(), details.Part, details.State, button.ClientRect(), nullptr);
    return;
  }
  TXPCustomButtonEdit::DrawEditButton(button);
}

void TXPCustomComboBox::DrawButtonGlyph(TXPEditButton& button, const TRect& rect) {
  // The themed button part drawn by DrawEditButton already contains the arrow; a glyph would be
  // painted over it.
  if (LookAndFeel() == xlfNative && GetXPThemeMode() == 2 && &button == &Button()) return;
  TXPCustomButtonEdit::DrawButtonGlyph(button, rect);
}

void TXPCustomComboBox::DrawEditTextInset(const TRect& rect, TColor background, TColor selectedText,
                                          TColor selection, TColor text) {
  TRect area = rect;
  if (FStyle == csDropDownList && LookAndFeel() != xlfCustom && IsWindowsVistaOrLater() && GetXPThemeMode() != 0 &&
      BorderStyle() == bsSingle)
    area = Rect(rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1);
  // Names the base class, because a virtual call would come back into the combo's DrawEditText,
  // which calls this method.
  TCustomXPEdit::DrawEditText(area, background, selectedText, selection, text);
}

void TXPCustomComboBox::DrawEditText(const TRect& area, TColor background, TColor selectedText, TColor selection,
                                     TColor text) {
  TRect rect = area;
  if (OnDraw) {
    // OnDraw gets the first turn with the focus and disabled states; when it sets done, none of
    // the drawing below happens.
    TOwnerDrawState state;
    if (Focused()) state.Include(odFocused);
    if (!Enabled()) state.Include(odDisabled);
    bool done = false;
    OnDraw(this, rect, state, done);
    if (done) return;
  }
  TCanvas& canvas = Canvas();
  if (IsListStyle() && Focused() && !FDroppedDown) {
    if (LookAndFeel() != xlfCustom) rect.Bottom += FExtraDelta;
    // Before Vista a focused list-style combo shows its whole text selected.
    if (!Transparent() && !IsWindowsVistaOrLater()) {
      background = selection;
      text = selectedText;
    }
    DrawEditTextInset(rect, background, selectedText, selection, text);
    if (FDrawFocusRect) {
      if (!IsWindowsVistaOrLater()) rect = Rect(rect.Left - 1, rect.Top - 1, rect.Right + 1, rect.Bottom + 1);
      canvas.Font().SetColor(clWhite);
      canvas.Brush().SetStyle(bsClear);
      canvas.DrawFocusRect(rect);
      // The canvas is shared with later drawing, so the clear brush needed for the focus frame is
      // turned back to solid.
      canvas.Brush().SetStyle(bsSolid);
    }
  } else {
    if (FStyle == csDropDownList && LookAndFeel() != xlfCustom) rect.Bottom += FExtraDelta;
    DrawEditTextInset(rect, background, selectedText, selection, text);
  }
  if (FStyle == csDropDownList && ItemIndex() < 0 && !FNoItemText.empty()) {
    canvas.Font().Assign(Font());
    canvas.Font().SetColor(clGrayText);
    canvas.Brush().SetStyle(bsClear);
    TRect box = Rect(rect.Left - 1, rect.Top - 1, rect.Right + 1, rect.Bottom + 1);
    // Centred by the height of a digit: a client height of 21 and a text height of 13 put the top
    // at 4.
    canvas.TextRect(box, 3 * FExtraDelta, (ClientHeight() - canvas.TextHeight("0")) / 2, FNoItemText);
    canvas.Brush().SetStyle(bsSolid);
  }
}

void TXPCustomComboBox::KeyDown(WORD& key, TShiftState shift) {
  if (ReadOnly()) {
    // A read-only edit still lets the caret keys and Insert through to the base class; the key is
    // then used up in all cases.
    if (FStyle == csDropDown && (key == VK_END || key == VK_HOME || key == VK_LEFT || key == VK_RIGHT || key == VK_INSERT))
      TXPCustomButtonEdit::KeyDown(key, shift);
    key = 0;
    return;
  }
  bool alt = shift.Contains(ssAlt);
  if (IsListStyle()) {
    if ((key == VK_UP || key == VK_DOWN) && alt && CanDropDown()) ButtonClick();
    else StepByListKey(key);
    return;
  }
  // Tested before the edit sees the key, and the shift state must be Ctrl alone.
  if (key == VK_RETURN && shift == TShiftState{ssCtrl}) {
    ClickButton();
    key = 0;
    return;
  }
  TXPCustomButtonEdit::KeyDown(key, shift);
  if (key == VK_UP || key == VK_DOWN) {
    if (alt && CanDropDown())
      ButtonClick();
    else
      StepByArrow(key == VK_UP);
    key = 0;
  }
}

// Finds an item starting with the text and makes it current; false means the caller must deal with
// the key itself. An empty text clears the current item, reports the change and also returns
// false.
bool TXPCustomComboBox::AutoCompleteText(const std::string& text) {
  if (text.empty()) {
    FPopupListBox->SetItemIndex(-1);
    Change();
    return false;
  }
  int found = FPopupListBox->FindItemByPrefix(text, false, ItemIndex());
  if (found < 0) return false;
  bool changed = found != ItemIndex();
  FPopupListBox->SetItemIndex(found);
  std::string item = Items().Get(found);
  if (IsListStyle()) {
    // Stored on a hit alone, so a character that matches nothing does not spoil the prefix
    // collected so far.
    FFilter = text;
    TXPCustomButtonEdit::SetText(item);
  } else {
    // The typed part keeps its case; the completed tail is selected, so the next character replaces it.
    std::string completed = text + item.substr(std::min(text.size(), item.size()));
    ++FSuppressChange;
    TXPCustomButtonEdit::SetText(completed);
    --FSuppressChange;
    // Selection positions count UTF-16 units, whereas size() counts UTF-8 bytes, so the lengths
    // are taken anew.
    int typed = static_cast<int>(win::Utf16Length(text));
    SetSelStart(typed);
    SetSelLength(static_cast<int>(win::Utf16Length(completed)) - typed);
  }
  // Click reports the new item; in the list styles it also runs ButtonClick, which asks for the
  // list to open.
  if (changed) Click();
  return true;
}

void TXPCustomComboBox::KeyPress(char32_t& key) {
  if (ReadOnly() || (FStyle == csDropDownList && !FAutoComplete)) {
    key = 0;
    return;
  }
  if (!FAutoComplete) {
    TXPCustomButtonEdit::KeyPress(key);
    return;
  }
  if (EditSwallowsKey(key)) return;
  if (IsListStyle()) {
    std::uint32_t now = win::GetTickCount();
    // Keys in quick succession build one prefix: with a delay of 500, "l" typed 200 ms after "b"
    // searches for "bl", but after 600 ms for "l". The unsigned difference stays right when the
    // tick count wraps.
    if (now - FLastTime >= FAutoCompleteDelay) FFilter.clear();
    FLastTime = now;
  } else {
    FFilter = Text();
  }
  std::u16string stored = StoredText();
  int length = static_cast<int>(stored.size());
  // Completion works at the end of the text; with more text behind the selection the key is an
  // ordinary edit.
  if (!IsListStyle() && SelStart() + SelLength() < length) {
    TXPCustomButtonEdit::KeyPress(key);
    return;
  }
  if (key == 8) {
    CompletingBackspace(!IsListStyle());
    key = 0;
    return;
  }
  // Tab closes a list when AutoDropDown is on, but the key itself is left for the caller.
  if (key == 9) {
    if (FAutoDropDown && FDroppedDown) SetDroppedDown(false);
    return;
  }
  if (key == 13 || key == 27) return;
  if (FAutoDropDown && !FDroppedDown) ButtonClick();
  const std::string typed = CharacterToUtf8(key);
  std::string search;
  if (!IsListStyle() && SelLength() > 0)
    search = win::Utf16ToUtf8(win::Utf8ToUtf16(FFilter).substr(0, static_cast<std::size_t>(SelStart()))) + typed;
  else
    search = FFilter + typed;
  if (AutoCompleteText(search)) {
    key = 0;
    return;
  }
  // The list styles swallow a character that matches nothing; the edit style below drops the
  // current item and types it as free text.
  if (IsListStyle()) {
    key = 0;
    return;
  }
  FPopupListBox->SetItemIndex(-1);
  TXPCustomButtonEdit::KeyPress(key);
}

bool TXPCustomComboBox::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
  if (ReadOnly()) return TXPCustomButtonEdit::DoMouseWheel(shift, wheelDelta, mousePos);
  StepByWheel(wheelDelta);
  // Reports the wheel as handled, even when the item is already at the end of the list.
  return true;
}

void TXPCustomComboBox::WMSetText(TMessage& message) {
  if (RefuseSetText(message, ComponentState().Contains(csLoading))) return;
  Inherited(message);
  TextSet();
}

void TXPCustomComboBox::WMKillFocus(TMessage& message) {
  // Closes without taking the focus, which would pull it back from the control it is moving to.
  SetDroppedDownEx(false, false);
  Inherited(message);
  if (IsListStyle()) Invalidate();
}

void TXPCustomComboBox::CMEnabledChanged(TMessage& message) {
  Inherited(message);
  SetDroppedDown(false);
}

void TXPCustomComboBox::CMWantSpecialKey(TMessage& message) {
  Inherited(message);
  WantKeysWhileDropped(message);
}

// --- automation ------------------------------------------------------------------------------------

namespace {

// The comma expression yields a bool, so the registration runs while the program's static objects
// are initialised; nothing needs to read the constant.
[[maybe_unused]] const bool ComboAutomationRegistered =
    (AutomationFactory().RegisterAutomationControl<TXPCustomComboBox, TXPCustomComboBoxAutomation>(tNormal), true);

// The expand-collapse pattern, asking the provider for its combo each time (none once it is detached).
class TComboExpandCollapse : public rt::TInterfacedObject<IExpandCollapseProvider> {
 public:
  explicit TComboExpandCollapse(rt::ComPtr<IControlAutomation> owner, TXPCustomComboBoxAutomation& provider)
      : owner_(std::move(owner)), provider_(provider) {}
  HRESULT Expand() override {
    if (TXPCustomComboBox* combo = provider_.Combo()) combo->SetDroppedDown(true);
    return rt::S_OK;
  }
  HRESULT Collapse() override {
    if (TXPCustomComboBox* combo = provider_.Combo()) combo->SetDroppedDown(false);
    return rt::S_OK;
  }
  HRESULT get_ExpandCollapseState(int& state) override {
    TXPCustomComboBox* combo = provider_.Combo();
    // The values are UI Automation's own, 1 for expanded and 0 for collapsed; a detached combo
    // reports collapsed.
    state = combo && combo->DroppedDown() ? 1 : 0;
    return rt::S_OK;
  }

 private:
  rt::ComPtr<IControlAutomation> owner_;  // keeps the provider alive
  TXPCustomComboBoxAutomation& provider_;
};

}  // namespace

HRESULT TXPCustomComboBoxAutomation::GetPatternProvider(int patternId, rt::ComPtr<rt::IInterface>& provider) {
  if (patternId != UIA_ExpandCollapsePatternId) return TBaseControlAutomation::GetPatternProvider(patternId, provider);
  // Each request makes a new pattern object, which holds a counted reference to this provider and
  // so may be kept by the client.
  auto pattern = rt::CreateInterfaced<TComboExpandCollapse>(rt::ComPtr<IControlAutomation>(this), *this);
  provider = rt::ComPtr<rt::IInterface>(static_cast<IExpandCollapseProvider*>(pattern.get()));
  return rt::S_OK;
}

std::string TXPCustomComboBoxAutomation::GetStateValue() {
  TXPCustomComboBox* combo = Combo();
  return combo ? combo->Text() : std::string();
}

void TXPCustomComboBoxAutomation::SetStateValue(const std::string& value) {
  // Follows the combo's SetText, so in the list styles a value that is not an item empties the
  // text.
  if (TXPCustomComboBox* combo = Combo()) combo->SetText(value);
}

}  // namespace xp
