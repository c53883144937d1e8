// The edits' image class reads stored image data in either form, from wherever the stream stands.
#include <gtest/gtest.h>

#include "controls/basic/drawing/AlphaImage.h"
#include "controls/basic/edits/CompatibleBitmap.h"
#include "platform/core/files/Stream.h"
#include "tests/platform/vcl/GraphicsTestSupport.h"

namespace xp {
namespace {

using namespace vcl;
using quenor::test::PixelBytes;

class CompatibleBitmapTest : public quenor::test::GuiTest {};

TEST_F(CompatibleBitmapTest, ReadsTheAlphaStreamAndBitmapDataWhereTheStreamStands) {
  TBitmap plain(3, 2);
  plain.SetPixelFormat(pf24bit);
  plain.Canvas().Brush().SetColor(clRed);
  plain.Canvas().FillRect(Rect(0, 0, 3, 2));
  struct Case {
    const char* name;
    std::vector<std::uint8_t> data;
    int width;
    bool alpha;
    TBgra pixel;  // at (1, 0)
  };
  win::TBytesStream bitmapFile;
  plain.SaveToStream(bitmapFile);
  const Case cases[] = {
      {"alpha stream", EncodeAlphaStream({2, 1, {255, 255, 255, 10, 0, 0, 255, 255}}), 2, true, {0, 0, 255, 255}},
      {"bitmap data", bitmapFile.Bytes(), 3, false, {0, 0, 255, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Other data before it: the two bytes are looked at from the current position and put back.
    win::TBytesStream stream;
    stream.WriteBuffer("\x78\xDA\x00", 3);
    stream.WriteBuffer(c.data.data(), static_cast<std::int64_t>(c.data.size()));
    stream.Seek(3, win::TSeekOrigin::soBeginning);
    TCompatibleBitmap image;
    image.LoadFromStream(stream);
    ASSERT_EQ(image.Width(), c.width);
    EXPECT_EQ(image.SupportsPartialTransparency(), c.alpha);
    EXPECT_EQ(PixelBytes(image, 1, 0), c.pixel);
  }
  // Too short to tell: read as bitmap data, which refuses it.
  win::TBytesStream stub(std::vector<std::uint8_t>{0x78});
  TCompatibleBitmap image;
  EXPECT_ANY_THROW(image.LoadFromStream(stub));
}

}  // namespace
}  // namespace xp
