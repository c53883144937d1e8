/*
 * Holds 32-bit pixels in a reference-counted image and loads, converts, greys and draws them. New
 * content is built in a separate bitmap and installed by NewImage, which also ties the bitmap's
 * change event to this object. Code that writes pixels first makes the image its own, through
 * Pixels or Unshare; drawing reads it as it is. FIsAlpha decides between per-pixel alpha and the
 * older scheme of one transparent key colour. Notifications pass through Changed, which stays
 * silent between BeginUpdate and EndUpdate.
 */
#include "controls/basic/drawing/AlphaBitmap.h"

#include <algorithm>
#include <cstring>

#include "controls/basic/drawing/AlphaImage.h"
#include "controls/basic/drawing/Blits.h"
#include "controls/basic/drawing/ColorHelpers.h"
#include "controls/basic/drawing/DrawingUtils.h"
#include "platform/vcl/graphics/GraphicsExceptions.h"
#include "platform/vcl/classes/Resources.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/DeviceContext.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/graphics/TPicture.h"
#include "platform/vcl/graphics/formats/TPngImage.h"

namespace xp {

using namespace vcl;

VCL_DEFINE_CLASS(TAlphaBitmap) {}

namespace {
// The comma expression exists for its side effect: the format is registered with TPicture during
// static initialisation, and the constant itself is not read.
[[maybe_unused]] const bool kAlphaBitmapFormatRegistered =
    (TPicture::RegisterFileFormat<TAlphaBitmap>("img", "Compressed bitmaps with alpha channel"), true);
}

// Installs a 0 x 0 image, so FImage is never null afterwards and the other methods use it without
// a check.
TAlphaBitmap::TAlphaBitmap() { NewImage(CreateAlphaBitmap(0, 0), true); }
TAlphaBitmap::~TAlphaBitmap() { FImage->Release(); }

// Takes ownership of the bitmap and replaces the current image. The handler captures this object,
// so drawing on the bitmap's canvas reports here; an image taken over from another TAlphaBitmap
// would still report to that one until Unshare copies it. The new image starts with Monochrome
// false, so a caller that wants the flag kept must carry it over.
void TAlphaBitmap::NewImage(std::unique_ptr<TBitmap> bitmap, bool isAlpha) {
  bitmap->OnChange = [this](TObject*) { Changed(); };
  auto* image = new TAlphaBitmapImage(std::move(bitmap));
  image->Reference();
  if (FImage) FImage->Release();
  FImage = image;
  FIsAlpha = isAlpha;
}

bool TAlphaBitmap::Empty() const { return Width() == 0 || Height() == 0; }
int TAlphaBitmap::Width() const { return FImage->Bitmap->Width(); }
int TAlphaBitmap::Height() const { return FImage->Bitmap->Height(); }

// A reference obtained here must not be kept across Unshare, BeginUpdate, a resize, an Assign or a
// load: each installs another image and releases the one referred to.
TBitmap& TAlphaBitmap::Pixels() {
  if (FImage->RefCount() > 1) Unshare();
  return *FImage->Bitmap;
}

// Resizing to the same size copies every pixel into a new image.
void TAlphaBitmap::Unshare() { Resize(Width(), Height()); }

void TAlphaBitmap::Resize(int width, int height) {
  auto resized = CreateAlphaBitmap(width, height);
  TBitmap& old = *FImage->Bitmap;
  int oldW = old.Width(), oldH = old.Height();
  for (int y = 0; y < height; ++y) {
    auto* row = static_cast<std::uint8_t*>(resized->ScanLine(y));
    // Rows are matched by their distance from the bottom. Growing from height 3 to 5, row 0 gives
    // oldY = -2 and turns black, while row 2 gives oldY = 0. Shrinking from 5 to 3, row 0 takes
    // old row 2, so the top two rows are lost.
    int fromBottom = height - 1 - y, oldY = oldH - 1 - fromBottom;
    for (int x = 0; x < width; ++x) {
      if (oldY >= 0 && x < oldW) std::memcpy(row + 4 * x, static_cast<const std::uint8_t*>(old.ScanLine(oldY)) + 4 * x, 4);
      else row[4 * x + 3] = 255;  // opaque black
    }
  }
  // Read before NewImage, which releases the old image; the reference "old" is not to be used
  // after that either.
  bool monochrome = FImage->Monochrome;
  NewImage(std::move(resized), FIsAlpha);
  FImage->Monochrome = monochrome;
}

void TAlphaBitmap::SetWidth(int width) { Resize(width, Height()); }
void TAlphaBitmap::SetHeight(int height) { Resize(Width(), height); }

// Calls nest: only the outermost one copies the image.
void TAlphaBitmap::BeginUpdate() {
  if (FUpdateCount++ == 0) Unshare();
}

// A call without a matching BeginUpdate is ignored, so the count cannot go negative. The last one
// notifies even if nothing was changed.
void TAlphaBitmap::EndUpdate() {
  if (FUpdateCount > 0 && --FUpdateCount == 0) Changed();
}

void TAlphaBitmap::Changed() {
  if (FUpdateCount == 0) TGraphic::Changed();
}

// The order of the type tests matters: a TAlphaBitmap is a TGraphic too and would otherwise be
// redrawn as a foreign graphic, losing its own FIsAlpha. A picture is unwrapped and its graphic
// assigned in turn; one without a graphic leaves this bitmap as it was.
void TAlphaBitmap::Assign(const TPersistent& source) {
  if (const auto* other = dynamic_cast<const TAlphaBitmap*>(&source)) {
    if (other == this) return;
    // Referenced before the release, so that the count of an image held by both could not reach
    // zero in between.
    other->FImage->Reference();
    FImage->Release();
    FImage = other->FImage;
    FIsAlpha = other->FIsAlpha;
    // The copy keeps later changes of either bitmap away from the other.
    Unshare();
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
    // The fill comes first, so that places the graphic leaves undrawn show BackgroundColor. Alpha
    // is set last, because GDI drawing does not maintain the fourth byte of a pixel.
    image->Canvas().Brush().SetColor(BackgroundColor);
    image->Canvas().FillRect(Rect(0, 0, image->Width(), image->Height()));
    image->Canvas().Draw(0, 0, const_cast<TGraphic&>(*graphic));
    for (int y = 0; y < image->Height(); ++y)
      for (int x = 0; x < image->Width(); ++x) static_cast<std::uint8_t*>(image->ScanLine(y))[4 * x + 3] = 255;
  }
  NewImage(std::move(image), keepsAlpha);
  Changed();
}

void TAlphaBitmap::Assign(std::nullptr_t) {
  NewImage(CreateAlphaBitmap(0, 0), true);
  Changed();
}

// The inherited call stores the flag first, since the alpha update reads it through Transparent().
void TAlphaBitmap::SetTransparent(bool transparent) {
  TGraphic::SetTransparent(transparent);
  UpdateAlphaFromTransparency();
}

// Rewrites alpha only for images without per-pixel alpha: 0 where the colour equals the
// bottom-left pixel's, 255 elsewhere. With transparency off every pixel returns to 255. The key
// leaves out the alpha byte, so the writes in the loop do not disturb later comparisons.
void TAlphaBitmap::UpdateAlphaFromTransparency() {
  if (FIsAlpha || Empty()) return;
  TBitmap& pixels = Pixels();
  auto key = [&](int x, int y) {
    const auto* p = static_cast<const std::uint8_t*>(pixels.ScanLine(y)) + 4 * x;
    return p[0] | p[1] << 8 | p[2] << 16;
  };
  int keyColor = key(0, Height() - 1);
  for (int y = 0; y < Height(); ++y)
    for (int x = 0; x < Width(); ++x)
      static_cast<std::uint8_t*>(pixels.ScanLine(y))[4 * x + 3] = Transparent() && key(x, y) == keyColor ? 0 : 255;
}

// Peeks at two bytes and goes back, so each reader starts at the beginning of its data. 78 DA is
// the zlib header for the highest compression level. For a prefixed bitmap the seek lands on start
// + 4, just past the prefix.
void TAlphaBitmap::LoadFromStream(win::TStream& stream) {
  std::int64_t start = stream.Seek(0, win::TSeekOrigin::soCurrent);
  std::uint8_t magic[2] = {};
  stream.ReadBuffer(magic, 2);
  stream.Seek(start, win::TSeekOrigin::soBeginning);
  if (magic[0] == 0x78 && magic[1] == 0xDA) {
    // The new image is installed only after a complete read.
    NewImage(BitmapFromAlphaPixels(ReadAlphaStream(stream)), true);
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
  TBitmap& image = *FImage->Bitmap;
  for (int y = 0; y < Height(); ++y) std::memcpy(&pixels.Bytes[4ull * Width() * y], image.ScanLine(y), 4ull * Width());
  auto data = EncodeAlphaStream(pixels);
  stream.WriteBuffer(data.data(), static_cast<std::int64_t>(data.size()));
}

// A missing resource raises before the current image is touched; a found one goes through the same
// format detection as any stream.
void TAlphaBitmap::LoadFromResource(std::string_view resName) {
  auto data = FindResource(resName, RT_RCDATA);
  if (!data) throw EResNotFound("Resource " + std::string(resName) + " not found");
  win::TBytesStream stream(std::vector<std::uint8_t>(data->begin(), data->end()));
  LoadFromStream(stream);
}

void TAlphaBitmap::LoadFromClipboardFormat(UINT) {
  throw EInvalidGraphicOperation("Clipboard does not support alpha images");
}

void TAlphaBitmap::SaveToClipboardFormat(UINT&) {
  throw EInvalidGraphicOperation("Clipboard does not support alpha images");
}

// Setting false only clears the flag: the greyed pixels stay, as their colours are not kept.
void TAlphaBitmap::SetMonochrome(bool value) {
  FImage->Monochrome = value;
  if (value) MakeMonochrome();
}

// Each call lightens again: a lightness of 100 becomes 178, and a second call makes it 217.
void TAlphaBitmap::MakeMonochrome() {
  bool monochrome = FImage->Monochrome;
  Unshare();
  FImage->Monochrome = monochrome;
  TBitmap& pixels = *FImage->Bitmap;
  for (int y = 0; y < Height(); ++y)
    for (int x = 0; x < Width(); ++x) {
      auto* p = static_cast<std::uint8_t*>(pixels.ScanLine(y)) + 4 * x;
      const int a = p[3];
      // Fully transparent pixels show nothing, and the division by alpha below needs a non-zero
      // value.
      if (a == 0) continue;
      // The pixels are premultiplied: the colour is greyed and lightened straight, then weighted again,
      // so that edges stay as faint as they were.
      auto straight = [a](std::uint8_t v) { return static_cast<std::uint8_t>(std::min(255, v * 255 / a)); };
      std::uint8_t h = 0, s = 0, l = 0;
      int grey = GrayLevel(straight(p[2]), straight(p[1]), straight(p[0]));
      ColorToHSL(grey * 0x010101, h, s, l);
      // Halves the distance to white: for l = 100, 255 - 155 / 2 = 178, which at alpha 128 is
      // stored as 178 * 128 / 255 = 89.
      TColor c = HSLToColor(h, s, static_cast<std::uint8_t>(255 - (255 - l) / 2));
      auto weighted = [a](std::uint8_t v) { return static_cast<std::uint8_t>(v * a / 255); };
      p[0] = weighted(GetBValue(c)), p[1] = weighted(GetGValue(c)), p[2] = weighted(GetRValue(c));
    }
  Changed();
}

// Draw and DrawBit both end in the virtual DrawRect, so an override of it changes them as well.
void TAlphaBitmap::Draw(TCanvas& canvas, const TRect& rect) { DrawRect(canvas, Rect(0, 0, Width(), Height()), rect); }

void TAlphaBitmap::DrawBit(TCanvas& canvas, int left, int top) {
  Draw(canvas, Bounds(left, top, Width(), Height()));
}

// The empty check also protects the read of the last row below, which an image of height 0 does
// not have. The canvas's stretch mode is put back at the end, so that the caller's later drawing
// is unaffected.
void TAlphaBitmap::DrawRect(TCanvas& canvas, const TRect& source, const TRect& dest) {
  if (Empty()) return;
  TBitmap& image = *FImage->Bitmap;
  int oldMode = SetStretchBltMode(canvas.Handle(), HALFTONE);
  if (FIsAlpha) {
    AlphaStretchBlt(canvas.Handle(), dest.Left, dest.Top, dest.Width(), dest.Height(), image.Canvas().Handle(),
                    source.Left, source.Top, source.Width(), source.Height());
  } else if (Transparent()) {
    // Pixels lie in memory as blue, green, red, alpha, hence the reversed indices for RGB. This is
    // the same bottom-left key that UpdateAlphaFromTransparency uses.
    const auto* corner = static_cast<const std::uint8_t*>(image.ScanLine(Height() - 1));
    StretchTransparentBitmap(canvas.Handle(), dest.Left, dest.Top, dest.Width(), dest.Height(),
                             image.Canvas().Handle(), source.Left, source.Top, source.Width(), source.Height(),
                             RGB(corner[2], corner[1], corner[0]));
  } else {
    canvas.StretchBlt(dest.Left, dest.Top, dest.Width(), dest.Height(), &image.Canvas(), source.Left, source.Top,
                      source.Width(), source.Height(), SRCCOPY);
  }
  SetStretchBltMode(canvas.Handle(), oldMode);
}

}  // namespace xp
