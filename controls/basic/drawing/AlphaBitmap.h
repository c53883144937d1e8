#pragma once
// A graphic of 32-bit pixels with premultiplied alpha that can sit in a picture, be assigned from PNG and
// 32-bit bitmaps, be stored in the compressed image stream (78 DA) and be drawn with per-pixel alpha.
#include <memory>

#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TGraphic.h"

namespace xp {

class TAlphaBitmap : public vcl::TGraphic {
  VCL_CLASS(TAlphaBitmap, vcl::TGraphic)

  TAlphaBitmap();
  ~TAlphaBitmap() override;

  // Another alpha bitmap: a private copy. A PNG: its alpha. A 32-bit bitmap with alpha: kept. Other
  // graphics are drawn over BackgroundColor (when they have no partial transparency) and are opaque.
  void Assign(const vcl::TPersistent& source) override;

  bool Empty() const override;
  int Width() const override;
  int Height() const override;
  // A new size keeps the pixels counted from the bottom-left corner; new pixels are opaque black.
  void SetWidth(int width) override;
  void SetHeight(int height) override;
  bool SupportsPartialTransparency() const override { return FIsAlpha; }

  // 78 DA: the compressed image stream; "BM": a bitmap file; else a 4-byte size prefix, then a bitmap file.
  void LoadFromStream(win::TStream& stream) override;
  void SaveToStream(win::TStream& stream) override;
  void LoadFromResource(std::string_view resName);

  vcl::TColor BackgroundColor = 0xFF00FF;
  // The pixels: 32-bit, premultiplied.
  vcl::TBitmap& Pixels() { return *FImage; }
  // Greys each visible pixel and lightens it halfway to white.
  void MakeMonochrome();

 protected:
  void Draw(vcl::TCanvas& canvas, const vcl::TRect& rect) override;

 private:
  void Resize(int width, int height);

  std::unique_ptr<vcl::TBitmap> FImage;
  bool FIsAlpha = true;
};

}  // namespace xp
