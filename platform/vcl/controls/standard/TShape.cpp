/*
 * Draws a single figure, fitted to the control's size, with a pen and brush the control owns.
 * Callers edit those two objects in place, so their change handlers, rather than setters, ask for
 * the repaint. Painting copies both to the canvas, insets the figure by the pen, and centres the
 * equal-sided shapes.
 */
#include "platform/vcl/controls/standard/TShape.h"

#include <algorithm>

#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace vcl {

VCL_DEFINE_CLASS(TShape) {
  c.Enumeration("Shape", &TShape::Shape, &TShape::SetShape);
  c.Object("Pen", static_cast<TPen& (TShape::*)()>(&TShape::Pen));
  c.Object("Brush", static_cast<TBrush& (TShape::*)()>(&TShape::Brush));
}

TShape::TShape() {
  SetControlStyle(ControlStyle().Include(csReplicatable));
  SetBounds(0, 0, 65, 65);
  pen_->OnChange = [this](TObject*) { Invalidate(); };
  brush_->OnChange = [this](TObject*) { Invalidate(); };
}

TShape::~TShape() = default;

void TShape::SetShape(TShapeType value) {
  if (shape_ == value) return;
  shape_ = value;
  Invalidate();
}

void TShape::Paint() {
  TCanvas& canvas = Canvas();
  canvas.Pen().Assign(*pen_);
  canvas.Brush().Assign(*brush_);
  // The pen's width lies inside the control: half of it on each side of the figure's outline.
  int inset = pen_->Width() / 2;
  int left = inset, top = inset;
  // With a pen of 3 in a control 65 wide, the figure runs from 1 to 64; its right edge is
  // exclusive, so the outline is centred on pixels 1 and 63 and covers 0 to 64.
  int width = Width() - pen_->Width() + 1, height = Height() - pen_->Width() + 1;
  // A pen of width 0 still draws one pixel, so it gets the same size as a pen of 1.
  if (pen_->Width() == 0) {
    --width;
    --height;
  }
  if (shape_ == stSquare || shape_ == stRoundSquare || shape_ == stCircle) {
    // In a control of 100 by 60 with a pen of 1, the side is 60 and the figure starts at 20 from
    // the left.
    int side = std::min(width, height);
    left += (width - side) / 2;
    top += (height - side) / 2;
    width = height = side;
  }
  switch (shape_) {
    case stRectangle:
    case stSquare: canvas.Rectangle(left, top, left + width, top + height); break;
    case stRoundRect:
    case stRoundSquare: {
      int corner = std::min(width, height) / 4;
      canvas.RoundRect(left, top, left + width, top + height, corner, corner);
      break;
    }
    case stEllipse:
    case stCircle: canvas.Ellipse(left, top, left + width, top + height); break;
  }
}

}  // namespace vcl
