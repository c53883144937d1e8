#pragma once
// The process-wide list of functions that put a graphic of a kind they know into an image list, and the
// adding of bitmaps that these functions share.
#include <functional>
#include <string_view>
#include <vector>

namespace vcl {
class TBitmap;
class TCustomImageList;
class TGraphic;
}  // namespace vcl

namespace xp {

class TAlphaBitmap;

// Adds the graphic and answers the new image index, or -1 for a kind of graphic it does not handle.
using TAddImageFunction =
    std::function<int(vcl::TCustomImageList& imageList, vcl::TGraphic& graphic, std::string_view fileName)>;

// Appends to the list, which keeps registration order. The list starts with AddPngImage, AddBitmapImage,
// AddAlphaBitmapImage and AddIconFileImage.
void RegisterAddImageFunction(TAddImageFunction function);
const std::vector<TAddImageFunction>& AddImageFunctions();

// EInvalidOperation "Invalid image size" when the bitmap is narrower or lower than the list's images; else
// the bitmap added without a mask, and its index.
int ImageListAddAlphaBitmap(vcl::TCustomImageList& imageList, vcl::TBitmap* bitmap);
// The bitmap is cut or extended to the list's size: a 32-bit one is added with its alpha; any other is
// extended in its transparent colour and added masked by that colour.
int ImageListAddBitmap(vcl::TCustomImageList& imageList, vcl::TBitmap& bitmap);
// The size check of ImageListAddAlphaBitmap, then the alpha bitmap's pixels without a mask.
int ImageListAddAlphaBitmapImage(vcl::TCustomImageList& imageList, TAlphaBitmap& bitmap);

// The registered functions: PNG images (cut or extended to the list's size, not scaled), bitmaps, alpha
// bitmaps, and icons (taken from the file when a name is given).
int AddPngImage(vcl::TCustomImageList& imageList, vcl::TGraphic& graphic, std::string_view fileName);
int AddBitmapImage(vcl::TCustomImageList& imageList, vcl::TGraphic& graphic, std::string_view fileName);
int AddAlphaBitmapImage(vcl::TCustomImageList& imageList, vcl::TGraphic& graphic, std::string_view fileName);
int AddIconFileImage(vcl::TCustomImageList& imageList, vcl::TGraphic& graphic, std::string_view fileName);

}  // namespace xp
