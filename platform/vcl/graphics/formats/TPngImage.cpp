/*
 * Reads and writes PNG data through libpng's simplified interface and holds the picture as two
 * parts: a 24-bit bitmap of straight colours and, for pictures with alpha, a separate packed plane
 * of one byte per pixel. The plane has to match the bitmap's size, so each method that resizes or
 * replaces the one deals with the other. Saving weaves the two together into four-byte pixels, and
 * drawing makes a premultiplied bitmap from them.
 */
#include "platform/vcl/graphics/formats/TPngImage.h"

#include <png.h>

#include <array>
#include <cstring>

#include "platform/vcl/graphics/GraphicsExceptions.h"
#include "platform/vcl/graphics/RasterOps.h"
#include "platform/vcl/classes/Resources.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/classes/TClassBuilder.h"

namespace vcl {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The PNG standard limits a chunk's length to 31 bits.
constexpr std::uint32_t kMaxChunk = 0x7FFFFFFF;

[[noreturn]] void Damaged(const char* detail) {
  throw EInvalidGraphic(std::string("PNG image is not valid: ") + detail);
}

// PNG stores numbers with the highest byte first: 00 00 00 0D is 13.
std::uint32_t BigEndian32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// The bytes of one PNG data stream, from its signature through its IEND chunk.
std::vector<std::uint8_t> ReadPngData(win::TStream& stream) {
  std::int64_t available = stream.Size() - stream.Position();
  std::vector<std::uint8_t> data(kSignature.size());
  if (available < static_cast<std::int64_t>(data.size()) ||
      stream.Read(data.data(), static_cast<std::int64_t>(data.size())) != static_cast<std::int64_t>(data.size()) ||
      !std::equal(kSignature.begin(), kSignature.end(), data.begin()))
    Damaged("no PNG signature");
  available -= static_cast<std::int64_t>(data.size());
  for (;;) {
    std::uint8_t header[8];
    if (available < 8 || stream.Read(header, 8) != 8) Damaged("the data ends early");
    std::uint32_t length = BigEndian32(header);
    // Besides its data a chunk has 12 bytes: length, type and checksum, four each. Comparing with
    // what is left, in 64 bits, comes before the buffer grows, so a false length cannot cause a
    // huge allocation.
    if (length > kMaxChunk || static_cast<std::int64_t>(length) + 12 > available) Damaged("the data ends early");
    std::size_t at = data.size();
    data.resize(at + 12 + length);
    std::memcpy(&data[at], header, 8);
    // The data and the checksum behind it; length and type were already copied from the header.
    stream.ReadBuffer(&data[at + 8], length + 4);
    available -= 12 + static_cast<std::int64_t>(length);
    if (std::memcmp(header + 4, "IEND", 4) == 0) return data;
  }
}

// Whether every pixel's fourth byte is 255 (24-bit pixels have none).
bool OpaqueThroughout(TBitmap& bitmap) {
  if (bitmap.PixelFormat() == pf24bit) return true;
  const int width = bitmap.Width(), height = bitmap.Height();
  for (int y = 0; y < height; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(bitmap.ScanLine(y));
    for (int x = 0; x < width; ++x)
      if (row[4 * x + 3] != 255) return false;
  }
  return true;
}

}  // namespace

VCL_DEFINE_CLASS(TPngImage) {}

TPngImage::TPngImage() : pixels_(std::make_unique<TBitmap>()) { pixels_->SetPixelFormat(pf24bit); }
TPngImage::~TPngImage() = default;

bool TPngImage::Empty() const { return pixels_->Empty(); }
int TPngImage::Width() const { return pixels_->Width(); }
int TPngImage::Height() const { return pixels_->Height(); }

void TPngImage::SetWidth(int width) {
  if (width == Width()) return;
  std::vector<std::uint8_t> alpha;
  // A new width moves each row of the packed plane: going from 4 to 6 pixels, row 1 starts at 6
  // instead of 4. The plane is rebuilt before the bitmap is resized because Width() still has to
  // give the old width here. Added columns are opaque.
  if (HasAlpha()) {
    alpha.assign(static_cast<std::size_t>(std::max(0, width)) * Height(), 255);
    for (int y = 0; y < Height(); ++y)
      std::memcpy(&alpha[static_cast<std::size_t>(y) * width], &alpha_[static_cast<std::size_t>(y) * Width()],
                  static_cast<std::size_t>(std::min(width, Width())));
  }
  pixels_->SetWidth(width);
  alpha_ = std::move(alpha);
  Changed();
}

void TPngImage::SetHeight(int height) {
  if (height == Height()) return;
  // Rows keep their places when only the height changes, so cutting or extending the end is
  // enough; added rows are opaque.
  if (HasAlpha()) alpha_.resize(static_cast<std::size_t>(Width()) * std::max(0, height), 255);
  pixels_->SetHeight(height);
  Changed();
}

void* TPngImage::Scanline(int row) { return pixels_->ScanLine(row); }

// Returns null for a picture without alpha, whereas a bad row raises. The pointer goes stale when
// the plane is rebuilt, as by a resize, a load or an assignment.
std::uint8_t* TPngImage::AlphaScanline(int row) {
  if (!HasAlpha()) return nullptr;
  if (row < 0 || row >= Height()) throw EInvalidGraphicOperation("Scan line index out of range");
  return &alpha_[static_cast<std::size_t>(row) * Width()];
}

// Starts out opaque, so the picture looks the same until the plane is edited. A plane that exists
// is left alone.
void TPngImage::CreateAlpha() {
  if (!HasAlpha()) alpha_.assign(static_cast<std::size_t>(Width()) * Height(), 255);
}

void TPngImage::Assign(const TPersistent& source) {
  if (const auto* png = dynamic_cast<const TPngImage*>(&source)) {
    if (png == this) return;
    pixels_->Assign(*png->pixels_);
    alpha_ = png->alpha_;
    Changed();
    return;
  }
  const auto* bitmap = dynamic_cast<const TBitmap*>(&source);
  if (!bitmap) {
    TGraphic::Assign(source);
    return;
  }
  pixels_->Assign(*bitmap);
  // Asked before the alpha format is altered below, since the answer decides whether the fourth
  // bytes are kept as the plane.
  bool alpha = pixels_->SupportsPartialTransparency();
  // Premultiplying by the fourth byte and straightening again changes no pixel whose fourth byte is 255: a
  // screen's picture is opaque throughout, and two passes over its pixels were most of the cost of saving it.
  if (alpha || !OpaqueThroughout(*pixels_)) {
    pixels_->SetAlphaFormat(afDefined);  // marks the bytes premultiplied...
    pixels_->SetAlphaFormat(afIgnored);  // ...so that this straightens them
  }
  int width = pixels_->Width(), height = pixels_->Height();
  alpha_.clear();
  // Copies the fourth bytes out while the pixels are still 32-bit; the conversion to 24 bits
  // further down drops them. A bitmap without partial transparency leaves the plane empty.
  if (alpha) alpha_.resize(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height && alpha; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(pixels_->ScanLine(y));
    for (int x = 0; x < width; ++x) alpha_[static_cast<std::size_t>(y) * width + x] = row[4 * x + 3];
  }
  pixels_->SetPixelFormat(pf24bit);
  Changed();
}

void TPngImage::LoadFromStream(win::TStream& stream) {
  std::vector<std::uint8_t> data = ReadPngData(stream);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) Damaged(image.message);
  // Noted before the next line overwrites the format with the one wanted as output.
  bool alpha = image.format & PNG_FORMAT_FLAG_ALPHA;
  // Asking for this one layout makes libpng convert palette, grey and 16-bit images, so the loop
  // below has a single case to handle.
  image.format = PNG_FORMAT_BGRA;
  std::vector<std::uint8_t> bgra(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bgra.data(), 0, nullptr)) {
    png_image_free(&image);
    Damaged(image.message);
  }
  int width = static_cast<int>(image.width), height = static_cast<int>(image.height);
  auto pixels = std::make_unique<TBitmap>();
  pixels->SetPixelFormat(pf24bit);
  pixels->SetSize(width, height);
  // Stays empty for a file without alpha, which is how the picture is later known to have none.
  std::vector<std::uint8_t> alphaPlane(alpha ? static_cast<std::size_t>(width) * height : 0);
  for (int y = 0; y < height; ++y) {
    auto* row = static_cast<std::uint8_t*>(pixels->ScanLine(y));
    const std::uint8_t* in = &bgra[static_cast<std::size_t>(y) * width * 4];
    for (int x = 0; x < width; ++x) {
      std::memcpy(row + 3 * x, in + 4 * x, 3);
      if (alpha) alphaPlane[static_cast<std::size_t>(y) * width + x] = in[4 * x + 3];
    }
  }
  // Both parts are replaced together and only after decoding, so an error above leaves the old
  // picture whole.
  pixels_ = std::move(pixels);
  alpha_ = std::move(alphaPlane);
  Changed();
}

void TPngImage::SaveToStream(win::TStream& stream) {
  if (Empty()) throw EInvalidGraphicOperation("Cannot save an empty PNG image");
  int width = Width(), height = Height();
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = HasAlpha() ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
  // Without alpha the writer reads the bitmap's own rows, which lie one stride apart.
  const auto* rows = static_cast<const std::uint8_t*>(pixels_->ScanLine(0));
  // A single row has no neighbour to measure the distance from, so its plain length serves.
  std::ptrdiff_t stride = height > 1 ? static_cast<const std::uint8_t*>(pixels_->ScanLine(1)) - rows : 3 * width;
  std::vector<std::uint8_t> bgra;
  if (HasAlpha()) {
    // The alpha lies in its own plane, so pixels have to be put together first: three colour bytes
    // and then the alpha. These rows are packed, which is why the stride changes to 4 * width.
    bgra.resize(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
      const auto* row = static_cast<const std::uint8_t*>(pixels_->ScanLine(y));
      for (int x = 0; x < width; ++x) {
        std::uint8_t* out = &bgra[(static_cast<std::size_t>(y) * width + x) * 4];
        std::memcpy(out, row + 3 * x, 3);
        out[3] = alpha_[static_cast<std::size_t>(y) * width + x];
      }
    }
    rows = bgra.data();
    stride = 4 * static_cast<std::ptrdiff_t>(width);
  }
  // Written once into room for the largest result: asking the writer for the size first compresses twice.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  // Left unfilled, as the writer overwrites what is used. `size` goes in as the room available and
  // comes back as the bytes written, and only those go to the stream.
  auto out = std::make_unique_for_overwrite<std::uint8_t[]>(size);
  if (!png_image_write_to_memory(&image, out.get(), &size, 0, rows, static_cast<png_int_32>(stride), nullptr))
    Damaged(image.message);
  stream.WriteBuffer(out.get(), static_cast<std::int64_t>(size));
}

void TPngImage::LoadFromResourceName(std::string_view name) {
  TResourceStream stream(name, RT_RCDATA);
  LoadFromStream(stream);
}

// For pictures with alpha only: it reads the plane without checking that there is one. A colour of
// 200 under an alpha of 128 comes out at about 100.
std::unique_ptr<TBitmap> TPngImage::Premultiplied() const {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetPixelFormat(pf32bit);
  bitmap->SetAlphaFormat(afPremultiplied);
  bitmap->SetSize(Width(), Height());
  for (int y = 0; y < Height(); ++y) {
    const auto* in = static_cast<const std::uint8_t*>(pixels_->ScanLine(y));
    auto* out = static_cast<std::uint8_t*>(bitmap->ScanLine(y));
    for (int x = 0; x < Width(); ++x) {
      std::uint8_t a = alpha_[static_cast<std::size_t>(y) * Width() + x];
      for (int c = 0; c < 3; ++c) out[4 * x + c] = MulDiv255(in[3 * x + c], a);
      out[4 * x + 3] = a;
    }
  }
  return bitmap;
}

void TPngImage::Draw(TCanvas& canvas, const TRect& rect) {
  if (Empty() || rect.IsEmpty()) return;
  if (!HasAlpha()) {
    canvas.StretchDraw(rect, *pixels_);
    return;
  }
  // Built anew for each drawing and not kept, so changes made through Scanline or AlphaScanline
  // show the next time without any cache to clear.
  std::unique_ptr<TBitmap> image = Premultiplied();
  canvas.AlphaBlend(rect.Left, rect.Top, rect.Width(), rect.Height(), image->Canvas(), 0, 0, Width(), Height(), 255,
                    true);
}

}  // namespace vcl
