/*
 * Paints the background of a container and builds the exception for a child it does not accept.
 */
#include "controls/containers/ContainerDrawing.h"

#include "controls/basic/core/XPControlManager.h"
#include "platform/vcl/controls/TControl.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "runtime/diagnostics/Exception.h"

namespace xp {

void PaintContainerBackground(vcl::TControl& control, vcl::TCanvas& canvas, bool transparent) {
  if (transparent) {
    DrawParentBackground(control, canvas.Handle(), nullptr);
    // Leaving here matters: the solid fill below would cover the parent's background that was just
    // drawn.
    return;
  }
  canvas.Brush().SetStyle(vcl::bsSolid);
  canvas.Brush().SetColor(control.Color());
  canvas.FillRect(control.ClientRect());
}

void RefuseInsert(const vcl::TControl& child, const vcl::TControl& container) {
  throw rt::Exception(child.ClassName() + " can't be inserted into " + container.ClassName() + ".");
}

}  // namespace xp
