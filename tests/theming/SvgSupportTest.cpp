// SVG drawings: scaled to the screen's density, fitted into bitmaps, added to image lists, and kept from
// reaching outside their document.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "controls/basic/drawing/AddImageFunctions.h"
#include "platform/core/files/WinPath.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCustomImageList.h"
#include "platform/vcl/graphics/TPicture.h"
#include "platform/vcl/graphics/formats/TSvgGraphic.h"
#include "tests/support/FakeUITheme.h"
#include "tests/theming/ThemingTest.h"
#include "theming/parts/UIElementParts.h"
#include "theming/svg/SvgSupport.h"

namespace theming::test {
namespace {

// Loads drawings from the theme data folder and checks the pixels, sizes and list indexes that
// come of them. The hooks are process-wide, so the tests that need them call InstallSvgHooks
// first, and the fixture clears the two hook pointers after each test. The other tests call the
// rendering and adding functions directly and need no hooks.
std::string DataFile(std::string_view name) {
  return win::ToWindowsPath(quenor::test::ThemeDataFolder() / std::string(name));
}

class SvgSupportTest : public ThemingTest {
 protected:
  // A hook left set would still be in force in the next test of the same process. The function
  // registered in xp::AddImageFunctions is not taken out here.
  void TearDown() override {
    PictureLoadedProc = nullptr;
    GraphicToBitmapProc = nullptr;
    ThemingTest::TearDown();
  }
};

TEST_F(SvgSupportTest, ThemePicturesTakeTheScreensDensity) {
  InstallSvgHooks();
  // The square is 16 pixels wide at 96 ppi, so at 144 it must be 16 * 144 / 96 = 24.
  for (auto [ppi, size] : {std::pair{96, 16}, {144, 24}}) {
    SetScreenPpi(ppi);
    vcl::TPicture picture;
    picture.LoadFromFile(DataFile("square.svg"));
    PictureLoadedProc(picture);
    auto* svg = dynamic_cast<vcl::TSvgGraphic*>(picture.Graphic());
    ASSERT_NE(svg, nullptr);
    EXPECT_EQ(svg->Width(), size);
    EXPECT_EQ(svg->Height(), size);
    EXPECT_EQ(svg->DocumentDPI(), ppi);
  }
}

TEST_F(SvgSupportTest, ASquareIsFittedAndCentredInAWideBitmap) {
  vcl::TSvgGraphic svg;
  svg.LoadFromFile(DataFile("square.svg"));
  // The height limits the scale, so the square stays 16 wide and leaves 32 - 16 = 16 columns, 8 on
  // each side. Columns 8 to 23 are red; 7 and 24 stay transparent.
  auto bitmap = NewSkinBitmap(32, 16);
  RenderSvgToBitmap(*bitmap, svg, 0, 0);
  EXPECT_EQ(Alpha(*bitmap, 7, 8), 0);
  EXPECT_EQ(PixelArgb(*bitmap, 8, 0), 0xFFFF0000u);
  EXPECT_EQ(PixelArgb(*bitmap, 23, 15), 0xFFFF0000u);
  EXPECT_EQ(Alpha(*bitmap, 24, 8), 0);
}

TEST_F(SvgSupportTest, OnlySvgGraphicsGoIntoImageListsAndBitmaps) {
  vcl::TCustomImageList list;
  list.SetSize(16, 16);
  vcl::TSvgGraphic svg;
  svg.LoadFromFile(DataFile("square.svg"));
  // The result is the new image's index, hence 0 in an empty list; -1 means that the graphic was
  // not taken and the list is unchanged.
  EXPECT_EQ(AddSvgToImageList(list, svg, "square"), 0);
  EXPECT_EQ(list.Count(), 1);
  vcl::TBitmap png(4, 4);
  EXPECT_EQ(AddSvgToImageList(list, png, "png"), -1);
  EXPECT_EQ(list.Count(), 1);

  vcl::TBitmap target;
  EXPECT_TRUE(SvgGraphicToBitmap(target, svg));
  EXPECT_EQ(target.Width(), 16);
  EXPECT_EQ(target.AlphaFormat(), vcl::afDefined);
  EXPECT_EQ(PixelArgb(target, 8, 8), 0xFFFF0000u);
  // A refusal must leave the target alone: it stays 3 wide instead of taking the 4 of the other
  // bitmap.
  vcl::TBitmap untouched(3, 3);
  EXPECT_FALSE(SvgGraphicToBitmap(untouched, png));
  EXPECT_EQ(untouched.Width(), 3);
}

TEST_F(SvgSupportTest, TheHooksRegisterTheSvgFunctionOnceAmongTheImageAddingFunctions) {
  InstallSvgHooks();
  // Counted after the first call, not compared with a fixed number, because the list may already
  // hold functions registered before this test.
  const std::size_t count = xp::AddImageFunctions().size();
  InstallSvgHooks();
  ASSERT_EQ(xp::AddImageFunctions().size(), count);
  vcl::TCustomImageList list;
  list.SetSize(16, 16);
  vcl::TSvgGraphic svg;
  svg.LoadFromFile(DataFile("square.svg"));
  vcl::TBitmap png(4, 4);
  // The library's own functions come first and pass an SVG on; the theming's comes after them.
  const auto& functions = xp::AddImageFunctions();
  // Stops before the last function; writing i + 1 on the left also avoids the wrap-around of
  // size() - 1 on an empty list.
  for (std::size_t i = 0; i + 1 < functions.size(); ++i) EXPECT_EQ(functions[i](list, svg, "square.svg"), -1) << i;
  EXPECT_EQ(functions.back()(list, svg, "square.svg"), 0);
  EXPECT_EQ(functions.back()(list, png, "plain.bmp"), -1);
  EXPECT_EQ(list.Count(), 1);
}

TEST_F(SvgSupportTest, ReferencesOutsideTheDocumentAreDropped) {
  vcl::TSvgGraphic svg;
  svg.LoadFromFile(DataFile("outside.svg"));
  WriteFile("C:\\out.svg", "");
  svg.SaveToFile("C:\\out.svg");
  std::string saved = ReadFile("C:\\out.svg");
  // The file name is gone from the saved text, while "#r", which points inside the document,
  // survives.
  EXPECT_EQ(saved.find("secret.png"), std::string::npos);
  EXPECT_NE(saved.find("#r"), std::string::npos);
  auto bitmap = NewSkinBitmap(8, 8);
  RenderSvgToBitmap(*bitmap, svg, 0, 0);
  EXPECT_EQ(PixelArgb(*bitmap, 5, 5), 0xFF00FF00u);
}

}  // namespace
}  // namespace theming::test
