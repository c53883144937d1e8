#pragma once
// The themed combo box with an image in front of or behind each item's text, in the drop-down list and
// optionally in the edit area. An item's image index comes from a list of numbers, its position or an
// event; leading tabs indent an item in the list by one image width each.
#include <memory>

#include "controls/basic/lists/XPCombo.h"
#include "platform/core/text/TStringList.h"
#include "platform/vcl/graphics/TCustomImageList.h"

namespace xp {

VCL_ENUM(TXPImageComboBoxOption, icbDrawImageOnly, icbDrawImageInEditor, icbDrawImageFirst, icbUseDefaultIndexes,
         icbNoGapForMissingImage)
using TXPImageComboBoxOptions = vcl::TSet<TXPImageComboBoxOption>;
using TGetImageIndexEvent = std::function<void(vcl::TObject* Sender, int AnIndex, int& ImageIndex)>;

// The drop-down list, whose rows are at least as high as the images.
class TXPPopupImageListBox : public TXPPopupListBox {
  VCL_CLASS(TXPPopupImageListBox, TXPPopupListBox)

  // The item drawing the list had before the theming put its own in place.
  TDrawItemEvent FOnDrawItem_Original;

 protected:
  void AdjustItemHeight(int& height) override;
};

class TXPCustomImageComboBox : public TXPCustomComboBox {
  VCL_CLASS(TXPCustomImageComboBox, TXPCustomComboBox)

  TXPCustomImageComboBox();
  ~TXPCustomImageComboBox() override;

  vcl::TCustomImageList* Images() const { return FImages; }
  void SetImages(vcl::TCustomImageList* value);
  win::TStrings& ImageIndexes() { return *FImageIndexes; }
  void SetImageIndexes(const win::TStrings& value) { FImageIndexes->Assign(value); }
  int GapOutside() const { return FGapOutside; }
  void SetGapOutside(int value);
  int GapInside() const { return FGapInside; }
  void SetGapInside(int value);
  TXPImageComboBoxOptions Options() const { return FOptions; }
  void SetOptions(TXPImageComboBoxOptions value);

  // The line of ImageIndexes as a number, else the position (or -1), then OnGetImageIndex.
  int GetImageIndex(int index);
  int GetItemWidth(int index) override;
  // The body button image in every style: the image combo always looks like one button.
  vcl::TGraphic* GetBackImage() override { return &BodyButtonImage(); }
  // Draws item index for the list or the combo itself into r; any other control draws nothing.
  void DrawItem(vcl::TWinControl* control, int index, vcl::TRect r, TOwnerDrawState state);

  TGetImageIndexEvent OnGetImageIndex;

 protected:
  void DrawEditText(const vcl::TRect& rect, vcl::TColor background, vcl::TColor selectedText, vcl::TColor selection,
                    vcl::TColor text) override;
  // At least the image height less the frame and border, so the edit area fits an image.
  int GetTextHeight() const override;
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

 private:
  void ImageListChange();

  vcl::TCustomImageList* FImages = nullptr;
  std::unique_ptr<win::TStringList> FImageIndexes;
  std::unique_ptr<vcl::TChangeLink> FImageChangeLink;
  int FGapOutside = 2;
  int FGapInside = 4;
  TXPImageComboBoxOptions FOptions{icbDrawImageFirst, icbUseDefaultIndexes};
};

class TXPImageComboBox : public TXPCustomImageComboBox {
  VCL_CLASS(TXPImageComboBox, TXPCustomImageComboBox)
};

}  // namespace xp
