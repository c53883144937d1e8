/*
 * Implements a themed check box and radio button, their painting, and the UI Automation provider
 * that exposes both as toggles. GetCheckDrawState folds value, hot, pressed, focused and disabled
 * into one number; subtracting GetFirstElementState gives a strip frame, and one more gives a
 * theme state id. Paint draws the parent background, then the check, then the caption, which is
 * laid out around the size from GetCheckSize. Clicks and accelerator keys reach Toggle, which
 * changes the value through SetState or SetChecked. Those setters can raise the click themselves,
 * so the check box needs flags to keep one change from clicking twice.
 */
#include "controls/basic/simple/XPCheckControls.h"

#include <algorithm>

#include "controls/basic/drawing/AlphaImage.h"
#include "controls/basic/drawing/Blits.h"
#include "controls/basic/core/XPControlManager.h"
#include "platform/vcl/controls/ClassicPainter.h"
#include "platform/vcl/desktop/InputTypes.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/ThemeServices.h"

namespace xp {

using namespace vcl;

VCL_DEFINE_CLASS(TXPCheckControl) {
  c.Enumeration("Alignment", &TXPCheckControl::Alignment, &TXPCheckControl::SetAlignment);
  c.Boolean("DrawFocusRect", &TXPCheckControl::DrawFocusRect, &TXPCheckControl::SetDrawFocusRect);
  c.Boolean("Checked", &TXPCheckControl::Checked, &TXPCheckControl::SetChecked);
  c.Object("CheckImage", static_cast<TPicture& (TXPCheckControl::*)()>(&TXPCheckControl::CheckImage));
  c.Boolean("WordWrap", &TXPCheckControl::WordWrap, &TXPCheckControl::SetWordWrap);
  c.Enumeration("LookAndFeel", &TXPCheckControl::LookAndFeel, &TXPCheckControl::SetLookAndFeel);
  c.Reference("CustomHint");
  c.Message(CM_FONTCHANGED, &TXPCheckControl::CMFontChanged);
  c.Message(CM_DIALOGCHAR, &TXPCheckControl::CMDialogChar);
  c.Message(CM_SHOWINGCHANGED, &TXPCheckControl::CMShowingChanged);
}

VCL_DEFINE_CLASS(TXPCheckBox) {
  c.Boolean("AllowGrayed", &TXPCheckBox::AllowGrayed, &TXPCheckBox::SetAllowGrayed);
  c.Enumeration("State", &TXPCheckBox::State, &TXPCheckBox::SetState);
}

VCL_DEFINE_CLASS(TXPRadioButton) {
  c.Integer("GroupIndex", &TXPRadioButton::GroupIndex, &TXPRadioButton::SetGroupIndex);
  c.Message(WM_LBUTTONDOWN, &TXPRadioButton::WMLButtonDown);
  c.Message(CM_ENTER, &TXPRadioButton::CMEnter);
}

namespace {
// Registration is a side effect of initialising this constant, so it runs during static
// initialisation; the comma expression only supplies a bool that nobody reads.
[[maybe_unused]] const bool kCheckAutomation =
    (AutomationFactory().RegisterAutomationControl<TXPCheckControl, TXPCheckControlAutomation>(tHigh), true);
}  // namespace

HRESULT TXPCheckControlAutomation::GetPatternProvider(int patternId, rt::ComPtr<rt::IInterface>& provider) {
  if (patternId != UIA_TogglePatternId) return TBaseControlAutomation::GetPatternProvider(patternId, provider);
  auto pattern = rt::CreateInterfaced<TTogglePattern<TXPCheckControlAutomation>>(*this);
  provider = rt::ComPtr<rt::IInterface>(static_cast<IToggleProvider*>(pattern.get()));
  return rt::S_OK;
}

int TXPCheckControlAutomation::GetUIControlType() {
  return dynamic_cast<TXPRadioButton*>(FComponent) ? UIA_RadioButtonControlTypeId : UIA_CheckBoxControlTypeId;
}

// A grayed check box reports "Unchecked", because Checked is true only for cbChecked.
std::string TXPCheckControlAutomation::GetStateValue() {
  TXPCheckControl* control = Control();
  if (!control) return "Undefined";
  return control->Checked() ? "Checked" : "Unchecked";
}

void TXPCheckControlAutomation::SetStateValue(const std::string& value) {
  if (TXPCheckControl* control = Control()) control->SetChecked(value == "Checked");
}

// Flips Checked instead of calling the control's own Toggle, so a check box never turns grayed
// this way and a grayed one becomes checked. A checked radio button is cleared, which its own
// Toggle cannot do.
HRESULT TXPCheckControlAutomation::Toggle() {
  if (TXPCheckControl* control = Control()) control->SetChecked(!control->Checked());
  return rt::S_OK;
}

HRESULT TXPCheckControlAutomation::Get_ToggleState(int& state) {
  TXPCheckControl* control = Control();
  state = !control ? ToggleState_Indeterminate : control->Checked() ? ToggleState_On : ToggleState_Off;
  return rt::S_OK;
}

TXPCheckControl::TXPCheckControl() : FCheckImage(std::make_unique<TPicture>()) {
  SetTabStop(true);
  SetBounds(Left(), Top(), 113, XPCheckBoxSize() + 4);
  FCheckImage->OnChange = [this](TObject*) {
    if (LookAndFeel() == xlfCustom) Invalidate();
  };
}

// The handler captures this, so it is detached before the picture is destroyed along with the
// control.
TXPCheckControl::~TXPCheckControl() { FCheckImage->OnChange = nullptr; }

void TXPCheckControl::SetAlignment(TAlignment value) {
  if (value == FAlignment) return;
  FAlignment = value;
  Invalidate();
}

bool TXPCheckControl::HasCheckImage() const { return !IsGraphicEmpty(FCheckImage->Graphic()); }

// A custom strip is one square wide, so height over width counts its squares, and dividing by the
// number of values gives the frames for each. A 16 by 240 strip has 15 squares, hence 5 per value
// for the 3 values of a check box. Theme states, the built-in strips and an empty custom image use
// 4.
int TXPCheckControl::FramesPerValue(bool forImage, int values) const {
  if (!forImage || LookAndFeel() != xlfCustom || !HasCheckImage()) return 4;
  return FCheckImage->Height() / FCheckImage->Width() / values;
}

// The order sets the priority: disabled hides everything, pressed hides focus, and focus hides hot
// unless a sixth frame combines them. A focused and hot control yields 5 with 6 frames, 4 with 5
// frames and 1 with 4.
int TXPCheckControl::LookState(bool forImage, int frames) const {
  if (!Enabled()) return 3;
  if (Pressed()) return 2;
  if (forImage && frames > 5 && Focused() && Hot()) return 5;
  if (forImage && frames >= 5 && Focused()) return 4;
  return Hot() ? 1 : 0;
}

TPoint TXPCheckControl::GetCheckSize() {
  int size = XPCheckBoxSize();
  if (LookAndFeel() == xlfCustom && HasCheckImage()) return {FCheckImage->Width(), FCheckImage->Width()};
  if (LookAndFeel() == xlfNative && GetXPThemeMode() == 2) {
    HTHEME theme = OpenThemeData(this, "BUTTON");
    TSize part;
    int stateId = GetThemeStateId(GetCheckDrawState(false));
    // The theme handle has to be closed on both paths, before this early return and after a failed
    // query, which falls back to the plain square size.
    if (GetThemePartSize(theme, Canvas().Handle(), GetThemePart(), stateId, part) == S_OK) {
      CloseThemeData(theme);
      return {part.cx, part.cy};
    }
    CloseThemeData(theme);
  }
  return {size, size};
}

void TXPCheckControl::Paint() {
  TCanvas& canvas = Canvas();
  TRect client = ClientRect();
  // Saving the device context keeps state changes made while the parent background is drawn from
  // reaching the check and the caption.
  if (GetXPThemeMode() == 2) {
    int saved = canvas.SaveDC();
    DrawThemeParentBackground(*this, canvas.Handle(), &client);
    canvas.RestoreDC(saved);
  } else {
    DrawParentBackground(*this, canvas.Handle(), nullptr);
  }
  TColor text = Enabled() ? Font().Color() : GetXPThemeMode() != 0 ? XPShadowColor : clGrayText;
  DrawCheck();
  DrawCaption(text);
}

void TXPCheckControl::DrawCustomCheck() {
  if (!HasCheckImage()) return;
  TCanvas& canvas = Canvas();
  TPoint size = GetCheckSize();
  int x = FAlignment == taRightJustify ? 0 : Width() - size.X - 1;
  int y = (Height() - size.Y) / 2;
  int frame = GetCheckDrawState(true) - GetFirstElementState();
  int saved = canvas.SaveDC();
  canvas.IntersectClipRect(Bounds(x, y, size.X, size.Y));
  // The whole strip is drawn, shifted up until the wanted frame lies in the clip square. With
  // 16-pixel squares, frame 5 and y 4, it starts at -76, so rows 80 to 95 land at 4 to 19. Without
  // the clip the neighbouring frames would show above and below.
  canvas.Draw(x, y - frame * size.Y, *FCheckImage->Graphic());
  canvas.RestoreDC(saved);
}

// Chooses the renderer: the custom strip, the classic system frame for the native look in mode 0,
// the theme part for the native look in mode 2, and the built-in strip for the rest, including the
// native look in other modes.
void TXPCheckControl::DrawCheck() {
  if (LookAndFeel() == xlfCustom) return DrawCustomCheck();
  TCanvas& canvas = Canvas();
  int mode = GetXPThemeMode();
  if (LookAndFeel() == xlfNative && mode == 0) {
    TPoint size;
    GetSystemCheckBoxSize(size);
    int x = FAlignment == taRightJustify ? 0 : Width() - size.X - 1;
    TRect cell = Bounds(x, (Height() - size.Y + 1) / 2, size.X, size.Y);
    DrawFrameControl(canvas.Handle(), cell, DFC_BUTTON, GetFrameControlState());
    return;
  }
  if (LookAndFeel() == xlfNative && mode == 2) {
    TPoint size = GetCheckSize();
    TRect cell = FAlignment == taRightJustify ? Rect(0, 0, size.X, Height()) : Rect(Width() - size.X, 0, Width(), Height());
    HTHEME theme = OpenThemeData(this, "BUTTON");
    int stateId = GetThemeStateId(GetCheckDrawState(false));
    TRect box = Bounds(cell.Left, (Height() - size.Y) / 2, size.X, size.Y);
    DrawThemeBackground(theme, canvas.Handle(), GetThemePart(), stateId, box, nullptr);
    CloseThemeData(theme);
    return;
  }
  // The own look: 13-pixel frames of the strip, stretched to the check size (26 at double scale).
  TAlphaImage& image = GetCheckImage();
  TBitmap* strip = image.Handle();
  if (!strip) return;
  int c = XPCheckBoxSize();
  int x = FAlignment == taRightJustify ? 0 : Width() - c - 1;
  // There are 4 frames per value here, so a checked and pressed check box gives 16 + 4 + 2 - 16 =
  // 6, the cell that starts at row 78.
  int frame = GetCheckDrawState(true) - GetFirstElementState();
  DrawBitmapNineGrid(Bounds(x, (Height() - c) / 2, c, c), Rect(0, 0, 13, 13), Bounds(0, frame * 13, 13, 13),
                     canvas.Handle(), *strip, true, false);
}

void TXPCheckControl::DrawCaption(TColor textColor) {
  TCanvas& canvas = Canvas();
  canvas.Font().Assign(Font());
  TRect client = ClientRect();
  TPoint size = GetCheckSize();
  TXPDrawCaptionFlags flags;
  if (WordWrap()) flags.Include(dcfMultiline);
  if (SmoothDraw()) flags.Include(dcfSmoothText);
  TPoint total, glyphPos;
  TRect text;
  DrawGlyphAndCaption(canvas, client, Font(), Caption(), size, FAlignment == taRightJustify ? blGlyphLeft : blGlyphRight, 0,
                      XPGlyphSpacing(), total, glyphPos, text, flags);
  // With the check on the right, the caption moves to the left edge and keeps its width.
  if (FAlignment == taLeftJustify && text.Left > 0) text = Rect(0, text.Top, text.Width(), text.Bottom);
  TRect rect = IntersectRect(Rect(client.Left + 1, client.Top + 1, client.Right - 1, client.Bottom - 1), text);
  if (Focused() && FDrawFocusRect) flags.Include(dcfFocusRect);
  DoDrawText(canvas, rect, Caption(), Font(), textColor, taLeftJustify, tlCenter, flags, epNone);
}

// Keeps room for the check and a line of text. The canvas needs the new font before it measures; a
// text height of 16 beside a 13-pixel check asks for a height of 18.
void TXPCheckControl::CMFontChanged(TMessage& message) {
  Inherited(message);
  TPoint size = GetCheckSize();
  if (Width() < size.X) SetWidth(size.X);
  Canvas().Font().Assign(Font());
  int h = std::max(Canvas().TextHeight("Wj") + 2, size.Y);
  GrowHeightTo(h);
}

// Sends itself the font message although the font is unchanged, so that the size is measured again
// once the control is showing.
void TXPCheckControl::CMShowingChanged(TMessage& message) {
  Inherited(message);
  if (Showing()) Perform(CM_FONTCHANGED);
}

void TXPCheckControl::CMDialogChar(TMessage& message) {
  if (IsAccel(static_cast<char32_t>(message.WParam), Caption()) && CanFocus()) {
    SetFocus();
    Toggle();
    message.Result = 1;
    return;
  }
  Inherited(message);
}

// --- check box ------------------------------------------------------------------------------------

int TXPCheckBox::GetCheckDrawState(bool forImage) {
  // Grayed counts as value 2, so grayed and hot with 4 frames gives 16 + 8 + 1 = 25, which is
  // strip frame 9 and theme state 10.
  int value = FState == cbUnchecked ? 0 : FState == cbChecked ? 1 : 2;
  int frames = FramesPerValue(forImage, 3);
  return 16 + frames * value + LookState(forImage, frames);
}

// The value is stored before Click, so handlers already read the new one. FDisableToggle makes
// that Click only report the change; otherwise it would toggle the value again. If the change came
// from Click itself, FInClick turns the nested call into a no-op. The flag is also cleared on an
// exception, or later clicks would stop toggling.
void TXPCheckBox::SetState(TCheckBoxState value) {
  if (value == FState) return;
  FState = value;
  if (!IsPressing()) {
    FDisableToggle = true;
    try {
      Click();
    } catch (...) {
      FDisableToggle = false;
      throw;
    }
    FDisableToggle = false;
  }
  Invalidate();
}

// With grayed allowed the cycle runs unchecked, grayed, checked, unchecked. A box set to grayed
// from code can still leave that state when AllowGrayed is off.
void TXPCheckBox::Toggle() {
  switch (FState) {
    case cbUnchecked: SetState(FAllowGrayed ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
  }
}

// FInClick stops re-entry, since Toggle reaches SetState, which may call Click again. One user
// click therefore raises the inherited Click once.
void TXPCheckBox::Click() {
  if (FInClick) return;
  FInClick = true;
  try {
    if (!FDisableToggle) Toggle();
    TXPCheckControl::Click();
  } catch (...) {
    FInClick = false;
    throw;
  }
  FInClick = false;
}

int TXPCheckBox::GetThemePart() const { return BP_CHECKBOX; }

unsigned TXPCheckBox::GetFrameControlState() {
  unsigned state = DFCS_BUTTONCHECK | DFCS_ADJUSTRECT;
  if (Pressed()) state |= DFCS_PUSHED;
  // Grayed sets the inactive and the checked flag together, so the classic look shows it as a
  // dimmed check mark.
  if (!Enabled() || FState == cbGrayed) state |= DFCS_INACTIVE;
  if (FState != cbUnchecked) state |= DFCS_CHECKED;
  return state;
}

TAlphaImage& TXPCheckBox::GetCheckImage() {
  static std::unique_ptr<TAlphaImage> image;
  return HeldAlphaImage(image, "XPCHECKBOX");
}

// --- radio button ---------------------------------------------------------------------------------

TXPRadioButton::TXPRadioButton() { SetTabStop(false); }

int TXPRadioButton::GetCheckDrawState(bool forImage) {
  int frames = FramesPerValue(forImage, 2);
  return 8 + (FChecked ? frames : 0) + LookState(forImage, frames);
}

// FChecked is set before the siblings are cleared. Their own calls return at the value test, so
// the recursion stays one level deep and only the newly checked button clicks. While loading, the
// siblings are left alone until Loaded. The base Click is named explicitly because this class
// overrides Click to do nothing.
void TXPRadioButton::SetChecked(bool value) {
  if (value == FChecked) return;
  FChecked = value;
  SetTabStop(value);
  Invalidate();
  if (!value || ComponentState().Contains(csLoading)) return;
  UncheckSiblings();
  TXPCheckControl::Click();
}

void TXPRadioButton::UncheckSiblings() {
  if (!Parent()) return;
  for (int i = 0; i < Parent()->ControlCount(); ++i) {
    auto* sibling = dynamic_cast<TXPRadioButton*>(Parent()->Controls(i));
    if (sibling && sibling != this && sibling->FGroupIndex == FGroupIndex) sibling->SetChecked(false);
  }
}

// Outside loading, a button that changes group arrives unchecked, so it cannot leave the new group
// with two choices.
void TXPRadioButton::SetGroupIndex(int value) {
  if (value == FGroupIndex) return;
  FGroupIndex = value;
  if (!ComponentState().Contains(csLoading)) SetChecked(false);
}

// If several buttons of a group were loaded as checked, the first to get here keeps its check and
// clears the others.
void TXPRadioButton::Loaded() {
  TXPCheckControl::Loaded();
  if (FChecked) UncheckSiblings();
}

// The choice is made on the press, not on the release; on a checked button Toggle changes nothing.
void TXPRadioButton::WMLButtonDown(TMessage& message) {
  Inherited(message);
  Toggle();
}

void TXPRadioButton::CMEnter(TMessage& message) {
  Inherited(message);
  // The arrow keys carry the group's choice along; focus alone, in a group where nothing is chosen yet (Tab onto
  // it), chooses nothing: a choice left open on purpose stays open until a click, Space or an arrow.
  if (!FSpaceDown && SiblingChecked()) Toggle();
}

bool TXPRadioButton::SiblingChecked() const {
  if (!Parent()) return false;
  for (int i = 0; i < Parent()->ControlCount(); ++i) {
    auto* sibling = dynamic_cast<TXPRadioButton*>(Parent()->Controls(i));
    if (sibling && sibling != this && sibling->FGroupIndex == FGroupIndex && sibling->FChecked) return true;
  }
  return false;
}

// Space released on a button that is not checked checks it (which clicks it).
void TXPRadioButton::KeyClick() {
  if (!FChecked) SetChecked(true);
}

int TXPRadioButton::GetThemePart() const { return BP_RADIOBUTTON; }

unsigned TXPRadioButton::GetFrameControlState() {
  unsigned state = DFCS_BUTTONRADIO | DFCS_ADJUSTRECT;
  if (Pressed()) state |= DFCS_PUSHED;
  if (!Enabled()) state |= DFCS_INACTIVE;
  if (FChecked) state |= DFCS_CHECKED;
  return state;
}

TAlphaImage& TXPRadioButton::GetCheckImage() {
  static std::unique_ptr<TAlphaImage> image;
  return HeldAlphaImage(image, "XPRADIOBUTTON");
}

}  // namespace xp
