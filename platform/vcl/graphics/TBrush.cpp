/*
 * Holds a brush's settings and reports changes through OnChange, which its owner can use to
 * refresh what it derived from them. Colour and style are coupled in SetColor, and a pattern is a
 * copy of pixels.
 */
#include "platform/vcl/graphics/TBrush.h"

#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace vcl {

VCL_DEFINE_CLASS(TBrush) {
  c.Integer("Color", &TBrush::Color, &TBrush::SetColor, ColorIdents());
  c.Enumeration("Style", &TBrush::Style, &TBrush::SetStyle);
}

void TBrush::Assign(const TPersistent& source) {
  const auto* brush = dynamic_cast<const TBrush*>(&source);
  if (!brush) {
    TPersistent::Assign(source);
    return;
  }
  color_ = brush->color_;
  style_ = brush->style_;
  bitmap_ = brush->bitmap_;
  pattern_ = brush->pattern_;
  patternWidth_ = brush->patternWidth_;
  Changed();
}

void TBrush::Changed() {
  if (OnChange) OnChange(this);
}

void TBrush::SetColor(TColor color) {
  // Red on a bsClear brush gives bsSolid, while on a bsCross brush the hatching stays.
  TBrushStyle style = color == clNone ? bsClear : (style_ == bsClear ? bsSolid : style_);
  if (color_ == color && style_ == style) return;
  color_ = color;
  style_ = style;
  Changed();
}

void TBrush::SetStyle(TBrushStyle style) {
  if (style_ == style) return;
  style_ = style;
  Changed();
}

}  // namespace vcl

namespace vcl {

// Clearing first means that null or an empty bitmap leaves no pattern. Pixel (x, y) ends up at y *
// patternWidth_ + x. The bitmap itself is not owned.
void TBrush::SetBitmap(TBitmap* bitmap) {
  bitmap_ = bitmap;
  pattern_.clear();
  patternWidth_ = 0;
  if (bitmap && !bitmap->Empty()) {
    patternWidth_ = bitmap->Width();
    TCanvas& canvas = bitmap->Canvas();
    for (int y = 0; y < bitmap->Height(); ++y)
      for (int x = 0; x < patternWidth_; ++x) pattern_.push_back(canvas.Pixel(x, y));
  }
  Changed();
}

}  // namespace vcl
