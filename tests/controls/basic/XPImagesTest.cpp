/*
 * Checks how image lists, compressed bitmaps and glyph pictures are stored in form properties and
 * read back, and how graphics of several kinds are added to an image list. Streams are built by
 * hand in a fixed order: the list header, the sheet's bitmap, a mask if the flags announce one,
 * then compression of the whole. The finished bytes go in through the form property reader, and
 * WriteDefinedProperties supplies the opposite direction for round trips. Pixels are compared as
 * blue, green, red and alpha bytes, so {0, 0, 255, 255} is opaque red.
 */
#include "controls/basic/drawing/XPImages.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "controls/basic/drawing/AddImageFunctions.h"
#include "controls/basic/drawing/AlphaBitmap.h"
#include "controls/basic/drawing/AlphaImage.h"
#include "controls/basic/drawing/CompatiblePicture.h"
#include "platform/core/files/MachineRoot.h"
#include "platform/core/files/ZStreams.h"
#include "platform/vcl/classes/Exceptions.h"
#include "platform/vcl/classes/TFiler.h"
#include "platform/vcl/graphics/GraphicData.h"
#include "platform/vcl/graphics/formats/TIcon.h"
#include "platform/vcl/graphics/TPicture.h"
#include "platform/vcl/graphics/formats/TPngImage.h"
#include "tests/platform/vcl/GraphicsTestSupport.h"

namespace xp {
namespace {

using namespace vcl;
using quenor::test::PixelBytes;
using quenor::test::SetPixelBytes;
using quenor::test::SolidBitmap;

// The property's value keeps binary data in a string, so its characters are taken over as raw
// bytes, zeros included.
std::vector<std::uint8_t> Bytes(const TValue& value) { return {value.text.begin(), value.text.end()}; }

std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& bytes) {
  win::TBytesStream out;
  win::TZCompressionStream zip(out, win::zcMax);
  zip.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  // The compressor holds data back until Finish, so out must not be read before it.
  zip.Finish();
  return out.Bytes();
}

// The low byte goes first, so 0x4C49 is stored as 0x49, 0x4C. Bits above the sixteenth are
// dropped.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// An image-list stream header as the common controls write it.
std::vector<std::uint8_t> ListHeader(int count, int cx, int cy, int flags, int capacity = -1) {
  // Fourteen 16-bit words make a header of 28 bytes, so the sheet's bitmap file starts at offset
  // 28. A negative capacity means the same as count.
  std::vector<std::uint8_t> out;
  for (std::uint32_t v : {0x4C49u, 0x101u, static_cast<std::uint32_t>(count),
                          static_cast<std::uint32_t>(capacity < 0 ? count : capacity), 4u, static_cast<std::uint32_t>(cx),
                          static_cast<std::uint32_t>(cy), 0xFFFFu, 0xFFFFu, static_cast<std::uint32_t>(flags), 0xFFFFu,
                          0xFFFFu, 0xFFFFu, 0xFFFFu})
    Put16(out, v);
  return out;
}

// Adds a complete bitmap file, with its file header. The sheet has to be appended before the mask.
void Append(std::vector<std::uint8_t>& out, TBitmap& bitmap) {
  win::TBytesStream file;
  bitmap.SaveToStream(file);
  out.insert(out.end(), file.Bytes().begin(), file.Bytes().end());
}

// Reads the value as a form's "CompressedBitmap" property.
void ReadCompressed(TXPImageList& list, const std::vector<std::uint8_t>& data) {
  TFormProperty property{"CompressedBitmap", TValue::String(std::string(data.begin(), data.end())), 0, true};
  // A failed ASSERT leaves this helper but not the calling test, which carries on with its own
  // checks.
  ASSERT_TRUE(TDefinedPropertyReader("CompressedBitmap", property).Read(list));
}

class XPImagesTest : public quenor::test::GuiTest {
 protected:
  // Four 16 x 16 images: opaque red, half-transparent green, clear, opaque blue with a clear corner.
  static void Fill(TXPImageList& list) {
    list.SetSize(16, 16);
    // The colours are premultiplied: green 64 at alpha 128 stands for a straight green of about 64
    // * 255 / 128 = 127.5.
    for (TBgra pixel : {TBgra{0, 0, 255, 255}, TBgra{0, 64, 0, 128}, TBgra{0, 0, 0, 0}, TBgra{255, 0, 0, 255}}) {
      TBitmap image;
      image.SetPixelFormat(pf32bit);
      image.SetAlphaFormat(afPremultiplied);
      image.SetSize(16, 16);
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) SetPixelBytes(image, x, y, pixel);
      // Blue 255 occurs in the last colour alone, so that image gets one clear pixel in an
      // otherwise opaque area.
      if (pixel.B == 255) SetPixelBytes(image, 15, 15, {0, 0, 0, 0});
      list.Add(&image, nullptr);
    }
    // A fifth starts a second row of the sheet.
    list.Add(SolidBitmap(16, 16, clYellow, pf32bit).get(), nullptr);
  }

  static TBgra Pixel(TCustomImageList& list, int index, int x, int y) {
    TBitmap image;
    EXPECT_TRUE(list.GetBitmap(index, image));
    return PixelBytes(image, x, y);
  }
};

TEST_F(XPImagesTest, ImageListsStoreTheirImagesCompressedAndReadThemBack) {
  TXPImageList list;
  EXPECT_TRUE(WriteDefinedProperties(list).empty());  // nothing to store
  Fill(list);
  auto properties = WriteDefinedProperties(list);
  ASSERT_EQ(properties.size(), 1u);
  EXPECT_EQ(properties[0].Name, "CompressedBitmap");
  auto data = Bytes(properties[0].Value);
  ASSERT_GT(data.size(), 2u);
  // 0x78 0xDA is the zlib header for maximum compression. A bare image-list stream would begin
  // with 0x49 instead.
  EXPECT_EQ(data[0], 0x78);
  EXPECT_EQ(data[1], 0xDA);

  TXPImageList read;
  read.Add(SolidBitmap(16, 16, clWhite, pf32bit).get(), nullptr);  // replaced, not kept
  ReadCompressed(read, data);
  ASSERT_EQ(read.Count(), 5);
  for (int i = 0; i < 5; ++i)
    for (auto [x, y] : {std::pair{0, 0}, std::pair{15, 15}, std::pair{7, 9}}) {
      // The point (15, 15) is the pixel cleared in the blue image, so a sheet read with its rows
      // upside down would show up there.
      TBgra want = Pixel(list, i, x, y), got = Pixel(read, i, x, y);
      EXPECT_EQ(got.A, want.A) << i << " " << x << "," << y;
      // Alpha must match exactly, but colours may differ by 1 because of rounding: 64 at alpha 128
      // becomes 127 or 128 when straightened, and 127 * 128 / 255 is 63.7 on the way back. The
      // index steps through the B, G and R fields.
      for (int c : {0, 1, 2})
        EXPECT_NEAR((&got.B)[c], (&want.B)[c], 1) << i << " " << x << "," << y;  // straightened and back
    }

  // An ancestor that is an image list holds the images already; one of another class does not.
  TXPImageList ancestor;
  // This ancestor is empty while list holds five images, yet nothing is written: the ancestor's
  // class decides, not a comparison of the images.
  EXPECT_TRUE(WriteDefinedProperties(list, &ancestor).empty());
  TBitmap other;
  EXPECT_EQ(WriteDefinedProperties(list, &other).size(), 1u);
}

TEST_F(XPImagesTest, ImageListStreamsOfOtherWritersReadWithTheirMasks) {
  // Two 2 x 2 images in a 24-bit sheet with a mask: white in the mask is transparent.
  auto sheet = SolidBitmap(8, 2, clRed);
  // A row of the sheet has four cells, so even two images of width 2 need a sheet 8 pixels wide.
  // Image 0 covers x 0 to 1 and image 1 covers x 2 to 3.
  auto mask = SolidBitmap(8, 2, clBlack);
  // In sheet coordinates this is pixel (1, 1) of image 0; the blue pixel set next, at (2, 0), is
  // pixel (0, 0) of image 1.
  SetPixelBytes(*mask, 1, 1, {255, 255, 255, 255});
  SetPixelBytes(*sheet, 2, 0, {255, 0, 0, 255});
  // 0x0001 says that a mask follows the sheet and 0x0018 gives 24 bits per pixel. Such a sheet has
  // no alpha, so opacity comes from the mask: black yields 255, white 0.
  auto stream = ListHeader(2, 2, 2, 0x0001 | 0x0018);
  Append(stream, *sheet);
  Append(stream, *mask);
  TXPImageList list;
  ReadCompressed(list, Deflate(stream));
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Width(), 2);
  EXPECT_EQ(Pixel(list, 0, 0, 0), (TBgra{0, 0, 255, 255}));
  EXPECT_EQ(Pixel(list, 0, 1, 1).A, 0);
  EXPECT_EQ(Pixel(list, 1, 0, 0), (TBgra{255, 0, 0, 255}));
}

TEST_F(XPImagesTest, DamagedOrInconsistentDataIsRefusedAndLeavesTheList) {
  auto sheet = SolidBitmap(64, 16, clRed, pf32bit);
  auto good = ListHeader(4, 16, 16, 0x20);
  // Four images of 16 x 16 fill exactly one row of the 64 x 16 sheet. The damaged variants start
  // from this layout.
  Append(good, *sheet);

  auto tooMany = ListHeader(40, 16, 16, 0x20);  // the sheet holds one row, not ten
  Append(tooMany, *sheet);
  // Four cells of width 8 call for a sheet 32 pixels wide, but this one has 64.
  auto wrongWidth = ListHeader(4, 8, 16, 0x20);
  Append(wrongWidth, *sheet);
  auto cut = good;
  // The sheet has 64 * 16 * 4 = 4096 bytes of pixels, so losing 100 bytes cuts into them while the
  // headers stay whole.
  cut.resize(cut.size() - 100);
  // A sheet header announcing far more rows than the data and the capacity hold.
  auto huge = ListHeader(4, 16, 16, 0x20);
  Append(huge, *sheet);
  // The offset skips the 28-byte list header, the 14-byte file header and the 8 bytes before the
  // height. Setting its three low bytes turns 16 into 0x00FFFFFF, or 16,777,215 rows.
  huge[28 + 14 + 8] = 0xFF, huge[28 + 14 + 9] = 0xFF, huge[28 + 14 + 10] = 0xFF;
  auto badMagic = good;
  // This spoils the first byte of the header's opening word, so the data inflates normally and is
  // refused afterwards.
  badMagic[0] = 'X';
  auto compressed = Deflate(good);
  auto truncated = compressed;
  truncated.resize(truncated.size() / 2);
  std::vector<std::uint8_t> trailing = compressed;
  // The extra byte stands after a complete zlib stream. This case is kept out of the table because
  // its error comes from the property reader, not from the list.
  trailing.push_back(0);

  struct Case {
    const char* name;
    std::vector<std::uint8_t> data;
    const char* error;  // null: the zlib layer's error
  } cases[] = {
      {"more images than the sheet", Deflate(tooMany), "Failed to read ImageList data from stream"},
      {"sheet of another width", Deflate(wrongWidth), "Failed to read ImageList data from stream"},
      {"sheet cut short", Deflate(cut), "Failed to read ImageList data from stream"},
      {"sheet announcing rows it lacks", Deflate(huge), "Failed to read ImageList data from stream"},
      {"no image-list stream", Deflate(badMagic), "Failed to read ImageList data from stream"},
      {"not zlib", good, nullptr},
      {"zlib cut short", truncated, nullptr},
  };
  for (const auto& test : cases) {
    TXPImageList list;
    // The one white image is a marker: a read that fails after changing the list would alter the
    // count or the pixel checked below.
    list.Add(SolidBitmap(16, 16, clWhite, pf32bit).get(), nullptr);
    TFormProperty property{"CompressedBitmap", TValue::String(std::string(test.data.begin(), test.data.end())), 0, true};
    try {
      TDefinedPropertyReader("CompressedBitmap", property).Read(list);
      ADD_FAILURE() << test.name;
    } catch (const win::ECompressionError&) {
      // Both handlers compare with the expected error, so a case also fails when the wrong layer
      // refuses the data.
      EXPECT_EQ(test.error, nullptr) << test.name;
    } catch (const win::EReadError& e) {
      EXPECT_STREQ(e.what(), test.error) << test.name;
    }
    EXPECT_EQ(list.Count(), 1) << test.name;
    EXPECT_EQ(Pixel(list, 0, 0, 0), (TBgra{255, 255, 255, 255})) << test.name;
  }
  TXPImageList list;
  // The undamaged stream is accepted, which shows that the refusals above come from the damage and
  // not from the way the stream was built.
  ReadCompressed(list, compressed);
  EXPECT_EQ(list.Count(), 4);
  TFormProperty extra{"CompressedBitmap", TValue::String(std::string(trailing.begin(), trailing.end())), 0, true};
  try {
    TDefinedPropertyReader("CompressedBitmap", extra).Read(list);
    ADD_FAILURE();
  } catch (const win::EReadError& e) {
    EXPECT_STREQ(e.what(), "Binary data of CompressedBitmap was not read whole");
  }
}

TEST_F(XPImagesTest, CompressedBitmapsReadTheirOwnDataAndPlainDataOfOlderForms) {
  auto source = SolidBitmap(5, 3, clRed);
  SetPixelBytes(*source, 4, 2, {1, 2, 3, 255});
  TCompressedBitmap written;
  written.Assign(*source);
  win::TBytesStream packed;
  written.WriteData(packed);
  EXPECT_EQ(packed.Bytes()[0], 0x78);
  EXPECT_EQ(packed.Bytes()[1], 0xDA);
  win::TBytesStream plain;
  // This is the uncompressed form of the same bitmap. ReadData receives nothing but the stream, so
  // it has to tell the two forms apart by their bytes.
  WriteGraphicData(*source, plain);
  EXPECT_LT(packed.Bytes().size(), plain.Bytes().size());

  for (win::TBytesStream* data : {&packed, &plain}) {
    // Writing left both streams at their end, so they are rewound before reading.
    data->SetPosition(0);
    TCompressedBitmap read;
    read.ReadData(*data);
    ASSERT_EQ(read.Width(), 5);
    EXPECT_EQ(read.Height(), 3);
    EXPECT_EQ(PixelBytes(read, 4, 2), (TBgra{1, 2, 3, 255}));
    EXPECT_EQ(PixelBytes(read, 0, 0), (TBgra{0, 0, 255, 255}));
    // The reader has to stop exactly at the end of the data, since the form property reader
    // refuses a property that was not read whole.
    EXPECT_EQ(data->Position(), data->Size());
  }
}

TEST_F(XPImagesTest, BmpFilesOpenAsCompressedBitmapsAndBmpxFilesAsPlainOnes) {
  // The process id keeps test runs that happen at the same time out of each other's folder.
  auto folder = std::filesystem::temp_directory_path() / ("xpimages-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // The test's own scratch folder on the host, a wall it chose: the host's other folders are read-only.
  win::MachineRoot::AddChosenWall(folder);
  for (const char* extension : {"bmp", "bmpx"}) {
    std::string fileName = (folder / (std::string("red.") + extension)).string();
    // The same kind of bitmap is saved under both names, so the extension alone decides which
    // class LoadFromFile creates.
    SolidBitmap(2, 2, clRed)->SaveToFile(fileName);
    TPicture picture;
    picture.LoadFromFile(fileName);
    ASSERT_NE(picture.Graphic(), nullptr);
    EXPECT_EQ(dynamic_cast<TCompressedBitmap*>(picture.Graphic()) != nullptr, std::string(extension) == "bmp");
    EXPECT_EQ(picture.Graphic()->Width(), 2) << extension;
  }
  std::filesystem::remove_all(folder);
}

TEST_F(XPImagesTest, AddFunctionsCheckSizesAndAddTheKindsTheyKnow) {
  using Function = int (*)(TCustomImageList&, TGraphic&, std::string_view);
  const auto& functions = AddImageFunctions();
  ASSERT_GE(functions.size(), 4u);
  Function order[] = {&AddPngImage, &AddBitmapImage, &AddAlphaBitmapImage, &AddIconFileImage};
  // target returns null unless the entry holds a function pointer of exactly this type, so the
  // functions must be registered directly and not wrapped in lambdas. The order matters as well as
  // the content.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(*functions[i].target<Function>(), order[i]) << i;

  TImageList list;
  list.SetSize(16, 16);
  // Too small for the list: refused, nothing added.
  try {
    ImageListAddAlphaBitmap(list, SolidBitmap(16, 15, clRed, pf32bit).get());
    ADD_FAILURE();
  } catch (const EInvalidOperation& e) {
    EXPECT_STREQ(e.what(), "Invalid image size");
  }
  TAlphaBitmap smallAlpha;
  smallAlpha.Assign(*SolidBitmap(8, 8, clRed, pf32bit));
  EXPECT_THROW(ImageListAddAlphaBitmapImage(list, smallAlpha), EInvalidOperation);
  EXPECT_EQ(list.Count(), 0);

  // 32-bit bitmaps are cut or extended before the check, so both sizes are taken.
  EXPECT_EQ(ImageListAddBitmap(list, *SolidBitmap(20, 20, clRed, pf32bit)), 0);
  // The result is the new image's index. The 20 x 20 bitmap was cut to 16 x 16, and this one is
  // extended to that size.
  EXPECT_EQ(ImageListAddBitmap(list, *SolidBitmap(10, 10, clRed, pf32bit)), 1);
  EXPECT_EQ(list.Count(), 2);
  // Other bitmaps are extended in their transparent colour (the bottom-left pixel's), which the mask clears.
  auto keyed = SolidBitmap(10, 10, clRed);
  // (0, 9) is the bottom-left pixel of a 10 x 10 bitmap, so white becomes the transparent colour.
  // The added area, such as (15, 15), is filled with white and comes out clear, while the red
  // stays opaque.
  SetPixelBytes(*keyed, 0, 9, {255, 255, 255, 255});
  EXPECT_EQ(AddBitmapImage(list, *keyed, ""), 2);
  EXPECT_EQ(Pixel(list, 2, 0, 0), (TBgra{0, 0, 255, 255}));
  EXPECT_EQ(Pixel(list, 2, 15, 15).A, 0);
  EXPECT_EQ(Pixel(list, 2, 0, 9).A, 0);

  TPngImage png;
  png.Assign(*SolidBitmap(8, 8, clBlue, pf32bit));
  // An 8 x 8 PNG is accepted by this 16 x 16 list, although an alpha bitmap of the same size was
  // refused above.
  EXPECT_EQ(AddPngImage(list, png, ""), 3);
  EXPECT_EQ(Pixel(list, 3, 0, 0), (TBgra{255, 0, 0, 255}));
  TAlphaBitmap alpha;
  alpha.Assign(*SolidBitmap(16, 16, clLime, pf32bit));
  EXPECT_EQ(AddAlphaBitmapImage(list, alpha, ""), 4);
  // Each function passes on kinds it does not know.
  EXPECT_EQ(AddPngImage(list, *keyed, ""), -1);
  // -1 cannot be mistaken for an index, so the functions can be tried in turn. The final count
  // shows that the refusals added nothing.
  EXPECT_EQ(AddBitmapImage(list, png, ""), -1);
  EXPECT_EQ(AddAlphaBitmapImage(list, png, ""), -1);
  EXPECT_EQ(AddIconFileImage(list, png, ""), -1);
  EXPECT_EQ(list.Count(), 5);
}

// The glyph picture's "Data", read back through the form property reader.
void ReadGlyph(TCompatiblePicture& picture, const std::vector<std::uint8_t>& data) {
  // The property carries its full path in the form, while the reader is asked for the last part,
  // "Data".
  TFormProperty property{"Glyph.Data", TValue::String(std::string(data.begin(), data.end())), 0, true};
  ASSERT_TRUE(TDefinedPropertyReader("Data", property).Read(picture));
}

TEST_F(XPImagesTest, GlyphPicturesNameTheirGraphicsClassAndReadOlderPlainBitmaps) {
  TCompatiblePicture empty;
  EXPECT_TRUE(WriteDefinedProperties(empty).empty());

  auto red = SolidBitmap(3, 2, clRed);
  TPngImage png;
  png.Assign(*red);
  TCompressedBitmap compressed;
  compressed.Assign(*red);
  for (TGraphic* graphic : {static_cast<TGraphic*>(&png), static_cast<TGraphic*>(&compressed)}) {
    TCompatiblePicture picture;
    picture.Assign(*graphic);
    auto properties = WriteDefinedProperties(picture);
    ASSERT_EQ(properties.size(), 1u);
    EXPECT_EQ(properties[0].Name, "Data");
    auto data = Bytes(properties[0].Value);
    const std::string& name = graphic->ClassName();
    // The data opens with one length byte and the graphic's class name. The graphic's own data
    // follows, and the name tells the reader which class to create.
    ASSERT_EQ(data[0], name.size());
    EXPECT_EQ(std::string(data.begin() + 1, data.begin() + 1 + data[0]), name);

    TCompatiblePicture read;
    ReadGlyph(read, data);
    ASSERT_NE(read.Graphic(), nullptr);
    EXPECT_EQ(read.Graphic()->ClassName(), name);
    EXPECT_EQ(read.Width(), 3);
    EXPECT_EQ(read.Height(), 2);
  }

  // A glyph of an older form: the bitmap's data alone.
  win::TBytesStream plain;
  WriteGraphicData(*red, plain);
  TCompatiblePicture old;
  int changes = 0;
  // The handler is attached before the read, so the count shows that loading the data reports a
  // change.
  old.OnChange = [&](TObject*) { ++changes; };
  ReadGlyph(old, plain.Bytes());
  auto* bitmap = dynamic_cast<TBitmap*>(old.Graphic());
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(PixelBytes(*bitmap, 2, 1), (TBgra{0, 0, 255, 255}));
  EXPECT_GT(changes, 0);

  // A class that is no registered picture format is never made; the data then reads as an older glyph.
  std::vector<std::uint8_t> unknown = {12};
  // The letters match the length byte 12, so this is a well-formed name of a class that exists but
  // is not a picture format. The zeros appended next take the place of its data.
  for (char c : std::string("TXPImageList")) unknown.push_back(static_cast<std::uint8_t>(c));
  unknown.insert(unknown.end(), 40, 0);
  TCompatiblePicture refused;
  EXPECT_ANY_THROW(ReadGlyph(refused, unknown));
  // The fallback puts a plain bitmap in place before reading, so that bitmap remains when its data
  // turns out to be unreadable.
  EXPECT_NE(dynamic_cast<TBitmap*>(refused.Graphic()), nullptr);

  // With an ancestor the data is written only when it differs.
  TCompatiblePicture picture;
  picture.Assign(png);
  TCompatiblePicture ancestor;
  ancestor.Assign(png);  // a copy: another object, so written
  EXPECT_EQ(WriteDefinedProperties(picture, &ancestor).size(), 1u);
  EXPECT_EQ(WriteDefinedProperties(picture, &png).size(), 1u);  // no picture
  // An empty picture writes nothing by itself, but against an ancestor with a graphic the
  // emptiness is a difference and must be stored.
  EXPECT_EQ(WriteDefinedProperties(empty, &ancestor).size(), 1u);  // the graphic was removed
}

}  // namespace
}  // namespace xp
