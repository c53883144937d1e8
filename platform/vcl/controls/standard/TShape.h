#pragma once
// A graphic control that draws one figure with its own pen and brush (a rectangle with a clear brush is
// a frame); the control is painted again when either changes.
#include <memory>

#include "platform/vcl/controls/TGraphicControl.h"
#include "platform/vcl/graphics/TBrush.h"
#include "platform/vcl/graphics/TPen.h"

namespace vcl {

VCL_ENUM(TShapeType, stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle)

class TShape : public TGraphicControl {
  VCL_CLASS(TShape, TGraphicControl)

  TShape();
  ~TShape() override;

  TPen& Pen() { return *pen_; }
  TBrush& Brush() { return *brush_; }
  TShapeType Shape() const { return shape_; }
  void SetShape(TShapeType value);

 protected:
  void Paint() override;

 private:
  std::unique_ptr<TPen> pen_ = std::make_unique<TPen>();
  std::unique_ptr<TBrush> brush_ = std::make_unique<TBrush>();
  TShapeType shape_ = stRectangle;
};

}  // namespace vcl
