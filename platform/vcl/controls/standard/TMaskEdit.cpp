/*
 * Paints the control as a framed, filled box with its text on one line; the edit mask is stored
 * and has no effect on the drawing.
 */
#include "platform/vcl/controls/standard/TMaskEdit.h"

#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace vcl {

VCL_DEFINE_CLASS(TMaskEdit) {
  c.String("EditMask", &TMaskEdit::EditMask, &TMaskEdit::SetEditMask);
}

TMaskEdit::TMaskEdit() {
  SetControlStyle(ControlStyle().Include(csSetCaption).Include(csOpaque));
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  SetBounds(0, 0, 121, 21);
}

void TMaskEdit::Paint() {
  TCanvas& canvas = Canvas();
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(Color());
  canvas.Pen().SetColor(clWindowFrame);
  canvas.Rectangle(ClientRect());
  canvas.Font().Assign(Font());
  canvas.Brush().SetStyle(bsClear);
  // The height of a sample text is used, so the line sits the same whatever the text is.
  canvas.TextOut(3, (Height() - canvas.TextHeight("Wg")) / 2, Text());
}

}  // namespace vcl
