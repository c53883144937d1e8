#pragma once
// An icon: one image of an icon file, 32-bit with alpha. An icon file holds images of several sizes;
// loading takes the one nearest the size asked for with SetSize (the largest when none was asked for),
// the deepest of equals. Images stored as PNG data or as bitmaps with a transparency mask are both read.
#include <memory>
#include <string_view>

#include "platform/vcl/graphics/TGraphic.h"

namespace vcl {

class TBitmap;

class TIcon : public TGraphic {
  VCL_CLASS(TIcon, TGraphic)

  TIcon();
  ~TIcon() override;

  // From another icon, or from a bitmap (with its alpha when it has one).
  void Assign(const TPersistent& source) override;

  bool Empty() const override;
  int Width() const override;
  int Height() const override;
  // Before loading: the size of the image to pick. A loaded icon keeps its pixels.
  void SetWidth(int width) override;
  void SetHeight(int height) override;
  bool SupportsPartialTransparency() const override { return true; }

  // The image as a 32-bit premultiplied bitmap.
  TBitmap& Image() { return *image_; }

  // Raises EInvalidGraphic "Icon image is not valid".
  void LoadFromStream(win::TStream& stream) override;
  // An icon file with this one image.
  void SaveToStream(win::TStream& stream) override;
  // An RT_GROUP_ICON resource compiled into the program (Resources.h).
  void LoadFromResourceName(std::string_view name);

 protected:
  void Draw(TCanvas& canvas, const TRect& rect) override;

 private:
  std::unique_ptr<TBitmap> image_;
  int requestedWidth_ = 0;
  int requestedHeight_ = 0;
};

}  // namespace vcl
