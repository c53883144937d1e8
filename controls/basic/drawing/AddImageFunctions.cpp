/*
 * Puts a graphic into an image list through a registry of functions. Each built-in function tests
 * the graphic's type and answers -1 when it is not its kind, so a caller can try them in turn.
 * They hand bitmaps to the ImageListAdd helpers, which check or force the size, while icons go to
 * the list directly. A bitmap or icon passed in may be changed on the way; a PNG is copied first.
 */
#include "controls/basic/drawing/AddImageFunctions.h"

#include "controls/basic/drawing/AlphaBitmap.h"
#include "platform/vcl/classes/Exceptions.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/TCustomImageList.h"
#include "platform/vcl/graphics/formats/TIcon.h"
#include "platform/vcl/graphics/formats/TPngImage.h"

namespace xp {

namespace {

// A local static is built on first use, so a registration made while other globals are initialised
// still finds the built-in functions in front.
std::vector<TAddImageFunction>& Registry() {
  static std::vector<TAddImageFunction> functions = {&AddPngImage, &AddBitmapImage, &AddAlphaBitmapImage,
                                                     &AddIconFileImage};
  return functions;
}

// Larger passes: for a 16 x 16 list, 32 x 16 is accepted and 16 x 15 raises.
void CheckSize(const vcl::TCustomImageList& imageList, int width, int height) {
  if (height < imageList.Height() || width < imageList.Width()) throw vcl::EInvalidOperation("Invalid image size");
}

}  // namespace

void RegisterAddImageFunction(TAddImageFunction function) { Registry().push_back(std::move(function)); }

const std::vector<TAddImageFunction>& AddImageFunctions() { return Registry(); }

// A null bitmap skips the check and is handed to Add as it is.
int ImageListAddAlphaBitmap(vcl::TCustomImageList& imageList, vcl::TBitmap* bitmap) {
  if (bitmap) CheckSize(imageList, bitmap->Width(), bitmap->Height());
  return imageList.Add(bitmap, nullptr);
}

int ImageListAddBitmap(vcl::TCustomImageList& imageList, vcl::TBitmap& bitmap) {
  int width = imageList.Width(), height = imageList.Height();
  if (bitmap.PixelFormat() == vcl::pf32bit) {
    // Resizes the caller's own bitmap, after which the size check cannot fail.
    bitmap.SetSize(width, height);
    return ImageListAddAlphaBitmap(imageList, &bitmap);
  }
  // Read before SetSize: by default a VCL bitmap takes this colour from its bottom-left pixel,
  // which a new height changes.
  vcl::TColor transparent = bitmap.TransparentColor();
  int oldWidth = bitmap.Width(), oldHeight = bitmap.Height();
  bitmap.SetSize(width, height);
  // The gained area takes the transparent colour, so the mask clears it.
  bitmap.Canvas().Brush().SetColor(transparent);
  // A 10 x 12 bitmap for a 16 x 16 list gains columns 10 to 15 at full height, then rows 12 to 15
  // at full width.
  if (oldWidth < width) bitmap.Canvas().FillRect({oldWidth, 0, width, height});
  if (oldHeight < height) bitmap.Canvas().FillRect({0, oldHeight, width, height});
  return imageList.AddMasked(bitmap, transparent);
}

int ImageListAddAlphaBitmapImage(vcl::TCustomImageList& imageList, TAlphaBitmap& bitmap) {
  CheckSize(imageList, bitmap.Width(), bitmap.Height());
  return imageList.Add(&bitmap.Pixels(), nullptr);
}

int AddPngImage(vcl::TCustomImageList& imageList, vcl::TGraphic& graphic, std::string_view) {
  auto* png = dynamic_cast<vcl::TPngImage*>(&graphic);
  if (!png) return -1;
  vcl::TBitmap bitmap;
  bitmap.Assign(*png);
  bitmap.SetPixelFormat(vcl::pf32bit);
  bitmap.SetSize(imageList.Width(), imageList.Height());
  return ImageListAddAlphaBitmap(imageList, &bitmap);
}

int AddBitmapImage(vcl::TCustomImageList& imageList, vcl::TGraphic& graphic, std::string_view) {
  auto* bitmap = dynamic_cast<vcl::TBitmap*>(&graphic);
  return bitmap ? ImageListAddBitmap(imageList, *bitmap) : -1;
}

int AddAlphaBitmapImage(vcl::TCustomImageList& imageList, vcl::TGraphic& graphic, std::string_view) {
  auto* bitmap = dynamic_cast<TAlphaBitmap*>(&graphic);
  return bitmap ? ImageListAddAlphaBitmapImage(imageList, *bitmap) : -1;
}

int AddIconFileImage(vcl::TCustomImageList& imageList, vcl::TGraphic& graphic, std::string_view fileName) {
  auto* icon = dynamic_cast<vcl::TIcon*>(&graphic);
  if (!icon) return -1;
  // The load replaces the content of the caller's icon.
  if (!fileName.empty()) icon->LoadFromFile(fileName);
  return imageList.AddIcon(*icon);
}

}  // namespace xp
