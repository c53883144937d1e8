#pragma once
// Theme images: 32-bit pixels with premultiplied alpha, read from the library's compressed image stream
// (a zlib stream at the highest level, 78 DA, holding a length, a bitmap info header and bottom-up
// B, G, R, A rows with straight alpha).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/files/Stream.h"
#include "platform/core/files/ZStreams.h"
#include "platform/vcl/graphics/Colors.h"
#include "platform/vcl/graphics/TBitmap.h"

namespace xp {

// The largest width or height a stream may announce.
inline constexpr int kMaxAlphaImageSide = 16384;

// Straight-alpha B, G, R, A pixels, rows from the top.
struct TAlphaPixels {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Bytes;
};

// Reads the compressed stream from the stream's position. A header that is off raises EInvalidGraphic
// naming the sizes before anything is allocated; short data raises EReadError; bad zlib data
// win::ECompressionError.
TAlphaPixels ReadAlphaStream(win::TStream& stream);
// The compressed stream of the pixels (bytes written as given).
std::vector<std::uint8_t> EncodeAlphaStream(const TAlphaPixels& pixels);

class TAlphaImage {
 public:
  TAlphaImage() = default;
  explicit TAlphaImage(std::string_view resName) { LoadFromResource(resName); }

  void LoadFromFile(const std::string& fileName);
  // The current image goes first, so a failed read leaves none.
  void LoadFromStream(win::TStream& stream);
  // An RT_RCDATA resource of the program.
  void LoadFromResource(std::string_view resName);
  // Pixels whose colour bytes equal src's RGB get dst's colour bytes; alpha is not touched.
  void ReplaceColor(vcl::TColor srcColor, vcl::TColor dstColor);

  // Null while empty. 32-bit, premultiplied alpha.
  vcl::TBitmap* Handle() const { return bitmap_.get(); }
  int Width() const { return bitmap_ ? bitmap_->Width() : 0; }
  int Height() const { return bitmap_ ? bitmap_->Height() : 0; }
  const std::string& ResName() const { return resName_; }

 private:
  std::unique_ptr<vcl::TBitmap> bitmap_;
  std::string resName_;
};

// The holders' load step: the image of a resource, made on first use; empty when the resource is missing.
TAlphaImage& HeldAlphaImage(std::unique_ptr<TAlphaImage>& holder, std::string_view resName);
// The same for a bitmap resource.
vcl::TBitmap& HeldBitmap(std::unique_ptr<vcl::TBitmap>& holder, std::string_view resName);
// An image the program does not hold is drawn empty; the log names it, once per name.
void ReportMissingImage(std::string_view resName);

// A premultiplied 32-bit bitmap of straight pixels.
std::unique_ptr<vcl::TBitmap> BitmapFromAlphaPixels(const TAlphaPixels& pixels);

}  // namespace xp
