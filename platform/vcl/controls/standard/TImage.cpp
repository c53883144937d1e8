/*
 * Draws a picture into a target rectangle that Paint derives from the stretch and centre settings.
 * Changes to the picture arrive through its OnChange, which passes on the transparency and
 * repaints.
 */
#include "platform/vcl/controls/standard/TImage.h"

#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/TPicture.h"

namespace vcl {

VCL_DEFINE_CLASS(TImage) {
  c.Boolean("Stretch", &TImage::Stretch, &TImage::SetStretch);
  c.Boolean("Center", &TImage::Center, &TImage::SetCenter);
  c.Boolean("Transparent", &TImage::Transparent, &TImage::SetTransparent);
  c.Object("Picture", &TImage::Picture);
}

TImage::TImage() : picture_(std::make_unique<TPicture>()) {
  picture_->OnChange = [this](TObject*) { PictureChanged(); };
  SetBounds(Left(), Top(), 105, 105);
}

// The handler captures this image, so it is detached before the members are destroyed.
TImage::~TImage() { picture_->OnChange = nullptr; }

void TImage::SetStretch(bool value) {
  if (stretch_ == value) return;
  stretch_ = value;
  Invalidate();
}

void TImage::SetCenter(bool value) {
  if (center_ == value) return;
  center_ = value;
  Invalidate();
}

void TImage::SetTransparent(bool value) {
  if (transparent_ == value) return;
  transparent_ = value;
  PictureChanged();
}

void TImage::PictureChanged() {
  // The flag sits on the graphic, so a newly loaded one has to receive it again.
  if (TGraphic* graphic = picture_->Graphic()) graphic->SetTransparent(transparent_);
  Invalidate();
}

void TImage::Paint() {
  TGraphic* graphic = picture_->Graphic();
  if (!graphic || graphic->Empty()) return;
  TRect target{0, 0, graphic->Width(), graphic->Height()};
  // Stretching wins over centring. A picture 25 wide in a width of 105 is centred at x = 40; a
  // larger one starts at a negative offset.
  if (stretch_) {
    target = TRect{0, 0, Width(), Height()};
  } else if (center_) {
    int x = (Width() - graphic->Width()) / 2, y = (Height() - graphic->Height()) / 2;
    target = TRect{x, y, x + graphic->Width(), y + graphic->Height()};
  }
  Canvas().StretchDraw(target, *graphic);
}

}  // namespace vcl
