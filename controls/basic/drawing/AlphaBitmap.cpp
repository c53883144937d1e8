#include "controls/basic/drawing/AlphaBitmap.h"

#include <cstring>

#include "controls/basic/drawing/AlphaImage.h"
#include "controls/basic/drawing/Blits.h"
#include "controls/basic/drawing/ColorHelpers.h"
#include "controls/basic/drawing/DrawingUtils.h"
#include "platform/vcl/graphics/GraphicsExceptions.h"
#include "platform/vcl/classes/Resources.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/graphics/TPicture.h"
#include "platform/vcl/graphics/formats/TPngImage.h"

namespace xp {

using namespace vcl;

VCL_DEFINE_CLASS(TAlphaBitmap) {}

namespace {
[[maybe_unused]] const bool kRegistered =
    (TPicture::RegisterFileFormat<TAlphaBitmap>("img", "Compressed bitmaps with alpha channel"), true);
}

TAlphaBitmap::TAlphaBitmap() : FImage(CreateAlphaBitmap(0, 0)) {}
TAlphaBitmap::~TAlphaBitmap() = default;

bool TAlphaBitmap::Empty() const { return FImage->Width() == 0 || FImage->Height() == 0; }
int TAlphaBitmap::Width() const { return FImage->Width(); }
int TAlphaBitmap::Height() const { return FImage->Height(); }

void TAlphaBitmap::Resize(int width, int height) {
  auto resized = CreateAlphaBitmap(width, height);
  int oldW = FImage->Width(), oldH = FImage->Height();
  for (int y = 0; y < height; ++y) {
    auto* row = static_cast<std::uint8_t*>(resized->ScanLine(y));
    int fromBottom = height - 1 - y, oldY = oldH - 1 - fromBottom;
    for (int x = 0; x < width; ++x) {
      if (oldY >= 0 && x < oldW) std::memcpy(row + 4 * x, static_cast<std::uint8_t*>(FImage->ScanLine(oldY)) + 4 * x, 4);
      else row[4 * x + 3] = 255;  // opaque black
    }
  }
  FImage = std::move(resized);
}

void TAlphaBitmap::SetWidth(int width) { Resize(width, Height()); }
void TAlphaBitmap::SetHeight(int height) { Resize(Width(), height); }

void TAlphaBitmap::Assign(const TPersistent& source) {
  if (const auto* other = dynamic_cast<const TAlphaBitmap*>(&source)) {
    if (other == this) return;
    FImage = CreateAlphaBitmap(other->Width(), other->Height());
    for (int y = 0; y < other->Height(); ++y)
      std::memcpy(FImage->ScanLine(y), other->FImage->ScanLine(y), 4ull * other->Width());
    FIsAlpha = other->FIsAlpha;
    Changed();
    return;
  }
  if (const auto* picture = dynamic_cast<const TPicture*>(&source)) {
    if (picture->Graphic()) Assign(*picture->Graphic());
    return;
  }
  const auto* graphic = dynamic_cast<const TGraphic*>(&source);
  if (!graphic) {
    TGraphic::Assign(source);
    return;
  }
  auto image = CreateAlphaBitmap(graphic->Width(), graphic->Height());
  const auto* bitmap = dynamic_cast<const TBitmap*>(graphic);
  bool keepsAlpha = dynamic_cast<const TPngImage*>(graphic) ||
                    (bitmap && bitmap->PixelFormat() == pf32bit && bitmap->AlphaFormat() != afIgnored);
  if (keepsAlpha) {
    image->Canvas().Draw(0, 0, const_cast<TGraphic&>(*graphic));
  } else {
    image->Canvas().Brush().SetColor(BackgroundColor);
    image->Canvas().FillRect(Rect(0, 0, image->Width(), image->Height()));
    image->Canvas().Draw(0, 0, const_cast<TGraphic&>(*graphic));
    for (int y = 0; y < image->Height(); ++y)
      for (int x = 0; x < image->Width(); ++x) static_cast<std::uint8_t*>(image->ScanLine(y))[4 * x + 3] = 255;
  }
  FImage = std::move(image);
  FIsAlpha = true;
  Changed();
}

void TAlphaBitmap::LoadFromStream(win::TStream& stream) {
  std::int64_t start = stream.Seek(0, win::TSeekOrigin::soCurrent);
  std::uint8_t magic[2] = {};
  stream.ReadBuffer(magic, 2);
  stream.Seek(start, win::TSeekOrigin::soBeginning);
  if (magic[0] == 0x78 && magic[1] == 0xDA) {
    // The new image is installed only after a complete read.
    auto image = BitmapFromAlphaPixels(ReadAlphaStream(stream));
    FImage = std::move(image);
    FIsAlpha = true;
    Changed();
    return;
  }
  if (!(magic[0] == 'B' && magic[1] == 'M')) stream.Seek(4, win::TSeekOrigin::soCurrent);
  TBitmap bitmap;
  bitmap.LoadFromStream(stream);
  Assign(bitmap);
}

void TAlphaBitmap::SaveToStream(win::TStream& stream) {
  // The bytes as held in memory (premultiplied).
  TAlphaPixels pixels{Width(), Height(), std::vector<std::uint8_t>(4ull * Width() * Height())};
  for (int y = 0; y < Height(); ++y) std::memcpy(&pixels.Bytes[4ull * Width() * y], FImage->ScanLine(y), 4ull * Width());
  auto data = EncodeAlphaStream(pixels);
  stream.WriteBuffer(data.data(), static_cast<std::int64_t>(data.size()));
}

void TAlphaBitmap::LoadFromResource(std::string_view resName) {
  auto data = FindResource(resName, RT_RCDATA);
  if (!data) throw EResNotFound("Resource " + std::string(resName) + " not found");
  win::TBytesStream stream(std::vector<std::uint8_t>(data->begin(), data->end()));
  LoadFromStream(stream);
}

void TAlphaBitmap::MakeMonochrome() {
  for (int y = 0; y < Height(); ++y)
    for (int x = 0; x < Width(); ++x) {
      auto* p = static_cast<std::uint8_t*>(FImage->ScanLine(y)) + 4 * x;
      if (p[3] == 0) continue;
      std::uint8_t h = 0, s = 0, l = 0;
      int grey = GrayLevel(p[2], p[1], p[0]);
      ColorToHSL(grey * 0x010101, h, s, l);
      TColor c = HSLToColor(h, s, static_cast<std::uint8_t>(255 - (255 - l) / 2));
      p[0] = GetBValue(c), p[1] = GetGValue(c), p[2] = GetRValue(c);
    }
  Changed();
}

void TAlphaBitmap::Draw(TCanvas& canvas, const TRect& rect) {
  if (Empty()) return;
  AlphaStretchBlt(canvas.Handle(), rect.Left, rect.Top, rect.Width(), rect.Height(), FImage->Canvas().Handle(), 0, 0,
                  Width(), Height());
}

}  // namespace xp
