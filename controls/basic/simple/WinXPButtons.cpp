/*
 * Draws push buttons and glyph buttons and turns mouse, keyboard and dialog messages into clicks.
 * The message handlers of the base control keep the press flags and the hot flag, and a change of
 * these invalidates the control so that the next Paint shows it. Paint picks the frame by look,
 * style and theme mode, then hands the remaining rectangle to DrawContent, which the bit button
 * overrides to place a glyph or shield before the caption. Which button answers Enter is held in
 * FActive, recomputed whenever the form announces a focus change. Glyphs, the shield icon and the
 * push-button strip are loaded on first use and shared by the buttons.
 */
#include "controls/basic/simple/WinXPButtons.h"

#include <array>
#include <map>

#include "controls/basic/drawing/AlphaImage.h"
#include "controls/basic/drawing/BitmapUtils.h"
#include "controls/basic/drawing/CompatiblePicture.h"
#include "controls/basic/drawing/Blits.h"
#include "controls/basic/drawing/CaptionDrawing.h"
#include "controls/basic/drawing/ClipRegion.h"
#include "controls/basic/drawing/DrawingUtils.h"
#include "controls/basic/core/StockIcons.h"
#include "controls/basic/core/StringHelpers.h"
#include "controls/basic/core/WindowsVersionTests.h"
#include "controls/basic/core/XPControlManager.h"
#include "platform/vcl/controls/ClassicPainter.h"
#include "platform/vcl/desktop/InputTypes.h"
#include "platform/vcl/desktop/SystemMetrics.h"
#include "platform/vcl/graphics/formats/TIcon.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/controls/ThemeServices.h"
#include "platform/vcl/forms/WindowHost.h"
#include "runtime/files/ResourceScale.h"

namespace xp {

using namespace vcl;

VCL_DEFINE_CLASS(TWinXPCustomButtonControl) {
  c.String("Caption", &TWinXPCustomButtonControl::Caption, &TWinXPCustomButtonControl::SetCaption);
  c.Boolean("SmoothDraw", &TWinXPCustomButtonControl::SmoothDraw, &TWinXPCustomButtonControl::SetSmoothDraw);
  for (const char* reference : {"Action", "PopupMenu"}) c.Reference(reference);
  c.Message(WM_LBUTTONDOWN, &TWinXPCustomButtonControl::WMLButtonDown);
  c.Message(WM_LBUTTONDBLCLK, &TWinXPCustomButtonControl::WMLButtonDblClk);
  c.Message(WM_LBUTTONUP, &TWinXPCustomButtonControl::WMLButtonUp);
  c.Message(WM_MOUSEMOVE, &TWinXPCustomButtonControl::WMMouseMove);
  c.Message(WM_KEYDOWN, &TWinXPCustomButtonControl::WMKeyDown);
  c.Message(WM_KEYUP, &TWinXPCustomButtonControl::WMKeyUp);
  c.Message(WM_SETFOCUS, &TWinXPCustomButtonControl::WMSetFocus);
  c.Message(WM_KILLFOCUS, &TWinXPCustomButtonControl::WMKillFocus);
  c.Message(CM_ENABLEDCHANGED, &TWinXPCustomButtonControl::CMRepaint);
  c.Message(CM_TEXTCHANGED, &TWinXPCustomButtonControl::CMRepaint);
  c.Message(CM_MOUSEENTER, &TWinXPCustomButtonControl::CMMouseEnter);
  c.Message(CM_MOUSELEAVE, &TWinXPCustomButtonControl::CMMouseLeave);
  c.Message(CN_COMMAND, &TWinXPCustomButtonControl::CNCommand);
  c.Message(XPM_TAKEFOCUS, &TWinXPCustomButtonControl::XPMTakeFocus);
}

VCL_DEFINE_CLASS(TWinXPCustomButton) {
  c.Message(CM_FOCUSCHANGED, &TWinXPCustomButton::CMFocusChanged);
  c.Message(CM_DIALOGKEY, &TWinXPCustomButton::CMDialogKey);
  c.Message(CM_DIALOGCHAR, &TWinXPCustomButton::CMDialogChar);
}

VCL_DEFINE_CLASS(TXPCustomBitBtn) { c.Message(BCM_SETSHIELD, &TXPCustomBitBtn::BCMSetShield); }
VCL_DEFINE_CLASS(TXPBitBtn) {
  c.Boolean("Cancel", &TXPBitBtn::Cancel, &TXPBitBtn::SetCancel);
  c.Boolean("Default", &TXPBitBtn::Default, &TXPBitBtn::SetDefault);
  // The cast turns the getter, inherited from TXPCustomBitBtn, into a pointer to a member of
  // TXPBitBtn, which is the type spelled out here.
  c.Object("Glyph", static_cast<TPicture& (TXPBitBtn::*)()>(&TXPBitBtn::Glyph));
  c.Enumeration("Kind", &TXPBitBtn::Kind, &TXPBitBtn::SetKind);
  c.Enumeration("Layout", &TXPBitBtn::Layout, &TXPBitBtn::SetLayout);
  c.Enumeration("LookAndFeel", &TXPBitBtn::LookAndFeel, &TXPBitBtn::SetLookAndFeel);
  c.Integer("Margin", &TXPBitBtn::Margin, &TXPBitBtn::SetMargin);
  c.Integer("ModalResult", &TXPBitBtn::ModalResult, &TXPBitBtn::SetModalResult);
  c.Integer("NumGlyphs", &TXPBitBtn::NumGlyphs, &TXPBitBtn::SetNumGlyphs);
  c.Integer("Spacing", &TXPBitBtn::Spacing, &TXPBitBtn::SetSpacing);
  c.Boolean("ShowAccelChar", &TXPBitBtn::ShowAccelChar, &TXPBitBtn::SetShowAccelChar);
  c.Enumeration("Style", &TXPBitBtn::Style, &TXPBitBtn::SetStyle);
  c.Boolean("WordWrap", &TXPBitBtn::WordWrap, &TXPBitBtn::SetWordWrap);
  c.Integer("FrameColor", &TXPBitBtn::FrameColor, &TXPBitBtn::SetFrameColor, ColorIdents());
  c.Integer("HotColor", &TXPBitBtn::HotColor, &TXPBitBtn::SetHotColor, ColorIdents());
  c.Integer("HotFrameColor", &TXPBitBtn::HotFrameColor, &TXPBitBtn::SetHotFrameColor, ColorIdents());
  c.Integer("PressedColor", &TXPBitBtn::PressedColor, &TXPBitBtn::SetPressedColor, ColorIdents());
  c.Integer("DisabledTextColor", &TXPBitBtn::DisabledTextColor, &TXPBitBtn::SetDisabledTextColor, ColorIdents());
  c.Reference("CustomHint");
  c.Event("OnMouseActivate");
}

namespace {
// The comma expression registers the automation class while the program's globals are initialised
// and yields true, so the constant exists only to run that call once.
[[maybe_unused]] const bool kButtonAutomationRegistered =
    (AutomationFactory().RegisterAutomationControl<TWinXPCustomButtonControl, TWinXPCustomButtonControlAutomation>(
         tNormal),
     true);
}

// Base control: press tracking.

TWinXPCustomButtonControl::TWinXPCustomButtonControl() { SetTabStop(true); }

// Only a real change repaints. TrackPress calls this for each mouse move during a press, so
// without the test every move would invalidate the button.
void TWinXPCustomButtonControl::SetPressed(bool value) {
  if (FPressed == value) return;
  FPressed = value;
  Invalidate();
}

void TWinXPCustomButtonControl::SetWordWrap(bool value) {
  if (FWordWrap == value) return;
  FWordWrap = value;
  Invalidate();
}

void TWinXPCustomButtonControl::SetLookAndFeel(TXPLookAndFeel value) {
  if (FLookAndFeel == value) return;
  FLookAndFeel = value;
  Invalidate();
}

// A control that is still loading also counts as being pressed, so a true result does not prove
// that there is user input.
bool TWinXPCustomButtonControl::IsPressing() const {
  return FMouseDown || FSpaceDown || ComponentState().Contains(csLoading);
}

void TWinXPCustomButtonControl::BeginPress(int, int) {
  FMouseDown = true;
  SetPressed(true);
}

// Dragging off the button lifts it but keeps FMouseDown, so dragging back in pushes it down again.
// Moves without a held button change nothing.
void TWinXPCustomButtonControl::TrackPress(int x, int y) {
  if (FMouseDown) SetPressed(ClientRect().Contains({x, y}));
}

void TWinXPCustomButtonControl::EndPress(int, int) {
  FMouseDown = false;
  SetPressed(false);
}

void TWinXPCustomButtonControl::DoDrawText(TCanvas& canvas, const TRect& rect, std::string_view caption, TFont& font,
                                           TColor fontColor, TAlignment alignment, TTextLayout layout,
                                           TXPDrawCaptionFlags flags, TEllipsisPosition ellipsis) {
  if (OnDrawText)
    OnDrawText(this, canvas, rect, caption, font, fontColor, alignment, layout, flags, ellipsis);
  else
    DrawControlText(canvas, rect, caption, font, fontColor, alignment, layout, flags, ellipsis);
}

// Takes the focus before the press starts. If the focus does not arrive, for example because the
// previous control holds on to it, the handler returns without a press and without the inherited
// handling.
void TWinXPCustomButtonControl::WMLButtonDown(TMessage& message) {
  if (!Focused() && !ComponentState().Contains(csDesigning)) {
    // The focus change must not count as a key press.
    FSpaceDown = true;
    // FSpaceDown is borrowed as a guard around this call: while it is set, CNCommand ignores click
    // notifications that the focus change may bring. It has to be cleared before the test below,
    // or BeginPress would be skipped.
    if (CanFocus()) SetFocus();
    FSpaceDown = false;
    if (!Focused()) return;
  }
  // A press begun with the space key owns the button until the key is released, so the mouse
  // cannot start a second one.
  if (!FSpaceDown) BeginPress(LOWORD(message.LParam), HIWORD(message.LParam));
  Inherited(message);
}

// Windows sends the double-click message in place of the second button-down. Replaying an up and a
// down through Perform closes the first press and opens another, which the real button-up then
// ends.
void TWinXPCustomButtonControl::WMLButtonDblClk(TMessage& message) {
  // Two presses, two clicks.
  Perform(WM_LBUTTONUP, message.WParam, message.LParam);
  Perform(WM_LBUTTONDOWN, message.WParam, message.LParam);
  Inherited(message);
}

void TWinXPCustomButtonControl::WMLButtonUp(TMessage& message) {
  if (!FSpaceDown) EndPress(static_cast<std::int16_t>(LOWORD(message.LParam)),
                            static_cast<std::int16_t>(HIWORD(message.LParam)));
  Inherited(message);
}

// The casts to a signed 16-bit value matter while the mouse is dragged outside: 5 pixels left of
// the client area arrives as 0xFFFB, which must be read as -5 and not 65531.
void TWinXPCustomButtonControl::WMMouseMove(TMessage& message) {
  TrackPress(static_cast<std::int16_t>(LOWORD(message.LParam)), static_cast<std::int16_t>(HIWORD(message.LParam)));
  Inherited(message);
}

// Space presses the button, and any other key cancels a space press by clearing FPressed, so the
// later key-up makes no click. Keys leave the pressed state alone while the mouse holds the
// button.
void TWinXPCustomButtonControl::WMKeyDown(TMessage& message) {
  if (!FMouseDown) {
    SetPressed(message.WParam == VK_SPACE);
    FSpaceDown = FPressed;
  }
  Inherited(message);
}

void TWinXPCustomButtonControl::WMKeyUp(TMessage& message) {
  // The decision to click is taken before SetPressed clears FPressed. The click itself comes last,
  // so its handler finds the button already released and FSpaceDown off.
  bool due = !FMouseDown && FPressed;
  if (!FMouseDown) SetPressed(false);
  FSpaceDown = false;
  Inherited(message);
  if (due) KeyClick();
}

void TWinXPCustomButtonControl::WMSetFocus(TMessage& message) {
  Invalidate();
  Inherited(message);
}

// Clearing FPressed also cancels a pending space press, because WMKeyUp clicks only when the
// button is still shown pressed.
void TWinXPCustomButtonControl::WMKillFocus(TMessage& message) {
  SetPressed(false);
  Invalidate();
  Inherited(message);
}

void TWinXPCustomButtonControl::CMRepaint(TMessage& message) {
  Invalidate();
  Inherited(message);
}

void TWinXPCustomButtonControl::CMMouseEnter(TMessage& message) {
  FHot = true;
  Invalidate();
  Inherited(message);
}

void TWinXPCustomButtonControl::CMMouseLeave(TMessage& message) {
  FHot = false;
  Invalidate();
  Inherited(message);
}

// WParam has to be zero as a whole: control identifier and notification code, where zero is
// BN_CLICKED. During a space press the notification is dropped, since WMKeyUp makes that click and
// there would otherwise be two.
void TWinXPCustomButtonControl::CNCommand(TMessage& message) {
  if (message.WParam == 0 && !FSpaceDown) Click();
}

void TWinXPCustomButtonControl::XPMTakeFocus(TMessage&) {
  if (CanFocus()) SetFocus();
}

// Push button.

TWinXPCustomButton::TWinXPCustomButton() {
  SetColor(clBtnFace);
  SetParentColor(false);
  SetBounds(0, 0, 75, 25);
}

TWinXPCustomButton::~TWinXPCustomButton() = default;

// Changing the default button can move the Enter role between buttons, so the form is asked to
// announce the current focus again and CMFocusChanged works out FActive. Without a form there is
// nobody to announce it, and FActive follows the value directly.
void TWinXPCustomButton::SetDefault(bool value) {
  if (FDefault == value) return;
  FDefault = value;
  if (TCustomForm* form = GetParentForm(*this)) TCustomForm::NotifyFocusChanged(*form, form->ActiveControl());
  else FActive = value;
}

void TWinXPCustomButton::SetStyle(TXPButtonStyle value) {
  if (FStyle == value) return;
  FStyle = value;
  Invalidate();
}

// Generates the colour setters, each of which repaints only when its colour really changes.
#define XP_COLOR_SETTER(Name, Field) \
  void TWinXPCustomButton::Name(TColor value) { \
    if (Field == value) return;                 \
    Field = value;                              \
    Invalidate();                               \
  }
XP_COLOR_SETTER(SetHotColor, FHotColor)
XP_COLOR_SETTER(SetPressedColor, FPressedColor)
XP_COLOR_SETTER(SetHotFrameColor, FHotFrameColor)
XP_COLOR_SETTER(SetFrameColor, FFrameColor)
XP_COLOR_SETTER(SetDisabledTextColor, FDisabledTextColor)
#undef XP_COLOR_SETTER

void TWinXPCustomButton::SetDrawOptions(TWinXPCustomButtonDrawOptions value) {
  if (FDrawOptions == value) return;
  FDrawOptions = value;
  Invalidate();
}

// The option is changed in a copy and passed to SetDrawOptions, which compares it with the old
// set. Editing FDrawOptions in place would make the two equal and lose the repaint.
void TWinXPCustomButton::SetDrawFocusRect(bool value) {
  TWinXPCustomButtonDrawOptions options = FDrawOptions;
  value ? options.Include(doDrawFocusRect) : options.Exclude(doDrawFocusRect);
  SetDrawOptions(options);
}

void TWinXPCustomButton::SetShowAccelChar(bool value) {
  TWinXPCustomButtonDrawOptions options = FDrawOptions;
  value ? options.Include(doShowAccelChar) : options.Exclude(doShowAccelChar);
  SetDrawOptions(options);
}

// Takes ownership and frees the previous image. Only the custom look draws the image, so the other
// looks need no repaint.
void TWinXPCustomButton::SetCustomImage(std::unique_ptr<TBitmap> image) {
  FCustomImage = std::move(image);
  if (FLookAndFeel == xlfCustom) Invalidate();
}

// The form receives the modal result before the inherited click runs, so code run by that click
// can still replace it, for example with mrNone to keep a dialog open. A disabled button does
// neither.
void TWinXPCustomButton::Click() {
  if (!Enabled()) return;
  if (TCustomForm* form = GetParentForm(*this)) form->SetModalResult(FModalResult);
  TWinXPCustomButtonControl::Click();
}

// The order of the tests is the priority: disabled beats pressed, pressed beats hot, and the
// default role only selects between the plain and defaulted variants of the last two states.
TThemedButton TWinXPCustomButton::GetDrawState(bool) {
  if (!Enabled()) return tbPushButtonDisabled;
  if (FPressed) return tbPushButtonPressed;
  if (FHot) return FActive ? tbPushButtonDefaultedAnimating : tbPushButtonHot;
  return FActive ? tbPushButtonDefaulted : tbPushButtonNormal;
}

// With the custom look the draw option decides. Otherwise the content moves with the press, except
// in theme mode 2, where DrawButton leaves the frame to the Windows theme.
bool TWinXPCustomButton::GetShiftContentIfPressed() {
  return FLookAndFeel == xlfCustom ? FDrawOptions.Contains(doShiftContentIfPressed) : GetXPThemeMode() != 2;
}

bool TWinXPCustomButton::GetSunkenDisabled() {
  return FLookAndFeel == xlfCustom ? FDrawOptions.Contains(doSunkenDisabled) : FStyle == xpbsWindows;
}

// The flat office frame needs both the native look and the office style; every other pairing goes
// through DrawButton.
void TWinXPCustomButton::Paint() {
  TRect r = ClientRect();
  TColor textColor = !Enabled()                                  ? FDisabledTextColor
                     : FActive && FActiveTextColor != clDefault ? FActiveTextColor
                                                                 : Font().Color();
  if (FLookAndFeel == xlfNative && FStyle == xpbsOffice) DrawOfficeButton(r, textColor);
  else DrawButton(textColor, r, nullptr, Enabled(), FPressed, FHot, true);
  // The custom look is left out because DrawCaption requests its focus mark with dcfFocusRect.
  // Drawing it here too would produce two.
  if (Focused() && FDrawOptions.Contains(doDrawFocusRect) && FLookAndFeel != xlfCustom) {
    Canvas().Brush().SetStyle(bsClear);
    Canvas().Font().SetColor(clBlack);
    Canvas().DrawFocusRect(GetFocusRect());
    Canvas().Brush().SetStyle(bsSolid);
  }
}

TRect TWinXPCustomButton::GetFocusRect() const {
  TRect r = ClientRect();
  return {r.Left + 3, r.Top + 3, r.Right - 3, r.Bottom - 3};
}

// Enabled state, press and hover choose the colours in that order of priority. The frame takes one
// pixel on each side, and the content gets what is left.
void TWinXPCustomButton::DrawOfficeButton(TRect r, TColor textColor) {
  TColor pen = FFrameColor, brush = Color();
  if (!Enabled()) pen = XPShadowColor, brush = XPLightColor;
  else if (FPressed) pen = FHotFrameColor, brush = FPressedColor;
  else if (FHot) pen = FHotFrameColor, brush = FHotColor;
  TCanvas& c = Canvas();
  c.Pen().SetColor(pen);
  c.Brush().SetStyle(bsSolid);
  c.Brush().SetColor(brush);
  c.Rectangle(r);
  r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
  // A second rectangle one pixel further in doubles the frame of the button Enter would press, so
  // the content starts two pixels from the edge instead of one.
  if (FActive) {
    c.Rectangle(r);
    r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
  }
  DrawContent(r, textColor);
}

namespace {

// A frame of a vertical strip drawn as a nine-grid with equal corners.
void DrawStripFrame(HDC dc, TBitmap& strip, int index, int frameW, int frameH, bool vertical, const TRect& dest,
                    int corner) {
  // The index selects the frame along the strip: index 2 with 23-pixel-high frames in a vertical
  // strip starts at y = 46. The nine-grid margins that follow are relative to the frame, not to
  // the strip.
  TRect source = vertical ? Bounds(0, index * frameH, frameW, frameH) : Bounds(index * frameW, 0, frameW, frameH);
  DrawBitmapNineGrid(dest, Rect(corner, corner, frameW - corner, frameH - corner), source, dc, strip, true, false);
}

}  // namespace

// Draws background and frame, then the content when asked. The rectangle is passed by value
// because the classic branch shrinks it, and the content must use the shrunken one.
void TWinXPCustomButton::DrawButton(TColor textColor, TRect rect, const TRect* clipRect, bool enabled, bool pressed,
                                    bool, bool drawContent) {
  HDC dc = Canvas().Handle();
  TClipScope clip(dc, clipRect);
  auto index = [&] { return static_cast<int>(GetElementState(pressed, true)) - static_cast<int>(tbPushButtonNormal); };
  if (FLookAndFeel == xlfCustom) {
    DrawParentBackground(*this, dc, nullptr);
    if (FCustomImage && !IsGraphicEmpty(FCustomImage.get())) {
      int w = FCustomImage->Width(), h = FCustomImage->Height();
      // The longer side tells how the six frames are laid out, with a square image taken as
      // vertical. An image of 120 x 23 is horizontal and gives frames of 20 x 23.
      bool vertical = h >= w;
      int frameW = vertical ? w : w / 6, frameH = vertical ? h / 6 : h;
      DrawStripFrame(dc, *FCustomImage, index(), frameW, frameH, vertical, rect, 4 * rt::GetResourceScale());
    }
  } else {
    switch (GetXPThemeMode()) {
      case 0: {
        // The classic button marks the default role with a one-pixel outline and draws its bevel
        // inside that outline.
        if (FActive) {
          Canvas().Brush().SetStyle(bsSolid);
          Canvas().Brush().SetColor(clWindowFrame);
          Canvas().FrameRect(rect);
          rect = {rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1};
        }
        // DFCS_ADJUSTRECT makes DrawFrameControl reduce the rectangle to the area inside the
        // bevel, which is where the content goes afterwards.
        unsigned state = DFCS_BUTTONPUSH | DFCS_ADJUSTRECT;
        if (pressed) state |= DFCS_PUSHED;
        if (!enabled) state |= DFCS_INACTIVE;
        DrawFrameControl(dc, rect, DFC_BUTTON, state);
        break;
      }
      case 1: {
        DrawParentBackground(*this, dc, nullptr);
        // The strip has five frames: a hot default button shows the default frame.
        int frame = std::min(index(), 4);
        TAlphaImage& strip = TButtonResources::PushButton();
        // The margins (8, 8, 12, 15) in a 20 x 23 frame leave corners of 8 x 8 and a centre of 4 x
        // 7 that is stretched. Without an image handle only the parent's background lies behind
        // the content.
        if (strip.Handle())
          DrawBitmapNineGrid(rect, Rect(8, 8, 12, 15), Bounds(0, frame * 23, 20, 23), dc, *strip.Handle(), true, false);
        break;
      }
      default: {
        TThemeScope theme(this, "BUTTON");
        // Theme state ids start at 1 with PBS_NORMAL, while the enumeration starts at 0: pressed
        // is 2 here and becomes PBS_PRESSED, 3. Reordering TThemedButton would break this as well
        // as the strips.
        int state = static_cast<int>(GetElementState(pressed, false)) + 1;
        DrawThemeParentBackground(*this, dc, &rect);
        DrawThemeBackground(theme.get(), dc, BP_PUSHBUTTON, state, rect, nullptr);
      }
    }
  }
  if (drawContent) DrawContent(rect, textColor);
}

void TWinXPCustomButton::DrawContent(const TRect& rect, TColor textColor) { DrawCaption(rect, textColor); }

// The text stays within three pixels of the client edge even if the caller passes a larger
// rectangle. The press shift moves the whole rectangle by one pixel, so the text keeps its size
// and wrapping.
void TWinXPCustomButton::DrawCaption(const TRect& rect, TColor textColor) {
  std::string caption = Caption();
  if (caption.empty()) return;
  TRect client = ClientRect();
  TRect r = IntersectRect({client.Left + 3, client.Top + 3, client.Right - 3, client.Bottom - 3}, rect);
  if (FPressed && GetShiftContentIfPressed()) r = {r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1};
  TXPDrawCaptionFlags flags;
  if (!Enabled() && GetSunkenDisabled()) flags.Include(dcfSunkenDisabled);
  if (FWordWrap) flags.Include(dcfMultiline);
  if (FSmoothDraw) flags.Include(dcfSmoothText);
  if (!ShowAccelChar()) flags.Include(dcfHidePrefix);
  if (Focused() && FDrawOptions.Contains(doDrawFocusRect) && FLookAndFeel == xlfCustom) flags.Include(dcfFocusRect);
  DoDrawText(Canvas(), r, caption, Font(), textColor, taCenter, tlCenter, flags, epNone);
}

// When the focus goes to a button of this family, only that button is active. When it goes to any
// other control, or to none, the button marked as default is. So focusing Cancel takes Enter away
// from OK, and moving on to an edit field gives it back.
void TWinXPCustomButton::CMFocusChanged(TMessage& message) {
  auto* focused = reinterpret_cast<TWinControl*>(message.LParam);
  bool active = dynamic_cast<TWinXPCustomButton*>(focused) ? focused == this : FDefault;
  if (active != FActive) {
    FActive = active;
    Invalidate();
  }
  Inherited(message);
}

// Enter tests FActive rather than FDefault, so it follows the focused button. A nonzero result
// reports the key as handled.
void TWinXPCustomButton::CMDialogKey(TMessage& message) {
  auto key = static_cast<WORD>(message.WParam);
  if (Enabled() && ((key == VK_RETURN && FActive) || (key == VK_ESCAPE && FCancel))) {
    Click();
    message.Result = 1;
    return;
  }
  Inherited(message);
}

void TWinXPCustomButton::CMDialogChar(TMessage& message) {
  auto character = static_cast<char32_t>(message.WParam);
  bool accel = false;
  std::string caption = Caption();
  int position = StripAccelChars(caption);
  // The position counts from 1, so a letter at position 1 is read from index 0. The range test
  // comes before the cast because narrowing would fake a match: U+0141 would become 0x41, the
  // letter A. Matching ignores case and covers ASCII only.
  if (position > 0 && position <= static_cast<int>(caption.size()))
    accel = character < 0x80 && win::AsciiLower(static_cast<char>(character)) ==
                                    win::AsciiLower(caption[static_cast<std::size_t>(position - 1)]);
  bool key = (character == U'\r' && FActive) || (character == 0x1B && FCancel);
  if (Enabled() && (accel || key) && CanFocus()) {
    // Moving the focus first lets the control being left finish its work. If the focus does not
    // arrive there is no click, yet the character still counts as handled.
    SetFocus();
    if (Focused()) Click();
    message.Result = 1;
    return;
  }
  Inherited(message);
}

// Bit button.

namespace {

// What a standard kind sets on a button. Help and Close carry mrNone because
// TXPCustomBitBtn::Click gives them their own action.
struct TKindInfo {
  const char* caption;
  win::TModalResult modalResult;
  bool isDefault, isCancel;
  const char* resource;
};

// The rows must stay in the order of TBitBtnKind, since Info uses the enumeration value as the
// index without checking it. A new kind needs a row here and a larger glyph cache in BitBtnGlyph.
constexpr std::array<TKindInfo, 11> kKinds = {{{"", win::mrNone, false, false, ""},
                                               {"OK", win::mrOk, true, false, "BBOK"},
                                               {"Cancel", win::mrCancel, false, true, "BBCANCEL"},
                                               {"&Help", win::mrNone, false, false, "BBHELP"},
                                               {"&Yes", win::mrYes, true, false, "BBYES"},
                                               {"&No", win::mrNo, false, true, "BBNO"},
                                               {"&Close", win::mrNone, false, false, "BBCLOSE"},
                                               {"Abort", win::mrAbort, false, false, "BBABORT"},
                                               {"&Retry", win::mrRetry, false, false, "BBRETRY"},
                                               {"&Ignore", win::mrIgnore, false, false, "BBIGNORE"},
                                               {"&All", win::mrAll, false, false, "BBALL"}}};

const TKindInfo& Info(TBitBtnKind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

}  // namespace

TXPCustomBitBtn::TXPCustomBitBtn() : FGlyph(std::make_unique<TCompatiblePicture>()) {
  FGlyph->OnChange = [this](TObject*) { GlyphChanged(); };
}

// The handler captures this, and FGlyph is destroyed only after this body. Detaching it keeps a
// late change of the picture from calling into a button that is half destroyed.
TXPCustomBitBtn::~TXPCustomBitBtn() { FGlyph->OnChange = nullptr; }

void TXPCustomBitBtn::SetLayout(TButtonLayout value) {
  if (FLayout == value) return;
  FLayout = value;
  Invalidate();
}

void TXPCustomBitBtn::SetMargin(int value) {
  if (value < -1 || FMargin == value) return;
  FMargin = value;
  Invalidate();
}

void TXPCustomBitBtn::SetSpacing(int value) {
  if (FSpacing == value) return;
  FSpacing = value;
  Invalidate();
}

// A changed frame count makes the glyph differ from that of its kind, so Kind will report bkCustom
// from then on.
void TXPCustomBitBtn::SetNumGlyphs(TNumGlyphs value) {
  value = std::clamp(value, 1, 4);
  if (FNumGlyphs == value) return;
  FNumGlyphs = value;
  FModifiedGlyph = true;
  Invalidate();
}

void TXPCustomBitBtn::SetScaleGlyph(bool value) {
  if (FScaleGlyph == value) return;
  FScaleGlyph = value;
  Invalidate();
}

// Guesses the frame count from square frames: 32 x 16 gives 2, while 40 x 16 is no whole multiple
// and keeps the old count. An empty picture gives 1. FSettingKind tells a glyph loaded by SetKind
// from one set from outside.
void TXPCustomBitBtn::GlyphChanged() {
  int w = FGlyph->Width(), h = FGlyph->Height();
  int q = h == 0 ? 1 : w / h;
  if (q >= 1 && q <= 4 && w == q * h) FNumGlyphs = q;
  if (!FSettingKind) FModifiedGlyph = true;
  Invalidate();
}

void TXPCustomBitBtn::SetKind(TBitBtnKind value) {
  if (value == FKind) return;
  // Choosing bkCustom only drops the kind; caption, roles, modal result and glyph stay as they
  // are.
  if (value == bkCustom) {
    FKind = value;
    Invalidate();
    return;
  }
  const TKindInfo& info = Info(value);
  SetDefault(info.isDefault);
  SetCancel(info.isCancel);
  // While loading, a caption that is already there is kept, so a stored text is not replaced by
  // the standard one.
  if (!(ComponentState().Contains(csLoading) && !Caption().empty())) SetCaption(info.caption);
  SetModalResult(info.modalResult);
  FSettingKind = true;
  TBitmap& glyph = TButtonResources::BitBtnGlyph(value);
  if (glyph.Empty()) FGlyph->SetGraphic(nullptr);
  else FGlyph->Assign(glyph);
  FSettingKind = false;
  // This has to follow the assignment, because GlyphChanged may have set a count of its own.
  // Clearing FModifiedGlyph also forgets earlier glyph changes, which would make Kind reject the
  // new kind at once.
  FNumGlyphs = 2;
  FModifiedGlyph = false;
  FKind = value;
  Invalidate();
}

// The kind is checked when read, not when a property changes. An OK button given mrYes reads as
// bkCustom, and putting mrOk back after that reading does not restore bkOK. The caption takes no
// part.
TBitBtnKind TXPCustomBitBtn::Kind() const {
  if (FKind != bkCustom) {
    const TKindInfo& info = Info(FKind);
    if (FDefault != info.isDefault || FCancel != info.isCancel || FModalResult != info.modalResult || FModifiedGlyph)
      FKind = bkCustom;
  }
  return FKind;
}

void TXPCustomBitBtn::Click() {
  TBitBtnKind kind = Kind();
  if (kind == bkHelp) {
    // Looks from the button up through its parents for the first nonzero help context. If there is
    // none, the click goes on as an ordinary one.
    for (TControl* control = this; control; control = control->Parent()) {
      if (control->HelpContext() == 0) continue;
      Application().HelpContext(control->HelpContext());
      return;
    }
  }
  if (kind == bkClose) {
    if (TCustomForm* form = GetParentForm(*this)) {
      // Closing replaces the normal click: no modal result is set and the inherited click does not
      // run. A button without a form falls through to it.
      form->Close();
      return;
    }
  }
  TWinXPCustomButton::Click();
}

void TXPCustomBitBtn::ChangeScale(int m, int d) {
  inherited::ChangeScale(m, d);
  // Only positive distances scale, so the default margin of -1 keeps its special value. Going from
  // 96 to 144, a spacing of 4 becomes 6.
  if (FMargin > 0) FMargin = MulDiv(FMargin, m, d);
  if (FSpacing > 0) FSpacing = MulDiv(FSpacing, m, d);
}

int TXPCustomBitBtn::GetGlyphIndex() {
  // With two or three frames, frame 1 is the disabled picture and frame 2 the pressed one. A
  // single frame serves every state, and DrawContent greys it for a disabled button.
  if (FNumGlyphs < 4) {
    if (!Enabled()) return FNumGlyphs >= 2 ? 1 : 0;
    if (FPressed && FNumGlyphs >= 3) return 2;
    return 0;
  }
  if (FHot) return 1;
  if (FPressed) return 2;
  if (!Enabled()) return 3;
  return 0;
}

void TXPCustomBitBtn::SetShowShieldIcon(bool value) {
  if (FShowShieldIcon == value) return;
  FShowShieldIcon = value;
  Invalidate();
}

void TXPCustomBitBtn::BCMSetShield(TMessage& message) {
  SetShowShieldIcon(message.LParam != 0);
  message.Result = 1;
}

void TXPCustomBitBtn::DrawContent(const TRect& rect, TColor textColor) {
  TGraphic* graphic = FGlyph->Graphic();
  bool hasGlyph = !IsGraphicEmpty(graphic);
  int s = FScaleGlyph ? rt::GetResourceScale() : 1;
  bool shield = !hasGlyph && FShowShieldIcon && IsWindowsVistaOrLater();
  // Multiplying by the scale before dividing by the frame count avoids losing pixels early. A 32 x
  // 16 glyph with two frames at scale 2 gives a cell of 32 x 32.
  TPoint glyphSize = hasGlyph ? TPoint{graphic->Width() * s / FNumGlyphs, graphic->Height() * s}
                     : shield ? TPoint{GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)}
                              : TPoint{};
  TXPDrawCaptionFlags flags;
  // These flags must agree with those DrawCaption sets, or the text would be measured with other
  // wrapping or smoothing than it is drawn with.
  if (FWordWrap) flags.Include(dcfMultiline);
  if (FSmoothDraw) flags.Include(dcfSmoothText);
  TPoint total, glyphPos;
  TRect textBounds;
  DrawGlyphAndCaption(Canvas(), rect, Font(), Caption(), glyphSize, FLayout, FMargin, FSpacing, total, glyphPos,
                      textBounds, flags);
  // Only the glyph moves here. DrawCaption shifts the text itself, so moving textBounds too would
  // push the text by two pixels.
  if (FPressed && GetShiftContentIfPressed()) glyphPos = {glyphPos.X + 1, glyphPos.Y + 1};
  if (hasGlyph) {
    int index = GetGlyphIndex();
    HDC dc = Canvas().Handle();
    TClipScope clip(dc, Bounds(glyphPos.X, glyphPos.Y, glyphSize.X, glyphSize.Y));
    // The whole strip is placed so that the wanted frame falls on the cell, and the clip hides the
    // others. With 16-pixel frames, index 1 and the glyph at x = 10, the strip starts at -6 and
    // frame 1 covers 10 to 26.
    TRect strip = Bounds(glyphPos.X - index * glyphSize.X, glyphPos.Y, FNumGlyphs * glyphSize.X, glyphSize.Y);
    bool greyed = !Enabled() && index == 0;
    if (Enabled() && graphic->Transparent()) {
      Canvas().StretchDraw(strip, *graphic);
    } else {
      std::unique_ptr<TBitmap> copy;
      if (graphic->SupportsPartialTransparency()) {
        copy = CreateAlphaBitmap(graphic->Width(), graphic->Height());
        copy->Canvas().Draw(0, 0, *graphic);
      } else {
        // Opaque pixels, keyed out by the transparent colour when the graphic is transparent.
        copy = std::make_unique<TBitmap>();
        copy->Assign(*graphic);
        copy->SetPixelFormat(pf32bit);
        copy->SetAlphaFormat(afPremultiplied);
        if (auto* bitmap = dynamic_cast<TBitmap*>(graphic); bitmap && graphic->Transparent())
          MakeColorTransparent(*copy, bitmap->TransparentColor());
      }
      // The grey effect is applied to the copy, so the picture owned by the button keeps its
      // colours for when it is enabled again.
      if (greyed) {
        GrayscaleBitmap(*copy);
        ScaleBitmapOpacity(*copy, 80);
      }
      AlphaStretchBlt(dc, strip.Left, strip.Top, strip.Width(), strip.Height(), copy->Canvas().Handle(), 0, 0,
                      copy->Width(), copy->Height());
    }
  } else if (shield) {
    TIcon& icon = TButtonResources::ShieldIcon();
    TRect cell = Bounds(glyphPos.X, glyphPos.Y, glyphSize.X, glyphSize.Y);
    if (Enabled()) {
      // An empty icon has no size to make a bitmap from, so the disabled branch below tests for
      // that first.
      Canvas().StretchDraw(cell, icon);
    } else if (!icon.Empty()) {
      std::unique_ptr<TBitmap> copy = CreateAlphaBitmap(icon.Width(), icon.Height());
      copy->Canvas().Draw(0, 0, icon);
      AlphaBlendStretchBlt(Canvas().Handle(), cell.Left, cell.Top, cell.Width(), cell.Height(), copy->Canvas().Handle(),
                           0, 0, copy->Width(), copy->Height(), 128, true);
    }
  }
  TWinXPCustomButton::DrawContent(textBounds, textColor);
}


// Resources.

TBitmap& TButtonResources::BitBtnGlyph(TBitBtnKind kind) {
  static std::array<std::unique_ptr<TBitmap>, 11> glyphs;
  auto& glyph = glyphs[static_cast<std::size_t>(kind)];
  // A failed load leaves an empty bitmap in the cache, so the missing image is reported once per
  // kind and not at every use. bkCustom gets an empty bitmap without a load.
  if (!glyph) {
    glyph = std::make_unique<TBitmap>();
    if (kind != bkCustom) {
      try {
        glyph->LoadFromResourceName(Info(kind).resource);
        glyph->SetTransparent(true);
      } catch (const std::exception&) {
        glyph = std::make_unique<TBitmap>();
        ReportMissingImage(Info(kind).resource);
      }
    }
  }
  return *glyph;
}

TIcon& TButtonResources::ShieldIcon() {
  static TIcon none;
  // One per size, so the shield stays crisp when the density changes.
  static std::map<int, std::unique_ptr<TIcon>> icons;
  if (!IsWindowsVistaOrLater()) return none;
  // References into a std::map stay valid when entries are added, so an icon handed out earlier
  // survives a change of size. An icon that cannot be had is stored as an empty one and not
  // requested again.
  auto& icon = icons[GetSystemMetrics(SM_CXSMICON)];
  if (!icon) {
    icon = GetShellStockIcon(SIID_SHIELD, false);
    if (!icon) icon = std::make_unique<TIcon>();
  }
  return *icon;
}

TAlphaImage& TButtonResources::PushButton() {
  static std::unique_ptr<TAlphaImage> image;
  return HeldAlphaImage(image, "XPPUSHBUTTON");
}

}  // namespace xp
