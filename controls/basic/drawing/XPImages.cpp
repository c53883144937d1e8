/*
 * Passes form data through zlib on its way to and from the ordinary image readers and writers, and
 * swaps the class registered for "bmp" files. Reading is capped at kMaxCompressedImageData, so a
 * small stream cannot inflate without limit.
 */
#include "controls/basic/drawing/XPImages.h"

#include "platform/core/files/ZStreams.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/classes/TFiler.h"
#include "platform/vcl/graphics/GraphicData.h"
#include "platform/vcl/graphics/ImageListStream.h"
#include "platform/vcl/graphics/TPicture.h"

namespace xp {

VCL_DEFINE_CLASS(TXPImageList) {}
VCL_DEFINE_CLASS(TCompressedBitmap) {}

namespace {

// The formats change while the library is loaded and change back when it goes.
struct TBitmapFormats {
  TBitmapFormats() {
    vcl::TPicture::UnregisterGraphicClass<vcl::TBitmap>();
    vcl::TPicture::RegisterFileFormat<TCompressedBitmap>("bmp", "Bitmaps");
    vcl::TPicture::RegisterFileFormat<vcl::TBitmap>("bmpx", "Bitmaps");
  }
  ~TBitmapFormats() {
    vcl::TPicture::UnregisterGraphicClass<TCompressedBitmap>();
    vcl::TPicture::RegisterFileFormat<vcl::TBitmap>("bmp", "Bitmaps");
  }
} bitmapFormats;

}  // namespace

void TXPImageList::DefineProperties(vcl::TFiler& filer) {
  const vcl::TPersistent* ancestor = filer.Ancestor();
  bool store = ancestor ? !dynamic_cast<const vcl::TCustomImageList*>(ancestor) : Count() > 0;
  filer.DefineBinaryProperty(
      "CompressedBitmap",
      [this](win::TStream& stream) {
        win::TZDecompressionStream data(stream, kMaxCompressedImageData);
        if (!vcl::ReadImageListStream(*this, data)) throw win::EReadError("Failed to read ImageList data from stream");
        // The image reader may stop before the compressed data ends; the rest is consumed here.
        data.SkipToEnd();
      },
      [this](win::TStream& stream) {
        win::TZCompressionStream data(stream, win::zcMax);
        vcl::WriteImageListStream(*this, data);
        // Finishing writes out what zlib still holds back; without it the stored data would lack
        // its end.
        data.Finish();
      },
      store);
}

void TCompressedBitmap::ReadData(win::TStream& stream) {
  // Noted before the decompressor takes any bytes, as the fallback below has to begin at the same
  // place.
  std::int64_t start = stream.Position();
  try {
    win::TZDecompressionStream data(stream, kMaxCompressedImageData);
    vcl::ReadGraphicData(*this, data);
    data.SkipToEnd();
  } catch (const win::ECompressionError&) {
    // Plain data of an older form does not inflate, so the stream goes back and the same bytes are
    // read uncompressed.
    stream.SetPosition(start);
    vcl::ReadGraphicData(*this, stream);
  }
}

void TCompressedBitmap::WriteData(win::TStream& stream) {
  win::TZCompressionStream data(stream, win::zcMax);
  vcl::WriteGraphicData(*this, data);
  data.Finish();
}

}  // namespace xp
