/*
 * Reads an icon file down to one 32-bit premultiplied bitmap and writes that bitmap back as a file
 * with a single image. Loading checks the directory, picks the entry that best fits the requested
 * size, and hands its bytes to the PNG or the DIB decoder. The requested size therefore has to be
 * set before loading; afterwards Width and Height report the picture itself. A new image replaces
 * the old one only once it is decoded, so a failed load leaves the icon as it was.
 */
#include "platform/vcl/graphics/formats/TIcon.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/vcl/graphics/formats/BmpCodec.h"
#include "platform/vcl/graphics/GraphicsExceptions.h"
#include "platform/vcl/classes/Resources.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/graphics/formats/TPngImage.h"

namespace vcl {

namespace {

constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kInfoHeaderSize = 40;

[[noreturn]] void Invalid() { throw EInvalidGraphic("Icon image is not valid"); }

// Little-endian, whatever the machine's own order. The top byte is widened to unsigned before its
// shift, as a value of 0x80 or more would not fit a signed int there.
std::uint32_t Le32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24); }
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

struct Entry {
  int width = 0;   // 0 in the file means 256
  int height = 0;
  int bitCount = 0;
  std::size_t size = 0;
  std::size_t offset = 0;
};

// Turns the decoder's straight colours into premultiplied ones, in the blue, green, red, alpha
// order of a 32-bit row. Where alpha is 0 the colours become 0 too.
std::unique_ptr<TBitmap> PremultipliedImage(const detail::DibImage& dib) {
  auto image = std::make_unique<TBitmap>();
  image->SetPixelFormat(pf32bit);
  image->SetAlphaFormat(afPremultiplied);
  image->SetSize(dib.Width, dib.Height);
  for (int y = 0; y < dib.Height; ++y) {
    auto* row = static_cast<std::uint8_t*>(image->ScanLine(y));
    for (int x = 0; x < dib.Width; ++x) {
      TBgra p = dib.Pixels[static_cast<std::size_t>(y) * dib.Width + x];
      row[4 * x] = MulDiv255(p.B, p.A);
      row[4 * x + 1] = MulDiv255(p.G, p.A);
      row[4 * x + 2] = MulDiv255(p.R, p.A);
      row[4 * x + 3] = p.A;
    }
  }
  return image;
}

// Tells the two storage forms apart by the first bytes: PNG data starts with its signature,
// anything else is taken as a DIB. A DIB has no file header here, hence offset 0 (pixels right
// after the colour table) and the icon flag for the doubled height and mask.
std::unique_ptr<TBitmap> DecodeImage(std::span<const std::uint8_t> data) {
  auto image = std::make_unique<TBitmap>();
  if (data.size() >= 8 && data[0] == 0x89 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G') {
    win::TBytesStream stream(std::vector<std::uint8_t>(data.begin(), data.end()));
    TPngImage png;
    png.LoadFromStream(stream);
    image->Assign(png);
    return image;
  }
  try {
    return PremultipliedImage(detail::DecodeDib(data, 0, true));
  } catch (const EInvalidGraphic&) {
    Invalid();
  }
}

}  // namespace

VCL_DEFINE_CLASS(TIcon) {}

TIcon::TIcon() : image_(std::make_unique<TBitmap>()) {
  image_->SetPixelFormat(pf32bit);
  image_->SetAlphaFormat(afPremultiplied);
}
TIcon::~TIcon() = default;

bool TIcon::Empty() const { return image_->Empty(); }
// While there is no picture, the size asked for is reported back.
int TIcon::Width() const { return Empty() ? requestedWidth_ : image_->Width(); }
int TIcon::Height() const { return Empty() ? requestedHeight_ : image_->Height(); }
// Only records the wish for the next load; a picture already held is not resized and no change is
// announced.
void TIcon::SetWidth(int width) { requestedWidth_ = width; }
void TIcon::SetHeight(int height) { requestedHeight_ = height; }

void TIcon::Assign(const TPersistent& source) {
  if (const auto* icon = dynamic_cast<const TIcon*>(&source)) {
    if (icon == this) return;
    image_->Assign(*icon->image_);
    requestedWidth_ = icon->requestedWidth_;
    requestedHeight_ = icon->requestedHeight_;
    Changed();
    return;
  }
  const auto* bitmap = dynamic_cast<const TBitmap*>(&source);
  if (!bitmap) {
    TGraphic::Assign(source);
    return;
  }
  // Drawing onto a fresh bitmap brings a source of another pixel format to 32-bit premultiplied.
  // The requested size stays as it was.
  auto image = std::make_unique<TBitmap>();
  image->SetPixelFormat(pf32bit);
  image->SetAlphaFormat(afPremultiplied);
  image->SetSize(bitmap->Width(), bitmap->Height());
  image->Canvas().Draw(0, 0, const_cast<TBitmap&>(*bitmap));
  image_ = std::move(image);
  Changed();
}

// Offsets in the directory count from where the stream stood on entry, not from the stream's
// beginning, so an icon embedded in a longer stream can be read.
void TIcon::LoadFromStream(win::TStream& stream) {
  std::int64_t start = stream.Position();
  std::int64_t available = stream.Size() - start;
  std::uint8_t directory[kDirectorySize];
  if (available < static_cast<std::int64_t>(kDirectorySize)) Invalid();
  stream.ReadBuffer(directory, kDirectorySize);
  std::uint16_t type = Le16(directory + 2), count = Le16(directory + 4);
  // Type 1 marks an icon. Checking that the table fits into the remaining data comes before
  // allocating it.
  if (Le16(directory) != 0 || type != 1 || count == 0 ||
      available < static_cast<std::int64_t>(kDirectorySize + kEntrySize * count))
    Invalid();
  std::vector<std::uint8_t> table(kEntrySize * count);
  stream.ReadBuffer(table.data(), static_cast<std::int64_t>(table.size()));
  std::vector<Entry> entries;
  std::size_t end = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* e = &table[i * kEntrySize];
    // Width and height are single bytes in the file, so 256 is stored as 0.
    Entry entry{e[0] ? e[0] : 256, e[1] ? e[1] : 256, Le16(e + 6), Le32(e + 8), Le32(e + 12)};
    // An image must lie behind the table and inside the data. With two entries the table ends at 6
    // + 2 * 16 = 38, the smallest offset accepted. The sum is made in 64 bits so that it cannot
    // wrap round.
    if (entry.offset < kDirectorySize + table.size() || entry.size == 0 ||
        static_cast<std::int64_t>(entry.offset) + static_cast<std::int64_t>(entry.size) > available)
      Invalid();
    // Finds where the furthest image ends; the stream is read up to there and no further.
    end = std::max(end, entry.offset + entry.size);
    entries.push_back(entry);
  }
  int wantWidth = requestedWidth_, wantHeight = requestedHeight_;
  const Entry* best = nullptr;
  long bestDistance = LONG_MAX;
  for (const Entry& entry : entries) {
    // With a wish, the distance is the difference in width plus that in height: for 32 x 32,
    // images of 16 x 16 and 48 x 48 both score 32 and the bit count decides. Without one it is the
    // negated area, so that the smallest value belongs to the largest image. If depth is equal
    // too, the earlier entry stays.
    long distance = wantWidth > 0 || wantHeight > 0
                        ? std::labs(entry.width - wantWidth) + std::labs(entry.height - wantHeight)
                        : -static_cast<long>(entry.width) * entry.height;
    if (!best || distance < bestDistance || (distance == bestDistance && entry.bitCount > best->bitCount)) {
      best = &entry;
      bestDistance = distance;
    }
  }
  // Rebuilds the file from its first byte, directory and table included, so the entries' offsets
  // index the buffer directly.
  std::vector<std::uint8_t> file(end);
  std::memcpy(file.data(), directory, kDirectorySize);
  std::memcpy(file.data() + kDirectorySize, table.data(), table.size());
  stream.ReadBuffer(file.data() + kDirectorySize + table.size(),
                    static_cast<std::int64_t>(end - kDirectorySize - table.size()));
  image_ = DecodeImage(std::span(file).subspan(best->offset, best->size));
  Changed();
}

void TIcon::SaveToStream(win::TStream& stream) {
  if (Empty()) throw EInvalidGraphicOperation("Cannot save an empty icon");
  int width = image_->Width(), height = image_->Height();
  // Mask rows hold one bit per pixel, rounded up to whole 32-bit units: 16 pixels take 4 bytes, 33
  // take 8.
  std::size_t maskStride = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
  std::vector<std::uint8_t> image;
  Put32(image, kInfoHeaderSize);
  Put32(image, static_cast<std::uint32_t>(width));
  // The height counts the colour rows and the mask rows together, as DecodeDib expects of an
  // icon's image.
  Put32(image, static_cast<std::uint32_t>(height * 2));
  Put16(image, 1);
  Put16(image, 32);
  // These six zero fields bring the header to its 40 bytes.
  for (int i = 0; i < 6; ++i) Put32(image, 0);
  // Straight colours, bottom row first, then the mask (1 where fully transparent).
  TBitmap straight;
  straight.Assign(*image_);
  // The first call keeps the premultiplied bytes and the second straightens them; the fourth byte
  // stays in place and is written as the alpha.
  straight.SetAlphaFormat(afDefined);
  straight.SetAlphaFormat(afIgnored);
  std::vector<std::uint8_t> mask(maskStride * height, 0);
  for (int y = height - 1; y >= 0; --y) {
    const auto* row = static_cast<const std::uint8_t*>(straight.ScanLine(y));
    image.insert(image.end(), row, row + 4 * static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
      if (row[4 * x + 3] == 0) mask[maskStride * (height - 1 - y) + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
  }
  image.insert(image.end(), mask.begin(), mask.end());
  std::vector<std::uint8_t> out;
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, 1);
  // Mirrors the reading side: 256 does not fit a byte and is written as 0.
  out.push_back(static_cast<std::uint8_t>(width >= 256 ? 0 : width));
  out.push_back(static_cast<std::uint8_t>(height >= 256 ? 0 : height));
  out.push_back(0);
  out.push_back(0);
  Put16(out, 1);
  Put16(out, 32);
  Put32(out, static_cast<std::uint32_t>(image.size()));
  // The only image follows directly behind the directory and its one entry, at 6 + 16 = 22.
  Put32(out, kDirectorySize + kEntrySize);
  out.insert(out.end(), image.begin(), image.end());
  stream.WriteBuffer(out.data(), static_cast<std::int64_t>(out.size()));
}

void TIcon::LoadFromResourceName(std::string_view name) {
  // The resource goes through the ordinary loader, so it has to read like a complete icon file.
  TResourceStream stream(name, RT_GROUP_ICON);
  LoadFromStream(stream);
}

void TIcon::Draw(TCanvas& canvas, const TRect& rect) {
  if (Empty() || rect.IsEmpty()) return;
  canvas.AlphaBlend(rect.Left, rect.Top, rect.Width(), rect.Height(), image_->Canvas(), 0, 0, image_->Width(),
                    image_->Height(), 255, true);
}

}  // namespace vcl
