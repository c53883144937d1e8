#pragma once
// The class library's image control: it shows its picture at the top-left corner, centred, or stretched
// over its whole area. Transparent hands the picture's transparency to its graphic, so the parent
// shows through a bitmap's transparent colour.
#include <memory>

#include "platform/vcl/controls/TGraphicControl.h"

namespace vcl {

class TPicture;

class TImage : public TGraphicControl {
  VCL_CLASS(TImage, TGraphicControl)

  TImage();
  ~TImage() override;

  TPicture& Picture() { return *picture_; }
  bool Stretch() const { return stretch_; }
  void SetStretch(bool value);
  bool Center() const { return center_; }
  void SetCenter(bool value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);

 protected:
  void Paint() override;

 private:
  void PictureChanged();

  std::unique_ptr<TPicture> picture_;
  bool stretch_ = false;
  bool center_ = false;
  bool transparent_ = false;
};

}  // namespace vcl
