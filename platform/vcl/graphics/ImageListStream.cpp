/*
 * Writes an image list as a fixed header followed by one sheet bitmap with four cells per row, and
 * rebuilds a list from such data. Writing copies each image into its cell of a 32-bit sheet.
 * Reading checks the header, takes the sheet and an optional mask through the bitmap codec, cuts
 * them into 32-bit images, and replaces the list's contents only once every image exists. Rejected
 * data surfaces as an exception inside and as false outside.
 */
#include "platform/vcl/graphics/ImageListStream.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/vcl/graphics/formats/BmpCodec.h"
#include "platform/vcl/graphics/GraphicsExceptions.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCustomImageList.h"

namespace vcl {

namespace {

constexpr std::uint16_t kMagic = 0x4C49;  // "IL"
constexpr std::uint16_t kVersion = 0x101;
constexpr std::uint16_t ILC_MASK = 0x0001;
constexpr std::uint16_t ILC_COLOR32 = 0x0020;
constexpr std::uint32_t CLR_NONE = 0xFFFFFFFF;
constexpr int kColumns = 4;
constexpr int kMaxSide = 1024;
constexpr std::size_t kHeaderSize = 28;
constexpr std::size_t kBitmapHeadSize = 14 + 40;
// Far beyond any list a form holds (4096 images of 64 x 64 take 64 MiB).
constexpr std::uint64_t kMaxBitmapBytes = 256u << 20;

// Put together byte by byte, low byte first, so the result does not depend on the machine's byte
// order or on alignment.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t U32(const std::uint8_t* p) { return U16(p) | static_cast<std::uint32_t>(U16(p + 2)) << 16; }
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Thrown by the checks in ReadBitmapPart and caught in ReadImageListStream, so it does not leave
// this unit.
struct TInvalidData {};

// One bitmap file of the sheet's width and at least its height (a list may keep room for more rows),
// read by the sizes its headers give once they are checked. The bytes are taken as they arrive, so a
// header announcing more than the data holds allocates no more than the data.
std::unique_ptr<TBitmap> ReadBitmapPart(win::TStream& stream, int width, int height, int maxHeight) {
  std::vector<std::uint8_t> bytes(kBitmapHeadSize);
  if (stream.Read(bytes.data(), kBitmapHeadSize) != static_cast<std::int64_t>(kBitmapHeadSize)) throw TInvalidData();
  const std::uint8_t* info = bytes.data() + 14;
  // The info header must be the 40-byte kind, because the fields below are read at its offsets.
  if (bytes[0] != 'B' || bytes[1] != 'M' || U32(info) != 40) throw TInvalidData();
  auto fileWidth = static_cast<std::int32_t>(U32(info + 4)), fileHeight = static_cast<std::int32_t>(U32(info + 8));
  int bitCount = U16(info + 14);
  std::uint32_t offBits = U32(bytes.data() + 10);
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32) throw TInvalidData();
  if (fileHeight < 0) fileHeight = -fileHeight;
  if (fileWidth != width || fileHeight < height || fileHeight > maxHeight) throw TInvalidData();
  // Between headers and pixels there is room for three 4-byte colour masks and a palette of 256
  // four-byte entries, so 1090 is the largest offset accepted.
  if (offBits < kBitmapHeadSize || offBits > kBitmapHeadSize + 12 + 4 * 256) throw TInvalidData();
  // Rows are padded to whole 32-bit units: 68 pixels at 1 bit give (68 + 31) / 32 = 3 units, 12
  // bytes. The 64-bit arithmetic keeps wide, tall sheets from overflowing before the limit is
  // tested.
  std::uint64_t stride = (static_cast<std::uint64_t>(fileWidth) * bitCount + 31) / 32 * 4;
  std::uint64_t total = offBits + stride * static_cast<std::uint64_t>(fileHeight);
  if (total > kMaxBitmapBytes) throw TInvalidData();
  constexpr std::size_t kChunk = 1 << 20;
  while (bytes.size() < total) {
    std::size_t at = bytes.size(), chunk = std::min<std::size_t>(kChunk, total - at);
    bytes.resize(at + chunk);
    if (stream.Read(bytes.data() + at, static_cast<std::int64_t>(chunk)) != static_cast<std::int64_t>(chunk))
      throw TInvalidData();
  }
  // Exactly one bitmap's bytes are handed to the codec, which leaves the source stream at the
  // start of the mask, if there is one.
  win::TBytesStream file(std::move(bytes));
  auto bitmap = std::make_unique<TBitmap>();
  detail::ReadBitmapFile(file, *bitmap);
  return bitmap;
}

}  // namespace

void WriteImageListStream(TCustomImageList& list, win::TStream& stream) {
  // Rounds up to whole rows: 5 images need (5 + 3) / 4 = 2 rows, and the capacity written below is
  // then 8.
  int count = list.Count(), rows = (count + kColumns - 1) / kColumns;
  int cx = list.Width(), cy = list.Height();
  std::vector<std::uint8_t> head;
  Put16(head, kMagic);
  Put16(head, kVersion);
  Put16(head, static_cast<std::uint32_t>(count));
  Put16(head, static_cast<std::uint32_t>(rows * kColumns));
  Put16(head, kColumns);
  Put16(head, static_cast<std::uint32_t>(cx));
  Put16(head, static_cast<std::uint32_t>(cy));
  Put16(head, CLR_NONE & 0xFFFF);
  Put16(head, CLR_NONE >> 16);
  Put16(head, ILC_COLOR32);
  for (int i = 0; i < 4; ++i) Put16(head, 0xFFFF);
  stream.WriteBuffer(head.data(), static_cast<std::int64_t>(head.size()));

  // Straight colours: the file holds the bytes as they are.
  TBitmap sheet;
  sheet.SetPixelFormat(pf32bit);
  sheet.SetSize(cx * kColumns, cy * rows);
  for (int i = 0; i < count; ++i) {
    TBitmap image;
    list.GetBitmap(i, image);
    // Straight colours whatever form the list keeps them in.
    image.SetAlphaFormat(afDefined);
    image.SetAlphaFormat(afIgnored);
    // Cells fill row by row: with 16 x 16 images, image 5 lands at left 16, top 16.
    int left = i % kColumns * cx, top = i / kColumns * cy;
    for (int y = 0; y < cy; ++y) {
      auto* from = static_cast<const std::uint8_t*>(image.ScanLine(y));
      auto* to = static_cast<std::uint8_t*>(sheet.ScanLine(top + y)) + 4 * left;
      std::copy(from, from + 4 * cx, to);
    }
  }
  detail::WriteBitmapFile(stream, sheet);
}

bool ReadImageListStream(TCustomImageList& list, win::TStream& stream) {
  try {
    std::uint8_t head[kHeaderSize];
    if (stream.Read(head, kHeaderSize) != static_cast<std::int64_t>(kHeaderSize)) return false;
    int count = U16(head + 4), cx = U16(head + 10), cy = U16(head + 12), flags = U16(head + 18);
    // The side limit also keeps the products below within int: cy times the largest possible
    // capacityRows is 1024 * 32768.
    if (U16(head) != kMagic || U16(head + 2) > kVersion || cx < 1 || cy < 1 || cx > kMaxSide || cy > kMaxSide) return false;
    int rows = (count + kColumns - 1) / kColumns;
    if (count == 0) {
      list.Clear();
      list.SetSize(cx, cy);
      return true;
    }
    // The capacity may keep rows beyond the images, never more than the header's capacity and growth.
    int capacityRows = (std::max(count, U16(head + 6) + U16(head + 8)) + kColumns - 1) / kColumns;
    auto sheet = ReadBitmapPart(stream, cx * kColumns, cy * rows, cy * capacityRows);
    std::unique_ptr<TBitmap> mask;
    if (flags & ILC_MASK) mask = ReadBitmapPart(stream, cx * kColumns, cy * rows, cy * capacityRows);
    // A 32-bit sheet carries alpha; any other takes it from the mask, or is opaque.
    bool alpha = sheet->PixelFormat() == pf32bit && (flags & ILC_COLOR32);
    std::vector<std::unique_ptr<TBitmap>> images;
    for (int i = 0; i < count; ++i) {
      int left = i % kColumns * cx, top = i / kColumns * cy;
      auto image = std::make_unique<TBitmap>();
      image->SetPixelFormat(pf32bit);
      image->SetSize(cx, cy);
      for (int y = 0; y < cy; ++y) {
        auto* to = static_cast<std::uint8_t*>(image->ScanLine(y));
        auto* from = static_cast<const std::uint8_t*>(sheet->ScanLine(top + y));
        auto* maskRow = mask ? static_cast<const std::uint8_t*>(mask->ScanLine(top + y)) : nullptr;
        // Anything but pf32bit is addressed as 3 bytes per pixel, so the codec has to deliver
        // other depths as 24-bit.
        int step = sheet->PixelFormat() == pf32bit ? 4 : 3, maskStep = mask && mask->PixelFormat() == pf32bit ? 4 : 3;
        for (int x = 0; x < cx; ++x) {
          const std::uint8_t* p = from + step * (left + x);
          std::copy(p, p + 3, to + 4 * x);
          std::uint8_t a = alpha ? p[3] : 255;
          // Only the first byte of a mask pixel is looked at; nonzero makes the pixel fully
          // transparent, even where the sheet carries its own alpha.
          if (maskRow && maskRow[maskStep * (left + x)] != 0) a = 0;
          to[4 * x + 3] = a;
        }
      }
      image->SetAlphaFormat(afDefined);
      images.push_back(std::move(image));
    }
    // Nothing on the way here has touched the list, so a rejection up to this point leaves it as
    // it was.
    list.Clear();
    list.SetSize(cx, cy);
    for (auto& image : images) list.Add(image.get(), nullptr);
    return true;
  } catch (const TInvalidData&) {
  } catch (const EInvalidGraphic&) {
  } catch (const win::EReadError&) {
  }
  return false;
}

}  // namespace vcl
