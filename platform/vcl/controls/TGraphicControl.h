#pragma once
// Controls without a window of their own (labels, images): they paint on their parent's surface. While
// it paints, the control's canvas draws on its form's back buffer, clipped to the control and with the
// control's top-left corner as origin.
#include <memory>

#include "platform/vcl/controls/TControl.h"

namespace vcl {

class TCanvas;

class TGraphicControl : public TControl {
  VCL_CLASS(TGraphicControl, TControl)

  TGraphicControl();
  ~TGraphicControl() override;

  TCanvas& Canvas() { return *canvas_; }

 protected:
  virtual void Paint() {}
  // WM_PAINT's wParam is the device context: the canvas takes it, Paint runs, the canvas lets go again.
  void WMPaint(TMessage& message);

 private:
  std::unique_ptr<TCanvas> canvas_;
};

}  // namespace vcl
