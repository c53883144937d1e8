// The button and spin in-place editors.
#include <algorithm>
#include <cmath>

#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/edits/XPButtonEdits.h"
#include "controls/containers/editors/xpdxEdit.h"
#include "platform/core/text/DateTimeFormat.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/ClassicPainter.h"
#include "platform/vcl/grid/TdxTreeListColumn.h"
#include "platform/vcl/grid/TdxTreeListStyle.h"

namespace xp {

using namespace vcl;

VCL_DEFINE_CLASS(TXPDXEditButton) {
  c.Message(CM_MOUSEENTER, &TXPDXEditButton::CMMouseEnter);
  c.Message(CM_MOUSELEAVE, &TXPDXEditButton::CMMouseLeave);
}
// The combo registers handlers for the same two messages and reaches these through Inherited, so a
// change here affects it as well.
VCL_DEFINE_CLASS(TXPDXCustomButtonEdit) {
  c.Message(CM_WANTSPECIALKEY, &TXPDXCustomButtonEdit::CMWantSpecialKey);
  c.Message(CM_ENABLEDCHANGED, &TXPDXCustomButtonEdit::CMEnabledChanged);
  c.Event("OnButtonClick");
}
VCL_DEFINE_CLASS(TXPDXButtonEdit) {}
VCL_DEFINE_CLASS(TdxInplaceTreeListButtonEditW) {}
VCL_DEFINE_CLASS(TXPDXUpDown) {}
VCL_DEFINE_CLASS(TBaseXPDXSpinEdit) {
  c.Message(CM_EXIT, &TBaseXPDXSpinEdit::CMExit);
  c.Message(CM_TEXTCHANGED, &TBaseXPDXSpinEdit::CMTextChanged);
}
VCL_DEFINE_CLASS(TCustomXPDXSpinEdit) {}
VCL_DEFINE_CLASS(TXPDXSpinEdit) {}
VCL_DEFINE_CLASS(TdxInplaceTreeListSpinEditW) {}

// --- the button --------------------------------------------------------------------------------------

TXPDXEditButton::TXPDXEditButton() { SetWidth(XPEditButtonWidth()); }

// The button leaves its look to the editor that holds it, which lets the combo draw its two
// buttons differently. Under any other parent nothing is painted.
void TXPDXEditButton::Paint() {
  if (auto* edit = dynamic_cast<TXPDXCustomButtonEdit*>(Parent())) edit->DrawEditButton(*this);
}

void TXPDXEditButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TSpeedButton::MouseDown(button, shift, x, y);
  // A speed button cannot hold the keyboard focus itself, so a press on it hands the focus to the
  // editor.
  if (button == mbLeft && Parent() && Parent()->CanFocus() && !Parent()->Focused()) Parent()->SetFocus();
  Invalidate();
}

void TXPDXEditButton::CMMouseEnter(TMessage& message) {
  Inherited(message);
  // The flag feeds Hot(), which affects the drawing and also keeps a transparent editor's button
  // visible while the pointer is over it.
  FHot = true;
  Invalidate();
}

void TXPDXEditButton::CMMouseLeave(TMessage& message) {
  Inherited(message);
  FHot = false;
  Invalidate();
}

// --- the button editor -------------------------------------------------------------------------------

TXPDXCustomButtonEdit::TXPDXCustomButtonEdit() : FButton(std::make_unique<TXPDXEditButton>()) {
  SetWidth(145);
  FButton->SetAlign(alRight);
  FButton->SetParent(this);
  // ClickButton is virtual, so a derived editor changes what the button does by overriding it. The
  // combo replaces this handler because its ClickButton serves the second button.
  FButton->OnClick = [this](TObject*) { ClickButton(); };
}

// The button is freed here, while the editor it has as Parent still exists.
TXPDXCustomButtonEdit::~TXPDXCustomButtonEdit() { FButton.reset(); }

void TXPDXCustomButtonEdit::SetShowButton(bool value) {
  if (value == FShowButton) return;
  FShowButton = value;
  UpdateButtonsVisibility();
  // Showing or hiding the button changes the width GetTextRect returns, so the visible text is
  // recounted before the repaint.
  RecountVisible();
  Invalidate();
}

// ButtonKinds must hold at least one entry, because DrawEditButton takes the first without
// checking. The combo replaces the list with its own kind.
std::unique_ptr<TdxEditViewData> TXPDXCustomButtonEdit::NewViewData() const {
  auto data = std::make_unique<TdxButtonEditViewData>();
  data->ButtonCount = 1;
  data->ButtonKinds = {bkEllipsis};
  return data;
}

TRect TXPDXCustomButtonEdit::GetTextRect() const {
  TRect r = TCustomXPDXEdit::GetTextRect();
  // The border width is given back because the button takes up that side. A right edge of 140, a
  // border of 2 and a button 17 wide give 140 + 2 - 17 - 1 = 124.
  if (FShowButton) r.Right += FBorderSize - FButton->Width() - 1;
  return r;
}

TRect TXPDXCustomButtonEdit::GetButtonRect() const { return FShowButton ? FButton->BoundsRect() : TRect{}; }

// Unlike the text rectangle, this follows actual visibility: a button that is hidden at the moment
// adds no width.
int TXPDXCustomButtonEdit::GetAutoWidth() {
  return TCustomXPDXEdit::GetAutoWidth() + (FButton->Visible() ? FButton->Width() : 0);
}

// An assigned OnButtonClick replaces the built-in ButtonClick; the two never both run for one
// click.
void TXPDXCustomButtonEdit::ClickButton() {
  if (OnButtonClick)
    OnButtonClick(FButton.get());
  else
    ButtonClick();
}

// An opaque editor shows its button whenever Show is set. A transparent one shows it only at
// design time, with the focus, or while the pointer is over the editor or the button.
bool TXPDXCustomButtonEdit::IsButtonVisible(TXPDXEditButton& Button, bool Show) {
  return Show && (!Transparent() || ComponentState().Contains(csDesigning) || Focused() || FHot || Button.Hot());
}

void TXPDXCustomButtonEdit::UpdateButtonsVisibility() { FButton->SetVisible(IsButtonVisible(*FButton, FShowButton)); }

TBitmap& TXPDXCustomButtonEdit::GetButtonGlyph(TXPDXEditButton&) { return TXPEditResourceManager::EllipsisGlyph(); }

void TXPDXCustomButtonEdit::AdjustClientRect(TRect& rect) const {
  TCustomXPDXEdit::AdjustClientRect(rect);
  // Child controls are aligned inside this rectangle, so the inset keeps the button from covering
  // the frame.
  rect = Rect(rect.Left + FFrameSize, rect.Top + FFrameSize, rect.Right - FFrameSize, rect.Bottom - FFrameSize);
}

void TXPDXCustomButtonEdit::PaintEdit() {
  // Focus and hover decide whether a transparent editor's button shows, so its visibility is
  // brought up to date on each paint.
  if (Transparent()) {
    UpdateButtonsVisibility();
  } else if (FButton->Visible()) {
    auto data = CreateViewData(false);
    TCanvas& canvas = Canvas();
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(UseColor() ? Color() : data->Enabled ? data->BkColor : XPLightColor);
    // Fills the gap between text and button one column at a time: with the button at 120 and a
    // border of 2, these are the columns at 119 and 118.
    for (int i = 1; i <= FBorderSize; ++i)
      canvas.FillRect(Rect(FButton->Left() - i, FFrameSize + FrameEdge(), FButton->Left() - i + 1,
                           ClientHeight() - FFrameSize - FrameEdge()));
  }
  TCustomXPDXEdit::PaintEdit();
}

void TXPDXCustomButtonEdit::DrawEditButton(TXPDXEditButton& Button) {
  TCanvas& canvas = Button.Canvas();
  TRect r = Button.ClientRect();
  auto data = CreateViewData(false);
  if (data->IsCustomLook) {
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(data->BkColor);
    canvas.FillRect(r);
    TdxEditButtonKind kind = static_cast<TdxButtonEditViewData&>(*data).ButtonKinds.front();
    dxTreeListStyle().DrawInplaceButton(&canvas, r, kind, Button.Pressed(), Button.Hot(), false);
    return;
  }
  // DFCS_ADJUSTRECT shrinks r to the area inside the button's edge, and the glyph is then centred
  // in that.
  unsigned state = DFCS_BUTTONPUSH | DFCS_ADJUSTRECT;
  if (!Button.Enabled()) state |= DFCS_INACTIVE;
  if (Button.Hot()) state |= DFCS_HOT;
  if (Button.Pressed()) state |= DFCS_PUSHED;
  DrawFrameControl(&canvas, r, DFC_BUTTON, state);
  DrawButtonGlyph(Button, r);
}

// The bitmap holds two pictures side by side, enabled on the left and disabled on the right. One
// of 32 by 16 gives a glyph 16 wide, and a disabled editor copies from x = 16.
void TXPDXCustomButtonEdit::DrawButtonGlyph(TXPDXEditButton& Button, const TRect& R) {
  TBitmap& glyph = GetButtonGlyph(Button);
  int w = glyph.Width() / 2, h = glyph.Height();
  if (w <= 0 || h <= 0) return;
  int x = (R.Left + R.Right - w) / 2, y = (R.Top + R.Bottom - h) / 2;
  if (Button.Pressed()) ++x, ++y;
  // The bottom left pixel supplies the transparent colour, so a glyph needs background in that
  // corner.
  TColor key = glyph.Canvas().Pixel(0, h - 1);
  Button.Canvas().TransparentBlt(x, y, w, h, glyph.Canvas(), Enabled() ? 0 : w, 0, w, h, key);
}

void TXPDXCustomButtonEdit::KeyDown(WORD& key, TShiftState shift) {
  // The shift state must be exactly Ctrl; with Shift or Alt held as well, the key goes to the base
  // editor. It is zeroed before the click, so it counts as handled whatever the click does.
  if (key == VK_RETURN && shift == TShiftState{ssCtrl}) {
    key = 0;
    ClickButton();
    return;
  }
  TCustomXPDXEdit::KeyDown(key, shift);
}

void TXPDXCustomButtonEdit::CMWantSpecialKey(TMessage& message) {
  // Claiming Ctrl+Enter here makes it arrive in KeyDown instead of being used up as a dialog key
  // by the form.
  if (message.WParam == VK_RETURN && GetKeyState(VK_CONTROL) < 0)
    message.Result = 1;
  else
    Inherited(message);
}

void TXPDXCustomButtonEdit::CMEnabledChanged(TMessage& message) {
  Inherited(message);
  FButton->SetEnabled(Enabled());
}

// --- the spin editor ---------------------------------------------------------------------------------

void TXPDXUpDown::DrawButton(const TRect& rect, bool pressed, bool hot, bool isUp) {
  auto* edit = dynamic_cast<TBaseXPDXSpinEdit*>(Parent());
  auto data = edit ? edit->CreateViewData(false) : nullptr;
  if (data && data->IsCustomLook) {
    // The cast relies on TBaseXPDXSpinEdit::NewViewData, which creates this type. Without a spin
    // editor as parent, data is null and the base class draws the button.
    auto& spin = static_cast<TdxSpinEditViewData&>(*data);
    Canvas().Brush().SetStyle(bsSolid);
    Canvas().Brush().SetColor(spin.Brush);
    Canvas().FillRect(rect);
    dxTreeListStyle().DrawSpinButton(&Canvas(), rect, spin.ButtonStyle, spin.Brush, pressed, hot, true,
                                     spin.ButtonTransparence, spin.Enabled, !isUp);
    return;
  }
  TXPUpDown::DrawButton(rect, pressed, hot, isUp);
}

TBaseXPDXSpinEdit::TBaseXPDXSpinEdit() : FUpDown(std::make_unique<TXPDXUpDown>()) {
  TControlStyle style = ControlStyle();
  // Without csSetCaption the VCL does not copy the component's name into the text, which would not
  // be a number.
  SetControlStyle(style.Exclude(csSetCaption));
  FUpDown->SetKind(udkVertical);
  FUpDown->SetWidth(19);
  FUpDown->SetAlign(alRight);
  FUpDown->SetParent(this);
  SetText("0");
}

TBaseXPDXSpinEdit::~TBaseXPDXSpinEdit() { FUpDown.reset(); }

rt::HRESULT TBaseXPDXSpinEdit::QueryInterface(const rt::IID& iid, void** object) {
  if (!object) return rt::E_POINTER;
  if (iid == ISpinEditControl::Iid || iid == rt::IInterface::Iid) {
    *object = static_cast<ISpinEditControl*>(this);
    return rt::S_OK;
  }
  *object = nullptr;
  return rt::E_NOINTERFACE;
}

// Despite the name this takes the step and does not just ask about it. False means that the editor
// is read-only and nothing was done.
bool TBaseXPDXSpinEdit::CanStepUp() {
  if (ReadOnly()) return false;
  UpClick();
  return true;
}

bool TBaseXPDXSpinEdit::CanStepDown() {
  if (ReadOnly()) return false;
  DownClick();
  return true;
}

std::unique_ptr<TdxEditViewData> TBaseXPDXSpinEdit::NewViewData() const {
  return std::make_unique<TdxSpinEditViewData>();
}

TRect TBaseXPDXSpinEdit::GetTextRect() const {
  TRect r = TCustomXPDXEdit::GetTextRect();
  // The text gets the full width whenever the arrows are hidden, so in a transparent editor it
  // widens and narrows with them.
  if (FUpDown->Visible()) r.Right -= FUpDown->Width();
  return r;
}

TRect TBaseXPDXSpinEdit::GetButtonRect() const { return FUpDown->BoundsRect(); }

int TBaseXPDXSpinEdit::GetAutoWidth() {
  return TCustomXPDXEdit::GetAutoWidth() + (FUpDown->Visible() ? FUpDown->Width() : 0);
}

void TBaseXPDXSpinEdit::AdjustClientRect(TRect& rect) const {
  TCustomXPDXEdit::AdjustClientRect(rect);
  rect = Rect(rect.Left + FFrameSize, rect.Top + FFrameSize, rect.Right - FFrameSize, rect.Bottom - FFrameSize);
}

void TBaseXPDXSpinEdit::UpdateButtonVisibility() {
  FUpDown->SetVisible(!Transparent() || ComponentState().Contains(csDesigning) || Focused() || FHot);
}

void TBaseXPDXSpinEdit::PaintEdit() {
  if (Transparent()) {
    UpdateButtonVisibility();
  } else if (FUpDown->Visible()) {
    auto data = CreateViewData(false);
    TCanvas& canvas = Canvas();
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(data->Enabled ? data->BkColor : XPLightColor);
    for (int i = 1; i <= FBorderSize; ++i)
      canvas.FillRect(Rect(FUpDown->Left() - i, FFrameSize + FrameEdge(), FUpDown->Left() - i + 1,
                           ClientHeight() - FFrameSize - FrameEdge()));
  }
  TCustomXPDXEdit::PaintEdit();
}

// Judges single characters, not the whole text: "1-2" can be typed, and GetValue then rejects it.
// Control characters other than Enter pass, which keeps Backspace and the clipboard keys working.
bool TBaseXPDXSpinEdit::IsValidChar(char32_t Key) {
  return Key == U'+' || Key == U'-' || (Key >= U'0' && Key <= U'9') ||
         Key == static_cast<char32_t>(win::FormatSettings().DecimalSeparator) || (Key < 32 && Key != 13);
}

void TBaseXPDXSpinEdit::KeyDown(WORD& key, TShiftState shift) {
  if (key == VK_UP || key == VK_DOWN) {
    if (key == VK_UP)
      FUpDown->StepUp();
    else
      FUpDown->StepDown();
    key = 0;
    return;
  }
  TCustomXPDXEdit::KeyDown(key, shift);
}

void TBaseXPDXSpinEdit::KeyPress(char32_t& key) {
  // A rejected character is turned into 0 and the base handler still runs with that.
  if (!IsValidChar(key)) key = 0;
  TCustomXPDXEdit::KeyPress(key);
}

bool TBaseXPDXSpinEdit::DoMouseWheel(TShiftState, int wheelDelta, TPoint) {
  // Each wheel message makes one step, however large its delta, and is always reported as handled.
  if (wheelDelta > 0) FUpDown->StepUp();
  if (wheelDelta < 0) FUpDown->StepDown();
  return true;
}

void TBaseXPDXSpinEdit::CMExit(TMessage& message) {
  Inherited(message);
  CheckValue();
}

void TBaseXPDXSpinEdit::CMTextChanged(TMessage& message) {
  // The flag keeps the check out while a text change is already under way, since a check that
  // writes text would lead back here.
  if (!FInTextChanging) CheckValue();
  TCustomXPDXEdit::CMTextChanged(message);
}

// --- spin arithmetic ---------------------------------------------------------------------------------

int TCustomXPDXSpinEdit::GetValue() const {
  // Reads the whole text as one decimal number and falls back to FMinValue for anything else. " 42
  // " gives 42, while blank text, "12x" and "3000000000" all give the minimum.
  std::string text = Text();
  size_t a = text.find_first_not_of(" \t"), b = text.find_last_not_of(" \t");
  if (a == std::string::npos) return FMinValue;
  text = text.substr(a, b - a + 1);
  try {
    size_t used = 0;
    long long value = std::stoll(text, &used, 10);
    // stoll stops at the first character it cannot use, so the count of characters read has to
    // cover the whole text. The range test is needed because long long is wider than int.
    if (used != text.size() || value < INT32_MIN || value > INT32_MAX) return FMinValue;
    return static_cast<int>(value);
  } catch (const std::exception&) {
    return FMinValue;
  }
}

// Bounds of 0 and 0 mean no limits, and a maximum of 0 alone means no upper limit. With 0 to 10,
// -3 becomes 0 and 12 becomes 10; with 5 and 0, 3 becomes 5 and 50 stays.
int TCustomXPDXSpinEdit::Clamp(int V) const {
  int result = V;
  if (V < FMinValue && !(FMinValue == 0 && FMaxValue == 0)) result = FMinValue;
  if (FMaxValue != 0 && V > FMaxValue) result = FMaxValue;
  return result;
}

void TCustomXPDXSpinEdit::InitFromColumn(const TdxTreeListColumn& column) {
  // The column's values are rounded to whole numbers, with halves going away from zero: 2.5
  // becomes 3.
  FMinValue = static_cast<int>(std::lround(column.MinValue));
  FMaxValue = static_cast<int>(std::lround(column.MaxValue));
  FIncrement = static_cast<int>(std::lround(column.Increment));
}

void TCustomXPDXSpinEdit::SetValue(int V) {
  // The comparison uses the requested number before clamping, so setting the current value again
  // leaves the text as typed. With a maximum of 10, a request for 50 writes "10".
  if (V != GetValue()) SetText(std::to_string(Clamp(V)));
}

}  // namespace xp
