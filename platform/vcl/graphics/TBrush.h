#pragma once
// The brush a canvas fills with: a colour, solid, hatched or clear (nothing filled, text drawn without
// background).
#include "platform/vcl/graphics/Colors.h"
#include "platform/vcl/classes/Enum.h"
#include "platform/vcl/classes/Events.h"
#include "platform/vcl/classes/TPersistent.h"

namespace vcl {

VCL_ENUM(TBrushStyle, bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross)

class TBrush : public TPersistent {
  VCL_CLASS(TBrush, TPersistent)

  void Assign(const TPersistent& source) override;

  TColor Color() const { return color_; }
  // clNone makes the brush clear; another colour makes a clear brush solid again.
  void SetColor(TColor color);
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle style);

  TNotifyEvent OnChange;

 private:
  void Changed();

  TColor color_ = clWhite;
  TBrushStyle style_ = bsSolid;
};

}  // namespace vcl
