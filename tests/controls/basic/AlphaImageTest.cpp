/*
 * Checks the compressed alpha image format and the recolouring of images held as resources. Body
 * lays out an uncompressed stream by hand and Compress packs it, so that decoding is tested
 * against known bytes and also against wrong sizes, short data and junk. The recolouring test
 * registers a grey strip and changes system colours, which are shared by the whole process and so
 * put back at the end. The last test captures the log to see how missing images are reported.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include "controls/basic/drawing/AlphaImage.h"
#include "controls/basic/core/XPControlManager.h"
#include "platform/core/files/Stream.h"
#include "platform/vcl/graphics/GraphicsExceptions.h"
#include "platform/vcl/classes/Resources.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "runtime/diagnostics/Logger.h"
#include "tests/platform/vcl/GraphicsTestSupport.h"

namespace xp {
namespace {

using namespace vcl;
using quenor::test::PixelBytes;

// Lowest byte first, whatever the machine's own order: 40 becomes 40, 0, 0, 0.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The decompressed body by hand: L, header, then the given pixel bytes.
std::vector<std::uint8_t> Body(std::int32_t w, std::int32_t h, std::uint32_t length, const std::vector<std::uint8_t>& pixels) {
  std::vector<std::uint8_t> raw;
  // Written as given, not worked out from the pixels, so that a test can state a length that
  // disagrees with them. A true one is 40 plus four bytes per pixel: 56 for a 2 by 2 image.
  Put32(raw, length);
  Put32(raw, 40);
  Put32(raw, static_cast<std::uint32_t>(w));
  Put32(raw, static_cast<std::uint32_t>(h));
  // Two 16-bit fields: 1 plane and 32 bits per pixel. With the three 32-bit fields before them and
  // the six zeros after, the header comes to 12 + 4 + 24 = 40 bytes.
  raw.insert(raw.end(), {1, 0, 32, 0});
  for (int i = 0; i < 6; ++i) Put32(raw, 0);
  raw.insert(raw.end(), pixels.begin(), pixels.end());
  return raw;
}

std::vector<std::uint8_t> Compress(const std::vector<std::uint8_t>& raw) {
  // The worst-case size is reserved first; compress2 then sets size to what it really wrote, and
  // the buffer is cut to that.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> out(size);
  compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION);
  out.resize(size);
  return out;
}

class AlphaImageTest : public quenor::test::GuiTest {};

TEST_F(AlphaImageTest, DecodesAHandBuiltStreamBottomUpAndPremultiplies) {
  // Bottom row first: (255, 255, 255, 10) then (1, 2, 3, 255); top row: (0, 0, 255, 255), (0, 0, 0, 0).
  std::vector<std::uint8_t> pixels = {255, 255, 255, 10, 1, 2, 3, 255, 0, 0, 255, 255, 0, 0, 0, 0};
  auto data = Compress(Body(2, 2, 40 + 16, pixels));
  // These two bytes are the zlib header that goes with the highest compression level.
  ASSERT_EQ(data[0], 0x78);
  ASSERT_EQ(data[1], 0xDA);
  win::TBytesStream stream(data);
  TAlphaImage image;
  image.LoadFromStream(stream);
  ASSERT_EQ(image.Width(), 2);
  ASSERT_EQ(image.Height(), 2);
  // The stream's first pixel lands in the bottom row, with its white scaled by alpha: 255 * 10 /
  // 255 = 10.
  EXPECT_EQ(PixelBytes(*image.Handle(), 0, 1), (TBgra{10, 10, 10, 10}));
  EXPECT_EQ(PixelBytes(*image.Handle(), 1, 1), (TBgra{1, 2, 3, 255}));
  EXPECT_EQ(PixelBytes(*image.Handle(), 0, 0), (TBgra{0, 0, 255, 255}));
  EXPECT_EQ(PixelBytes(*image.Handle(), 1, 0), (TBgra{0, 0, 0, 0}));
}

TEST_F(AlphaImageTest, EncodesAtTheHighestLevelAndReadsBack) {
  TAlphaPixels pixels{3, 2, {}};
  // 3 * 2 pixels of 4 bytes make 24 distinct values, up to 230, so a misplaced byte would show.
  for (int i = 0; i < 24; ++i) pixels.Bytes.push_back(static_cast<std::uint8_t>(i * 10));
  auto data = EncodeAlphaStream(pixels);
  EXPECT_EQ(data[0], 0x78);
  EXPECT_EQ(data[1], 0xDA);
  win::TBytesStream stream(data);
  TAlphaPixels back = ReadAlphaStream(stream);
  EXPECT_EQ(back.Width, 3);
  EXPECT_EQ(back.Height, 2);
  // The raw reader does not premultiply: the first pixel's 0, 10, 20 at alpha 30 comes back as it
  // was.
  EXPECT_EQ(back.Bytes, pixels.Bytes);
}

TEST_F(AlphaImageTest, RefusesBadHeadersBeforeAllocatingAndShortData) {
  struct Case {
    std::int32_t w, h;
    std::uint32_t length;
  };
  // A negative width, a height of 16385 whose length does agree, a length one byte short of 16
  // pixel bytes, and a size whose byte count would not fit in 32 bits. No pixels follow the
  // headers, so the refusal must come from the header alone.
  for (const Case& c : {Case{-1, 2, 40}, Case{2, 16385, 40 + 4 * 2 * 16385}, Case{2, 2, 40 + 15},
                        Case{100000, 100000, 40}}) {
    win::TBytesStream stream(Compress(Body(c.w, c.h, c.length, {})));
    try {
      ReadAlphaStream(stream);
      ADD_FAILURE() << c.w << "x" << c.h;
    } catch (const EInvalidGraphic& error) {
      // The message must name the refused size, such as "-1 x 2".
      EXPECT_NE(std::string(error.what()).find(std::to_string(c.w) + " x " + std::to_string(c.h)), std::string::npos);
    }
  }
  // A body that stops short, and data that is no zlib stream.
  win::TBytesStream truncated(Compress(Body(2, 2, 56, {1, 2, 3})));
  // The header is valid and promises 16 pixel bytes, but only 3 follow.
  EXPECT_THROW(ReadAlphaStream(truncated), win::EReadError);
  win::TBytesStream garbage(std::vector<std::uint8_t>{0x78, 0xDA, 1, 2, 3, 4, 5, 6});
  EXPECT_THROW(ReadAlphaStream(garbage), win::ECompressionError);
  auto half = Compress(Body(2, 2, 56, std::vector<std::uint8_t>(16, 9)));
  // Cuts the compressed data rather than the body inside it. Which error comes first is left open.
  half.resize(half.size() / 2);
  win::TBytesStream cut(half);
  TAlphaImage image;
  EXPECT_ANY_THROW(image.LoadFromStream(cut));
  EXPECT_EQ(image.Handle(), nullptr);  // nothing of the previous image survives
}

// A 4 x 1 grey-scale strip: white, silver, grey, black, all opaque.
const std::vector<std::uint8_t>& GreyStrip() {
  // Built on first use and kept until the program ends, so the bytes stay valid for the registered
  // resource after the test returns.
  static const std::vector<std::uint8_t> data = Compress(
      Body(4, 1, 40 + 16, {255, 255, 255, 255, 192, 192, 192, 255, 128, 128, 128, 255, 0, 0, 0, 255}));
  return data;
}

TEST_F(AlphaImageTest, RecolouringFollowsTheSystemColoursInChainOrder) {
  static const TResourceEntry entries[] = {{"TESTGREYSTRIP", RT_RCDATA, GreyStrip()}};
  RegisterResources(entries);
  TColor highlight = GetSysColor(COLOR_BTNHIGHLIGHT), face = GetSysColor(COLOR_BTNFACE);
  TColor shadow = GetSysColor(COLOR_BTNSHADOW), text = GetSysColor(COLOR_BTNTEXT);
  // The face becomes grey: the grey pixel turned from silver is turned again to the shadow colour.
  SetSysColor(COLOR_BTNFACE, 0x808080);
  SetSysColor(COLOR_BTNSHADOW, 0x404040);
  std::unique_ptr<TAlphaImage> image;
  CreateAndPrepareAlphaImage(image, "TESTGREYSTRIP");
  // Asks for the handle on each call, so after a reload it reads the new pixels.
  auto pixel = [&](int x) { return PixelBytes(*image->Handle(), x, 0); };
  // Silver became the face colour 0x808080, which equals the strip's own grey, and so went on to
  // 0x404040.
  EXPECT_EQ(pixel(1), (TBgra{0x40, 0x40, 0x40, 255}));
  EXPECT_EQ(pixel(2), (TBgra{0x40, 0x40, 0x40, 255}));
  // A system colour change loads the image again before re-colouring, so nothing is applied twice.
  const int indices[] = {COLOR_BTNFACE, COLOR_BTNSHADOW};
  const TColor colors[] = {0x00C0FF, 0x0000FF};
  SetSysColors(2, indices, colors);  // reaches the manager's hidden window
  // A TColor holds red in its lowest byte, so 0x00C0FF is blue 0, green C0, red FF. Both pixels
  // were 0x404040 before this change; only a fresh load lets them take different colours again.
  EXPECT_EQ(pixel(1), (TBgra{0x00, 0xC0, 0xFF, 255}));
  EXPECT_EQ(pixel(2), (TBgra{0x00, 0x00, 0xFF, 255}));
  ClearRecolorRegistry();
  SetSysColor(COLOR_BTNHIGHLIGHT, highlight);
  SetSysColor(COLOR_BTNFACE, face);
  SetSysColor(COLOR_BTNSHADOW, shadow);
  SetSysColor(COLOR_BTNTEXT, text);
}

TEST_F(AlphaImageTest, AMissingImageIsEmptyAndLoggedOnceByName) {
  std::vector<std::string> logged;
  rt::SetLogCallback([&](std::string_view line) { logged.emplace_back(line); });
  std::unique_ptr<TAlphaImage> image, again;
  std::unique_ptr<TBitmap> bitmap;
  EXPECT_EQ(HeldAlphaImage(image, "TESTNOSUCHIMAGE").Width(), 0);
  // A second, still empty holder asks for the same name, so the single log line must be kept per
  // name and not per holder.
  EXPECT_EQ(HeldAlphaImage(again, "TESTNOSUCHIMAGE").Width(), 0);
  EXPECT_TRUE(HeldBitmap(bitmap, "TESTNOSUCHBITMAP").Empty());
  // The callback refers to the local vector, so it is removed before that goes out of scope.
  rt::SetLogCallback(nullptr);
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_NE(logged[0].find("TESTNOSUCHIMAGE"), std::string::npos);
  EXPECT_NE(logged[1].find("TESTNOSUCHBITMAP"), std::string::npos);
}

}  // namespace
}  // namespace xp
