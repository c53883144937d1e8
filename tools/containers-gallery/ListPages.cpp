// The rich list box's pictures: columns by tab stops with bold, italic, underlined and coloured runs, with
// and without a selected item, and disabled; the image combo box's edit area in its looks and states.
#include "controls/containers/lists/RichListBox.h"
#include "controls/containers/lists/XPExtCombo.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "tools/containers-gallery/ContainersGallery.h"

namespace gallery {

using namespace vcl;
using namespace xp;

namespace {

// Builds the list with nothing selected; the shots then select or disable on top of that.
TXPRichListBox& Rich(TCustomForm& form, const TScale& s) {
  auto& list = form.NewComponent<TXPRichListBox>();
  UseFont(list, s);
  list.SetParent(&form);
  list.SetBounds(s(10), s(10), s(260), s(100));
  // The literals are split because a hex escape swallows every hex digit after it. Written as one,
  // "\x05808080" would be a single escape, and the "f" of "function" or the "c" of "const" would
  // be taken into the code before it.
  list.AddItem("\x02" "procedure\x01\tOpenProject\x05" "808080(Name: string)");
  list.AddItem("\x02" "function\x01\tPartCount\x05" "808080: Integer");
  list.AddItem("\x03" "property\x01\tRevision\x05" "008000 read-only");
  list.AddItem("\x04" "const\x01\tDefaultGrid\x05" "0000FF = 25");
  list.AddItem("plain line without codes");
  // Owner-drawn rows keep the height they are given.
  list.SetItemHeight(s(16));
  // Both the current item and the selection mark are cleared, so each picture starts from the same
  // state.
  list.SetItemIndex(-1);
  list.SetSelected(0, false);
  return list;
}

// Images of coloured squares with a dark frame, and an item selected.
TXPImageComboBox& ImageCombo(TCustomForm& form, const TScale& s) {
  auto& images = form.NewComponent<TImageList>();
  // The image size is fixed before the first image is added and matches the bitmaps made below: 16
  // by 16, or 32 by 32 at 192 pixels per inch.
  images.SetSize(s(16), s(16));
  // A TColor holds blue, green and red from the high byte down, so 0x3060D0 has red 0xD0, green
  // 0x60 and blue 0x30.
  for (TColor color : {TColor(0x3060D0), TColor(0x30A040), TColor(0xC07020)}) {
    TBitmap image;
    image.SetPixelFormat(pf24bit);
    image.SetSize(s(16), s(16));
    image.Canvas().Brush().SetColor(0x404040);
    image.Canvas().FillRect(Rect(0, 0, s(16), s(16)));
    image.Canvas().Brush().SetColor(color);
    // The smaller square painted over the full dark one leaves the frame. Right and bottom are
    // exclusive, so 1 to 15 out of 16 leaves one pixel on each side, and two at 192 pixels per
    // inch.
    image.Canvas().FillRect(Rect(s(1), s(1), s(15), s(15)));
    images.Add(&image, nullptr);
  }
  auto& combo = form.NewComponent<TXPImageComboBox>();
  UseFont(combo, s);
  combo.SetParent(&form);
  combo.SetBounds(s(10), s(10), s(200), s(24));
  for (const char* item : {"Schematic", "Board layout", "Library"}) combo.Items().Add(item);
  combo.SetImages(&images);
  // The option set is read, changed and written back, which leaves the combo's other options as
  // they were.
  combo.SetOptions(combo.Options().Include(icbDrawImageInEditor));
  combo.SetItemIndex(1);
  return combo;
}

}  // namespace

// The number after a lambda is the shot's look. The two classic shots give 0 and reuse the builder
// of the normal ones; the others leave it out and get 2.
std::vector<TShot> ListShots() {
  return {
      {"TXPImageComboBox", "normal", 220, 44, [](TCustomForm& form, const TScale& s) { ImageCombo(form, s); }},
      {"TXPImageComboBox", "focused", 220, 44,
       [](TCustomForm& form, const TScale& s) { form.SetActiveControl(&ImageCombo(form, s)); }},
      {"TXPImageComboBox", "image-behind", 220, 44,
       [](TCustomForm& form, const TScale& s) {
         auto& combo = ImageCombo(form, s);
         combo.SetOptions(combo.Options().Exclude(icbDrawImageFirst));
       }},
      {"TXPImageComboBox", "disabled", 220, 44,
       [](TCustomForm& form, const TScale& s) { ImageCombo(form, s).SetEnabled(false); }},
      {"TXPImageComboBox", "classic", 220, 44, [](TCustomForm& form, const TScale& s) { ImageCombo(form, s); }, 0},
      {"TXPRichListBox", "normal", 280, 120, [](TCustomForm& form, const TScale& s) { Rich(form, s); }},
      {"TXPRichListBox", "selected", 280, 120,
       [](TCustomForm& form, const TScale& s) {
         auto& list = Rich(form, s);
         // Sets the same two things that Rich cleared, now for the second row.
         list.SetItemIndex(1);
         list.SetSelected(1, true);
       }},
      {"TXPRichListBox", "disabled", 280, 120,
       [](TCustomForm& form, const TScale& s) { Rich(form, s).SetEnabled(false); }},
      {"TXPRichListBox", "classic", 280, 120, [](TCustomForm& form, const TScale& s) { Rich(form, s); }, 0},
  };
}

}  // namespace gallery
