/*
 * Reads and writes a zlib-compressed image format and turns its pixels into premultiplied bitmaps.
 * Inside the compression lie a length, a 40-byte bitmap header and the rows from the bottom up;
 * TAlphaPixels holds the rows from the top down. TAlphaImage loads this from a file, stream or
 * resource. The Held functions load an image on first use and fall back to an empty one, reporting
 * the name once.
 */
#include "controls/basic/drawing/AlphaImage.h"

#include <cstring>
#include <mutex>
#include <set>
#include <string>

#include "controls/basic/drawing/DrawingUtils.h"
#include "platform/core/files/Stream.h"
#include "platform/core/files/ZStreams.h"
#include "platform/vcl/graphics/GraphicsExceptions.h"
#include "platform/vcl/classes/Resources.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "runtime/diagnostics/Logger.h"

namespace xp {

namespace {

// Little-endian: the bytes 40, 0, 0, 0 give 40. The top byte is widened to unsigned before its
// shift, which would otherwise reach the sign bit of an int.
std::uint32_t Le32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24); }
void PutLe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

TAlphaPixels ReadAlphaStream(win::TStream& stream) {
  win::TZDecompressionStream in(stream);
  std::uint8_t head[44];
  in.ReadBuffer(head, sizeof head);
  std::uint32_t length = Le32(head), headerSize = Le32(head + 4);
  auto width = static_cast<std::int32_t>(Le32(head + 8)), height = static_cast<std::int32_t>(Le32(head + 12));
  auto bad = [&] {
    throw vcl::EInvalidGraphic("Invalid alpha image header: " + std::to_string(width) + " x " + std::to_string(height) +
                               ", length " + std::to_string(length));
  };
  // The sides are checked before the length and before any memory is reserved for pixels. A
  // negative height, which bitmap headers use for top-down rows, is refused.
  if (width < 0 || height < 0 || width > kMaxAlphaImageSide || height > kMaxAlphaImageSide || headerSize != 40) bad();
  // The length counts the header and pixels but not its own four bytes: a 2 x 3 image must state
  // 40 + 24 = 64. The 4ull makes the product 64-bit.
  if (length != 40 + 4ull * width * height) bad();
  TAlphaPixels pixels{width, height, std::vector<std::uint8_t>(4ull * width * height)};
  // Rows arrive bottom-up.
  for (int row = height - 1; row >= 0; --row) in.ReadBuffer(&pixels.Bytes[4ull * width * row], 4ull * width);
  return pixels;
}

// Mirrors ReadAlphaStream: the 44 bytes written before the rows must stay in the layout it checks.
std::vector<std::uint8_t> EncodeAlphaStream(const TAlphaPixels& pixels) {
  std::vector<std::uint8_t> raw;
  std::uint32_t size = 4u * pixels.Width * pixels.Height;
  PutLe32(raw, 40 + size);
  PutLe32(raw, 40);
  PutLe32(raw, static_cast<std::uint32_t>(pixels.Width));
  PutLe32(raw, static_cast<std::uint32_t>(pixels.Height));
  // Two 16-bit fields: one plane, 32 bits per pixel.
  raw.push_back(1), raw.push_back(0), raw.push_back(32), raw.push_back(0);
  PutLe32(raw, 0);
  PutLe32(raw, size);
  for (int i = 0; i < 4; ++i) PutLe32(raw, 0);
  for (int row = pixels.Height - 1; row >= 0; --row) {
    auto* start = pixels.Bytes.data() + 4ull * pixels.Width * row;
    raw.insert(raw.end(), start, start + 4ull * pixels.Width);
  }
  win::TBytesStream out;
  {
    // The scope ends the compressor before the output is taken, and Finish writes out what it
    // still holds. The highest level gives the 78 DA start by which TAlphaBitmap::LoadFromStream
    // knows the format.
    win::TZCompressionStream zip(out, win::zcMax);
    zip.WriteBuffer(raw.data(), static_cast<std::int64_t>(raw.size()));
    zip.Finish();
  }
  return out.Bytes();
}

std::unique_ptr<vcl::TBitmap> BitmapFromAlphaPixels(const TAlphaPixels& pixels) {
  auto bitmap = CreateAlphaBitmap(pixels.Width, pixels.Height);
  for (int y = 0; y < pixels.Height; ++y) {
    auto* row = static_cast<std::uint8_t*>(bitmap->ScanLine(y));
    const auto* src = pixels.Bytes.data() + 4ull * pixels.Width * y;
    for (int x = 0; x < 4 * pixels.Width; x += 4) {
      std::uint8_t a = src[x + 3];
      // Premultiplies the colour: 200 at alpha 128 is stored as 128 * 200 / 255 = 100.
      for (int c = 0; c < 3; ++c) row[x + c] = static_cast<std::uint8_t>(a * src[x + c] / 255);
      row[x + 3] = a;
    }
  }
  return bitmap;
}

void TAlphaImage::LoadFromFile(const std::string& fileName) {
  win::TFileStream stream(fileName, win::fmOpenRead | win::fmShareDenyWrite);
  LoadFromStream(stream);
}

void TAlphaImage::LoadFromStream(win::TStream& stream) {
  // Dropped before reading, so a failed load leaves no image rather than the previous one.
  bitmap_.reset();
  bitmap_ = BitmapFromAlphaPixels(ReadAlphaStream(stream));
}

void TAlphaImage::LoadFromResource(std::string_view resName) {
  auto data = vcl::FindResource(resName, vcl::RT_RCDATA);
  if (!data) throw vcl::EResNotFound("Resource " + std::string(resName) + " not found");
  // Recorded before decoding, so the name is kept even when the load then fails.
  resName_ = resName;
  win::TBytesStream stream(std::vector<std::uint8_t>(data->begin(), data->end()));
  LoadFromStream(stream);
}

// Compares the stored, premultiplied bytes exactly and leaves alpha alone: red at alpha 128 is
// held as 128 and does not match 255. Symbolic colours are resolved to RGB first.
void TAlphaImage::ReplaceColor(vcl::TColor srcColor, vcl::TColor dstColor) {
  if (!bitmap_) return;
  vcl::TColor s = vcl::ColorToRGB(srcColor), d = vcl::ColorToRGB(dstColor);
  for (int y = 0; y < bitmap_->Height(); ++y) {
    auto* row = static_cast<std::uint8_t*>(bitmap_->ScanLine(y));
    for (int x = 0; x < bitmap_->Width(); ++x) {
      auto* p = row + 4 * x;
      if (p[2] == vcl::GetRValue(s) && p[1] == vcl::GetGValue(s) && p[0] == vcl::GetBValue(s)) {
        p[2] = vcl::GetRValue(d);
        p[1] = vcl::GetGValue(d);
        p[0] = vcl::GetBValue(d);
      }
    }
  }
}

// The holder is filled on the first call and keeps ownership, so the reference lasts only as long
// as the holder's object. After a failure it holds a fresh empty image; being non-null, it stops
// later calls from trying again.
TAlphaImage& HeldAlphaImage(std::unique_ptr<TAlphaImage>& holder, std::string_view resName) {
  if (!holder) {
    holder = std::make_unique<TAlphaImage>();
    try {
      holder->LoadFromResource(resName);
    } catch (const std::exception&) {
      holder = std::make_unique<TAlphaImage>();
      ReportMissingImage(resName);
    }
  }
  return *holder;
}

vcl::TBitmap& HeldBitmap(std::unique_ptr<vcl::TBitmap>& holder, std::string_view resName) {
  if (!holder) {
    holder = std::make_unique<vcl::TBitmap>();
    try {
      holder->LoadFromResourceName(resName);
    } catch (const std::exception&) {
      holder = std::make_unique<vcl::TBitmap>();
      ReportMissingImage(resName);
    }
  }
  return *holder;
}

// The set remembers names for the life of the process, and a repeated name fails to insert and
// returns without logging. The lock covers both the set and the log call.
void ReportMissingImage(std::string_view resName) {
  static std::mutex guard;
  static std::set<std::string, std::less<>> reported;
  std::lock_guard lock(guard);
  if (!reported.insert(std::string(resName)).second) return;
  rt::Log("Image resource " + std::string(resName) + " not found; drawn empty");
}

}  // namespace xp
