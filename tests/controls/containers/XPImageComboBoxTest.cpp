// The image combo box: where an item's image index comes from, where images and texts land in the list
// and the edit area (probed by pixels), tab indents, rows as high as the images, and the image list going
// away.
#include <gtest/gtest.h>

#include "controls/containers/lists/XPExtCombo.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "tests/controls/basic/OffscreenFormTest.h"

namespace xp {
namespace {

using namespace vcl;

constexpr TColor kImageColors[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF};

bool IsDark(TColor c) { return (c & 0xFF) < 0x60 && ((c >> 8) & 0xFF) < 0x60 && ((c >> 16) & 0xFF) < 0x60; }

class XPImageComboBoxTest : public test::OffscreenFormTest {
 protected:
  void SetUp() override {
    OffscreenFormTest::SetUp();
    form.SetBounds(100, 100, 400, 300);
    combo.SetParent(&form);
    combo.SetBounds(10, 10, 200, 24);
    combo.SetParentFont(false);
    combo.Font().SetName("DejaVu Sans");
    combo.Font().SetHeight(-12);
    combo.Font().SetColor(clBlack);
    MakeImages(16);
    for (const char* item : {"zero", "one", "two", "three", "\t\tnested"}) combo.Items().Add(item);
  }
  void TearDown() override {
    if (combo.DroppedDown()) combo.SetDroppedDown(false);
    OffscreenFormTest::TearDown();
  }
  void MakeImages(int size) {
    images.SetSize(size, size);
    images.Clear();
    for (TColor color : kImageColors) {
      TBitmap image;
      image.SetPixelFormat(pf24bit);
      image.SetSize(size, size);
      image.Canvas().Brush().SetColor(color);
      image.Canvas().FillRect(Rect(0, 0, size, size));
      images.Add(&image, nullptr);
    }
  }
  // The list painted whole; rowRect is the item's row in it.
  TBitmap& ListRow(int index) {
    TXPPopupListBox& list = combo.PopupListBox();
    form.Show();
    combo.SetDroppedDown(true);
    PaintControlToBitmap(list, row);
    combo.SetDroppedDown(false);
    rowRect = list.ItemRect(index);
    return row;
  }
  // The first x of the colour on the row's middle line, from the row's left edge.
  int FirstX(TBitmap& bitmap, TColor color) {
    const int y = (rowRect.Top + rowRect.Bottom) / 2;
    for (int x = rowRect.Left; x < rowRect.Right; ++x)
      if (bitmap.Canvas().Pixel(x, y) == color) return x - rowRect.Left;
    return -1;
  }
  // The leftmost dark (text) pixel in the row, from its left edge.
  int TextStart(TBitmap& bitmap) {
    int leftmost = rowRect.Width();
    for (int y = rowRect.Top; y < rowRect.Bottom; ++y)
      for (int x = rowRect.Left; x < rowRect.Right; ++x)
        if (IsDark(bitmap.Canvas().Pixel(x, y))) leftmost = std::min(leftmost, x - rowRect.Left);
    return leftmost;
  }

  TImageList images;
  TXPImageComboBox combo;
  TBitmap row;
  TRect rowRect;
};

TEST_F(XPImageComboBoxTest, ImageIndexesComeFromTheLinesThePositionOrTheEvent) {
  combo.ImageIndexes().Add("4");
  combo.ImageIndexes().Add("x");
  combo.ImageIndexes().Add("");
  struct Case {
    bool useDefault;
    int item, index;
  };
  for (const Case& c : {Case{true, 0, 4}, Case{true, 1, 1}, Case{true, 2, 2}, Case{true, 3, 3}, Case{false, 0, 4},
                        Case{false, 1, -1}, Case{false, 3, -1}}) {
    TXPImageComboBoxOptions options = combo.Options();
    combo.SetOptions(c.useDefault ? options.Include(icbUseDefaultIndexes) : options.Exclude(icbUseDefaultIndexes));
    EXPECT_EQ(combo.GetImageIndex(c.item), c.index) << c.useDefault << " " << c.item;
  }
  combo.OnGetImageIndex = [](TObject*, int item, int& index) { index = item == 3 ? 0 : index; };
  EXPECT_EQ(combo.GetImageIndex(3), 0);
  EXPECT_EQ(combo.GetImageIndex(0), 4);
}

TEST_F(XPImageComboBoxTest, ImagesAndTextsLandWhereTheOptionsSay) {
  combo.SetImages(&images);
  // Image first (the default): at the left gap; the text after the image and the inner gap.
  TBitmap& first = ListRow(1);
  EXPECT_EQ(FirstX(first, kImageColors[1]), 2);
  EXPECT_GE(TextStart(first), 2 + 16 + 4);
  // Behind the text: at the right gap.
  combo.SetOptions(combo.Options().Exclude(icbDrawImageFirst));
  TBitmap& behind = ListRow(1);
  EXPECT_EQ(FirstX(behind, kImageColors[1]), rowRect.Width() - 2 - 16);
  EXPECT_LE(TextStart(behind), 2 + 2);
  // Two leading tabs indent the list row by two image widths.
  combo.SetOptions(combo.Options().Include(icbDrawImageFirst));
  TBitmap& nested = ListRow(4);
  EXPECT_EQ(FirstX(nested, kImageColors[4]), 2 * 16 + 2);
  EXPECT_GE(TextStart(nested), 3 * 16 + 2 + 4);
  // Only images: no text pixels at all.
  combo.SetOptions(combo.Options().Include(icbDrawImageOnly));
  TBitmap& only = ListRow(2);
  EXPECT_EQ(FirstX(only, kImageColors[2]), 2);
  EXPECT_EQ(TextStart(only), rowRect.Width());
}

TEST_F(XPImageComboBoxTest, WithoutAnImageTheTextMovesToTheGapOnlyWhenAsked) {
  combo.SetImages(&images);
  combo.SetOptions({icbDrawImageFirst});  // no default indexes: item 2 has no image
  auto textStart = [&](int item) { return TextStart(ListRow(item)); };
  EXPECT_GE(textStart(2), 2 + 16 + 4);
  combo.SetOptions({icbDrawImageFirst, icbNoGapForMissingImage});
  EXPECT_LT(textStart(2), 2 + 16);
}

TEST_F(XPImageComboBoxTest, TheEditAreaShowsTheImageOnlyWhenAsked) {
  combo.SetImages(&images);
  combo.SetItemIndex(1);
  auto imagePixels = [&] {
    TBitmap bitmap;
    PaintControlToBitmap(combo, bitmap);
    int hits = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
      for (int x = 0; x < bitmap.Width(); ++x) hits += bitmap.Canvas().Pixel(x, y) == kImageColors[1];
    return hits;
  };
  EXPECT_EQ(imagePixels(), 0);
  combo.SetOptions(combo.Options().Include(icbDrawImageInEditor));
  EXPECT_GT(imagePixels(), 0);
}

TEST_F(XPImageComboBoxTest, TheCustomLookPaintsTheBodyButtonImageInEveryStyle) {
  combo.SetLookAndFeel(xlfCustom);
  combo.SetBackImage(*test::CellStrip(10, {clRed, clRed}, clGray));
  combo.SetBodyButtonImage(*test::CellStrip(10, {clBlue, clBlue}, clGray));
  for (TXPComboBoxStyle style : {csOwnerDrawFixed, csDropDown, csDropDownList}) {
    combo.SetStyle(style);
    TBitmap bitmap;
    PaintControlToBitmap(combo, bitmap);
    EXPECT_EQ(bitmap.Canvas().Pixel(100, 12), clBlue) << static_cast<int>(style);
  }
}

TEST_F(XPImageComboBoxTest, RowsAndTheEditAreAsHighAsTheImagesAndTheListMayGoAway) {
  form.Show();
  MakeImages(24);
  combo.SetImages(&images);
  combo.SetDroppedDown(true);
  EXPECT_GE(combo.PopupListBox().UsedItemHeight(), 24);
  combo.SetDroppedDown(false);
  EXPECT_GT(combo.GetItemWidth(0), combo.TXPCustomComboBox::GetItemWidth(0) + 2 * 2 + 24);
  // The edit grows with the images (the list's change reaches it), never shrinks below them.
  MakeImages(40);
  EXPECT_GE(combo.Height(), 40);
  {
    TImageList shortLived;
    combo.SetImages(&shortLived);
  }
  EXPECT_EQ(combo.Images(), nullptr);
}

}  // namespace
}  // namespace xp
