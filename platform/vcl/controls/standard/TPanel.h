#pragma once
// Panels: a container with a caption, an outer and an inner bevel and a border between them; and the
// bevel, a frame or a line that draws nothing but its shape (or nothing at all, as a spacer).
#include "platform/vcl/controls/TCustomControl.h"
#include "platform/vcl/controls/TGraphicControl.h"

namespace vcl {

VCL_ENUM(TBevelCut, bvNone, bvLowered, bvRaised, bvSpace)
VCL_ENUM(TPanelBorderStyle, pbsNone, pbsSingle)

class TCustomPanel : public TCustomControl {
  VCL_CLASS(TCustomPanel, TCustomControl)

  TCustomPanel();

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut value);
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut value);
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int value);
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int value);
  TPanelBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TPanelBorderStyle value);
  bool ParentBackground() const { return FParentBackground; }
  void SetParentBackground(bool value);
  bool ShowCaption() const { return FShowCaption; }
  void SetShowCaption(bool value);

  // The client area less the frame, the bevels and the border: where aligned children go.
  void AdjustClientRect(TRect& rect) const override;

 protected:
  void Paint() override;
  void CMTextChanged(TMessage& message);
  void WMEraseBkgnd(TMessage& message) { message.Result = 1; }

 private:
  void Relayout();

  TAlignment FAlignment = taCenter;
  TBevelCut FBevelInner = bvNone;
  TBevelCut FBevelOuter = bvRaised;
  int FBevelWidth = 1;
  int FBorderWidth = 0;
  TPanelBorderStyle FBorderStyle = pbsNone;
  bool FParentBackground = true;
  bool FShowCaption = true;
};

class TPanel : public TCustomPanel {
  VCL_CLASS(TPanel, TCustomPanel)
};

VCL_ENUM(TBevelShape, bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer)
VCL_ENUM(TBevelStyle, bsLowered, bsRaised)

class TBevel : public TGraphicControl {
  VCL_CLASS(TBevel, TGraphicControl)

  TBevel();

  TBevelShape Shape() const { return FShape; }
  void SetShape(TBevelShape value);
  TBevelStyle Style() const { return FStyle; }
  void SetStyle(TBevelStyle value);

 protected:
  void Paint() override;

 private:
  TBevelShape FShape = bsBox;
  TBevelStyle FStyle = bsLowered;
};

// Draws a frame width pixels wide, topLeft on the top and left, bottomRight on the others, and moves
// rect inside it.
void Frame3D(TCanvas& canvas, TRect& rect, TColor topLeft, TColor bottomRight, int width);

}  // namespace vcl
