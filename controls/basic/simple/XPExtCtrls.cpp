/*
 * Implements speed buttons that can latch in groups, split off a drop-down part, show a glyph and
 * fade, plus a simpler glyph-only button that can invert. Mouse and dialog input updates FState,
 * FDown, FHot and FDropdownDown; GetDrawState folds such flags into a number from 0 to 5 that
 * selects a strip row or theme state. Buttons of a group stay exclusive by broadcasting
 * CM_BUTTONPRESSED through their parent. Paint draws background, face and content in that order,
 * while a fade runs a timer that advances FFadeStep and repaints. The glyph holder refreshes its
 * image count and fade veil whenever its bitmap reports a change.
 */
#include "controls/basic/simple/XPExtCtrls.h"

#include <algorithm>
#include <array>

#include "controls/basic/drawing/AlphaImage.h"
#include "controls/basic/drawing/BitmapUtils.h"
#include "controls/basic/drawing/Blits.h"
#include "controls/basic/drawing/CaptionDrawing.h"
#include "controls/basic/drawing/DrawingUtils.h"
#include "controls/basic/core/StringHelpers.h"
#include "controls/basic/core/XPControlManager.h"
#include "platform/core/text/Text.h"
#include "platform/vcl/controls/ClassicPainter.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/TTimer.h"
#include "platform/vcl/forms/ModalState.h"
#include "platform/vcl/graphics/DeviceContext.h"
#include "platform/vcl/controls/ThemeServices.h"
#include "runtime/files/ResourceScale.h"

namespace xp {

using namespace vcl;

VCL_DEFINE_CLASS(TXPBaseCustomSpeedButton) {
  c.Message(CM_MOUSEENTER, &TXPBaseCustomSpeedButton::CMMouseEnter);
  c.Message(CM_MOUSELEAVE, &TXPBaseCustomSpeedButton::CMMouseLeave);
  c.Message(CM_DIALOGCHAR, &TXPBaseCustomSpeedButton::CMDialogChar);
  c.Message(CM_ENABLEDCHANGED, &TXPBaseCustomSpeedButton::CMEnabledChanged);
  c.Message(CM_FONTCHANGED, &TXPBaseCustomSpeedButton::CMRepaint);
  c.Message(CM_TEXTCHANGED, &TXPBaseCustomSpeedButton::CMRepaint);
  c.Message(CM_SYSCOLORCHANGE, &TXPBaseCustomSpeedButton::CMRepaint);
  c.Message(CM_BUTTONPRESSED, &TXPBaseCustomSpeedButton::CMButtonPressed);
  c.Message(CN_COMMAND, &TXPBaseCustomSpeedButton::CNCommand);
}
VCL_DEFINE_CLASS(TXPCustomSpeedButton) {}
VCL_DEFINE_CLASS(TXPSpeedButton) {}
VCL_DEFINE_CLASS(TXPTransButton) {
  c.Message(CM_MOUSEENTER, &TXPTransButton::CMMouseEnter);
  c.Message(CM_MOUSELEAVE, &TXPTransButton::CMMouseLeave);
}

namespace {
// The registration runs as a side effect of static initialisation; the constant itself is not
// read.
[[maybe_unused]] const bool kSpeedButtonAutomation =
    (AutomationFactory().RegisterAutomationControl<TXPBaseCustomSpeedButton, TXPBaseCustomSpeedButtonAutomation>(
         tNormal),
     true);

int DropWidth() { return XPCheckBoxSize(); }
}  // namespace

TXPBaseCustomSpeedButton::TXPBaseCustomSpeedButton() {
  SetBounds(0, 0, 24, 24);
  TControlStyle style = ControlStyle();
  // Without csSetCaption the control's name is not copied into its caption, so a button that shows
  // only a glyph stays free of text.
  style.Exclude(csSetCaption);
  style.Include(csDisplayDragImage);
  SetControlStyle(style);
  SetParentFont(true);
  SetParentColor(true);
  SetTabStop(false);
}

// The fade timer's callback captures this, so the timer goes first. The menu then drops its
// notification entry, which would otherwise point at a destroyed button.
TXPBaseCustomSpeedButton::~TXPBaseCustomSpeedButton() {
  StopFade();
  if (FDropdownMenu) FDropdownMenu->RemoveFreeNotification(*this);
}

// The menu is not owned here and may be destroyed first; clearing the pointer keeps
// SetDropdownDown and the destructor from using it afterwards.
void TXPBaseCustomSpeedButton::Notification(TComponent* component, TOperation operation) {
  TXPCustomTransparentControl::Notification(component, operation);
  if (operation == opRemove && component == FDropdownMenu) FDropdownMenu = nullptr;
}

void TXPBaseCustomSpeedButton::SetDropdownMenu(TPopupMenu* menu) {
  if (FDropdownMenu) FDropdownMenu->RemoveFreeNotification(*this);
  FDropdownMenu = menu;
  if (menu) menu->FreeNotification(*this);
}

// A button outside a group (index 0) cannot latch. In a group without AllowAllUp a latched button
// refuses to be released here; it comes up only when another button of the group goes down,
// through CMButtonPressed.
void TXPBaseCustomSpeedButton::SetDown(bool value) {
  if (FGroupIndex == 0) value = false;
  if (value == FDown) return;
  if (FDown && !FAllowAllUp) return;
  DoSetDown(value);
}

// FDown has to be set before UpdateExclusive, because the other buttons check the sender's FDown
// and ignore the broadcast if it is false. Releasing a button sends no broadcast, as nobody else
// has to change.
void TXPBaseCustomSpeedButton::DoSetDown(bool value) {
  FDown = value;
  if (value) {
    if (FState == bsUp) ButtonChanged();
    FState = bsExclusive;
    UpdateExclusive();
  } else {
    FState = bsUp;
    ButtonChanged();
  }
}

void TXPBaseCustomSpeedButton::SetGroupIndex(int value) {
  if (FGroupIndex == value) return;
  FGroupIndex = value;
  UpdateExclusive();
}

// Hands the message directly to each child of the parent, this button included; receivers filter
// by group and sender. Nothing is sent while loading, when siblings and their groups may still be
// incomplete.
void TXPBaseCustomSpeedButton::UpdateExclusive() {
  if (FGroupIndex == 0 || !Parent() || ComponentState().Contains(csLoading)) return;
  TMessage message{CM_BUTTONPRESSED, static_cast<WPARAM>(FGroupIndex), reinterpret_cast<LPARAM>(this), 0};
  for (int i = 0; i < Parent()->ControlCount(); ++i) Parent()->Controls(i)->WindowProc(message);
}

// Gives way when another latched button of the same group announces itself. If button A of group 3
// goes down while B is down, B passes all the tests and comes up; buttons of group 4 ignore the
// message. The fields are written directly because SetDown would refuse the release without
// AllowAllUp. A linked action is unchecked as well, so that it does not go on reporting the old
// choice.
void TXPBaseCustomSpeedButton::CMButtonPressed(TMessage& message) {
  Inherited(message);
  auto* sender = reinterpret_cast<TXPBaseCustomSpeedButton*>(message.LParam);
  if (static_cast<int>(message.WParam) != FGroupIndex || sender == this || !sender || !sender->FDown || !FDown) return;
  FDown = false;
  FState = bsUp;
  if (auto* action = dynamic_cast<TCustomAction*>(Action())) action->SetChecked(false);
  ButtonChanged();
}

std::unique_ptr<TControlActionLink> TXPBaseCustomSpeedButton::CreateActionLink() {
  return std::make_unique<TXPSpeedButtonActionLink>(this);
}

// AssignClient is called again here because a virtual call made during the base constructor does
// not reach this class's override, and FClient would stay unset.
TXPSpeedButtonActionLink::TXPSpeedButtonActionLink(TXPBaseCustomSpeedButton* client) : TControlActionLink(client) {
  AssignClient(client);
}

void TXPSpeedButtonActionLink::AssignClient(TObject* client) {
  TControlActionLink::AssignClient(client);
  FClient = dynamic_cast<TXPBaseCustomSpeedButton*>(client);
}

// The checked link holds only for a latching button that may also come up, and only while action
// and button agree. Once Down has been changed apart from the action, SetChecked no longer passes
// the action's value on.
bool TXPSpeedButtonActionLink::IsCheckedLinked() const {
  return TControlActionLink::IsCheckedLinked() && FClient && FClient->GroupIndex() != 0 && FClient->AllowAllUp() &&
         CustomAction()->Checked() == FClient->Down();
}

bool TXPSpeedButtonActionLink::IsGroupIndexLinked() const {
  return FClient && CustomAction() && CustomAction()->GroupIndex() == FClient->GroupIndex();
}

void TXPSpeedButtonActionLink::SetChecked(bool value) {
  if (IsCheckedLinked()) FClient->SetDown(value);
}

void TXPSpeedButtonActionLink::SetGroupIndex(int value) {
  if (IsGroupIndexLinked()) FClient->SetGroupIndex(value);
}

// Generates setters that do nothing when the value is unchanged, so a repeated assignment causes
// no repaint. The last argument is the follow-up, either ButtonChanged or a plain Invalidate.
#define SPEED_SETTER(Name, Type, Field, After) \
  void TXPBaseCustomSpeedButton::Name(Type value) { \
    if (Field == value) return;                     \
    Field = value;                                  \
    After;                                          \
  }
SPEED_SETTER(SetFlat, bool, FFlat, ButtonChanged())
SPEED_SETTER(SetFadeStrength, TXPFadeStrength, FFadeStrength, ButtonChanged())
SPEED_SETTER(SetScaleGlyph, bool, FScaleGlyph, Invalidate())
SPEED_SETTER(SetShiftContent, bool, FShiftContent, Invalidate())
SPEED_SETTER(SetSpacing, int, FSpacing, Invalidate())
SPEED_SETTER(SetLayout, TButtonLayout, FLayout, ButtonChanged())
SPEED_SETTER(SetStyle, TXPSpeedStyle, FStyle, ButtonChanged())
SPEED_SETTER(SetShowAccelChar, bool, FShowAccelChar, ButtonChanged())
#undef SPEED_SETTER

void TXPBaseCustomSpeedButton::SetMargin(int value) {
  // Everything below -1 is stored as -1, so setting -5 on a button that already has -1 counts as
  // no change.
  value = std::max(value, -1);
  if (FMargin == value) return;
  FMargin = value;
  ButtonChanged();
}

void TXPBaseCustomSpeedButton::SetKind(TXPSpeedKind value) {
  if (FKind == value) return;
  FKind = value;
  // The glyph data depends on the kind, since the veil exists only for fading buttons, so it is
  // refreshed before the button is told to update.
  UpdateGlyphData();
  ButtonChanged();
}

// Yields 0 for flat at rest, 1 raised, 2 pressed, 3 disabled, 4 latched and 5 latched and hot. The
// numbers are row indexes into the face strips and offsets from TS_NORMAL, so they must not be
// reordered. Latched is tested before pressed because a latched button also has FState bsExclusive
// and would otherwise show as 2.
int TXPBaseCustomSpeedButton::GetDrawState() {
  if (ComponentState().Contains(csDesigning)) return FDown ? 4 : 1;
  if (!Enabled()) return 3;
  if (FDown && FHot) return 5;
  if (FDown) return 4;
  if (FState == bsDown || FState == bsExclusive) return 2;
  if (!FHot && FFlat) return 0;
  return 1;
}

// Follows the same order as GetDrawState, but an open menu also counts as pressed, so the
// drop-down part can look pressed while the face does not.
int TXPBaseCustomSpeedButton::GetDropDrawState() {
  if (ComponentState().Contains(csDesigning)) return FDown ? 4 : 1;
  if (!Enabled()) return 3;
  if (FDown && FHot) return 5;
  if (FDown) return 4;
  if (FState == bsDown || FState == bsExclusive || FDropdownDown) return 2;
  if (!FHot && FFlat) return 0;
  return 1;
}

TXPDrawCaptionFlags TXPBaseCustomSpeedButton::GetTextFlags() {
  TXPDrawCaptionFlags flags;
  if (!FShowAccelChar) flags.Include(dcfNoPrefix);
  if (!Enabled()) flags.Include(dcfSunkenDisabled);
  if (FSmoothDraw) flags.Include(dcfSmoothText);
  return flags;
}

// Input.

void TXPBaseCustomSpeedButton::CMMouseEnter(TMessage& message) {
  Inherited(message);
  // While some control holds the mouse capture the button does not become hot, so dragging across
  // a row of buttons does not light them up.
  if (!FHot && Enabled() && DragMode() != dmAutomatic && !GetCaptureControl()) {
    FHot = true;
    Invalidate();
  }
  if (message.WParam != kNoFade) StartFade(xfmFadeIn);
}

void TXPBaseCustomSpeedButton::CMMouseLeave(TMessage& message) {
  Inherited(message);
  // During a press the button stays hot when the pointer leaves; MouseUp works out the hot state
  // afresh afterwards.
  if (FHot && Enabled() && !FDragging) {
    FHot = false;
    Invalidate();
  }
  if (message.WParam != kNoFade) StartFade(xfmFadeOut);
}

// Derives the hot state from the current cursor position. With the pointer over the button FHot is
// first set to false and the enter handler turns it on, unless its own conditions, such as a mouse
// capture elsewhere, forbid it. Passing kNoFade keeps this correction from starting a fade.
void TXPBaseCustomSpeedButton::UpdateHotState() {
  if (!Enabled()) {
    // Not hot while it cannot be pressed.
    if (FHot) {
      FHot = false;
      Invalidate();
    }
    return;
  }
  // Set to the opposite, so that the handler of the message flips it, without a fade.
  FHot = FindDragTarget(GetCursorPos(), true) != this;
  Perform(FHot ? CM_MOUSELEAVE : CM_MOUSEENTER, kNoFade);
}

void TXPBaseCustomSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TXPCustomTransparentControl::MouseDown(button, shift, x, y);
  if (button != mbLeft || !Enabled()) return;
  // The right strip of a split button opens the menu and returns before FDragging is set, so the
  // matching release is ignored by MouseUp. With a client width of 60 and a strip of 13, that is x
  // from 47 on.
  if (FStyle == xssDropDown && x >= ClientWidth() - DropWidth()) {
    SetDropdownDown(!FDropdownDown);
    return;
  }
  if (!FDown) {
    FState = bsDown;
    ButtonChanged();
  }
  // Set for a latched button too, although its face does not change, because MouseUp handles only
  // presses that were recorded here.
  FDragging = true;
}

void TXPBaseCustomSpeedButton::MouseMove(TShiftState shift, int x, int y) {
  TXPCustomTransparentControl::MouseMove(shift, x, y);
  if (!FDragging && !FHot) UpdateHotState();
  // While pressed, the face follows whether the pointer is over the button.
  if (FDragging && !FDown) {
    TButtonState state = ClientRect().Contains({x, y}) ? bsDown : bsUp;
    if (state != FState) {
      FState = state;
      ButtonChanged();
    }
  }
}

// Settles the state first and clicks afterwards, so a click handler sees the final Down value. A
// button without a group simply comes up. In a group, a release inside latches the button, or
// unlatches it if it was down and AllowAllUp is set; a release outside restores the face it had
// before the press and raises no click.
void TXPBaseCustomSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TXPCustomTransparentControl::MouseUp(button, shift, x, y);
  if (!FDragging) return;
  FDragging = false;
  bool inside = x >= 0 && x < ClientWidth() && y >= 0 && y < ClientHeight();
  if (!CanBeDown()) {
    if (!FDown) FState = bsUp;
    FHot = false;
  } else if (FGroupIndex == 0) {
    FState = bsUp;
    FHot = false;
  } else if (inside) {
    SetDown(!(FAllowAllUp && FDown));
  } else {
    FState = FDown ? bsExclusive : bsUp;
  }
  ButtonChanged();
  if (inside) DoClick();
  UpdateHotState();
}

// A double click is passed on only for a latched button.
void TXPBaseCustomSpeedButton::DblClick() {
  if (FDown) TXPCustomTransparentControl::DblClick();
}

// StripAccelChars removes the marker from the local copy of the caption, and its result serves as
// a 1-based index into what is left, with 0 for no accelerator. For "&Open" that is position 1 in
// "Open", so both o and O match. Characters from 0x80 up never match, since the comparison folds
// ASCII case only. Result 1 marks the key as handled.
void TXPBaseCustomSpeedButton::CMDialogChar(TMessage& message) {
  std::string caption = Caption();
  int position = StripAccelChars(caption);
  auto character = static_cast<char32_t>(message.WParam);
  bool matches = position > 0 && position <= static_cast<int>(caption.size()) && character < 0x80 &&
                 win::AsciiLower(static_cast<char>(character)) ==
                     win::AsciiLower(caption[static_cast<std::size_t>(position - 1)]);
  auto* parent = Parent();
  if (FShowAccelChar && matches && Enabled() && Visible() && parent && parent->Showing()) {
    DoClick();
    message.Result = 1;
    return;
  }
  Inherited(message);
}

// A fade in progress belongs to the old enabled state, so it is cut off and its mode cleared,
// which also stops the veil from being drawn.
void TXPBaseCustomSpeedButton::CMEnabledChanged(TMessage& message) {
  Inherited(message);
  UpdateHotState();
  StopFade();
  FFadeMode = xfmNone;
  ButtonChanged();
}

void TXPBaseCustomSpeedButton::CMRepaint(TMessage& message) {
  Inherited(message);
  Invalidate();
}

void TXPBaseCustomSpeedButton::CNCommand(TMessage&) {
  // Invoked through automation: a click.
  if (Enabled()) DoClick();
}

// The pressed look lasts only for the duration of the Popup call: the flag is raised and a repaint
// requested before it, and both are undone afterwards. Without a menu the flag drops again at
// once.
void TXPBaseCustomSpeedButton::SetDropdownDown(bool value) {
  if (FDropdownDown == value) return;
  FDropdownDown = value;
  Invalidate();
  if (value && FDropdownMenu) {
    FDropdownMenu->SetPopupComponent(this);
    TPoint at = ClientToScreen({0, Height()});
    FDropdownMenu->Popup(at.X, at.Y);
  }
  FDropdownDown = false;
  Invalidate();
}

// Fading.

void TXPBaseCustomSpeedButton::StartFade(TXPFadeMode mode) {
  StopFade();
  if (FKind != xskFading || !Enabled() || ComponentState().Contains(csLoading)) return;
  FFadeMode = mode;
  FFadeStep = 0;
  FFadeTimer = std::make_unique<TTimer>();
  FFadeTimer->SetInterval(20);
  FFadeTimer->SetOnTimer([this](TObject*) { FadeTimerTick(); });
  FFadeTimer->SetEnabled(true);
}

// The timer is paused during the tick and restarted at its end. Step 8 is the last one; at 20 ms a
// tick a fade takes about 160 ms. Mode and step keep their final values, so a finished fade-in
// goes on showing the full veil until the pointer leaves.
void TXPBaseCustomSpeedButton::FadeTimerTick() {
  if (FFadeTimer) FFadeTimer->SetEnabled(false);
  ++FFadeStep;
  Invalidate();
  if (FFadeStep > 7) StopFade();
  else if (FFadeTimer) FFadeTimer->SetEnabled(true);
}

void TXPBaseCustomSpeedButton::StopFade() { FFadeTimer.reset(); }

// Painting.

void TXPBaseCustomSpeedButton::Paint() {
  TCanvas& c = Canvas();
  if (Transparent()) {
    DrawParentBackground(*this, c.Handle(), nullptr);
  } else {
    c.Brush().SetStyle(bsSolid);
    c.Brush().SetColor(Color());
    c.FillRect(ClientRect());
  }
  // A split button divides its client area in two: the face ends where the drop-down strip begins,
  // and glyph and caption are laid out in the face alone.
  TRect face = ClientRect(), drop = face;
  if (HasDropDown()) {
    face.Right -= DropWidth();
    drop.Left = face.Right;
  }
  bool dropPressed = FState == bsDown || FState == bsExclusive || FDropdownDown;
  if (FKind == xskStandard) DrawStandardFace(face, drop, dropPressed);
  else DrawFadingFace(drop, dropPressed);
  DrawContent(face, Enabled() ? Font().Color() : XPGrayTextColor, FadeContent());
}

void TXPBaseCustomSpeedButton::DrawStandardFace(TRect faceRect, const TRect& dropRect, bool dropPressed) {
  int state = GetDrawState();
  // A handler replaces the whole face, drop-down part included; glyph and caption are still drawn
  // on top by Paint.
  if (OnPaint) {
    OnPaint(this, faceRect, state);
    return;
  }
  HDC dc = Canvas().Handle();
  switch (GetXPThemeMode()) {
    case 1: {
      if (!Transparent()) DrawParentBackground(*this, dc, &faceRect);
      if (FStyle == xssButton) {
        // The strip stacks cells of 20 by 23, one per draw state, so state 2 starts at row 46. The
        // inner rectangle leaves a rim of 4 pixels that keeps its thickness while the middle
        // stretches.
        if (auto* image = TSpeedResources::SpeedButton().Handle())
          DrawBitmapNineGrid(faceRect, Rect(4, 4, 16, 19), Bounds(0, state * 23, 20, 23), dc, *image, true, false);
      } else {
        if (auto* image = TSpeedResources::SpeedSplit().Handle())
          DrawBitmapNineGrid(faceRect, Rect(4, 4, 22, 19), Bounds(0, state * 23, 24, 23), dc, *image, true, false);
        if (auto* image = TSpeedResources::SpeedDropDown().Handle())
          DrawBitmapNineGrid(dropRect, Rect(2, 4, 7, 19), Bounds(0, GetDropDrawState() * 23, 11, 23), dc, *image,
                             true, false);
        DrawArrow(dropRect, Enabled() ? clBtnText : clBtnShadow, 0, dropPressed);
      }
      break;
    }
    case 2: {
      TThemeScope theme(this, "TOOLBAR");
      if (FStyle == xssButton) {
        DrawThemeBackground(theme.get(), dc, TP_BUTTON, TS_NORMAL + state, faceRect, nullptr);
      } else {
        DrawThemeBackground(theme.get(), dc, TP_SPLITBUTTON, TS_NORMAL + state, faceRect, nullptr);
        DrawThemeBackground(theme.get(), dc, TP_SPLITBUTTONDROPDOWN, TS_NORMAL + GetDropDrawState(), dropRect, nullptr);
      }
      break;
    }
    default: {
      bool widened = !FFlat && HasDropDown();
      // A raised split button lets the face reach one pixel into the drop-down part, so that the
      // two frames share a border instead of showing a double line.
      if (widened) ++faceRect.Right;
      // The classic look records the disabled state in FState itself, so it has to be translated
      // back when the button is enabled again: to latched if it was down in a group, otherwise to
      // up.
      if (Enabled() && FState == bsDisabled) FState = FDown && FGroupIndex != 0 ? bsExclusive : bsUp;
      if (!Enabled()) {
        FState = bsDisabled;
        FDragging = false;
      }
      bool pressed = FState == bsDown || FState == bsExclusive;
      bool design = ComponentState().Contains(csDesigning);
      // Draws a flat part: sunken when pressed, raised when hot or in the designer, and otherwise
      // just filled with the button colour. A transparent button leaves out BF_MIDDLE and the
      // fill, so the parent background stays visible.
      auto edge = [&](TRect r, bool down) {
        if (down || (FHot && FState != bsDisabled) || design) {
          DrawEdge(dc, r, down ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT | (Transparent() ? 0 : BF_MIDDLE));
        } else if (!Transparent()) {
          Canvas().Brush().SetColor(Color());
          Canvas().FillRect(r);
        }
      };
      if (FFlat) {
        edge(faceRect, pressed);
      } else {
        TRect r = faceRect;
        DrawFrameControl(dc, r, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
      }
      if (FState == bsExclusive && (!FFlat || !FHot)) {
        // The checked look: a pattern of face and highlight pixels.
        TRect inner{faceRect.Left + 1, faceRect.Top + 1, faceRect.Right - 1, faceRect.Bottom - 1};
        FillPatternRect(Canvas(), inner, *AllocPatternBitmap(clBtnHighlight, clBtnFace));
      }
      if (HasDropDown()) {
        if (FFlat) edge(dropRect, dropPressed);
        else {
          TRect r = dropRect;
          DrawFrameControl(dc, r, DFC_BUTTON, DFCS_BUTTONPUSH | (dropPressed ? DFCS_PUSHED : 0));
        }
        if (Enabled()) DrawArrow(dropRect, clBtnText, 0, dropPressed);
        else {
          // The highlight arrow is offset by one pixel and drawn first; the shadow arrow then
          // covers most of it, which gives the engraved disabled look.
          DrawArrow(dropRect, clBtnHighlight, 1, dropPressed);
          DrawArrow(dropRect, clBtnShadow, 0, dropPressed);
        }
      }
      if (widened) --faceRect.Right;
    }
  }
}

void TXPBaseCustomSpeedButton::DrawFadingFace(const TRect& dropRect, bool dropPressed) {
  if (HasDropDown()) DrawArrow(dropRect, Enabled() ? clBtnText : clBtnShadow, 0, dropPressed);
}

// Draws a triangle pointing down, with k as the resource scale. For a rectangle from x 47 to 60
// that is 24 high, at scale 1, the centre is (53, 12) and the corners are (50, 11), (56, 11) and
// (53, 14). The vertical centre comes from the height alone, so the rectangle has to start at the
// top of the control.
void TXPBaseCustomSpeedButton::DrawArrow(const TRect& rect, TColor color, int offset, bool pressed) {
  int k = rt::GetResourceScale();
  int x = (rect.Left + rect.Right) / 2 + offset;
  int y = (rect.Bottom - rect.Top) / 2 + offset;
  if (pressed && GetShiftContent()) x += k, y += k;
  TCanvas& c = Canvas();
  c.Brush().SetStyle(bsSolid);
  c.Brush().SetColor(color);
  c.Pen().SetColor(color);
  std::array<TPoint, 3> points{TPoint{x - 3 * k, y - k}, {x + 3 * k, y - k}, {x, y + 2 * k}};
  c.Polygon(points);
}

// The glyph is measured at its scaled size, so the caption is placed beside what PaintGlyph will
// really cover.
void TXPBaseCustomSpeedButton::CalcLayout(const TRect& rect, TPoint& size, TPoint& glyphPos, TRect& textRect) {
  TSize g{};
  GetGlyphSize(g, false);
  DrawGlyphAndCaption(Canvas(), rect, Font(), Caption(), {g.cx, g.cy}, FLayout, FMargin, FSpacing, size, glyphPos,
                      textRect, GetTextFlags());
}

void TXPBaseCustomSpeedButton::DrawContent(const TRect& rect, TColor color, bool fade) {
  TRect r{rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1};
  int state = GetDrawState();
  // In the pressed and latched states the whole content rectangle moves one pixel right and down,
  // which carries glyph and caption along together.
  if (GetShiftContent() && (state == 2 || state == 4 || state == 5)) r = {r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1};
  TPoint size, glyphPos;
  TRect textRect;
  CalcLayout(r, size, glyphPos, textRect);
  TSize g{};
  if (GetGlyphSize(g, false)) PaintGlyph(Bounds(glyphPos.X, glyphPos.Y, g.cx, g.cy));
  // Cuts a long caption to the content area, so it cannot run over the border or into the
  // drop-down part.
  textRect = IntersectRect(textRect, r);
  if (Enabled() && FKind == xskFading && fade) color = FadeColor(color, FFadeMode, FFadeStep, FFadeStrength);
  DrawCaption(textRect, Caption(), color);
}

void TXPBaseCustomSpeedButton::DrawCaption(const TRect& rect, std::string_view caption, TColor color) {
  DrawControlText(Canvas(), rect, caption, Font(), color, taLeftJustify, tlCenter, GetTextFlags(), GetCaptionEllipsis());
}

// Only an enabled button of the fading kind takes the fading path; a disabled one is drawn plainly
// whatever its kind.
void TXPBaseCustomSpeedButton::PaintGlyph(const TRect& rect) {
  if (Enabled() && FKind == xskStandard) DrawGlyph(Canvas(), rect, true);
  else if (Enabled()) DrawFadingGlyph(Canvas(), rect);
  else DrawGlyph(Canvas(), rect, false);
}

void TXPBaseCustomSpeedButton::DrawFadingGlyph(TCanvas& canvas, const TRect& rect) { DrawGlyph(canvas, rect, Enabled()); }

// The glyph holder.

TXPCustomSpeedButton::TXPCustomSpeedButton() : FGlyph(std::make_unique<TAlphaBitmap>()) {
  // Graphics without alpha are drawn keyed on their bottom-left colour.
  FGlyph->SetTransparent(true);
  // Every change of the bitmap comes through this handler, which is why SetGlyph and ActionChange
  // merely assign and do no updating of their own.
  FGlyph->OnChange = [this](TObject*) { GlyphChanged(); };
}
TXPCustomSpeedButton::~TXPCustomSpeedButton() { FGlyph->OnChange = nullptr; }

void TXPCustomSpeedButton::SetGlyph(const TGraphic& glyph) { FGlyph->Assign(glyph); }

void TXPCustomSpeedButton::AssignGlyphTo(TPersistent& dest) { dest.Assign(*FGlyph); }

// The graphic handed out remains owned by the button and must not be deleted by the caller.
void TXPCustomSpeedButton::GetGlyph(TGraphic*& graphic, TNumGlyphs& numGlyphs) {
  graphic = FGlyph.get();
  numGlyphs = FNumGlyphs;
}

void TXPCustomSpeedButton::SetNumGlyphs(TNumGlyphs value) {
  value = std::clamp(value, 1, 4);
  if (FNumGlyphs == value) return;
  FNumGlyphs = value;
  ButtonChanged();
}

void TXPCustomSpeedButton::ActionChange(TObject* sender, bool checkDefaults) {
  TXPBaseCustomSpeedButton::ActionChange(sender, checkDefaults);
  auto* action = dynamic_cast<TCustomAction*>(sender);
  if (!action) return;
  if (checkDefaults || GroupIndex() == 0) SetGroupIndex(action->GroupIndex());
  TBitmap image;
  // The action's image only fills an empty glyph, so a glyph chosen for the button itself is kept.
  if (FGlyph->Empty() && GetActionImage(*action, image)) FGlyph->Assign(image);
}

// Guesses the image count from the shape: a 64 by 16 bitmap holds 4 squares, and 96 by 16 would
// hold 6 but is limited to 4. A 24 by 16 bitmap is no whole row of squares and leaves the count
// alone. An explicit NumGlyphs therefore has to be set after the glyph, or a square-tiled bitmap
// overwrites it.
void TXPCustomSpeedButton::GlyphChanged() {
  int w = FGlyph->Width(), h = FGlyph->Height();
  int n = h != 0 ? w / h : 1;
  if (n >= 1 && w == n * h) FNumGlyphs = std::min(n, 4);
  UpdateGlyphData();
  ButtonChanged();
}

// The numeric value of the button state is the image index. A glyph with too few images for that
// state falls back to the first one.
int TXPCustomSpeedButton::GetGlyphIndex() {
  int s = Enabled() ? static_cast<int>(FState) : static_cast<int>(bsDisabled);
  return FNumGlyphs >= s + 1 ? s : 0;
}

// Gives the size of one image, not of the whole bitmap. A bitmap taller than wide is taken as a
// vertical stack, any other as a row. With 4 images at scale 2, a 64 by 16 row gives 32 by 32;
// unscaled it gives 16 by 16, which DrawGlyph needs to address the source.
bool TXPCustomSpeedButton::GetGlyphSize(TSize& size, bool unscaled) {
  int w = FGlyph->Width(), h = FGlyph->Height();
  if (FGlyph->Empty() || w == 0 || h == 0) {
    size = {};
    return false;
  }
  int factor = unscaled || !FScaleGlyph ? 1 : rt::GetResourceScale();
  if (w < h) size = {factor * w, factor * h / FNumGlyphs};
  else size = {factor * w / FNumGlyphs, factor * h};
  return true;
}

void TXPCustomSpeedButton::DrawGlyph(TCanvas& canvas, const TRect& rect, bool enabled) {
  TSize frame{};
  if (!GetGlyphSize(frame, true)) return;
  // With several images the enabled argument plays no part, because GetGlyphIndex picks the image
  // from the button's own state. Only a single image has to be greyed here.
  if (FNumGlyphs >= 2) {
    int i = GetGlyphIndex();
    bool vertical = FGlyph->Width() < FGlyph->Height();
    FGlyph->DrawRect(canvas, vertical ? Bounds(0, i * frame.cy, frame.cx, frame.cy) : Bounds(i * frame.cx, 0, frame.cx, frame.cy),
                     rect);
    return;
  }
  if (enabled) {
    FGlyph->DrawRect(canvas, Rect(0, 0, FGlyph->Width(), FGlyph->Height()), rect);
    return;
  }
  // Stretched rather than resized: a resize would keep the pixels at their size in a corner.
  TAlphaBitmap monochrome;
  monochrome.Assign(*FGlyph);
  monochrome.SetTransparent(FGlyph->Transparent());  // the key colour stays out of the greying
  monochrome.MakeMonochrome();
  monochrome.DrawRect(canvas, Rect(0, 0, monochrome.Width(), monochrome.Height()), rect);
}

void TXPCustomSpeedButton::DrawFadingGlyph(TCanvas& canvas, const TRect& rect) {
  TXPBaseCustomSpeedButton::DrawFadingGlyph(canvas, rect);
  if (!FadeContent() || !FVeilBitmap || FFadeMode == xfmNone) return;
  // A fade-in counts the strength up from 0 to 8 and a fade-out counts it back down. With strength
  // 5, step 4 gives an alpha of 80 and step 8 gives 160, the cap that keeps the glyph visible
  // under the white veil.
  int s = FFadeMode == xfmFadeIn ? FFadeStep : 8 - FFadeStep;
  int alpha = std::min(160, s * FFadeStrength * 4);
  AlphaBlendStretchBlt(canvas.Handle(), rect.Left, rect.Top, rect.Width(), rect.Height(),
                       FVeilBitmap->Canvas().Handle(), 0, 0, FVeilBitmap->Width(), FVeilBitmap->Height(),
                       static_cast<std::uint8_t>(alpha), true);
}

// The old veil is dropped first, so a button that stops fading or loses its glyph keeps no
// outdated silhouette.
void TXPCustomSpeedButton::UpdateGlyphData() {
  FVeilBitmap.reset();
  if (FKind == xskFading && !FGlyph->Empty()) FVeilBitmap = CreateSilhouetteBitmap(FGlyph->Pixels(), 0xFFFFFF);
}


// The transparent glyph button.

TXPTransButton::TXPTransButton(std::string_view resName, bool inversible)
    : FGlyph(std::make_unique<TBitmap>()), FInversible(inversible) {
  TControlStyle style = ControlStyle();
  // Without csDoubleClicks a quick second press counts as another click, so rapid clicking inverts
  // the button each time.
  style.Exclude(csDoubleClicks);
  SetControlStyle(style);
  SetAnchors({akTop, akRight});
  if (!resName.empty()) UpdateGlyph(resName);
}

TXPTransButton::~TXPTransButton() = default;

// Loads the strip and sizes the control to one image of it: 4 images side by side if the button
// can invert, otherwise 2. An inversible 64 by 16 strip at scale 2 gives 32 by 32. If loading
// fails, an empty bitmap takes its place, the name is reported and the control shrinks to nothing
// instead of passing the exception on.
void TXPTransButton::UpdateGlyph(std::string_view resName) {
  if (FCustomGlyph) return;
  try {
    FGlyph->LoadFromResourceName(resName);
  } catch (const std::exception&) {
    FGlyph = std::make_unique<TBitmap>();
    ReportMissingImage(resName);
  }
  int k = rt::GetResourceScale();
  SetBounds(Left(), Top(), k * FGlyph->Width() / (FInversible ? 4 : 2), k * FGlyph->Height());
  Invalidate();
}

// Replaces the strip but leaves the bounds as they are, unlike UpdateGlyph.
void TXPTransButton::SetGlyph(const TBitmap& glyph) {
  FGlyph->Assign(glyph);
  Invalidate();
}

void TXPTransButton::SetScaleGlyph(bool value) {
  if (FScaleGlyph == value) return;
  FScaleGlyph = value;
  Invalidate();
}

void TXPTransButton::Paint() {
  if (FGlyph->Empty()) return;
  int f = FScaleGlyph ? rt::GetResourceScale() : 1;
  int b = FGlyph->Width() / (FInversible ? 4 : 2), h = FGlyph->Height();
  // The images run normal, hot, inverted, inverted and hot, so an inverted button under the
  // pointer shows index 3.
  int index = (FInverted ? 2 : 0) + (FHot ? 1 : 0);
  HDC dc = Canvas().Handle();
  // A strip with partial transparency is blended; one without is keyed on the colour of its
  // bottom-left pixel.
  if (FGlyph->SupportsPartialTransparency())
    AlphaStretchBlt(dc, 0, 0, f * b, f * h, FGlyph->Canvas().Handle(), b * index, 0, b, h);
  else
    StretchTransparentBitmap(dc, 0, 0, f * b, f * h, FGlyph->Canvas().Handle(), b * index, 0, b, h,
                             FGlyph->Canvas().Pixel(0, h - 1));
}

void TXPTransButton::CMMouseEnter(TMessage& message) {
  FHot = true;
  Invalidate();
  Inherited(message);
}

void TXPTransButton::CMMouseLeave(TMessage& message) {
  FHot = false;
  Invalidate();
  Inherited(message);
}

// For an inversible button a click means inverting: SetInverted flips the state and calls back
// into Click, which then takes the plain path because FInSetInverted is set. The Clear guard
// resets the flag on every exit, exceptions included.
void TXPTransButton::Click() {
  if (FInClick) return;
  FInClick = true;
  struct Clear {
    bool& flag;
    ~Clear() { flag = false; }
  } clear{FInClick};
  if (FInversible && !FInSetInverted) {
    SetInverted(!FInverted);
    return;  // SetInverted clicked already
  }
  TGraphicControl::Click();
}

// Raises a click for each inversion, whether it came from the user or from code. OnInvert runs
// first, with the new state already stored.
void TXPTransButton::SetInverted(bool value) {
  if (!FInversible || FInSetInverted || value == FInverted) return;
  FInSetInverted = true;
  struct Clear {
    bool& flag;
    ~Clear() { flag = false; }
  } clear{FInSetInverted};
  FInverted = value;
  Invalidate();
  if (OnInvert) OnInvert(value);
  bool wasInClick = FInClick;
  // Lowered so that the nested Click is not rejected as re-entry when this call itself came from
  // Click. The nested call leaves the flag false, so the earlier value is put back afterwards.
  FInClick = false;
  Click();
  FInClick = wasInClick;
}

// Images.

TAlphaImage& TSpeedResources::SpeedButton() {
  static std::unique_ptr<TAlphaImage> image;
  return HeldAlphaImage(image, "XPSPEEDBTN");
}
TAlphaImage& TSpeedResources::SpeedSplit() {
  static std::unique_ptr<TAlphaImage> image;
  return HeldAlphaImage(image, "XPSPEEDSPLIT");
}
TAlphaImage& TSpeedResources::SpeedDropDown() {
  static std::unique_ptr<TAlphaImage> image;
  return HeldAlphaImage(image, "XPSPEEDDROPDOWN");
}
TAlphaImage& TSpeedResources::XPSpinBtnDown() {
  static std::unique_ptr<TAlphaImage> image;
  return HeldAlphaImage(image, "XPSPINBTNDOWN");
}
TAlphaImage& TSpeedResources::XPSpinBtnLeft() {
  static std::unique_ptr<TAlphaImage> image;
  return HeldAlphaImage(image, "XPSPINBTNLEFT");
}
TAlphaImage& TSpeedResources::XPSpinBtnRight() {
  static std::unique_ptr<TAlphaImage> image;
  return HeldAlphaImage(image, "XPSPINBTNRIGHT");
}
TAlphaImage& TSpeedResources::XPSpinBtnUp() {
  static std::unique_ptr<TAlphaImage> image;
  return HeldAlphaImage(image, "XPSPINBTNUP");
}
TAlphaImage& TSpeedResources::XPSpinGlyphDown() {
  static std::unique_ptr<TAlphaImage> image;
  return HeldAlphaImage(image, "XPSPINGLYPHDOWN");
}
TAlphaImage& TSpeedResources::XPSpinGlyphUp() {
  static std::unique_ptr<TAlphaImage> image;
  return HeldAlphaImage(image, "XPSPINGLYPHUP");
}
TAlphaImage& TSpeedResources::XPSpinGlyphLeft() {
  static std::unique_ptr<TAlphaImage> image;
  return HeldAlphaImage(image, "XPSPINGLYPHLEFT");
}
TAlphaImage& TSpeedResources::XPSpinGlyphRight() {
  static std::unique_ptr<TAlphaImage> image;
  return HeldAlphaImage(image, "XPSPINGLYPHRIGHT");
}

TAlphaImage& SpeedButtonResource() { return TSpeedResources::SpeedButton(); }

// Unlike its neighbours this one holds a plain bitmap, not an alpha image.
TBitmap& TSpeedResources::StdArrows() {
  static std::unique_ptr<TBitmap> arrows;
  return HeldBitmap(arrows, "STDARROWS");
}

}  // namespace xp
