#pragma once
// A bitmap in memory with a canvas. Pixels are 24-bit (B, G, R) or 32-bit (B, G, R, A) in rows from the
// top; ScanLine gives a row's bytes. A 32-bit bitmap's fourth byte is ignored (afIgnored, the default) or
// is alpha, and then the colour bytes are premultiplied by it. pfDevice is 32-bit. Streams hold the
// bitmap file format (1, 4, 8, 16, 24 and 32 bits per pixel are read; 24 or 32 are written).
#include <memory>
#include <string_view>

#include "platform/vcl/graphics/Colors.h"
#include "platform/vcl/classes/Enum.h"
#include "platform/vcl/graphics/TGraphic.h"

namespace vcl {

class TCanvas;
namespace detail {
struct Surface;
}

VCL_ENUM(TPixelFormat, pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom)
VCL_ENUM(TAlphaFormat, afIgnored, afDefined, afPremultiplied)
VCL_ENUM(TTransparentMode, tmAuto, tmFixed)

class TBitmap : public TGraphic {
  VCL_CLASS(TBitmap, TGraphic)

  TBitmap();
  TBitmap(int width, int height);
  ~TBitmap() override;

  // Copies a bitmap's pixels and settings; other graphics are drawn onto this bitmap at their size
  // (32-bit with alpha when they have partial transparency, else 24-bit).
  void Assign(const TPersistent& source) override;

  TCanvas& Canvas();

  bool Empty() const override;
  int Width() const override;
  int Height() const override;
  void SetWidth(int width) override;
  void SetHeight(int height) override;
  // Keeps the pixels that still fit at their places; new pixels are black (and transparent when the
  // fourth byte is alpha).
  void SetSize(int width, int height) override;

  TPixelFormat PixelFormat() const { return pixelFormat_; }
  // Converts the pixels: to 32-bit they become opaque, to 24-bit they lose the fourth byte. Only pfDevice,
  // pf24bit and pf32bit are kept; others raise EInvalidGraphicOperation "Invalid pixel format".
  void SetPixelFormat(TPixelFormat format);
  TAlphaFormat AlphaFormat() const { return alphaFormat_; }
  // With alpha the colour bytes are always held premultiplied. Between afIgnored and afDefined the
  // bytes are premultiplied or straightened; afPremultiplied takes them as they are either way (so
  // afPremultiplied, afDefined, afIgnored straightens premultiplied bytes).
  void SetAlphaFormat(TAlphaFormat format);
  bool SupportsPartialTransparency() const override;

  // Row 0 is the top row; raises EInvalidGraphicOperation "Scan line index out of range".
  void* ScanLine(int row);

  // With tmAuto the colour of the bottom-left pixel, else the colour set.
  TColor TransparentColor() const;
  // clDefault returns to tmAuto; any other colour is fixed.
  void SetTransparentColor(TColor color);
  TTransparentMode TransparentMode() const { return transparentMode_; }
  void SetTransparentMode(TTransparentMode mode);

  void LoadFromStream(win::TStream& stream) override;
  void SaveToStream(win::TStream& stream) override;
  // A bitmap resource compiled into the program (Resources.h).
  void LoadFromResourceName(std::string_view name);

  // For the platform's drawing code.
  detail::Surface& Surface() { return *surface_; }

 protected:
  // Transparent: all but the transparent colour; with alpha: blended; else copied with the canvas's
  // CopyMode.
  void Draw(TCanvas& canvas, const TRect& rect) override;

 private:
  void Reformat(TPixelFormat pixelFormat, TAlphaFormat alphaFormat);

  std::unique_ptr<detail::Surface> surface_;
  std::unique_ptr<TCanvas> canvas_;
  TPixelFormat pixelFormat_ = pfDevice;
  TAlphaFormat alphaFormat_ = afIgnored;
  TTransparentMode transparentMode_ = tmAuto;
  TColor transparentColor_ = clDefault;
};

}  // namespace vcl
