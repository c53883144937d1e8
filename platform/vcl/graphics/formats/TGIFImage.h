#pragma once
// A GIF picture, still or animated. Every frame is held whole, as it looks once the frames before it were
// disposed of as the file asks, with its delay. Animate steps through the frames on a timer of the
// platform's clock; each step tells OnChange, so an image control showing it repaints. Transparent draws
// the file's transparent pixels as see-through; otherwise they are black.
#include <memory>
#include <vector>

#include "platform/vcl/graphics/TGraphic.h"

namespace vcl {

class TBitmap;
class TTimer;

class TGIFImage : public TGraphic {
  VCL_CLASS(TGIFImage, TGraphic)

  TGIFImage();
  ~TGIFImage() override;

  void Assign(const TPersistent& source) override;
  bool Empty() const override { return frames_.empty(); }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  // A GIF keeps the size of its file.
  void SetWidth(int) override {}
  void SetHeight(int) override {}
  bool SupportsPartialTransparency() const override { return false; }

  // Raises EInvalidGraphic for data that is not a readable GIF.
  void LoadFromStream(win::TStream& stream) override;
  // Writes the file as it was read.
  void SaveToStream(win::TStream& stream) override;

  int FrameCount() const { return static_cast<int>(frames_.size()); }
  int FrameIndex() const { return frameIndex_; }
  void SetFrameIndex(int index);
  // Milliseconds the frame stays; files that give none (or next to none) get 100.
  int FrameDelay(int index) const;
  // The frame as a 32-bit bitmap with premultiplied alpha.
  TBitmap& Frame(int index) const;

  bool Animate() const { return animate_; }
  // Only pictures of more than one frame move; stopping keeps the frame shown.
  void SetAnimate(bool value);

 protected:
  void Draw(TCanvas& canvas, const TRect& rect) override;

 private:
  struct TFrame {
    std::unique_ptr<TBitmap> Image;
    int Delay = 0;
  };
  void Step();
  void UpdateTimer();

  std::vector<TFrame> frames_;
  std::vector<char> data_;
  int width_ = 0;
  int height_ = 0;
  int frameIndex_ = 0;
  bool animate_ = false;
  std::unique_ptr<TTimer> timer_;
};

}  // namespace vcl
