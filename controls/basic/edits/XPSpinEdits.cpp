/*
 * Joins an edit and an up-down button so that every way of stepping takes one path. The arrow keys
 * and the wheel call the button's StepUp or StepDown, the button asks CanStepUp or CanStepDown,
 * and these make the step through the descendant's UpClick or DownClick. Typed characters pass
 * IsValidChar first, and the resulting text goes to the descendant's CheckValue on each change and
 * again on leaving. A transparent edit also hides its button while it is idle.
 */
#include "controls/basic/edits/XPSpinEdits.h"

#include "controls/basic/core/XPControlManager.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/desktop/InputTypes.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace xp {

using namespace vcl;

VCL_DEFINE_CLASS(TBaseXPSpinEdit) {
  c.Boolean("EditorEnabled", &TBaseXPSpinEdit::EditorEnabled, &TBaseXPSpinEdit::SetEditorEnabled);
  c.Message(CM_EXIT, &TBaseXPSpinEdit::CMExit);
  c.Message(CM_TEXTCHANGED, &TBaseXPSpinEdit::CMTextChanged);
  c.Message(CM_ENABLEDCHANGED, &TBaseXPSpinEdit::CMEnabledChanged);
  c.Message(CM_MOUSEENTER, &TBaseXPSpinEdit::CMMouseEnter);
  c.Message(CM_MOUSELEAVE, &TBaseXPSpinEdit::CMMouseLeave);
}

TBaseXPSpinEdit::TBaseXPSpinEdit() {
  TControlStyle style = ControlStyle();
  // Keeps the framework from putting the component's name into the text, which has to stay a
  // number.
  style.Exclude(csSetCaption);
  SetControlStyle(style);
  FUpDown = std::make_unique<TXPUpDown>();
  FUpDown->SetKind(udkVertical);
  // 19 pixels at 96 dpi, scaled to the screen: 38 at 192 dpi.
  FUpDown->SetBounds(0, 0, MulDiv(19, Screen().PixelsPerInch(), 96), Height());
  FUpDown->SetAlign(alRight);
  FUpDown->SetParent(this);
  SetText("0");
  // Has to follow SetText, whose change message would otherwise call a pure virtual CheckValue.
  FConstructed = true;
}

// reset clears the pointer before it deletes the button, so a layout query during the deletion
// meets the null tests in GetTextRect and GetButtonRect.
TBaseXPSpinEdit::~TBaseXPSpinEdit() { FUpDown.reset(); }

rt::HRESULT TBaseXPSpinEdit::QueryInterface(const rt::IID& iid, void** object) {
  if (iid == ISpinEditControl::Iid) {
    *object = static_cast<ISpinEditControl*>(this);
    // No reference is counted, as AddRef and Release return constants; the pointer must not
    // outlive the edit.
    return rt::S_OK;
  }
  *object = nullptr;
  return rt::E_NOINTERFACE;
}

// Not a mere query: when it returns true, the value has already been stepped.
bool TBaseXPSpinEdit::CanStepUp() {
  if (ReadOnly()) return false;
  UpClick();
  return true;
}

bool TBaseXPSpinEdit::CanStepDown() {
  if (ReadOnly()) return false;
  DownClick();
  return true;
}

// Judges one character at a time, so a sequence such as 1-+2 passes and is left to CheckValue.
// Control codes pass except Enter (13); with EditorEnabled off, backspace (8) and everything from
// 32 up are refused as well.
bool TBaseXPSpinEdit::IsValidChar(char32_t key) {
  bool valid = key == '+' || key == '-' || (key >= '0' && key <= '9') || key == '.' || (key < 32 && key != 13);
  if (!FEditorEnabled && (key >= 32 || key == 8)) return false;
  return valid;
}

void TBaseXPSpinEdit::KeyPress(char32_t& key) {
  if (!IsValidChar(key)) key = 0;
  if (key) TCustomXPEdit::KeyPress(key);
}

void TBaseXPSpinEdit::KeyDown(WORD& key, TShiftState shift) {
  if (key == VK_UP) {
    FUpDown->StepUp();
    // The key is used up here, so it does not move the caret too.
    key = 0;
    return;
  }
  if (key == VK_DOWN) {
    FUpDown->StepDown();
    key = 0;
    return;
  }
  TCustomXPEdit::KeyDown(key, shift);
}

bool TBaseXPSpinEdit::DoMouseWheelDown(TShiftState shift, TPoint mousePos) {
  if (!TCustomXPEdit::DoMouseWheelDown(shift, mousePos)) FUpDown->StepDown();
  return true;
}

bool TBaseXPSpinEdit::DoMouseWheelUp(TShiftState shift, TPoint mousePos) {
  if (!TCustomXPEdit::DoMouseWheelUp(shift, mousePos)) FUpDown->StepUp();
  return true;
}

TRect TBaseXPSpinEdit::GetTextRect() const {
  TRect rect = TCustomXPEdit::GetTextRect();
  // The text ends where the button begins: a right edge of 97 with the button at 78 becomes 78.
  if (FUpDown && FUpDown->Visible()) rect.Right = std::min(rect.Right, FUpDown->Left());
  return rect;
}

TRect TBaseXPSpinEdit::GetButtonRect() const {
  return FUpDown && FUpDown->Visible() ? FUpDown->BoundsRect() : TRect{};
}

void TBaseXPSpinEdit::AdjustClientRect(TRect& rect) const {
  TCustomXPEdit::AdjustClientRect(rect);
  // With the default sizes this is 1 + 2 = 3 pixels on each side, which keeps the right-aligned
  // button inside the painted frame.
  int inset = FFrameSize + FBorderSize;
  rect = Rect(rect.Left + inset, rect.Top + inset, rect.Right - inset, rect.Bottom - inset);
}

int TBaseXPSpinEdit::GetAutoWidth() {
  return TCustomXPEdit::GetAutoWidth() + (FUpDown->Visible() ? FUpDown->Width() : 0);
}

void TBaseXPSpinEdit::UpdateButtonVisibility() {
  bool designing = ComponentState().Contains(csDesigning);
  // MouseInside keeps the button while the pointer is on it, even if the edit itself no longer
  // counts as hot.
  FUpDown->SetVisible(!Transparent() || designing || Focused() || FHot || FUpDown->MouseInside());
}

void TBaseXPSpinEdit::Paint() {
  if (Transparent()) UpdateButtonVisibility();
  if (!Transparent() && FUpDown->Visible()) {
    TCanvas& canvas = Canvas();
    canvas.Pen().SetColor(Enabled() ? XPWindowColor : XPLightColor);
    // Fills the gap beside the button: with a border of 2 and the button at 78, columns 77 and 76.
    for (int i = 1; i <= FBorderSize; ++i) {
      canvas.MoveTo(FUpDown->Left() - i, FFrameSize);
      canvas.LineTo(FUpDown->Left() - i, ClientHeight() - FFrameSize);
    }
  }
  TCustomXPEdit::Paint();
}

void TBaseXPSpinEdit::CMExit(TMessage& message) {
  Inherited(message);
  CheckValue();
  UpdateButtonVisibility();
}

// The check comes before Inherited, so handlers reached from there see the text as the check left
// it.
void TBaseXPSpinEdit::CMTextChanged(TMessage& message) {
  // The descendant's check is not there yet while the base sets its first text.
  if (FConstructed) CheckValue();
  Inherited(message);
}

void TBaseXPSpinEdit::CMEnabledChanged(TMessage& message) {
  Inherited(message);
  FUpDown->SetEnabled(Enabled());
}

void TBaseXPSpinEdit::CMMouseEnter(TMessage& message) {
  Inherited(message);
  UpdateButtonVisibility();
}

void TBaseXPSpinEdit::CMMouseLeave(TMessage& message) {
  Inherited(message);
  UpdateButtonVisibility();
}

}  // namespace xp
