/*
 * Checks a list that keeps equally sized images, filled from strips, masks, a key colour or icons,
 * and hands them back by index or draws them. A strip is cut by the list's current size, so the
 * tests set the size before adding; changing it later empties the list. Changes go out through the
 * list's own event and through registered links, and either a link or the list may be destroyed
 * first. What was transparent in a source is checked by drawing onto white, where it must leave
 * the white as it was.
 */
#include "platform/vcl/graphics/TCustomImageList.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/vcl/classes/Exceptions.h"
#include "platform/vcl/graphics/formats/TIcon.h"
#include "tests/platform/vcl/GraphicsTestSupport.h"

namespace vcl {
namespace {

using quenor::test::PixelBytes;
using quenor::test::SetPixelBytes;
using quenor::test::SolidBitmap;

TEST(TImageList, AStripAddsOneImagePerImageWidth) {
  TImageList list;
  list.SetSize(4, 4);
  auto strip = SolidBitmap(13, 4, clRed);  // three whole images; the rest is dropped
  // The middle image gets another colour, so that reading index 1 proves where the strip was cut.
  strip->Canvas().Brush().SetColor(clBlue);
  strip->Canvas().FillRect(Rect(4, 0, 8, 4));
  int changes = 0;
  list.OnChange = [&](TObject*) { ++changes; };
  EXPECT_EQ(list.Add(strip.get(), nullptr), 0);
  EXPECT_EQ(list.Count(), 3);
  // The whole strip counts as one change, though it added three images.
  EXPECT_EQ(changes, 1);
  TBitmap second;
  ASSERT_TRUE(list.GetBitmap(1, second));
  EXPECT_EQ(PixelBytes(second, 1, 1), (TBgra{255, 0, 0, 255}));
  // The valid indexes are 0 to 2. One past the end returns false here, whereas Delete throws for
  // the same mistake.
  EXPECT_FALSE(list.GetBitmap(3, second));
  EXPECT_EQ(list.Add(SolidBitmap(3, 4, clRed).get(), nullptr), -1);  // narrower than one image

  list.Delete(0);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_THROW(list.Delete(2), EInvalidOperation);
  list.SetWidth(8);  // a new size empties the list
  EXPECT_EQ(list.Count(), 0);
}

TEST(TImageList, ChangeLinksHearChangesAndOutliveTheirList) {
  auto list = std::make_unique<TImageList>();
  TChangeLink first, second;
  int firstChanges = 0, secondChanges = 0;
  TObject* sender = nullptr;
  first.OnChange = [&](TObject* s) { ++firstChanges; sender = s; };
  second.OnChange = [&](TObject*) { ++secondChanges; };
  list->RegisterChanges(first);
  list->RegisterChanges(first);  // once only
  {
    // Destroyed while still registered. SetSize below would call into a dead object if the link
    // had stayed in the list.
    TChangeLink gone;
    list->RegisterChanges(gone);
  }  // a destroyed link unregisters itself
  list->RegisterChanges(second);
  EXPECT_EQ(first.Sender(), list.get());
  list->SetSize(8, 8);
  // One call, although the link was registered twice and both the width and the height changed.
  EXPECT_EQ(firstChanges, 1);
  EXPECT_EQ(secondChanges, 1);
  EXPECT_EQ(sender, list.get());
  list->UnRegisterChanges(second);
  EXPECT_EQ(second.Sender(), nullptr);
  list->Clear();
  list->Add(SolidBitmap(8, 8, clRed).get(), nullptr);
  EXPECT_EQ(secondChanges, 1);
  // The list goes first and clears the sender of the link still registered, so that link's own
  // destruction later does not reach for the list.
  list.reset();
  EXPECT_EQ(first.Sender(), nullptr);  // the link outlives the list safely
}

TEST(TImageList, TransparencyFromAlphaMaskOrMaskColour) {
  TImageList list;
  list.SetSize(2, 1);
  TBitmap alpha;
  alpha.SetPixelFormat(pf32bit);
  alpha.SetAlphaFormat(afPremultiplied);
  alpha.SetSize(2, 1);
  // Premultiplied, so red may not exceed the alpha: this is full red at alpha 100. The second
  // pixel is not set and must draw nothing.
  SetPixelBytes(alpha, 0, 0, {0, 0, 100, 100});
  list.Add(&alpha, nullptr);

  auto image = SolidBitmap(2, 1, clGreen);
  auto mask = SolidBitmap(2, 1, clBlack);
  // White in the mask means transparent and black means opaque, so just the left pixel of the
  // green image shows.
  mask->Canvas().SetPixel(1, 0, clWhite);
  list.Add(image.get(), mask.get());

  auto keyed = SolidBitmap(2, 1, clFuchsia);
  keyed->Canvas().SetPixel(0, 0, clNavy);
  list.AddMasked(*keyed, clFuchsia);

  auto target = SolidBitmap(2, 3, clWhite);
  // Image i goes to row i, so the three kinds of transparency can be read separately.
  for (int i = 0; i < 3; ++i) list.Draw(target->Canvas(), 0, i, i);
  EXPECT_EQ(target->Canvas().Pixel(0, 0), RGB(100 + 155, 155, 155));  // 100 + 255 x (255 - 100) / 255
  EXPECT_EQ(target->Canvas().Pixel(1, 0), clWhite);
  EXPECT_EQ(target->Canvas().Pixel(0, 1), clGreen);
  EXPECT_EQ(target->Canvas().Pixel(1, 1), clWhite);
  EXPECT_EQ(target->Canvas().Pixel(0, 2), clNavy);
  EXPECT_EQ(target->Canvas().Pixel(1, 2), clWhite);

  // Drawn over the green pixel; equal channels show that the image's colour was taken out.
  list.Draw(target->Canvas(), 0, 1, 1, false);  // disabled: grey
  TColor grey = target->Canvas().Pixel(0, 1);
  EXPECT_EQ(GetRValue(grey), GetGValue(grey));
  EXPECT_EQ(GetGValue(grey), GetBValue(grey));
}

TEST(TImageList, IconsAreScaledToTheListsSize) {
  TIcon icon;
  icon.LoadFromFile(QUENOR_VCL_DATA "/two-sizes.ico");
  TImageList list;
  list.SetSize(8, 8);
  EXPECT_EQ(list.AddIcon(icon), 0);
  TBitmap image;
  list.GetBitmap(0, image);
  EXPECT_EQ(image.Width(), 8);
  // The centre is opaque blue, well away from edges that scaling might have blended.
  EXPECT_EQ(PixelBytes(image, 4, 4), (TBgra{255, 0, 0, 255}));
}

TEST(TImageList, CreatedByClassNameWithPublishedSize) {
  const TMetaClass& meta = FindClass("TImageList");
  std::unique_ptr<TComponent> component = meta.Create<TComponent>();
  // The object was made from its class name and comes as a component, so the cast relies on the
  // name looked up above.
  auto& list = static_cast<TImageList&>(*component);
  ASSERT_TRUE(meta.FindProperty("Width"));
  EXPECT_TRUE(meta.FindProperty("Width")->SetValue(list, TValue::Integer(24)));
  EXPECT_EQ(list.Width(), 24);
}

}  // namespace
}  // namespace vcl
