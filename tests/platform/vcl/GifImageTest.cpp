// GIF pictures: frames laid over what the earlier frames' disposal left, delays, the animation on the
// platform's clock, transparency when drawn, and loading through the picture.
#include <gtest/gtest.h>

#include "platform/app/ManualClock.h"
#include "platform/core/files/Stream.h"
#include "platform/vcl/graphics/GraphicsExceptions.h"
#include "platform/vcl/graphics/formats/TGIFImage.h"
#include "platform/vcl/graphics/TPicture.h"
#include "tests/platform/vcl/GraphicsTestSupport.h"
#include "tools/demo-product/GifWriter.h"

namespace vcl {
namespace {

using quenor::test::PixelBytes;
using quenor::test::SolidBitmap;
using quenor::tools::TGifFrame;
using quenor::tools::WriteGif;

constexpr TBgra Red{0, 0, 255, 255};
constexpr TBgra Green{0, 255, 0, 255};
constexpr TBgra Blue{255, 0, 0, 255};
constexpr TBgra Clear{0, 0, 0, 0};

TGifFrame Filled(int left, int top, int width, int height, std::uint8_t index, int delay, int disposal) {
  return {left, top, width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), index),
          delay, disposal, 3};
}

// 4 x 4: red all over (kept), green at the top-left 2 x 2 (cleared after), blue at the bottom-right pixel;
// then a still frame of nothing but the transparent index.
std::string ThreeFrames() {
  return WriteGif(4, 4, {0xFF0000, 0x00FF00, 0x0000FF, 0x000000},
                  {Filled(0, 0, 4, 4, 0, 10, 1), Filled(0, 0, 2, 2, 1, 0, 2), Filled(3, 3, 1, 1, 2, 5, 1)});
}

void Load(TGIFImage& gif, const std::string& data) {
  win::TBytesStream stream(std::vector<std::uint8_t>(data.begin(), data.end()));
  gif.LoadFromStream(stream);
}

class GifImageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }
};

TEST_F(GifImageTest, FramesFollowTheDisposalOfTheFramesBefore) {
  TGIFImage gif;
  Load(gif, ThreeFrames());
  ASSERT_EQ(gif.FrameCount(), 3);
  EXPECT_EQ(gif.Width(), 4);
  EXPECT_EQ(gif.Height(), 4);
  struct Case {
    int frame, x, y;
    TBgra pixel;
  } cases[] = {
      {0, 0, 0, Red},   {0, 3, 3, Red},                     // the first frame covers all
      {1, 0, 0, Green}, {1, 1, 1, Green}, {1, 2, 2, Red},   // laid over the kept first frame
      {2, 0, 0, Clear}, {2, 1, 1, Clear}, {2, 2, 0, Red},   // the second frame's rectangle cleared
      {2, 3, 3, Blue},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PixelBytes(gif.Frame(c.frame), c.x, c.y), c.pixel) << c.frame << " " << c.x << "," << c.y;
  // Hundredths of a second become milliseconds; none at all becomes 100.
  EXPECT_EQ(gif.FrameDelay(0), 100);
  EXPECT_EQ(gif.FrameDelay(1), 100);
  EXPECT_EQ(gif.FrameDelay(2), 50);
}

TEST_F(GifImageTest, AnimationStepsOnThePlatformClockAndStopsWhereItIs) {
  app::ManualClock clock;
  TGIFImage gif;
  Load(gif, ThreeFrames());
  int changes = 0;
  gif.OnChange = [&](TObject*) { ++changes; };
  clock.Advance(1000);
  EXPECT_EQ(gif.FrameIndex(), 0);  // not animated until asked

  gif.SetAnimate(true);
  std::vector<int> frames;
  for (unsigned step : {99u, 1u, 100u, 50u, 100u}) {
    clock.Advance(step);
    frames.push_back(gif.FrameIndex());
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 0, 1}));
  EXPECT_EQ(changes, 4);

  gif.SetAnimate(false);
  clock.Advance(1000);
  EXPECT_EQ(gif.FrameIndex(), 1);

  TGIFImage still;
  Load(still, WriteGif(2, 2, {0xFF0000}, {Filled(0, 0, 2, 2, 0, 10, 1)}));
  still.SetAnimate(true);
  clock.Advance(1000);
  EXPECT_EQ(still.FrameIndex(), 0);
}

TEST_F(GifImageTest, TransparentPixelsShowTheCanvasOnlyWhenTransparent) {
  const std::string data = WriteGif(2, 1, {0xFF0000, 0, 0, 0}, {{0, 0, 2, 1, {0, 3}, 10, 1, 3}});
  for (bool transparent : {true, false}) {
    TGIFImage gif;
    Load(gif, data);
    gif.SetTransparent(transparent);
    auto canvas = SolidBitmap(2, 1, clWhite);
    canvas->Canvas().Draw(0, 0, gif);
    EXPECT_EQ(PixelBytes(*canvas, 0, 0), Red);
    EXPECT_EQ(PixelBytes(*canvas, 1, 0), transparent ? (TBgra{255, 255, 255, 255}) : (TBgra{0, 0, 0, 255}));
  }
}

TEST_F(GifImageTest, PicturesLoadGifsByNameOrSignatureAndRefuseDamagedOnes) {
  const std::string data = ThreeFrames();
  win::TBytesStream stream(std::vector<std::uint8_t>(data.begin(), data.end()));
  TPicture picture;
  picture.LoadFromStream(stream);
  auto* gif = dynamic_cast<TGIFImage*>(picture.Graphic());
  ASSERT_NE(gif, nullptr);
  EXPECT_EQ(gif->FrameCount(), 3);

  TPicture copy;
  copy.Assign(picture);
  auto* copied = dynamic_cast<TGIFImage*>(copy.Graphic());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(PixelBytes(copied->Frame(2), 3, 3), Blue);

  for (const std::string& damaged : {std::string("GIF89a"), data.substr(0, 20)}) {
    TGIFImage broken;
    EXPECT_THROW(Load(broken, damaged), EInvalidGraphic);
  }
}

}  // namespace
}  // namespace vcl
