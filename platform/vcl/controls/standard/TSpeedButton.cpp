/*
 * Runs a button that has no window of its own, from mouse press to click, and keeps the buttons of
 * a group exclusive. The mouse handlers move the visual state while the button is held, and the
 * release decides whether it toggles and clicks. Whether it is down is kept apart from the visual
 * state, so pressing or disabling it loses nothing. Group members share no object: a button that
 * changes sends a message to its siblings, and each adjusts itself.
 */
#include "platform/vcl/controls/standard/TSpeedButton.h"

#include <algorithm>

#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/TWinControl.h"

namespace vcl {

VCL_DEFINE_CLASS(TSpeedButton) {
  c.String("Caption", &TSpeedButton::Caption, &TSpeedButton::SetCaption);
  c.Boolean("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp);
  c.Integer("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex);
  c.Boolean("Down", &TSpeedButton::Down, &TSpeedButton::SetDown);
  c.Boolean("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat);
  c.Integer("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs);
  c.Boolean("Transparent", &TSpeedButton::Transparent, &TSpeedButton::SetTransparent);
  c.Message(CM_MOUSEENTER, &TSpeedButton::CMMouseEnter);
  c.Message(CM_MOUSELEAVE, &TSpeedButton::CMMouseLeave);
  c.Message(CM_ENABLEDCHANGED, &TSpeedButton::CMEnabledChanged);
  c.Message(CM_BUTTONPRESSED, &TSpeedButton::CMButtonPressed);
}

TSpeedButton::TSpeedButton() : glyph_(std::make_unique<TBitmap>()) {
  SetBounds(0, 0, 23, 22);
  SetControlStyle(TControlStyle{csCaptureMouse, csDoubleClicks});
  SetParentFont(true);
  glyph_->OnChange = [this](TObject*) { Invalidate(); };
}

// The handler captures this, so it is removed before the members are destroyed and the bitmap
// can't call back into a dying control.
TSpeedButton::~TSpeedButton() { glyph_->OnChange = nullptr; }

void TSpeedButton::SetGlyph(const TBitmap& glyph) {
  glyph_->Assign(glyph);
  Invalidate();
}

void TSpeedButton::SetNumGlyphs(int value) {
  // The lower limit of 1 also protects the division by numGlyphs_ in Paint.
  value = std::clamp(value, 1, 4);
  if (value == numGlyphs_) return;
  numGlyphs_ = value;
  Invalidate();
}

void TSpeedButton::SetFlat(bool value) {
  if (value == flat_) return;
  flat_ = value;
  Invalidate();
}

void TSpeedButton::SetTransparent(bool value) {
  if (value == transparent_) return;
  transparent_ = value;
  Invalidate();
}

void TSpeedButton::SetAllowAllUp(bool value) {
  if (value == allowAllUp_) return;
  allowAllUp_ = value;
  // The message carries the sender, from which the rest of the group copies the new setting.
  UpdateExclusive();
}

void TSpeedButton::SetGroupIndex(int value) {
  if (value == groupIndex_) return;
  groupIndex_ = value;
  UpdateExclusive();
}

void TSpeedButton::SetDown(bool value) {
  // Outside a group a button can't stay down, so a request for true is turned into false.
  if (groupIndex_ == 0) value = false;
  if (value == down_) return;
  if (down_ && !allowAllUp_) return;  // the last one down of its group stays down
  down_ = value;
  state_ = value ? bsExclusive : bsUp;
  Invalidate();
  // This must come after down_ is set, because the receivers read Down() from the sender to decide
  // whether to let go.
  if (value) UpdateExclusive();
}

// Tells the other buttons of the group (same parent, same index) which one is down now.
void TSpeedButton::UpdateExclusive() {
  if (groupIndex_ == 0 || !Parent()) return;
  TWinControl& parent = *Parent();
  for (int i = 0; i < parent.ControlCount(); ++i) {
    TControl* other = parent.Controls(i);
    if (other != this) other->Perform(CM_BUTTONPRESSED, static_cast<WPARAM>(groupIndex_), reinterpret_cast<LPARAM>(this));
  }
}

void TSpeedButton::CMButtonPressed(TMessage& message) {
  if (static_cast<int>(message.WParam) != groupIndex_ || groupIndex_ == 0) return;
  auto* sender = reinterpret_cast<TSpeedButton*>(message.LParam);
  if (sender == this) return;
  // The fields are set directly because SetDown(false) would refuse while allowAllUp_ is false,
  // leaving two buttons down.
  if (sender->Down() && down_) {
    down_ = false;
    state_ = bsUp;
    Invalidate();
  }
  // Assigned without the setter, so that receiving the message doesn't start another round of
  // messages.
  allowAllUp_ = sender->AllowAllUp();
}

void TSpeedButton::Click() { TGraphicControl::Click(); }

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseDown(button, shift, x, y);
  if (button != mbLeft || !Enabled()) return;
  // A button that is already down keeps its bsExclusive look while pressed.
  if (!down_) {
    state_ = bsDown;
    Invalidate();
  }
  dragging_ = true;
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y) {
  TGraphicControl::MouseMove(shift, x, y);
  if (!dragging_) return;
  // Dragging off the button shows what a release there would leave, and dragging back on shows it
  // pressed again.
  TButtonState state = down_ ? bsExclusive : bsUp;
  if (ClientRect().Contains({x, y})) state = down_ ? bsExclusive : bsDown;
  if (state != state_) {
    state_ = state;
    Invalidate();
  }
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseUp(button, shift, x, y);
  if (!dragging_) return;
  dragging_ = false;
  bool click = ClientRect().Contains({x, y});
  if (groupIndex_ == 0) {
    state_ = bsUp;
    mouseInControl_ = mouseInControl_ && click;
    Invalidate();
  } else if (click) {
    // A button that is up goes down; one that is down goes up only if allowAllUp_ permits it, and
    // otherwise SetDown leaves it as it was. The click follows in either case.
    SetDown(!down_);
    if (down_) state_ = bsExclusive;
  } else {
    state_ = down_ ? bsExclusive : bsUp;
    Invalidate();
  }
  // Called last, so that an OnClick handler finds Down() already settled.
  if (click) Click();
}

void TSpeedButton::CMMouseEnter(TMessage& message) {
  Inherited(message);
  if (mouseInControl_ || !Enabled()) return;
  mouseInControl_ = true;
  // Only a flat button changes its face under the mouse; the others have their edges drawn anyway.
  if (flat_) Invalidate();
}

void TSpeedButton::CMMouseLeave(TMessage& message) {
  Inherited(message);
  if (!mouseInControl_) return;
  mouseInControl_ = false;
  if (flat_) Invalidate();
}

void TSpeedButton::CMEnabledChanged(TMessage& message) {
  Inherited(message);
  if (!Enabled()) {
    mouseInControl_ = false;
    state_ = bsDisabled;
  } else if (state_ == bsDisabled) {
    // down_ was kept while the button was disabled, so a group's pressed button comes back
    // pressed.
    state_ = down_ ? bsExclusive : bsUp;
  }
  Invalidate();
}

void TSpeedButton::Paint() {
  TCanvas& canvas = Canvas();
  TRect rect = ClientRect();
  bool sunken = state_ == bsDown || state_ == bsExclusive;
  // A flat, transparent button at rest skips both the fill and the edges, leaving whatever is
  // behind it visible around the glyph.
  if (!flat_ || !transparent_ || sunken || mouseInControl_) {
    canvas.Brush().SetColor(clBtnFace);
    canvas.FillRect(rect);
  }
  if (!flat_ || sunken || mouseInControl_) {
    TColor topLeft = sunken ? clBtnShadow : clBtnHighlight;
    TColor bottomRight = sunken ? clBtnHighlight : clBtnShadow;
    canvas.Brush().SetColor(topLeft);
    canvas.FillRect(Rect(rect.Left, rect.Top, rect.Right, rect.Top + 1));
    canvas.FillRect(Rect(rect.Left, rect.Top, rect.Left + 1, rect.Bottom));
    // Drawn second, this colour also takes the top right and bottom left corner pixels.
    canvas.Brush().SetColor(bottomRight);
    canvas.FillRect(Rect(rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom));
    canvas.FillRect(Rect(rect.Right - 1, rect.Top, rect.Right, rect.Bottom));
  }
  if (glyph_->Empty()) return;
  int cellWidth = glyph_->Width() / numGlyphs_;
  // A state without a cell of its own falls back to cell 0. With four cells in a glyph 64 wide, a
  // button held down by its group uses cell 3, copied from X 48.
  int cell = state_ == bsDisabled && numGlyphs_ > 1 ? 1 : (state_ == bsDown && numGlyphs_ > 2) ? 2
             : (state_ == bsExclusive && numGlyphs_ > 3) ? 3 : 0;
  TBitmap face(cellWidth, glyph_->Height());
  face.Canvas().CopyRect(Rect(0, 0, cellWidth, glyph_->Height()), glyph_->Canvas(),
                         Bounds(cell * cellWidth, 0, cellWidth, glyph_->Height()));
  face.SetTransparent(true);
  // A sunken face shifts the glyph one pixel right and down: a 16 by 16 cell on a 23 by 22 button
  // moves from 3, 3 to 4, 4.
  int offset = sunken ? 1 : 0;
  canvas.Draw((rect.Width() - cellWidth) / 2 + offset, (rect.Height() - glyph_->Height()) / 2 + offset, face);
}

}  // namespace vcl
