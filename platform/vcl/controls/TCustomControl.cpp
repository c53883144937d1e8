/*
 * Lends the control's own canvas the caller's device context for one Paint call; the lease is a
 * local, ending when PaintWindow returns.
 */
#include "platform/vcl/controls/TCustomControl.h"

#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/classes/TClassBuilder.h"

namespace vcl {

VCL_DEFINE_CLASS(TCustomControl) {}

TCustomControl::TCustomControl() : canvas_(std::make_unique<TCanvas>()) {}
TCustomControl::~TCustomControl() = default;

void TCustomControl::PaintWindow(TCanvas& dc) {
  TDeviceLease lease(*canvas_, &dc);
  Paint();
}

}  // namespace vcl
