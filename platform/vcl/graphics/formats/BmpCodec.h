#pragma once
// Inside the platform: device-independent bitmaps, alone (as icon images carry them) or in bitmap files.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/files/Stream.h"
#include "platform/vcl/graphics/RasterOps.h"

namespace vcl {
class TBitmap;
}

namespace vcl::detail {

struct DibImage {
  int Width = 0;
  int Height = 0;
  int BitCount = 0;
  std::vector<TBgra> Pixels;  // rows from the top; straight colours; the fourth byte as stored (or 255)
};

// Parses an info header, its colour table and the pixels at `pixelOffset` from the start of `dib`
// (0: right after the colour table). An icon's image has twice its height and ends with a one-bit mask,
// which becomes the alpha of images that carry none. Raises EInvalidGraphic "Bitmap image is not valid".
DibImage DecodeDib(std::span<const std::uint8_t> dib, std::size_t pixelOffset, bool icon);

// A bitmap file: 32-bit images stay 32-bit with their fourth byte, all others become 24-bit.
void ReadBitmapFile(win::TStream& stream, TBitmap& bitmap);
// 32-bit bitmaps are written with their bytes as they are, all others as 24-bit.
void WriteBitmapFile(win::TStream& stream, TBitmap& bitmap);

}  // namespace vcl::detail
