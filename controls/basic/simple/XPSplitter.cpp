/*
 * Paints a splitter bar and notes while it is being dragged. Paint goes from background to bevel
 * to notches, and an OnPaint handler replaces all three. DoCanResize and StopSizing wrap the base
 * class's sizing to raise and clear FIsResizing.
 */
#include "controls/basic/simple/XPSplitter.h"

#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/vcl/controls/ClassicPainter.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "runtime/files/ResourceScale.h"

namespace xp {

using namespace vcl;

VCL_DEFINE_CLASS(TXPSplitter) {
  c.Boolean("DrawNotch", &TXPSplitter::DrawNotch, &TXPSplitter::SetDrawNotch);
  c.Boolean("Transparent", &TXPSplitter::Transparent, &TXPSplitter::SetTransparent);
  c.Boolean("UseDefaultColor", &TXPSplitter::UseDefaultColor, &TXPSplitter::SetUseDefaultColor);
}

void TXPSplitter::Paint() {
  if (OnPaint) {
    OnPaint(this);
    return;
  }
  TCanvas& canvas = Canvas();
  TRect client = ClientRect();
  // Judged by shape and not by Align, so a square splitter counts as horizontal.
  bool vertical = Width() < Height();
  if (!FTransparent) {
    canvas.Brush().SetColor(FUseDefaultColor ? XPFaceColor : Color());
    canvas.FillRect(client);
    if (Beveled()) {
      // The edge overhangs both ends by 2 pixels, so its short sides fall outside the client area
      // and only the long ones show.
      TRect edge = Align() == alLeft || Align() == alRight ? Rect(client.Left, client.Top - 2, client.Right, client.Bottom + 2)
                                                           : Rect(client.Left - 2, client.Top, client.Right + 2, client.Bottom);
      DrawEdge(canvas.Handle(), edge, BDR_RAISEDOUTER, BF_SOFT | BF_RECT);
    }
  }
  if (!FDrawNotch) return;
  if (FNotchColor == clDefault) {
    DrawStandardNotches(canvas, client.Width(), client.Height(), vertical, FNotchCount);
    return;
  }
  int k = rt::GetResourceScale();
  DrawNotches(canvas, client, {2 * k, k, k * FNotchGap, k * FNotchCount, vertical},
              {FNotchColor, FNotchShadow, FNotchColor});
}

// The flag goes up before the base class decides, so it stays set even when a size is refused,
// until StopSizing.
bool TXPSplitter::DoCanResize(int& newSize) {
  FIsResizing = true;
  return TSplitter::DoCanResize(newSize);
}

void TXPSplitter::StopSizing() {
  // The base class finishes first, so code it calls still sees FIsResizing set.
  TSplitter::StopSizing();
  FIsResizing = false;
}

}  // namespace xp
