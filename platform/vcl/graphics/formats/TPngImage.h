#pragma once
// A PNG image: straight (not premultiplied) colours in rows of B, G, R bytes and, when the image has
// transparency (an alpha channel or a transparent colour in the file), an alpha plane of one byte per
// pixel. Drawn blended by its alpha.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/vcl/graphics/TGraphic.h"

namespace vcl {

class TBitmap;

class TPngImage : public TGraphic {
  VCL_CLASS(TPngImage, TGraphic)

  TPngImage();
  ~TPngImage() override;

  // From another PNG image, or from a bitmap (a 32-bit bitmap with alpha keeps it, straightened).
  void Assign(const TPersistent& source) override;

  bool Empty() const override;
  int Width() const override;
  int Height() const override;
  void SetWidth(int width) override;
  void SetHeight(int height) override;
  bool SupportsPartialTransparency() const override { return HasAlpha(); }

  bool HasAlpha() const { return !alpha_.empty(); }
  // Row 0 is the top row: three bytes per pixel.
  void* Scanline(int row);
  // The row's alpha bytes; null when the image has no alpha.
  std::uint8_t* AlphaScanline(int row);
  // Gives the image an alpha plane, fully opaque, when it has none.
  void CreateAlpha();

  // Reads one PNG data stream up to its end chunk; raises EInvalidGraphic for a damaged one.
  void LoadFromStream(win::TStream& stream) override;
  void SaveToStream(win::TStream& stream) override;
  // An RT_RCDATA resource compiled into the program (Resources.h).
  void LoadFromResourceName(std::string_view name);

 protected:
  void Draw(TCanvas& canvas, const TRect& rect) override;

 private:
  // The image as a premultiplied 32-bit bitmap.
  std::unique_ptr<TBitmap> Premultiplied() const;

  std::unique_ptr<TBitmap> pixels_;  // 24-bit, straight colours
  std::vector<std::uint8_t> alpha_;  // Width x Height, rows from the top; empty without alpha
};

}  // namespace vcl
