/*
 * Keeps a label's size in step with its caption and draws it. DoDrawText does both jobs: with
 * DT_CALCRECT it measures for AdjustBounds and for the vertical placement in Paint, without it it
 * draws. The setters made by LABEL_SETTER and a changed text adjust the bounds first and then
 * repaint, so painting uses the new size. The label does not own its focus control; a free
 * notification clears the pointer when that control goes.
 */
#include "platform/vcl/controls/standard/TCustomLabel.h"

#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/controls/TWinControl.h"
#include "platform/vcl/graphics/TextLayout.h"

namespace vcl {

// All callers share this one canvas, so a font one of them sets stays until the next sets its own.
TCanvas& ScreenCanvas() {
  static TBitmap screen(1, 1);
  // Measures in the screen's pixels per inch as it is now, as the screen's device context would.
  screen.Canvas().Font().SetPixelsPerInch(Screen().PixelsPerInch());
  return screen.Canvas();
}

VCL_DEFINE_CLASS(TCustomLabel) {
  c.Message(CM_TEXTCHANGED, &TCustomLabel::CMTextChanged);
  c.Message(CM_FONTCHANGED, &TCustomLabel::CMFontChanged);
  c.Message(CM_DIALOGCHAR, &TCustomLabel::CMDialogChar);
}

TCustomLabel::TCustomLabel() {
  SetControlStyle(ControlStyle() + TControlStyle{csOpaque, csReplicatable});
  SetBounds(0, 0, 65, 17);
  // Calling the base version skips the AdjustBounds of the override, so the size set above stands
  // for now.
  TControl::SetAutoSize(true);
}

TCustomLabel::~TCustomLabel() {
  // Without this the focus control would keep a pointer to a destroyed label and notify it later.
  if (focusControl_) focusControl_->RemoveFreeNotification(*this);
}

// An unchanged value returns early, which spares a new measurement and a repaint.
#define LABEL_SETTER(Name, Type, Field) \
  void TCustomLabel::Name(Type value) { \
    if (Field == value) return;         \
    Field = value;                      \
    AdjustBounds();                     \
    Invalidate();                       \
  }
LABEL_SETTER(SetAlignment, TAlignment, alignment_)
LABEL_SETTER(SetLayout, TTextLayout, layout_)
LABEL_SETTER(SetWordWrap, bool, wordWrap_)
LABEL_SETTER(SetEllipsisPosition, TEllipsisPosition, ellipsis_)
LABEL_SETTER(SetShowAccelChar, bool, showAccelChar_)
#undef LABEL_SETTER

void TCustomLabel::SetTransparent(bool value) {
  if (transparent_ == value) return;
  transparent_ = value;
  TControlStyle style = ControlStyle();
  // csOpaque promises that the control fills its whole area, so it must be off while Paint skips
  // the fill.
  value ? style.Exclude(csOpaque) : style.Include(csOpaque);
  SetControlStyle(style);
  Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* control) {
  // The old control is released before the new one is registered, so setting the same control
  // again leaves it registered.
  if (focusControl_) focusControl_->RemoveFreeNotification(*this);
  focusControl_ = control;
  if (control) control->FreeNotification(*this);
}

void TCustomLabel::SetAutoSize(bool value) {
  TControl::SetAutoSize(value);
  // Switching on resizes at once; switching off keeps the present size, since AdjustBounds then
  // returns early.
  AdjustBounds();
}

void TCustomLabel::Notification(TComponent* component, TOperation operation) {
  TGraphicControl::Notification(component, operation);
  if (operation == opRemove && component == focusControl_) focusControl_ = nullptr;
}

unsigned TCustomLabel::TextFlags() const {
  unsigned flags = DT_EXPANDTABS;
  flags |= alignment_ == taRightJustify ? DT_RIGHT : alignment_ == taCenter ? DT_CENTER : DT_LEFT;
  if (wordWrap_) flags |= DT_WORDBREAK;
  // With DT_NOPREFIX an "&" shows as itself instead of underlining the next character.
  if (!showAccelChar_) flags |= DT_NOPREFIX;
  switch (ellipsis_) {
    case epPathEllipsis: flags |= DT_PATH_ELLIPSIS; break;
    case epEndEllipsis: flags |= DT_END_ELLIPSIS; break;
    case epWordEllipsis: flags |= DT_WORD_ELLIPSIS; break;
    default: break;
  }
  return flags;
}

void TCustomLabel::DoDrawText(TRect& rect, unsigned flags) {
  TCanvas& c = Canvas().HandleAllocated() ? Canvas() : ScreenCanvas();
  c.Font().Assign(Font());
  std::string text = Caption();
  // An empty caption is measured as one blank, so an auto-sized label keeps the height of a line.
  if ((flags & DT_CALCRECT) && text.empty()) text = " ";
  // This must follow the Assign above, which would overwrite the grey.
  if (!Enabled()) c.Font().SetColor(clGrayText);
  c.DrawText(text, rect, flags);
}

void TCustomLabel::AdjustBounds() {
  if (ComponentState().Contains(csLoading) || !AutoSize()) return;
  // The present width goes in as the wrapping width; with DT_WORDBREAK the measurement then grows
  // in height.
  TRect r = ClientRect();
  DoDrawText(r, DT_EXPANDTABS | DT_CALCRECT | (wordWrap_ ? DT_WORDBREAK : 0));
  int x = Left();
  // Keeps the right edge in place: Left 10 and Width 65 with a text 40 wide give x = 35, and the
  // edge stays at 75.
  if (alignment_ == taRightJustify && Align() == alNone) x += Width() - r.Width();
  int w = r.Width(), h = r.Height();
  // An aligned side belongs to the parent's layout, so only the free dimension follows the text.
  switch (Align()) {
    case alTop: case alBottom: w = Width(); break;
    case alLeft: case alRight: h = Height(); break;
    case alClient: case alCustom: w = Width(), h = Height(); break;
    default: break;
  }
  SetBounds(x, Top(), w, h);
}

void TCustomLabel::Paint() {
  TCanvas& c = Canvas();
  if (!transparent_) {
    c.Brush().SetStyle(bsSolid);
    c.Brush().SetColor(Color());
    c.FillRect(ClientRect());
  }
  c.Brush().SetStyle(bsClear);
  TRect r = ClientRect();
  unsigned flags = TextFlags();
  if (layout_ != tlTop) {
    // Measuring overwrites the rectangle, so it works on a copy. A height of 41 with 13 of text
    // moves the top down by 14 when centred and by 28 at the bottom.
    TRect measured = r;
    DoDrawText(measured, flags | DT_CALCRECT);
    int dy = layout_ == tlCenter ? (r.Height() - measured.Height()) / 2 : r.Height() - measured.Height();
    r.Top += dy;
  }
  DoDrawText(r, flags);
}

void TCustomLabel::CMTextChanged(TMessage& message) {
  AdjustBounds();
  Invalidate();
  Inherited(message);
}

void TCustomLabel::CMFontChanged(TMessage& message) {
  AdjustBounds();
  Inherited(message);
}

void TCustomLabel::CMDialogChar(TMessage& message) {
  if (!focusControl_ || !Enabled() || !showAccelChar_) return Inherited(message);
  std::string caption = Caption();
  // The first single "&" decides and the search ends there, while "&&" is a literal and is
  // skipped. In "A && &Bc" the key is b, in either case. The bound i + 1 keeps a trailing "&" from
  // reading past the end.
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    auto character = static_cast<char32_t>(message.WParam);
    if (character < 0x80 && win::AsciiLower(static_cast<char>(character)) == win::AsciiLower(caption[i + 1]) &&
        focusControl_->CanFocus()) {
      focusControl_->SetFocus();
      // A result of 1 reports the character as handled, and the inherited handler is not run.
      message.Result = 1;
      return;
    }
    break;
  }
  Inherited(message);
}

}  // namespace vcl
