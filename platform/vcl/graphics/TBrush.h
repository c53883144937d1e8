#pragma once
// The brush a canvas fills with: a colour, solid, hatched or clear (nothing filled, text drawn without
// background), or a pattern: a bitmap's pixels tiled from the canvas's brush origin.
#include "platform/vcl/graphics/Colors.h"
#include "platform/vcl/classes/Enum.h"
#include "platform/vcl/classes/Events.h"
#include "platform/vcl/classes/TPersistent.h"

#include <vector>

namespace vcl {

class TBitmap;

VCL_ENUM(TBrushStyle, bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross)

class TBrush : public TPersistent {
  VCL_CLASS(TBrush, TPersistent)

  void Assign(const TPersistent& source) override;

  TColor Color() const { return color_; }
  // clNone makes the brush clear; another colour makes a clear brush solid again.
  void SetColor(TColor color);
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle style);
  // A pattern brush tiles the bitmap's pixels (of any size; patterns are usually 8 x 8) unless the style
  // is bsClear. The pixels are taken when the bitmap is set, so the bitmap may change or go afterwards;
  // null ends the pattern.
  TBitmap* Bitmap() const { return bitmap_; }
  void SetBitmap(TBitmap* bitmap);
  // For the platform: the pattern's colours row by row; empty without a pattern.
  const std::vector<TColor>& Pattern() const { return pattern_; }
  int PatternWidth() const { return patternWidth_; }

  TNotifyEvent OnChange;

 private:
  void Changed();

  TColor color_ = clWhite;
  TBrushStyle style_ = bsSolid;
  TBitmap* bitmap_ = nullptr;
  std::vector<TColor> pattern_;
  int patternWidth_ = 0;
};

}  // namespace vcl
