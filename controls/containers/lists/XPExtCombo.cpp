/*
 * Paints a combo box whose rows pair an image with their text. DrawItem serves both places: the
 * drop-down list reaches it through its OnDrawItem handler, the edit area through DrawEditText,
 * and the control passed in decides the canvas and the options that apply. The image list is
 * borrowed, so a change link and Notification watch it, and ImageListChange has the heights
 * measured again.
 */
#include "controls/containers/lists/XPExtCombo.h"

#include <charconv>

#include "controls/basic/drawing/CaptionDrawing.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/graphics/ImageListLink.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace xp {

using namespace vcl;

VCL_DEFINE_CLASS(TXPPopupImageListBox) {}
VCL_DEFINE_CLASS(TXPCustomImageComboBox) {}
VCL_DEFINE_CLASS(TXPImageComboBox) {}

void TXPPopupImageListBox::AdjustItemHeight(int& height) {
  TXPPopupListBox::AdjustItemHeight(height);
  // The images are the combo's, so the list finds them through its parent; with another parent or
  // no images the inherited height stands.
  if (auto* combo = dynamic_cast<TXPCustomImageComboBox*>(Parent()); combo && combo->Images())
    height = std::max(height, combo->Images()->Height());
}

TXPCustomImageComboBox::TXPCustomImageComboBox()
    : TXPCustomComboBox(PopupListBoxClassOf<TXPPopupImageListBox>()),
      FImageIndexes(std::make_unique<win::TStringList>()), FImageChangeLink(std::make_unique<TChangeLink>()) {
  SetStyle(csOwnerDrawFixed);
  FPopupListBox->OnDrawItem = [this](TWinControl* control, int index, const TRect& rect, TOwnerDrawState state) {
    DrawItem(control, index, rect, state);
  };
}

TXPCustomImageComboBox::~TXPCustomImageComboBox() {
  if (FImages) FImages->UnRegisterChanges(*FImageChangeLink);
}

void TXPCustomImageComboBox::SetImages(TCustomImageList* value) {
  LinkImageList(*this, FImages, FImageChangeLink, value, [this](TObject*) { ImageListChange(); });
  ImageListChange();
}

void TXPCustomImageComboBox::ImageListChange() {
  // The heights of the edit and of the list's rows follow the images.
  Perform(CM_FONTCHANGED);
  Invalidate();
}

int TXPCustomImageComboBox::GetTextHeight() const {
  int height = TXPCustomComboBox::GetTextHeight();
  // The border and frame surround this height, so they are taken off first: images 32 high with a
  // border of 1 and a frame of 2 need 32 - 2 * 3 = 26.
  if (FImages) height = std::max(height, FImages->Height() - 2 * (FBorderSize + FFrameSize));
  return height;
}

void TXPCustomImageComboBox::Notification(TComponent* component, TOperation operation) {
  TXPCustomComboBox::Notification(component, operation);
  if (operation == opRemove && component == FImages) {
    // Cleared before the refresh, because the measuring reads FImages and would reach a list that
    // is going away.
    FImages = nullptr;
    ImageListChange();
  }
}

void TXPCustomImageComboBox::SetGapOutside(int value) {
  if (FGapOutside == value) return;
  FGapOutside = value;
  Invalidate();
}

void TXPCustomImageComboBox::SetGapInside(int value) {
  if (FGapInside == value) return;
  FGapInside = value;
  Invalidate();
}

void TXPCustomImageComboBox::SetOptions(TXPImageComboBoxOptions value) {
  if (FOptions == value) return;
  FOptions = value;
  Invalidate();
}

int TXPCustomImageComboBox::GetImageIndex(int index) {
  int result = FOptions.Contains(icbUseDefaultIndexes) ? index : -1;
  if (index >= 0 && index < FImageIndexes->Count()) {
    const std::string line = FImageIndexes->Get(index);
    int value = 0;
    auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
    // Only a line that is a number from end to end counts: "12" gives 12, while "12a", " 3", an
    // empty line or a value too big for int keep the default.
    if (!line.empty() && error == std::errc() && end == line.data() + line.size()) result = value;
  }
  // The event has the last word and is also raised when index is out of range.
  if (OnGetImageIndex) OnGetImageIndex(this, index, result);
  return result;
}

int TXPCustomImageComboBox::GetItemWidth(int index) {
  int width = TXPCustomComboBox::GetItemWidth(index);
  if (index < 0 || index >= Items().Count()) return width;
  return width + 2 * FGapOutside + (FImages ? FImages->Width() + FGapInside : 0);
}

// Works by narrowing r, its own copy: indent, image and gaps each take their share, and the text
// gets what is left.
void TXPCustomImageComboBox::DrawItem(TWinControl* control, int index, TRect r, TOwnerDrawState state) {
  const bool inEditor = control == this;
  if (!inEditor && control != FPopupListBox.get()) return;
  TCanvas& canvas = inEditor ? Canvas() : FPopupListBox->Canvas();
  const bool drawImage = FImages && (FOptions.Contains(icbDrawImageOnly) ||
                                     FOptions.Contains(icbDrawImageInEditor) || !inEditor);
  const bool drawText = !FOptions.Contains(icbDrawImageOnly);
  const bool selectedInList = !inEditor && state.Contains(odSelected);
  const TColor textColor = selectedInList ? SelectedTextColor() : Font().Color();

  // A selected row of the list shows the selection colour, so that its text colour stays readable.
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(selectedInList                               ? SelectedColor()
                          : Enabled() || DisabledColor() == clDefault ? Color()
                                                                      : DisabledColor());
  if (!(Transparent() && inEditor) && LookAndFeel() != xlfCustom) canvas.FillRect(r);

  const bool valid = index >= 0 && index < Items().Count();
  // In the edit area index is -1 when the text matches no item; the text itself is then shown,
  // without an image.
  std::string text = valid ? Items().Get(index) : Text();
  if (FImages) {
    std::size_t tabs = text.find_first_not_of('\t');
    tabs = tabs == std::string::npos ? text.size() : tabs;
    text.erase(0, tabs);
    // Tabs are stripped in both places, but only the list indents: two tabs and images 16 wide
    // move the row's content by 32.
    if (!inEditor) r.Left += static_cast<int>(tabs) * FImages->Width();
  }

  const bool first = FOptions.Contains(icbDrawImageFirst);
  const bool noGap = FOptions.Contains(icbNoGapForMissingImage);
  const int imageIndex = valid ? GetImageIndex(index) : -1;
  // With the image first and no gap for missing images, the image's room is kept only for real images.
  const bool keepRoom = !first || !noGap || imageIndex >= 0;
  if (drawImage && valid) {
    const int w = FImages->Width();
    const int left = first ? r.Left + FGapOutside : r.Right - FGapOutside - w;
    // The added 1 puts an odd spare pixel above the image: in a row from 0 to 19 an image 16 high
    // starts at (19 - 16 + 1) / 2 = 2.
    const int top = (r.Top + r.Bottom - FImages->Height() + 1) / 2;
    if (imageIndex >= 0 && imageIndex < FImages->Count()) FImages->Draw(canvas, left, top, imageIndex, true);
    // With the default gaps and images 16 wide the text loses 2 + 16 + 4 = 22 on the image's side.
    if (!first) r.Right -= FGapOutside + w + FGapInside;
    else if (keepRoom) r.Left += FGapOutside + w + FGapInside;
  } else {
    if (!first) r.Right -= FGapOutside;
    else if (keepRoom) r.Left += FGapOutside;
  }
  if (!drawText) return;
  if (!first) r.Left += FGapOutside;
  else if (keepRoom) r.Right -= FGapOutside;
  TFont& font = canvas.Font();
  font.Assign(Font());
  DrawControlText(canvas, r, text, font, textColor, taLeftJustify, tlCenter, {}, epNone);
}

void TXPCustomImageComboBox::DrawEditText(const TRect& rect, TColor, TColor, TColor, TColor) {
  TRect r = rect;
  r.Bottom += 2;
  const bool focusedClosed = Focused() && !FDroppedDown;
  TOwnerDrawState state;
  if (focusedClosed) state.Include(odSelected);
  DrawItem(this, Items().IndexOf(Text()), r, state);
  // DrawItem keeps the selection colours for the list, so the focus of a closed combo shows only
  // as this rectangle.
  if (DrawFocusRect() && focusedClosed) {
    TCanvas& canvas = Canvas();
    r = {r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1};
    canvas.Font().SetColor(clWhite);
    canvas.Brush().SetStyle(bsClear);
    canvas.DrawFocusRect(r);
    canvas.Brush().SetStyle(bsSolid);
  }
}

}  // namespace xp
