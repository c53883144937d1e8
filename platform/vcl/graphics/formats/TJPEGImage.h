#pragma once
// A JPEG image, decoded to 24-bit pixels when loaded and encoded at CompressionQuality when saved.
#include <memory>

#include "platform/vcl/graphics/TGraphic.h"

namespace vcl {

class TBitmap;

class TJPEGImage : public TGraphic {
  VCL_CLASS(TJPEGImage, TGraphic)

  TJPEGImage();
  ~TJPEGImage() override;

  // From another JPEG image or any bitmap (its colours; alpha is dropped).
  void Assign(const TPersistent& source) override;

  bool Empty() const override;
  int Width() const override;
  int Height() const override;
  void SetWidth(int width) override;
  void SetHeight(int height) override;

  // 1..100.
  int CompressionQuality() const { return quality_; }
  void SetCompressionQuality(int quality);

  // Reads the rest of the stream as one JPEG file; raises EInvalidGraphic "JPEG error #<n>" for a damaged
  // one.
  void LoadFromStream(win::TStream& stream) override;
  void SaveToStream(win::TStream& stream) override;

 protected:
  void Draw(TCanvas& canvas, const TRect& rect) override;

 private:
  std::unique_ptr<TBitmap> pixels_;  // 24-bit
  int quality_ = 90;
};

}  // namespace vcl
