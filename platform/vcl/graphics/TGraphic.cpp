/*
 * Supplies what graphics share: file access through the stream methods, change notices, and a
 * fallback for drawing with constant opacity.
 */
#include "platform/vcl/graphics/TGraphic.h"

#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/classes/TClassBuilder.h"

namespace vcl {

VCL_DEFINE_CLASS(TGraphic) {}

void TGraphic::SetSize(int width, int height) {
  SetWidth(width);
  SetHeight(height);
}

void TGraphic::SetTransparent(bool transparent) {
  if (transparent_ == transparent) return;
  transparent_ = transparent;
  Changed();
}

void TGraphic::LoadFromFile(std::string_view fileName) {
  // Others may read the file meanwhile but not write to it.
  win::TFileStream stream(fileName, win::fmOpenRead | win::fmShareDenyWrite);
  LoadFromStream(stream);
}

void TGraphic::SaveToFile(std::string_view fileName) {
  win::TFileStream stream(fileName, win::fmCreate);
  SaveToStream(stream);
}

void TGraphic::DrawTransparent(TCanvas& canvas, const TRect& rect, std::uint8_t opacity) {
  if (rect.IsEmpty()) return;
  // The image is drawn at full strength into a layer first, so the opacity is applied once to the
  // finished result.
  TBitmap layer;
  layer.SetPixelFormat(pf32bit);
  layer.SetAlphaFormat(afPremultiplied);
  layer.SetSize(rect.Width(), rect.Height());
  layer.Canvas().StretchDraw(Rect(0, 0, rect.Width(), rect.Height()), *this);
  canvas.AlphaBlend(rect.Left, rect.Top, rect.Width(), rect.Height(), layer.Canvas(), 0, 0, rect.Width(),
                    rect.Height(), opacity, true);
}

void TGraphic::Changed() {
  // Set before the call, so a handler already sees the image as modified.
  modified_ = true;
  if (OnChange) OnChange(this);
}

}  // namespace vcl
