/*
 * Renders SVG graphics wherever the theming code and the image lists expect pixels. Each entry
 * point tests the graphic's dynamic type first and leaves anything but an SVG untouched, so it can
 * be offered every kind of picture.
 */
#include "theming/svg/SvgSupport.h"

#include "controls/basic/drawing/AddImageFunctions.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCustomImageList.h"
#include "platform/vcl/graphics/TPicture.h"
#include "platform/vcl/graphics/formats/TSvgGraphic.h"
#include "theming/parts/UIElementParts.h"

namespace theming {

namespace {
// MulDiv: the product divided with rounding.
int MulDiv(int value, int numerator, int denominator) {
  // The product is widened so that it cannot overflow, and halves round away from zero: 17 * 144 /
  // 96 is 25.5 and gives 26, -17 gives -26.
  long long product = static_cast<long long>(value) * numerator;
  long long half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}
}  // namespace

void RenderSvgToBitmap(vcl::TBitmap& bitmap, const vcl::TSvgGraphic& svg, int left, int top) {
  svg.RenderTo(bitmap, left, top);
}

void ScaleSvgPicture(vcl::TPicture& picture) {
  auto* svg = dynamic_cast<vcl::TSvgGraphic*>(picture.Graphic());
  if (!svg) return;
  int ppi = vcl::Screen().PixelsPerInch();
  // Scales the current size, so a picture must pass through once only: at 144 PPI a width of 24
  // becomes 36, and a second pass would make it 54.
  svg->SetWidth(MulDiv(svg->Width(), ppi, 96));
  svg->SetHeight(MulDiv(svg->Height(), ppi, 96));
  svg->SetDocumentDPI(ppi);
}

int AddSvgToImageList(vcl::TCustomImageList& imageList, vcl::TGraphic& graphic, std::string_view) {
  auto* svg = dynamic_cast<vcl::TSvgGraphic*>(&graphic);
  if (!svg) return -1;
  auto bitmap = NewSkinBitmap(imageList.Width(), imageList.Height());
  RenderSvgToBitmap(*bitmap, *svg, 0, 0);
  return xp::ImageListAddAlphaBitmap(imageList, bitmap.get());
}

bool SvgGraphicToBitmap(vcl::TBitmap& bitmap, vcl::TGraphic& graphic) {
  auto* svg = dynamic_cast<vcl::TSvgGraphic*>(&graphic);
  if (!svg) return false;
  bitmap.SetPixelFormat(vcl::pf32bit);
  bitmap.SetAlphaFormat(vcl::afDefined);
  bitmap.SetSize(svg->Width(), svg->Height());
  RenderSvgToBitmap(bitmap, *svg, 0, 0);
  return true;
}

void InstallSvgHooks() {
  PictureLoadedProc = ScaleSvgPicture;
  GraphicToBitmapProc = SvgGraphicToBitmap;
  // The static's initialiser runs once per process, so a repeated call sets the two pointers again
  // but registers no duplicate.
  static const bool registered = [] {
    xp::RegisterAddImageFunction(&AddSvgToImageList);
    return true;
  }();
  (void)registered;
}

}  // namespace theming
