#pragma once
// A flat-able button without a window of its own: pressed while the left button is held over it, clicked
// when released over it; with a GroupIndex it stays down and the buttons of a group are exclusive.
// Descendants usually paint their own face; the base draws a raised or sunken face with the glyph's cell
// for its state.
#include <memory>

#include "platform/vcl/controls/TGraphicControl.h"

namespace vcl {

class TBitmap;

VCL_ENUM(TButtonState, bsUp, bsDisabled, bsDown, bsExclusive)

class TSpeedButton : public TGraphicControl {
  VCL_CLASS(TSpeedButton, TGraphicControl)

  TSpeedButton();
  ~TSpeedButton() override;

  bool AllowAllUp() const { return allowAllUp_; }
  void SetAllowAllUp(bool value);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int value);
  bool Down() const { return down_; }
  // Only buttons of a group stay down; putting one down lets go of the others of its group.
  void SetDown(bool value);
  bool Flat() const { return flat_; }
  void SetFlat(bool value);
  TBitmap& Glyph() { return *glyph_; }
  void SetGlyph(const TBitmap& glyph);
  // Cells of the glyph, side by side: up, disabled, clicked, down (1 to 4).
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);

  void Click() override;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void CMMouseEnter(TMessage& message);
  void CMMouseLeave(TMessage& message);
  void CMEnabledChanged(TMessage& message);
  void CMButtonPressed(TMessage& message);

  TButtonState State() const { return state_; }
  bool MouseInControl() const { return mouseInControl_; }
  bool Pressing() const { return dragging_; }

 private:
  void UpdateExclusive();

  std::unique_ptr<TBitmap> glyph_;
  int numGlyphs_ = 1;
  int groupIndex_ = 0;
  bool allowAllUp_ = false;
  bool down_ = false;
  bool flat_ = false;
  bool transparent_ = true;
  bool dragging_ = false;
  bool mouseInControl_ = false;
  TButtonState state_ = bsUp;
};

}  // namespace vcl
