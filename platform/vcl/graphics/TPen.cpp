/*
 * Holds the attributes of a pen and tells OnChange when one of them takes a new value. A setter
 * given the current value stays silent, which spares the listener needless work.
 */
#include "platform/vcl/graphics/TPen.h"

#include "platform/vcl/classes/TClassBuilder.h"

namespace vcl {

VCL_DEFINE_CLASS(TPen) {
  c.Integer("Color", &TPen::Color, &TPen::SetColor, ColorIdents());
  c.Enumeration("EndCap", &TPen::EndCap, &TPen::SetEndCap);
  c.Enumeration("JoinStyle", &TPen::JoinStyle, &TPen::SetJoinStyle);
  c.Enumeration("Mode", &TPen::Mode, &TPen::SetMode);
  c.Enumeration("Style", &TPen::Style, &TPen::SetStyle);
  c.Integer("Width", &TPen::Width, &TPen::SetWidth);
}

void TPen::Assign(const TPersistent& source) {
  const auto* pen = dynamic_cast<const TPen*>(&source);
  if (!pen) {
    TPersistent::Assign(source);
    return;
  }
  // The fields are written directly rather than through the setters, so the listener gets one
  // notice after the whole copy, even if nothing differed. The source's OnChange is not taken
  // over.
  color_ = pen->color_;
  width_ = pen->width_;
  style_ = pen->style_;
  mode_ = pen->mode_;
  endCap_ = pen->endCap_;
  joinStyle_ = pen->joinStyle_;
  Changed();
}

void TPen::Changed() {
  if (OnChange) OnChange(this);
}

void TPen::SetColor(TColor color) {
  if (color_ == color) return;
  color_ = color;
  Changed();
}

void TPen::SetWidth(int width) {
  // A negative width is ignored and the old one stays; 0 is accepted.
  if (width < 0 || width_ == width) return;
  width_ = width;
  Changed();
}

void TPen::SetStyle(TPenStyle style) {
  if (style_ == style) return;
  style_ = style;
  Changed();
}

void TPen::SetMode(TPenMode mode) {
  if (mode_ == mode) return;
  mode_ = mode;
  Changed();
}

void TPen::SetEndCap(TPenEndCap value) {
  if (endCap_ == value) return;
  endCap_ = value;
  Changed();
}

void TPen::SetJoinStyle(TPenJoinStyle value) {
  if (joinStyle_ == value) return;
  joinStyle_ = value;
  Changed();
}

}  // namespace vcl
