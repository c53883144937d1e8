#pragma once
// Image lists and bitmaps whose form data is stored zlib-compressed, to keep forms small. Loading the
// library makes "bmp" pictures TCompressedBitmap ("bmpx" stays a plain TBitmap).
#include "platform/core/files/Stream.h"
#include "platform/vcl/classes/TFiler.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCustomImageList.h"

namespace xp {

// The largest image data the stored forms may inflate to.
inline constexpr std::int64_t kMaxCompressedImageData = 256ll << 20;

// Stores its images as one property, "CompressedBitmap": the image-list stream at the highest zlib level.
class TXPImageList : public vcl::TImageList, public vcl::TDefinedProperties {
  VCL_CLASS(TXPImageList, vcl::TImageList)

  // Written without an ancestor when there are images, and with an ancestor that is no image list.
  // Data the image-list reader refuses raises EReadError "Failed to read ImageList data from stream";
  // damaged zlib data its ECompressionError.
  void DefineProperties(vcl::TFiler& filer) override;
};

// A bitmap whose form data is compressed; data of older forms, stored plain, still reads.
class TCompressedBitmap : public vcl::TBitmap {
  VCL_CLASS(TCompressedBitmap, vcl::TBitmap)

  // The data of a bitmap in a form (GraphicData.h), through zlib at the highest level.
  void ReadData(win::TStream& stream);
  void WriteData(win::TStream& stream);
};

}  // namespace xp
