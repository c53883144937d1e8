#include "controls/basic/drawing/AddImageFunctions.h"

#include "platform/vcl/classes/Exceptions.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCustomImageList.h"

namespace xp {

namespace {
std::vector<TAddImageFunction>& Registry() {
  static std::vector<TAddImageFunction> functions;
  return functions;
}
}  // namespace

void RegisterAddImageFunction(TAddImageFunction function) { Registry().push_back(std::move(function)); }

const std::vector<TAddImageFunction>& AddImageFunctions() { return Registry(); }

int ImageListAddAlphaBitmap(vcl::TCustomImageList& imageList, vcl::TBitmap* bitmap) {
  if (bitmap && (bitmap->Height() < imageList.Height() || bitmap->Width() < imageList.Width()))
    throw vcl::EInvalidOperation("Invalid image size");
  return imageList.Add(bitmap, nullptr);
}

}  // namespace xp
