/*
 * Converts between Windows bitmap data and pixels. ReadHeader checks the header and brings its
 * variants into one DibHeader, from which DecodeDib finds the color table and the rows and fills a
 * top-down array of TBgra. ReadBitmapFile works out from the same header how much to read, lets
 * DecodeDib decode it and copies the result into a TBitmap; WriteBitmapFile goes the other way,
 * uncompressed. DecodeDib also takes icon images, whose rows are followed by a transparency mask.
 * Data that fails a check ends in Invalid, which raises EInvalidGraphic.
 */
#include "platform/vcl/graphics/formats/BmpCodec.h"

#include <bit>
#include <cstring>

#include "platform/vcl/graphics/GraphicsExceptions.h"
#include "platform/vcl/graphics/TBitmap.h"

namespace vcl::detail {

namespace {

constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t BI_BITFIELDS = 3;
constexpr std::uint32_t BI_ALPHABITFIELDS = 6;
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr int kMaxSide = 65535;

[[noreturn]] void Invalid() { throw EInvalidGraphic("Bitmap image is not valid"); }

std::uint32_t U32(std::span<const std::uint8_t> data, std::size_t at) {
  // Header fields are read through U32 and U16, so a header cut short raises here and is not read
  // past its end.
  if (at + 4 > data.size()) Invalid();
  // The top byte is widened first, because shifting it by 24 as an int could reach the sign bit.
  return data[at] | (data[at + 1] << 8) | (data[at + 2] << 16) | (std::uint32_t{data[at + 3]} << 24);
}
std::uint16_t U16(std::span<const std::uint8_t> data, std::size_t at) {
  if (at + 2 > data.size()) Invalid();
  return static_cast<std::uint16_t>(data[at] | (data[at + 1] << 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// A channel by its bit mask, scaled to 0..255.
std::uint8_t Channel(std::uint32_t value, std::uint32_t mask) {
  // An absent channel must leave here: a zero mask would lead to a division by zero below.
  if (mask == 0) return 0;
  int shift = std::countr_zero(mask);
  std::uint32_t max = mask >> shift;
  // With mask 0x7C00 the shift is 10 and max is 31, so a stored 16 becomes 16 * 255 / 31 = 131,
  // and 31 becomes 255.
  return static_cast<std::uint8_t>(((value & mask) >> shift) * 255u / max);
}

// Rows are padded to whole groups of four bytes: 3 pixels of 24 bits are 72 bits, so (72 + 31) /
// 32 = 3 groups, or 12 bytes.
std::size_t Stride(int width, int bitCount) { return ((static_cast<std::size_t>(width) * bitCount + 31) / 32) * 4; }

struct DibHeader {
  std::size_t headerSize = 0;
  int width = 0;
  int height = 0;  // negative: rows from the top
  int bitCount = 0;
  std::uint32_t compression = BI_RGB;
  std::uint32_t masks[4] = {};  // red, green, blue, alpha
  std::size_t colorCount = 0;
  std::size_t colorEntrySize = 4;
  std::size_t masksSize = 0;  // masks that follow a plain info header

  // Where the pixels start when no offset is given.
  std::size_t TableEnd() const { return headerSize + masksSize + colorCount * colorEntrySize; }
};

DibHeader ReadHeader(std::span<const std::uint8_t> dib) {
  DibHeader h;
  h.headerSize = U32(dib, 0);
  // This header has 16-bit sizes, no compression field and color entries of three bytes instead of
  // four.
  if (h.headerSize == 12) {  // the old core header
    h.width = U16(dib, 4);
    h.height = static_cast<std::int16_t>(U16(dib, 6));
    h.bitCount = U16(dib, 10);
    h.colorEntrySize = 3;
  } else if (h.headerSize >= kInfoHeaderSize) {
    h.width = static_cast<std::int32_t>(U32(dib, 4));
    h.height = static_cast<std::int32_t>(U32(dib, 8));
    h.bitCount = U16(dib, 14);
    h.compression = U32(dib, 16);
    h.colorCount = U32(dib, 32);
    bool fields = h.compression == BI_BITFIELDS || h.compression == BI_ALPHABITFIELDS;
    if (fields) {
      int count = h.compression == BI_ALPHABITFIELDS || h.headerSize >= 56 ? 4 : 3;
      // A plain 40-byte header is followed by the masks, which pushes the color table back; longer
      // headers contain them. Either way they start at byte 40, so one loop reads both.
      if (h.headerSize == kInfoHeaderSize) h.masksSize = 4 * count;
      for (int i = 0; i < count; ++i) h.masks[i] = U32(dib, kInfoHeaderSize + 4 * i);
    }
  } else {
    Invalid();
  }
  bool known = h.bitCount == 1 || h.bitCount == 4 || h.bitCount == 8 || h.bitCount == 16 || h.bitCount == 24 ||
               h.bitCount == 32;
  bool fields = h.compression == BI_BITFIELDS || h.compression == BI_ALPHABITFIELDS;
  // Run-length and other compressed forms are turned away here, and bit masks are accepted for 16
  // and 32 bits only.
  if (!known || (h.compression != BI_RGB && !fields) || (fields && h.bitCount != 16 && h.bitCount != 32)) Invalid();
  // The lower limit on the height also lets callers negate it without overflow.
  if (h.width <= 0 || h.width > kMaxSide || h.height == 0 || h.height > kMaxSide || h.height < -kMaxSide) Invalid();
  if (h.bitCount <= 8) {
    std::size_t full = std::size_t{1} << h.bitCount;
    // A count of 0 stands for the full table, 256 entries at 8 bits; a larger count than the depth
    // can index is cut to that.
    if (h.colorCount == 0 || h.colorCount > full) h.colorCount = full;
  } else if (h.headerSize == 12) {
    h.colorCount = 0;
  }
  // Plain 16-bit pixels hold five bits per channel. Giving them masks lets DecodeDib treat them
  // like bit-field pixels; the alpha mask stays 0, which makes them opaque.
  if (h.compression == BI_RGB && h.bitCount == 16) {
    h.masks[0] = 0x7C00;
    h.masks[1] = 0x03E0;
    h.masks[2] = 0x001F;
  }
  return h;
}

// The leftmost pixel sits in a byte's highest bits: at 1 bit, x = 10 is bit 5 of byte 1. 24-bit
// rows must not come here, since the default case reads four bytes per pixel.
std::uint32_t Bits(const std::uint8_t* row, int x, int bitCount) {
  switch (bitCount) {
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4: return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF;
    case 8: return row[x];
    case 16: return row[2 * x] | (row[2 * x + 1] << 8);
    default: return row[4 * x] | (row[4 * x + 1] << 8) | (row[4 * x + 2] << 16) | (std::uint32_t{row[4 * x + 3]} << 24);
  }
}

}  // namespace

DibImage DecodeDib(std::span<const std::uint8_t> dib, std::size_t pixelOffset, bool icon) {
  DibHeader h = ReadHeader(dib);
  bool topDown = h.height < 0;
  int rows = topDown ? -h.height : h.height;
  // An icon's header counts the color rows and the mask rows together: a height of 64 means 32
  // rows of each.
  if (icon) rows /= 2;
  if (rows == 0) Invalid();
  std::vector<TBgra> table(h.colorCount);
  for (std::size_t i = 0; i < h.colorCount; ++i) {
    std::size_t at = h.headerSize + h.masksSize + i * h.colorEntrySize;
    if (at + 3 > dib.size()) Invalid();
    // The fourth byte of a four-byte entry is not used as alpha; table colors are opaque.
    table[i] = {dib[at], dib[at + 1], dib[at + 2], 255};
  }
  if (pixelOffset == 0) pixelOffset = h.TableEnd();
  std::size_t stride = Stride(h.width, h.bitCount);
  std::size_t maskStride = Stride(h.width, 1);
  std::size_t needed = stride * rows + (icon ? maskStride * rows : 0);
  // Checked once for all rows and the mask, so the loops below index without checks. The offset is
  // compared first so that the subtraction cannot wrap.
  if (pixelOffset > dib.size() || dib.size() - pixelOffset < needed) Invalid();

  DibImage image{h.width, rows, h.bitCount, std::vector<TBgra>(static_cast<std::size_t>(h.width) * rows)};
  const std::uint8_t* pixels = dib.data() + pixelOffset;
  bool anyAlpha = false;
  for (int y = 0; y < rows; ++y) {
    // With a positive height the bottom row is stored first: of 4 rows, output row 0 is stored row
    // 3.
    int stored = topDown ? y : rows - 1 - y;
    const std::uint8_t* row = pixels + stride * stored;
    TBgra* out = &image.Pixels[static_cast<std::size_t>(y) * h.width];
    for (int x = 0; x < h.width; ++x) {
      if (h.bitCount == 24) {
        out[x] = {row[3 * x], row[3 * x + 1], row[3 * x + 2], 255};
      } else if (h.bitCount == 32 && h.compression == BI_RGB) {
        out[x] = {row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]};
      } else if (std::uint32_t v = Bits(row, x, h.bitCount); h.bitCount <= 8) {
        // An index beyond a short table gives opaque black.
        out[x] = v < table.size() ? table[v] : TBgra{0, 0, 0, 255};
      } else {
        out[x] = {Channel(v, h.masks[2]), Channel(v, h.masks[1]), Channel(v, h.masks[0]),
                  h.masks[3] ? Channel(v, h.masks[3]) : std::uint8_t{255}};
      }
      anyAlpha = anyAlpha || out[x].A != 0;
    }
  }
  // A 32-bit icon keeps its own alpha if at least one pixel has some; if all are 0 the image would
  // be invisible, so the mask decides, as it does at other depths.
  if (icon && (h.bitCount != 32 || !anyAlpha)) {
    // The mask marks the transparent pixels with 1.
    const std::uint8_t* mask = pixels + stride * rows;
    for (int y = 0; y < rows; ++y) {
      const std::uint8_t* row = mask + maskStride * (topDown ? y : rows - 1 - y);
      for (int x = 0; x < h.width; ++x)
        image.Pixels[static_cast<std::size_t>(y) * h.width + x].A = Bits(row, x, 1) ? 0 : 255;
    }
  }
  return image;
}

void ReadBitmapFile(win::TStream& stream, TBitmap& bitmap) {
  std::int64_t start = stream.Position();
  std::int64_t available = stream.Size() - start;
  if (available < static_cast<std::int64_t>(kFileHeaderSize + 12)) Invalid();
  // Room for the file header, a plain info header and the four masks that may follow it, which is
  // as much as ReadHeader looks at.
  std::vector<std::uint8_t> head(kFileHeaderSize + kInfoHeaderSize + 16);
  std::int64_t got = stream.Read(head.data(), static_cast<std::int64_t>(head.size()));
  // Shrunk to what was read, so that the bounds checks see the real end.
  head.resize(static_cast<std::size_t>(got));
  if (head[0] != 'B' || head[1] != 'M') Invalid();
  std::size_t offBits = U32(head, 10);
  DibHeader h = ReadHeader(std::span(head).subspan(kFileHeaderSize));
  std::size_t rows = static_cast<std::size_t>(h.height < 0 ? -h.height : h.height);
  // Takes the later of the stated pixel offset and the table's end. A 2 x 2 image of 24 bits with
  // offset 54 needs 40 + 8 * 2 = 56 bytes.
  std::size_t dibSize = std::max(offBits > kFileHeaderSize ? offBits - kFileHeaderSize : 0, h.TableEnd()) +
                        Stride(h.width, h.bitCount) * rows;
  // Tested before the buffer is made, so a header asking for more than the stream holds raises
  // without allocating it.
  if (static_cast<std::int64_t>(dibSize + kFileHeaderSize) > available) Invalid();
  std::vector<std::uint8_t> dib(dibSize);
  // The first read already went past this point, so the stream goes back to just after the file
  // header.
  stream.SetPosition(start + static_cast<std::int64_t>(kFileHeaderSize));
  stream.ReadBuffer(dib.data(), static_cast<std::int64_t>(dib.size()));

  DibImage image = DecodeDib(dib, offBits > kFileHeaderSize ? offBits - kFileHeaderSize : 0, false);
  bool wide = image.BitCount == 32;
  // Filled apart from `bitmap`, which therefore keeps its old image if decoding raises.
  TBitmap loaded;
  // Sources of less than 32 bits become 24-bit, and alpha they may have is not carried over.
  loaded.SetPixelFormat(wide ? pf32bit : pf24bit);
  loaded.SetSize(image.Width, image.Height);
  for (int y = 0; y < image.Height; ++y) {
    auto* row = static_cast<std::uint8_t*>(loaded.ScanLine(y));
    const TBgra* in = &image.Pixels[static_cast<std::size_t>(y) * image.Width];
    for (int x = 0; x < image.Width; ++x) {
      std::uint8_t* p = row + x * (wide ? 4 : 3);
      p[0] = in[x].B;
      p[1] = in[x].G;
      p[2] = in[x].R;
      if (wide) p[3] = in[x].A;
    }
  }
  // Saved and set again around Assign, so the caller's setting outlasts the load.
  bool transparent = bitmap.Transparent();
  bitmap.Assign(loaded);
  bitmap.SetTransparent(transparent);
}

void WriteBitmapFile(win::TStream& stream, TBitmap& bitmap) {
  // Formats other than pf24bit are written as 32 bits, so their scan lines must hold four bytes
  // per pixel.
  bool wide = bitmap.PixelFormat() != pf24bit;
  int bitCount = wide ? 32 : 24;
  int width = bitmap.Width(), height = bitmap.Height();
  std::size_t stride = Stride(width, bitCount);
  std::size_t imageSize = stride * static_cast<std::size_t>(height);
  std::vector<std::uint8_t> out;
  out.reserve(kFileHeaderSize + kInfoHeaderSize + imageSize);
  out.push_back('B');
  out.push_back('M');
  PutU32(out, static_cast<std::uint32_t>(kFileHeaderSize + kInfoHeaderSize + imageSize));
  PutU32(out, 0);
  PutU32(out, kFileHeaderSize + kInfoHeaderSize);
  PutU32(out, kInfoHeaderSize);
  PutU32(out, static_cast<std::uint32_t>(width));
  PutU32(out, static_cast<std::uint32_t>(height));
  PutU16(out, 1);
  PutU16(out, static_cast<std::uint16_t>(bitCount));
  PutU32(out, BI_RGB);
  PutU32(out, static_cast<std::uint32_t>(imageSize));
  // Horizontal and vertical resolution, colors used and important colors, all left unspecified.
  for (int i = 0; i < 4; ++i) PutU32(out, 0);
  std::size_t rowBytes = static_cast<std::size_t>(width) * (bitCount / 8);
  // The height is written as positive, which means bottom row first.
  for (int y = height - 1; y >= 0; --y) {
    const auto* row = static_cast<const std::uint8_t*>(bitmap.ScanLine(y));
    out.insert(out.end(), row, row + rowBytes);
    // Fills the row up to the stride: 3 pixels of 24 bits take 9 bytes and 3 zeros.
    out.insert(out.end(), stride - rowBytes, 0);
  }
  stream.WriteBuffer(out.data(), static_cast<std::int64_t>(out.size()));
}

}  // namespace vcl::detail
