#pragma once
// Labels: a caption drawn on the parent's surface, sized to the text when AutoSize is on, aligned and
// laid out in its rectangle, wrapped or shortened with an ellipsis, with "&" accelerators that focus the
// FocusControl.
#include "platform/vcl/controls/ControlTypes.h"
#include "platform/vcl/controls/TGraphicControl.h"

namespace vcl {

class TWinControl;
class TCanvas;

// A canvas over the screen for measuring text (what GetDC(0) gives): its drawing goes nowhere visible.
TCanvas& ScreenCanvas();

class TCustomLabel : public TGraphicControl {
  VCL_CLASS(TCustomLabel, TGraphicControl)

  TCustomLabel();
  ~TCustomLabel() override;

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout value);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool value);
  TEllipsisPosition EllipsisPosition() const { return ellipsis_; }
  void SetEllipsisPosition(TEllipsisPosition value);
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  TWinControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(TWinControl* control);
  void SetAutoSize(bool value) override;

  void Notification(TComponent* component, TOperation operation) override;

 protected:
  // The DT_* flags of the caption: alignment, breaking, prefix and ellipsis.
  unsigned TextFlags() const;
  // Draws the caption into rect; with DT_CALCRECT measures it instead and sets rect.
  virtual void DoDrawText(TRect& rect, unsigned flags);
  // Sizes the label to its caption when AutoSize is on.
  virtual void AdjustBounds();
  void Paint() override;
  void CMTextChanged(TMessage& message);
  void CMFontChanged(TMessage& message);
  void CMDialogChar(TMessage& message);

 private:
  TAlignment alignment_ = taLeftJustify;
  TTextLayout layout_ = tlTop;
  bool wordWrap_ = false;
  TEllipsisPosition ellipsis_ = epNone;
  bool showAccelChar_ = true;
  bool transparent_ = false;
  TWinControl* focusControl_ = nullptr;
};

}  // namespace vcl
