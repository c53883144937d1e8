/*
 * Stores equally sized pictures as separate bitmaps. Add, AddMasked and AddIcon differ in how they
 * prepare a strip of pixels; AddImages then cuts the strip and sends one notice per call. Change
 * carries an edit first to the registered links, then to OnChange. The list and its links hold
 * plain pointers to each other, and both destructors cut that tie.
 */
#include "platform/vcl/graphics/TCustomImageList.h"

#include <algorithm>

#include "platform/vcl/classes/Exceptions.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/graphics/formats/TIcon.h"

namespace vcl {

namespace {

// Needs a 32-bit bitmap, since it steps four bytes per pixel; Draw relies on the byte order blue,
// green, red, alpha.
std::uint8_t* Pixel(TBitmap& bitmap, int x, int y) { return static_cast<std::uint8_t*>(bitmap.ScanLine(y)) + 4 * x; }

// A 32-bit premultiplied copy of the bitmap; a bitmap without alpha is opaque.
std::unique_ptr<TBitmap> WithAlpha(const TBitmap& source) {
  auto copy = std::make_unique<TBitmap>();
  copy->Assign(source);
  if (!source.SupportsPartialTransparency()) {
    copy->SetPixelFormat(pf24bit);  // drops whatever the fourth byte held
    copy->SetPixelFormat(pf32bit);
  }
  copy->SetAlphaFormat(afPremultiplied);
  return copy;
}

}  // namespace

VCL_DEFINE_CLASS(TCustomImageList) {
  c.Integer("Height", &TCustomImageList::Height, &TCustomImageList::SetHeight);
  c.Integer("Width", &TCustomImageList::Width, &TCustomImageList::SetWidth);
}

VCL_DEFINE_CLASS(TImageList) {}

TChangeLink::~TChangeLink() {
  if (sender_) sender_->UnRegisterChanges(*this);
}

void TChangeLink::Change() {
  if (OnChange) OnChange(sender_);
}

TCustomImageList::TCustomImageList() = default;

// Without this a link outliving the list would call UnRegisterChanges on a destroyed object.
TCustomImageList::~TCustomImageList() {
  for (TChangeLink* link : links_) link->SetSender(nullptr);
}

void TCustomImageList::RegisterChanges(TChangeLink& link) {
  // A second registration adds no entry, so a link hears of a change once.
  if (std::find(links_.begin(), links_.end(), &link) == links_.end()) links_.push_back(&link);
  link.SetSender(this);
}

void TCustomImageList::UnRegisterChanges(TChangeLink& link) {
  std::erase(links_, &link);
  // The sender is cleared only if it is still this list, as the link may have been registered with
  // another since.
  if (link.Sender() == this) link.SetSender(nullptr);
}

void TCustomImageList::Change() {
  // A link's handler may unregister links.
  std::vector<TChangeLink*> links = links_;
  // Entries are looked up by address before use, so a link destroyed by an earlier handler is not
  // touched. A link added meanwhile waits for the next change.
  for (TChangeLink* link : links)
    if (std::find(links_.begin(), links_.end(), link) != links_.end()) link->Change();
  if (OnChange) OnChange(this);
}

void TCustomImageList::SetSize(int width, int height) {
  if (width == width_ && height == height_) return;
  // At least 1, because AddImages divides by the width.
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  images_.clear();
  Change();
}

void TCustomImageList::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) throw EInvalidOperation("Invalid ImageList Index");
}

int TCustomImageList::AddImages(TBitmap& pixels) {
  // Whole images only: a strip 50 wide with width 16 gives 3, cut at x = 0, 16 and 32, and the
  // last 2 columns are ignored.
  int count = pixels.Width() / width_;
  if (count == 0) return -1;
  int first = Count();
  for (int i = 0; i < count; ++i) {
    auto image = std::make_unique<TBitmap>();
    image->SetPixelFormat(pf32bit);
    image->SetAlphaFormat(afPremultiplied);
    image->SetSize(width_, height_);
    image->Canvas().CopyRect(Rect(0, 0, width_, height_), pixels.Canvas(),
                             Bounds(i * width_, 0, width_, height_));
    images_.push_back(std::move(image));
  }
  Change();
  return first;
}

int TCustomImageList::Add(TBitmap* image, TBitmap* mask) {
  if (!image || image->Empty()) return -1;
  std::unique_ptr<TBitmap> pixels = WithAlpha(*image);
  if (mask && !image->SupportsPartialTransparency()) {
    // The mask counts only where the image has no alpha of its own. Any colour but black clears a
    // pixel, and pixels beyond the mask's edge stay opaque. All four bytes go to 0 because
    // premultiplied colour must not exceed its alpha.
    for (int y = 0; y < std::min(pixels->Height(), mask->Height()); ++y)
      for (int x = 0; x < std::min(pixels->Width(), mask->Width()); ++x)
        if ((ColorToRGB(mask->Canvas().Pixel(x, y)) & 0xFFFFFF) != 0) std::fill_n(Pixel(*pixels, x, y), 4, 0);
  }
  return AddImages(*pixels);
}

int TCustomImageList::AddMasked(TBitmap& image, TColor maskColor) {
  if (image.Empty()) return -1;
  // Reduced to plain RGB so that a system colour can match. The loop compares the caller's pixels,
  // not those of the copy it is clearing.
  TColor key = ColorToRGB(maskColor == clDefault ? image.Canvas().Pixel(0, image.Height() - 1) : maskColor);
  std::unique_ptr<TBitmap> pixels = WithAlpha(image);
  for (int y = 0; y < pixels->Height(); ++y)
    for (int x = 0; x < pixels->Width(); ++x)
      if (image.Canvas().Pixel(x, y) == key) std::fill_n(Pixel(*pixels, x, y), 4, 0);
  return AddImages(*pixels);
}

int TCustomImageList::AddIcon(TIcon& icon) {
  if (icon.Empty()) return -1;
  TBitmap pixels;
  pixels.SetPixelFormat(pf32bit);
  pixels.SetAlphaFormat(afPremultiplied);
  // Exactly one image wide, so AddImages adds a single entry.
  pixels.SetSize(width_, height_);
  pixels.Canvas().StretchDraw(Rect(0, 0, width_, height_), icon);
  return AddImages(pixels);
}

void TCustomImageList::Delete(int index) {
  CheckIndex(index);
  images_.erase(images_.begin() + index);
  Change();
}

void TCustomImageList::Clear() {
  if (images_.empty()) return;
  images_.clear();
  Change();
}

void TCustomImageList::Draw(TCanvas& canvas, int x, int y, int index, bool enabled) {
  CheckIndex(index);
  TBitmap* image = images_[index].get();
  TBitmap grey;
  if (!enabled) {
    // Greying works on a copy; the stored image keeps its colours.
    grey.Assign(*image);
    for (int row = 0; row < height_; ++row)
      for (int column = 0; column < width_; ++column) {
        std::uint8_t* p = Pixel(grey, column, row);
        // The weights add up to 256, so white stays 255 and pure red becomes 77 * 255 >> 8 = 76. A
        // weighted mean cannot exceed the largest channel, so the pixel stays validly
        // premultiplied with its alpha unchanged.
        std::uint8_t level = static_cast<std::uint8_t>((77 * p[2] + 151 * p[1] + 28 * p[0]) >> 8);
        p[0] = p[1] = p[2] = level;
      }
    image = &grey;
  }
  canvas.AlphaBlend(x, y, width_, height_, image->Canvas(), 0, 0, width_, height_, 255, true);
}

bool TCustomImageList::GetBitmap(int index, TBitmap& image) const {
  // Unlike Draw and Delete, a bad index raises nothing and leaves the target untouched.
  if (index < 0 || index >= Count()) return false;
  image.Assign(*images_[index]);
  return true;
}

}  // namespace vcl
