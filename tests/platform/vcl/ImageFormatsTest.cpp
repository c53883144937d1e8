// PNG, JPEG and icon images, the picture that loads any of them, and resources compiled into the program.
#include <gtest/gtest.h>

#include "platform/core/files/Stream.h"
#include "platform/vcl/classes/Exceptions.h"
#include "platform/vcl/classes/TFiler.h"
#include "platform/vcl/graphics/GraphicsExceptions.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/formats/TIcon.h"
#include "platform/vcl/graphics/formats/TJPEGImage.h"
#include "platform/vcl/graphics/TPicture.h"
#include "platform/vcl/graphics/formats/TPngImage.h"
#include "tests/platform/vcl/GraphicsTestSupport.h"

namespace vcl {
namespace {

using quenor::test::PixelBytes;
using quenor::test::SolidBitmap;

// alpha.png: red opaque, green at alpha 128, blue at alpha 0, white at alpha 64.
void ExpectAlphaPng(TPngImage& png) {
  // A failed ASSERT here leaves only this helper, not the test that called it. It does keep the
  // reads below from running on an image of the wrong width or without alpha.
  ASSERT_EQ(png.Width(), 2);
  ASSERT_TRUE(png.HasAlpha());
  EXPECT_TRUE(png.SupportsPartialTransparency());
  // Colour rows hold three bytes a pixel in blue, green, red order, with alpha in a row of its
  // own. Index 2 is therefore the red of pixel 0, and index 4 (3 * 1 + 1) the green of pixel 1.
  const auto* top = static_cast<const std::uint8_t*>(png.Scanline(0));
  EXPECT_EQ(top[2], 255);  // red, straight
  EXPECT_EQ(top[4], 255);  // green, straight although half transparent
  EXPECT_EQ(png.AlphaScanline(0)[0], 255);
  EXPECT_EQ(png.AlphaScanline(0)[1], 128);
  EXPECT_EQ(png.AlphaScanline(1)[0], 0);
  EXPECT_EQ(png.AlphaScanline(1)[1], 64);
}

TEST(TPngImage, KeepsTheAlphaChannel) {
  TPngImage png;
  png.LoadFromFile(QUENOR_VCL_DATA "/alpha.png");
  ExpectAlphaPng(png);

  // Assigned to a bitmap: 32-bit with premultiplied alpha.
  TBitmap bitmap;
  bitmap.Assign(png);
  EXPECT_EQ(bitmap.PixelFormat(), pf32bit);
  // Each colour is scaled by its alpha: green 255 at alpha 128 becomes 128, and white at alpha 64
  // becomes 64 in all three channels. At alpha 0 the blue is lost altogether.
  EXPECT_EQ(PixelBytes(bitmap, 1, 0), (TBgra{0, 128, 0, 128}));
  EXPECT_EQ(PixelBytes(bitmap, 0, 1), (TBgra{0, 0, 0, 0}));
  EXPECT_EQ(PixelBytes(bitmap, 1, 1), (TBgra{64, 64, 64, 64}));

  // Drawn blended over white.
  auto target = SolidBitmap(2, 2, clWhite);
  target->Canvas().Draw(0, 0, png);
  EXPECT_EQ(target->Canvas().Pixel(0, 0), clRed);
  // White shows through by 255 - 128 = 127. Added to the premultiplied (0, 128, 0), that gives 127
  // in red and blue and 255 in green.
  EXPECT_EQ(target->Canvas().Pixel(1, 0), RGB(127, 255, 127));
  EXPECT_EQ(target->Canvas().Pixel(0, 1), clWhite);
}

TEST(TPngImage, RoundTripsThroughItsOwnFiles) {
  TPngImage png;
  png.LoadFromResourceName("ALPHAPNG");
  ExpectAlphaPng(png);
  win::TBytesStream stream;
  png.SaveToStream(stream);
  stream.Write("trailing", 8);  // what follows the image stays unread
  stream.SetPosition(0);
  TPngImage again;
  again.LoadFromStream(stream);
  ExpectAlphaPng(again);
  // The loader has to stop right behind the end of the image, so that a PNG can sit in a stream
  // with other data after it. The eight bytes written above are what is left.
  EXPECT_EQ(stream.Size() - stream.Position(), 8);

  // An opaque bitmap gives a PNG without alpha.
  TPngImage opaque;
  opaque.Assign(*SolidBitmap(3, 3, clBlue));
  EXPECT_FALSE(opaque.HasAlpha());
  EXPECT_EQ(opaque.AlphaScanline(0), nullptr);
}

// Bitmaps of widths whose 24-bit rows are padded, saved and read back: every pixel as it was, the 32-bit one
// without alpha straightened through its fourth byte as a premultiplied pixel is.
TEST(TPngImage, SavedBitmapsReadBackPixelForPixel) {
  struct Case {
    TPixelFormat format;
    std::uint8_t fourth;  // the fourth byte of the 32-bit bitmap's pixels
  };
  for (const Case& c : {Case{pf24bit, 255}, Case{pf32bit, 255}, Case{pf32bit, 128}}) {
    // Rows of 3, 15 and 21 bytes at 24 bits, none a multiple of four, so code that takes the row
    // length for width * 3 reads the later rows shifted.
    for (int width : {1, 5, 7}) {
      SCOPED_TRACE(std::to_string(width) + (c.format == pf24bit ? " px, 24-bit" : " px, 32-bit, " + std::to_string(c.fourth)));
      TBitmap bitmap;
      bitmap.SetPixelFormat(c.format);
      bitmap.SetSize(width, 3);
      auto pixel = [&](int x, int y) {
        // Blue alone differs for every place, and no channel overflows a byte (at most 40 * 6 + 2
        // = 242), so swapped rows, columns or channels show up as a mismatch.
        return TBgra{static_cast<std::uint8_t>(40 * x + y), static_cast<std::uint8_t>(200 - 30 * y),
                     static_cast<std::uint8_t>(x * y * 9), c.fourth};
      };
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < width; ++x) quenor::test::SetPixelBytes(bitmap, x, y, pixel(x, y));
      TPngImage png;
      png.Assign(bitmap);
      // Holds for the fourth byte of 128 too: a bitmap's fourth byte does not become the PNG's
      // alpha, it only affects the colours as worked out below.
      EXPECT_FALSE(png.HasAlpha());
      win::TBytesStream stream;
      png.SaveToStream(stream);
      stream.SetPosition(0);
      TPngImage again;
      again.LoadFromStream(stream);
      TBitmap read;
      read.Assign(again);
      ASSERT_EQ(read.Width(), width);
      ASSERT_EQ(read.Height(), 3);
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < width; ++x) {
          const TBgra was = pixel(x, y);
          // Repeats the rounding of the way there and back, so the comparison can be exact. With a
          // fourth byte of 128, colour 200 premultiplies to 100 and returns as (100 * 255 + 64) /
          // 128 = 199; with 255 every colour returns unchanged. The fourth byte is the divisor, so
          // a case with 0 cannot be added here.
          auto straight = [&](std::uint8_t color) {
            const std::uint8_t premultiplied = MulDiv255(color, c.fourth);
            return static_cast<std::uint8_t>(std::min(255u, (premultiplied * 255u + c.fourth / 2u) / c.fourth));
          };
          EXPECT_EQ(PixelBytes(read, x, y), (TBgra{straight(was.B), straight(was.G), straight(was.R), 255}))
              << x << "," << y;
        }
    }
  }
}

TEST(TPngImage, DamagedDataIsRefused) {
  std::vector<std::uint8_t> valid;
  {
    TPngImage png;
    png.LoadFromFile(QUENOR_VCL_DATA "/alpha.png");
    win::TBytesStream stream;
    png.SaveToStream(stream);
    valid = stream.Bytes();
  }
  auto badCrc = valid;
  // The file ends with the 12 bytes of the end chunk, preceded by the 4-byte checksum of the chunk
  // before it. Twenty from the end is thus still data which that checksum covers.
  badCrc[valid.size() - 20] ^= 0xFF;  // inside the image data
  auto truncated = valid;
  truncated.resize(valid.size() - 12);  // no end chunk
  auto hugeChunk = valid;
  // Byte 8, just after the signature, is the high byte of the first chunk's length, which now
  // claims far more data than the stream holds.
  hugeChunk[8] = 0x7F;
  for (const auto& bytes : {badCrc, truncated, hugeChunk, std::vector<std::uint8_t>{'P', 'N', 'G'}}) {
    win::TBytesStream stream(bytes);
    TPngImage png;
    EXPECT_THROW(png.LoadFromStream(stream), EInvalidGraphic);
  }
}

TEST(TJPEGImage, EncodesAndDecodesCloseToTheOriginal) {
  auto bitmap = SolidBitmap(16, 16, RGB(200, 40, 40));
  bitmap->Canvas().Brush().SetColor(RGB(20, 20, 220));
  // The colours meet at x = 8, where the 8 x 8 blocks of JPEG meet as well. The pixels compared
  // below, at x = 2 and 13, lie well away from that edge, and the tolerance of 8 allows for the
  // lossy coding.
  bitmap->Canvas().FillRect(Rect(8, 0, 16, 16));
  TJPEGImage jpeg;
  jpeg.Assign(*bitmap);
  jpeg.SetCompressionQuality(95);
  win::TBytesStream stream;
  jpeg.SaveToStream(stream);
  EXPECT_EQ(stream.Bytes()[0], 0xFF);
  EXPECT_EQ(stream.Bytes()[1], 0xD8);
  stream.SetPosition(0);
  TJPEGImage loaded;
  loaded.LoadFromStream(stream);
  ASSERT_EQ(loaded.Width(), 16);
  auto target = SolidBitmap(16, 16, clWhite);
  target->Canvas().Draw(0, 0, loaded);
  TColor left = target->Canvas().Pixel(2, 8), right = target->Canvas().Pixel(13, 8);
  EXPECT_NEAR(GetRValue(left), 200, 8);
  EXPECT_NEAR(GetGValue(left), 40, 8);
  EXPECT_NEAR(GetBValue(right), 220, 8);
  EXPECT_NEAR(GetRValue(right), 20, 8);
}

TEST(TJPEGImage, DamagedDataRaisesAJpegError) {
  // The segment after the start marker gives its length as 16 bytes, but the data ends after 7 of
  // them.
  std::vector<std::uint8_t> bytes = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0};
  win::TBytesStream stream(bytes);
  TJPEGImage jpeg;
  try {
    jpeg.LoadFromStream(stream);
    FAIL() << "no error";
  } catch (const EInvalidGraphic& error) {
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // message begins with the prefix.
    EXPECT_EQ(std::string(error.what()).rfind("JPEG error #", 0), 0u) << error.what();
  }
  EXPECT_TRUE(jpeg.Empty());
}

TEST(TIcon, PicksTheImageNearestTheAskedSize) {
  TIcon largest;
  largest.LoadFromFile(QUENOR_VCL_DATA "/two-sizes.ico");
  EXPECT_EQ(largest.Width(), 32);  // the PNG image
  EXPECT_EQ(PixelBytes(largest.Image(), 5, 5), (TBgra{255, 0, 0, 255}));

  TIcon small;
  // The size must be asked for before loading, as it decides which image of the file is taken.
  // Without it, the load above took the 32-pixel one.
  small.SetSize(16, 16);
  small.LoadFromResourceName("TWOSIZES");
  ASSERT_EQ(small.Width(), 16);  // the bitmap image with alpha
  EXPECT_EQ(PixelBytes(small.Image(), 2, 3), (TBgra{0, 0, 255, 255}));
  EXPECT_EQ(PixelBytes(small.Image(), 12, 3), (TBgra{0, 0, 0, 0}));

  auto target = SolidBitmap(16, 16, clWhite);
  target->Canvas().Draw(0, 0, small);
  EXPECT_EQ(target->Canvas().Pixel(2, 3), clRed);
  EXPECT_EQ(target->Canvas().Pixel(12, 3), clWhite);
}

TEST(TIcon, SavedIconsReadBackWithTheirTransparency) {
  TIcon icon;
  icon.SetSize(16, 16);
  icon.LoadFromFile(QUENOR_VCL_DATA "/two-sizes.ico");
  win::TBytesStream stream;
  icon.SaveToStream(stream);
  stream.SetPosition(0);
  TIcon again;
  again.LoadFromStream(stream);
  for (int x : {0, 7, 8, 15}) EXPECT_EQ(PixelBytes(again.Image(), x, 9), PixelBytes(icon.Image(), x, 9)) << x;

  // A header of 6 bytes and one directory entry of 16. The entry promises 65535 bytes of image
  // data at offset 22, which is exactly where the stream ends.
  std::vector<std::uint8_t> bad = {0, 0, 1, 0, 1, 0, 16, 16, 0, 0, 1, 0, 32, 0, 0xFF, 0xFF, 0, 0, 22, 0, 0, 0};
  win::TBytesStream damaged(bad);
  EXPECT_THROW(again.LoadFromStream(damaged), EInvalidGraphic);
}

TEST(TPicture, LoadsByExtensionOrBySignature) {
  struct Case {
    const char* file;
    const TMetaClass& graphicClass;
  };
  const Case cases[] = {
      {QUENOR_VCL_DATA "/pattern24.bmp", TBitmap::StaticClass()},
      {QUENOR_VCL_DATA "/alpha.png", TPngImage::StaticClass()},
      {QUENOR_VCL_DATA "/two-sizes.ico", TIcon::StaticClass()},
  };
  for (const Case& c : cases) {
    TPicture byName;
    int changes = 0;
    byName.OnChange = [&](TObject*) { ++changes; };
    byName.LoadFromFile(c.file);
    ASSERT_TRUE(byName.Graphic());
    EXPECT_TRUE(byName.Graphic()->InheritsFrom(c.graphicClass)) << c.file;
    EXPECT_GT(changes, 0);

    // A stream carries no file name, so only the leading bytes can tell the format.
    win::TFileStream file(c.file, win::fmOpenRead | win::fmShareDenyWrite);
    TPicture bySignature;
    bySignature.LoadFromStream(file);
    // Class objects are compared by address, which demands this very class, where InheritsFrom
    // above would accept a descendant too.
    EXPECT_EQ(&bySignature.Graphic()->ClassType(), &c.graphicClass) << c.file;

    TPicture copy;
    copy.Assign(byName);
    EXPECT_EQ(&copy.Graphic()->ClassType(), &c.graphicClass);
    EXPECT_EQ(copy.Width(), byName.Width());
  }
  TPicture picture;
  try {
    picture.LoadFromFile(QUENOR_VCL_DATA "/alpha.xyz");
    FAIL();
  } catch (const EInvalidGraphic& error) {
    EXPECT_STREQ(error.what(), "Unknown picture file extension (.xyz)");
  }
  win::TBytesStream junk(std::vector<std::uint8_t>{'?', '?', '?', '?'});
  EXPECT_THROW(picture.LoadFromStream(junk), EInvalidGraphic);
}

TEST(TPicture, FormatsCanBeRegisteredAndRemoved) {
  // The list of formats is shared by all pictures, so the test has to put "bmp" back before it
  // ends, or later tests could not load bitmaps by name. None of the files exist: EFOpenError
  // shows that the extension was known, EInvalidGraphic that it was not.
  TPicture::RegisterFileFormat<TBitmap>("bmpx", "Bitmaps");
  TPicture picture;
  EXPECT_THROW(picture.LoadFromFile("C:\\nowhere\\a.bmpx"), win::EFOpenError);  // known, so it tried to open it
  TPicture::UnregisterGraphicClass<TBitmap>();
  EXPECT_THROW(picture.LoadFromFile("C:\\nowhere\\a.bmp"), EInvalidGraphic);
  TPicture::RegisterFileFormat<TBitmap>("bmp", "Bitmaps");
  EXPECT_THROW(picture.LoadFromFile("C:\\nowhere\\a.bmp"), win::EFOpenError);
  // Every load above failed. Asking for the bitmap gives the picture one as its graphic, hence the
  // same address below.
  TBitmap& bitmap = picture.Bitmap();
  EXPECT_EQ(picture.Graphic(), &bitmap);
}

// A picture's "Data" in a form: the graphic's class name, then its data.
TEST(TPicture, ItsFormDataNamesTheGraphicsClassAndReadsBack) {
  TPngImage png;
  png.Assign(*SolidBitmap(3, 2, clRed));
  TPicture picture;
  picture.Assign(png);
  const auto properties = WriteDefinedProperties(picture);
  ASSERT_EQ(properties.size(), 1u);
  EXPECT_EQ(properties[0].Name, "Data");
  const std::string& data = properties[0].Value.text;
  // A length byte of 9 and the nine letters of the name, ten bytes in all; the image data follows
  // directly.
  EXPECT_EQ(data.substr(0, 10), std::string("\x09TPngImage", 10));

  TPicture read;
  ASSERT_TRUE(TDefinedPropertyReader("Data", properties[0]).Read(read));
  ASSERT_NE(dynamic_cast<TPngImage*>(read.Graphic()), nullptr);
  EXPECT_EQ(read.Width(), 3);
  EXPECT_EQ(read.Height(), 2);

  TPicture empty;
  // A picture without a graphic writes no property at all, not an empty one.
  EXPECT_TRUE(WriteDefinedProperties(empty).empty());
  // A class that is no registered picture format is refused, not made.
  TFormProperty unknown{"Picture.Data", TValue::String(std::string("\x06TFrame", 7)), 3, true};
  EXPECT_THROW(TDefinedPropertyReader("Data", unknown).Read(read), win::EReadError);
}

}  // namespace
}  // namespace vcl
