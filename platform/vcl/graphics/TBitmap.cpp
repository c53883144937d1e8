/*
 * Keeps a bitmap's pixels in a QImage whose format follows from the pixel and alpha formats
 * together. Resizing, reformatting and assigning put a new image into the same Surface object, so
 * the canvas, which holds a pointer to that object, goes on drawing on the current pixels. Format
 * changes pass through Reformat, which sets both format fields and converts or reinterprets the
 * bytes; premultiplying and straightening happen before it, in SetAlphaFormat.
 */
#include "platform/vcl/graphics/TBitmap.h"

#include <cstring>

#include "platform/vcl/graphics/formats/BmpCodec.h"
#include "platform/vcl/graphics/GraphicsExceptions.h"
#include "platform/vcl/classes/Resources.h"
#include "platform/vcl/graphics/Surface.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/classes/TClassBuilder.h"

namespace vcl {

using detail::PixelAccess;

namespace {

bool IsStorable(TPixelFormat format) { return format == pfDevice || format == pf24bit || format == pf32bit; }

// afDefined and afPremultiplied share a Qt format, so a change between them touches no pixel. For
// 24-bit bitmaps the alpha format has no effect on storage.
QImage::Format QtFormat(TPixelFormat pixelFormat, TAlphaFormat alphaFormat) {
  if (pixelFormat == pf24bit) return QImage::Format_BGR888;
  return alphaFormat == afIgnored ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
}

// A size without area gives a null image, which is what Empty tests. Formats other than RGB32
// start as zero bytes: black in 24 bits, fully transparent in premultiplied ones.
QImage NewImage(int width, int height, QImage::Format format) {
  if (width <= 0 || height <= 0) return QImage();
  QImage image(width, height, format);
  if (image.isNull()) throw EInvalidGraphicOperation("Out of system resources");
  image.fill(format == QImage::Format_RGB32 ? 0xFF000000u : 0u);
  return image;
}

// Straight colour bytes from premultiplied ones, rounded.
std::uint8_t Unpremultiply(std::uint8_t color, std::uint8_t alpha) {
  if (alpha == 0) return 0;
  // Half the divisor is added for rounding: colour 64 at alpha 128 gives (16320 + 64) / 128 = 128.
  // The cap is for colour bytes larger than their alpha, such as 200 at alpha 100, which would
  // give 510.
  return static_cast<std::uint8_t>(std::min(255u, (color * 255u + alpha / 2u) / alpha));
}

}  // namespace

VCL_DEFINE_CLASS(TBitmap) {}

TBitmap::TBitmap() : surface_(std::make_unique<detail::Surface>()) {}

TBitmap::TBitmap(int width, int height) : TBitmap() { SetSize(width, height); }

TBitmap::~TBitmap() = default;

// Made on first use. The canvas keeps a bare pointer to the surface; canvas_ is declared after
// surface_ and so is destroyed before it.
TCanvas& TBitmap::Canvas() {
  if (!canvas_) {
    canvas_ = std::make_unique<TCanvas>();
    canvas_->SetSurface(surface_.get());
    canvas_->OnChange = [this](TObject*) { Changed(); };
  }
  return *canvas_;
}

bool TBitmap::Empty() const { return surface_->image.isNull(); }
int TBitmap::Width() const { return surface_->image.width(); }
int TBitmap::Height() const { return surface_->image.height(); }
void TBitmap::SetWidth(int width) { SetSize(width, Height()); }
void TBitmap::SetHeight(int height) { SetSize(Width(), height); }

void TBitmap::SetSize(int width, int height) {
  width = std::max(0, width);
  height = std::max(0, height);
  if (width == Width() && height == Height()) return;
  QImage& old = surface_->image;
  QImage image = NewImage(width, height, QtFormat(pixelFormat_, alphaFormat_));
  if (!old.isNull() && !image.isNull()) {
    int rows = std::min(height, old.height());
    // Old and new image have the same format, so rows can be copied as bytes. Narrowing a 24-bit
    // bitmap from 10 to 6 pixels copies 18 bytes a row; row padding is left out.
    auto bytes = static_cast<std::size_t>(std::min(width, old.width())) * (image.depth() / 8);
    for (int y = 0; y < rows; ++y) std::memcpy(image.scanLine(y), old.constScanLine(y), bytes);
  }
  old = std::move(image);
  Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
  if (!IsStorable(format)) throw EInvalidGraphicOperation("Invalid pixel format");
  if (format == pixelFormat_) return;
  Reformat(format, alphaFormat_);
  Changed();
}

void TBitmap::SetAlphaFormat(TAlphaFormat format) {
  if (format == alphaFormat_) return;
  bool wide = pixelFormat_ != pf24bit && !Empty();
  // True only for a change between afIgnored and afDefined, in either direction. It must run
  // before Reformat overwrites alphaFormat_, which tells the direction. Rounding makes the round
  // trip inexact: 200 at alpha 128 is premultiplied to about 100, and 100 straightens to 199.
  if (wide && (format == afDefined || alphaFormat_ == afDefined) &&
      (format == afIgnored || alphaFormat_ == afIgnored)) {
    bool premultiply = format == afDefined;
    PixelAccess pixels(surface_->image);
    for (int y = 0; y < Height(); ++y)
      for (int x = 0; x < Width(); ++x) {
        TBgra p = pixels.Load(x, y);
        auto convert = [&](std::uint8_t c) { return premultiply ? MulDiv255(c, p.A) : Unpremultiply(c, p.A); };
        pixels.Store(x, y, {convert(p.B), convert(p.G), convert(p.R), p.A});
      }
  }
  Reformat(pixelFormat_, format);
  Changed();
}

// The old Qt format is worked out before the fields change. The fields are set even for an empty
// bitmap, so that a later SetSize creates its image in the new format.
void TBitmap::Reformat(TPixelFormat pixelFormat, TAlphaFormat alphaFormat) {
  QImage::Format from = QtFormat(pixelFormat_, alphaFormat_), to = QtFormat(pixelFormat, alphaFormat);
  pixelFormat_ = pixelFormat;
  alphaFormat_ = alphaFormat;
  QImage& image = surface_->image;
  if (from == to || image.isNull()) return;
  if (from != QImage::Format_BGR888 && to != QImage::Format_BGR888) {
    image.reinterpretAsFormat(to);  // the same bytes, read another way
    return;
  }
  if (from == QImage::Format_RGB32) {
    // Qt's own conversion drops the fourth byte as the loop below does, many times faster.
    image = std::move(image).convertToFormat(to);
    return;
  }
  // Left are 24-bit to 32-bit and premultiplied to 24-bit. The colour bytes are copied as they
  // lie, whereas Qt's conversion would divide premultiplied ones by their alpha. Store ignores the
  // 255 when the target has three bytes.
  QImage converted = NewImage(image.width(), image.height(), to);
  PixelAccess source(std::as_const(image));
  PixelAccess dest(converted);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      TBgra p = source.Load(x, y);
      dest.Store(x, y, {p.B, p.G, p.R, 255});
    }
  image = std::move(converted);
}

bool TBitmap::SupportsPartialTransparency() const { return pixelFormat_ != pf24bit && alphaFormat_ != afIgnored; }

// The pointer goes stale once the image is replaced, as by SetSize or a format change.
void* TBitmap::ScanLine(int row) {
  if (row < 0 || row >= Height()) throw EInvalidGraphicOperation("Scan line index out of range");
  return surface_->image.scanLine(row);
}

TColor TBitmap::TransparentColor() const {
  if (transparentMode_ == tmFixed) return transparentColor_;
  if (Empty()) return clDefault;
  return detail::ColorOf(PixelAccess(std::as_const(surface_->image)).Load(0, Height() - 1));
}

void TBitmap::SetTransparentColor(TColor color) {
  transparentColor_ = color;
  transparentMode_ = color == clDefault ? tmAuto : tmFixed;
  Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode mode) {
  if (mode == transparentMode_) return;
  transparentMode_ = mode;
  if (mode == tmAuto) transparentColor_ = clDefault;
  Changed();
}

// A bitmap gets its own deep copy, so later drawing on either leaves the other alone. Any other
// graphic is rendered through the canvas.
void TBitmap::Assign(const TPersistent& source) {
  if (const auto* bitmap = dynamic_cast<const TBitmap*>(&source)) {
    if (bitmap == this) return;
    surface_->image = bitmap->surface_->image.copy();
    pixelFormat_ = bitmap->pixelFormat_;
    alphaFormat_ = bitmap->alphaFormat_;
    transparentMode_ = bitmap->transparentMode_;
    transparentColor_ = bitmap->transparentColor_;
    SetTransparent(bitmap->Transparent());
    Changed();
    return;
  }
  const auto* graphic = dynamic_cast<const TGraphic*>(&source);
  if (!graphic) {
    TPersistent::Assign(source);
    return;
  }
  bool alpha = graphic->SupportsPartialTransparency();
  // The old image goes first: SetSize would otherwise return early at an equal size, or copy old
  // rows into an image of another format.
  surface_->image = QImage();
  pixelFormat_ = alpha ? pf32bit : pf24bit;
  alphaFormat_ = alpha ? afDefined : afIgnored;
  SetSize(graphic->Width(), graphic->Height());
  if (!Empty()) Canvas().Draw(0, 0, const_cast<TGraphic&>(*graphic));
  SetTransparent(graphic->Transparent());
  Changed();
}

// Transparent wins over alpha: a bitmap with both is drawn by its transparent colour, not blended.
void TBitmap::Draw(TCanvas& canvas, const TRect& rect) {
  if (Empty() || rect.IsEmpty()) return;
  TCanvas& source = Canvas();
  if (Transparent())
    canvas.TransparentBlt(rect.Left, rect.Top, rect.Width(), rect.Height(), source, 0, 0, Width(), Height(),
                          TransparentColor());
  else if (SupportsPartialTransparency())
    canvas.AlphaBlend(rect.Left, rect.Top, rect.Width(), rect.Height(), source, 0, 0, Width(), Height(), 255, true);
  else
    canvas.StretchBlt(rect.Left, rect.Top, rect.Width(), rect.Height(), &source, 0, 0, Width(), Height(),
                      canvas.CopyMode());
}

void TBitmap::LoadFromStream(win::TStream& stream) {
  detail::ReadBitmapFile(stream, *this);
  Changed();
}

void TBitmap::SaveToStream(win::TStream& stream) { detail::WriteBitmapFile(stream, *this); }

void TBitmap::LoadFromResourceName(std::string_view name) {
  TResourceStream stream(name, RT_BITMAP);
  LoadFromStream(stream);
}

}  // namespace vcl
