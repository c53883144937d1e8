#pragma once
// The process-wide list of functions that put a graphic of a kind they know into an image list, and the
// plain adding of a 32-bit bitmap without a mask.
#include <functional>
#include <string_view>
#include <vector>

namespace vcl {
class TBitmap;
class TCustomImageList;
class TGraphic;
}  // namespace vcl

namespace xp {

// Adds the graphic and answers the new image index, or -1 for a kind of graphic it does not handle.
using TAddImageFunction =
    std::function<int(vcl::TCustomImageList& imageList, vcl::TGraphic& graphic, std::string_view fileName)>;

// Appends to the list, which keeps registration order.
void RegisterAddImageFunction(TAddImageFunction function);
const std::vector<TAddImageFunction>& AddImageFunctions();

// EInvalidOperation "Invalid image size" when the bitmap is narrower or lower than the list's images; else
// the bitmap added without a mask, and its index.
int ImageListAddAlphaBitmap(vcl::TCustomImageList& imageList, vcl::TBitmap* bitmap);

}  // namespace xp
