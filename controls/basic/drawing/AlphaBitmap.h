#pragma once
// A graphic of 32-bit pixels with premultiplied alpha that can sit in a picture, be assigned from PNG and
// 32-bit bitmaps, be stored in the compressed image stream (78 DA) and be drawn with per-pixel alpha.
#include <cstddef>
#include <memory>

#include "platform/vcl/desktop/Messages.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TGraphic.h"
#include "platform/vcl/graphics/TSharedImage.h"

namespace xp {

// The pixels of one or more alpha bitmaps.
class TAlphaBitmapImage : public vcl::TSharedImage {
 public:
  explicit TAlphaBitmapImage(std::unique_ptr<vcl::TBitmap> bitmap) : Bitmap(std::move(bitmap)) {}

  std::unique_ptr<vcl::TBitmap> Bitmap;
  bool Monochrome = false;
};

class TAlphaBitmap : public vcl::TGraphic {
  VCL_CLASS(TAlphaBitmap, vcl::TGraphic)

  TAlphaBitmap();
  ~TAlphaBitmap() override;

  // Another alpha bitmap: a private copy. A PNG: its alpha. A 32-bit bitmap with alpha: kept. Other
  // graphics are drawn over BackgroundColor (when they have no partial transparency), are opaque and are
  // drawn without per-pixel alpha.
  void Assign(const vcl::TPersistent& source) override;
  // No source: an empty image.
  void Assign(std::nullptr_t);

  bool Empty() const override;
  int Width() const override;
  int Height() const override;
  // A new size keeps the pixels counted from the bottom-left corner; new pixels are opaque black.
  void SetWidth(int width) override;
  void SetHeight(int height) override;
  bool SupportsPartialTransparency() const override { return FIsAlpha; }
  // Without per-pixel alpha, a transparent bitmap keys out the colour of its bottom-left pixel.
  void SetTransparent(bool transparent) override;

  // 78 DA: the compressed image stream; "BM": a bitmap file; else a 4-byte size prefix, then a bitmap file.
  void LoadFromStream(win::TStream& stream) override;
  void SaveToStream(win::TStream& stream) override;
  void LoadFromResource(std::string_view resName);
  // The clipboard holds no alpha images: both raise EInvalidGraphicOperation.
  void LoadFromClipboardFormat(vcl::UINT format);
  void SaveToClipboardFormat(vcl::UINT& format);

  vcl::TColor BackgroundColor = 0xFF00FF;
  // The pixels (32-bit, premultiplied) and their canvas, this bitmap's own: a shared image is copied first.
  vcl::TBitmap& Pixels();
  vcl::TCanvas& Canvas() { return Pixels().Canvas(); }
  // Gives this bitmap a copy of its pixels of its own, shared or not.
  void Unshare();
  // Changes in between notify once, at the last EndUpdate.
  void BeginUpdate();
  void EndUpdate();

  bool Monochrome() const { return FImage->Monochrome; }
  void SetMonochrome(bool value);
  // Greys each visible pixel and lightens it halfway to white.
  void MakeMonochrome();

  // The source rectangle of the bitmap stretched into the destination rectangle.
  virtual void DrawRect(vcl::TCanvas& canvas, const vcl::TRect& source, const vcl::TRect& dest);
  void DrawBit(vcl::TCanvas& canvas, int left, int top);
  void DrawStretch(vcl::TCanvas& canvas, const vcl::TRect& rect) { Draw(canvas, rect); }

 protected:
  void Draw(vcl::TCanvas& canvas, const vcl::TRect& rect) override;
  void Changed() override;
  void UpdateAlphaFromTransparency();

 private:
  void NewImage(std::unique_ptr<vcl::TBitmap> bitmap, bool isAlpha);
  void Resize(int width, int height);

  TAlphaBitmapImage* FImage = nullptr;
  bool FIsAlpha = true;
  int FUpdateCount = 0;
};

}  // namespace xp
