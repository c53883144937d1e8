/*
 * Runs Paint in answer to WM_PAINT, binding the control's own canvas for just that call.
 */
#include "platform/vcl/controls/TGraphicControl.h"

#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/classes/TClassBuilder.h"

namespace vcl {

VCL_DEFINE_CLASS(TGraphicControl) { c.Message(WM_PAINT, &TGraphicControl::WMPaint); }

TGraphicControl::TGraphicControl() : canvas_(std::make_unique<TCanvas>()) {}
TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::WMPaint(TMessage& message) {
  auto* dc = reinterpret_cast<TCanvas*>(message.WParam);
  // Without a device context there is nothing to lease, so Paint is skipped.
  if (!dc) return;
  TDeviceLease lease(*canvas_, dc);
  Paint();
}

}  // namespace vcl
