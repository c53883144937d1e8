#pragma once
// A list of images of one size, kept as 32-bit premultiplied pixels with alpha. Adding a bitmap wider than
// the list's images adds one image per image width; transparency comes from the bitmap's own alpha, a
// mask bitmap (white: transparent) or a mask colour.
#include <memory>
#include <vector>

#include "platform/vcl/graphics/Colors.h"
#include "platform/vcl/classes/Events.h"
#include "platform/vcl/classes/TComponent.h"

namespace vcl {

class TBitmap;
class TCanvas;
class TCustomImageList;
class TIcon;

// Tells a control that an image list it shows changed. A registered link and its list may go away in
// either order: each lets go of the other.
class TChangeLink : public TObject {
 public:
  TChangeLink() = default;
  ~TChangeLink() override;

  TCustomImageList* Sender() const { return sender_; }
  void SetSender(TCustomImageList* sender) { sender_ = sender; }
  virtual void Change();

  TNotifyEvent OnChange;

 private:
  TCustomImageList* sender_ = nullptr;
};

class TCustomImageList : public TComponent {
  VCL_CLASS(TCustomImageList, TComponent)

  TCustomImageList();
  ~TCustomImageList() override;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // A new size empties the list.
  void SetWidth(int width) { SetSize(width, height_); }
  void SetHeight(int height) { SetSize(width_, height); }
  void SetSize(int width, int height);
  int Count() const { return static_cast<int>(images_.size()); }

  // The index of the first image added; -1 when the bitmap is narrower than one image.
  int Add(TBitmap* image, TBitmap* mask);
  // Pixels of the mask colour become transparent; clDefault takes the bottom-left pixel's colour.
  int AddMasked(TBitmap& image, TColor maskColor);
  int AddIcon(TIcon& icon);
  // Raises EInvalidOperation "Invalid ImageList Index" for an index out of range.
  void Delete(int index);
  void Clear();

  // Blended over the canvas; a disabled image is drawn in grey.
  void Draw(TCanvas& canvas, int x, int y, int index, bool enabled = true);
  // The image as a 32-bit premultiplied bitmap of the list's size; false for an index out of range.
  bool GetBitmap(int index, TBitmap& image) const;

  // The link hears of every change until it is unregistered or destroyed; its Sender becomes the list.
  void RegisterChanges(TChangeLink& link);
  void UnRegisterChanges(TChangeLink& link);

  TNotifyEvent OnChange;

 protected:
  virtual void Change();

 private:
  int AddImages(TBitmap& pixels);
  void CheckIndex(int index) const;

  int width_ = 16;
  int height_ = 16;
  std::vector<std::unique_ptr<TBitmap>> images_;
  std::vector<TChangeLink*> links_;
};

class TImageList : public TCustomImageList {
  VCL_CLASS(TImageList, TCustomImageList)
};

}  // namespace vcl
