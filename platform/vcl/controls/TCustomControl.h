#pragma once
// Windowed controls that paint themselves; the base of the themed controls. While it paints, the
// control's canvas draws on its form's back buffer, clipped to the control and with the control's
// top-left corner as origin.
#include <memory>

#include "platform/vcl/controls/TWinControl.h"

namespace vcl {

class TCustomControl : public TWinControl {
  VCL_CLASS(TCustomControl, TWinControl)

  TCustomControl();
  ~TCustomControl() override;

  TCanvas& Canvas() { return *canvas_; }

 protected:
  virtual void Paint() {}
  // The canvas takes the device context, Paint runs, the canvas lets go again.
  void PaintWindow(TCanvas& dc) override;

 private:
  std::unique_ptr<TCanvas> canvas_;
};

}  // namespace vcl
