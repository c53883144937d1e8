// Part strips: finding theme part files at each density, loading them, and drawing parts unscaled, as
// nine-part grids and joined with separators.
#include <gtest/gtest.h>

#include "platform/core/files/WinPath.h"
#include "platform/core/text/Text.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/TPicture.h"
#include "runtime/diagnostics/ArgumentException.h"
#include "runtime/files/ProductLayout.h"
#include "tests/theming/ThemingTest.h"
#include "theming/parts/UIElementParts.h"

namespace theming::test {
namespace {

using vcl::TBitmap;
using vcl::TRect;

// A bitmap file of a given size whose pixels are all one opaque colour.
void WriteBitmapFile(std::string_view windowsPath, int width, int height, vcl::TColor color) {
  // The folder is made first, since each test starts from a fresh machine root. Twenty-four bits
  // leave no room for alpha, so the colour is opaque.
  TBitmap bitmap(width, height);
  bitmap.SetPixelFormat(vcl::pf24bit);
  bitmap.Canvas().Brush().SetColor(color);
  bitmap.Canvas().FillRect(TRect{0, 0, width, height});
  std::filesystem::create_directories(win::ToHostPath(windowsPath).parent_path());
  bitmap.SaveToFile(windowsPath);
}

// A strip of three 8-pixel parts in red, green and blue, with a 2-pixel white separator.
std::unique_ptr<TUIElementParts> ColourStrip(int noResSize) {
  // The parts start at 0, 8 and 16, the source offsets that the drawing tests pass.
  auto parts = std::make_unique<TUIElementParts>();
  auto strip = NewSkinBitmap(24, 8);
  const vcl::TColor colours[] = {vcl::clRed, vcl::clLime, vcl::clBlue};
  for (int i = 0; i < 3; ++i) {
    strip->Canvas().Brush().SetColor(colours[i]);
    strip->Canvas().FillRect(TRect{i * 8, 0, i * 8 + 8, 8});
  }
  // The fills set colours and not a meaningful alpha, so the strip is marked to be drawn as solid.
  strip->SetAlphaFormat(vcl::afIgnored);
  auto separator = std::make_unique<TBitmap>(2, 8);
  separator->SetPixelFormat(vcl::pf24bit);
  separator->Canvas().Brush().SetColor(vcl::clWhite);
  separator->Canvas().FillRect(TRect{0, 0, 2, 8});
  // Both bitmaps are moved in, so the parts object owns them from here on. The 8 is the size of
  // one part and false lays the parts out side by side.
  parts->Initialize(std::move(strip), std::move(separator), 8, noResSize, false);
  return parts;
}

// Black occurs in none of the strips, so a pixel that is still black was not drawn on.
std::unique_ptr<TBitmap> Surface(int width, int height) {
  auto surface = std::make_unique<TBitmap>(width, height);
  surface->SetPixelFormat(vcl::pf24bit);
  surface->Canvas().Brush().SetColor(vcl::clBlack);
  surface->Canvas().FillRect(TRect{0, 0, width, height});
  return surface;
}

class UIElementPartsTest : public ThemingTest {};

// A file with the _x2 suffix is taken at 144 as well as at 192, and its factor multiplies part
// size and margin: 4 and 1 become 8 and 2, and the strip is 24 wide. Check.bmp has no such file,
// so even at 144 it is used as it is with factor 1.
TEST_F(UIElementPartsTest, PartFilesAreFoundAtEachDensityWithTheirFactor) {
  std::string themes(kThemes);
  WriteBitmapFile(themes + "\\Button.bmp", 12, 4, vcl::clRed);
  WriteBitmapFile(themes + "\\Button_x2.bmp", 24, 8, vcl::clRed);
  WriteBitmapFile(themes + "\\Check.bmp", 12, 4, vcl::clRed);
  struct Case {
    int ppi;
    const char* name;
    const char* found;
    int factor;
  } cases[] = {
      {96, "Button.bmp", "Button.bmp", 1},
      {144, "Button.bmp", "Button_x2.bmp", 2},
      {144, "Check.bmp", "Check.bmp", 1},
      {192, "button.BMP", "Button_x2.bmp", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.ppi));
    SetScreenPpi(c.ppi);
    // EndsText ignores case, so the row asking for "button.BMP" passes however the found name is
    // spelt.
    EXPECT_TRUE(win::EndsText(std::string("Themes\\") + c.found, GetThemePartFileName(c.name)))
        << GetThemePartFileName(c.name);
    TUIElementParts parts;
    parts.Initialize(c.name, "", 4, 1, false);
    EXPECT_EQ(parts.PartSize(), 4 * c.factor);
    EXPECT_EQ(parts.NoResSize(), c.factor);
    EXPECT_EQ(parts.Parts().Width(), 12 * c.factor);
  }
}

// The factor must come from the file's own name and not from the full path. Here the folder has
// the suffix and the file does not, so the sizes stay at 12, 4 and 1 although the density is 144.
TEST_F(UIElementPartsTest, AFolderNamedWithTheSuffixDoesNotDoubleTheFactor) {
  rt::SetModulePathForTesting("C:\\Tools_x2\\Bin\\Quenor.exe");
  WriteBitmapFile("C:\\Tools_x2\\Bin\\System\\Themes\\Button.bmp", 12, 4, vcl::clRed);
  SetScreenPpi(144);
  TUIElementParts parts;
  parts.Initialize("Button.bmp", "", 4, 1, false);
  EXPECT_EQ(parts.Parts().Width(), 12);
  EXPECT_EQ(parts.PartSize(), 4);
  EXPECT_EQ(parts.NoResSize(), 1);
}

// A missing file is no error. The picture stays without a graphic, the hook still runs once, and
// parts set up from missing files keep the size they were given.
TEST_F(UIElementPartsTest, MissingFilesLeaveTheGraphicAndCallTheHookAnyway) {
  int hookCalls = 0;
  PictureLoadedProc = [&](vcl::TPicture&) { ++hookCalls; };
  vcl::TPicture picture;
  TUIElementParts::LoadPicture(picture, "Nothing.png");
  // The hook counts into a local variable, so it is taken off before the rest of the test loads
  // more files.
  PictureLoadedProc = nullptr;
  EXPECT_EQ(hookCalls, 1);
  EXPECT_EQ(picture.Graphic(), nullptr);

  TUIElementParts parts;
  parts.Initialize("Nothing.bmp", "Nothing.bmp", 4, 1, true);
  EXPECT_TRUE(parts.Parts().Empty());
  EXPECT_EQ(parts.PartSize(), 4);
  auto surface = Surface(10, 10);
  // Drawing from an empty strip must leave the surface as it was.
  parts.DrawPart(surface->Canvas(), TRect{0, 0, 10, 10}, 0, 0);
  EXPECT_EQ(surface->Canvas().Pixel(5, 5), vcl::clBlack);
}

// Windows allows neither a bar nor a quotation mark in a file name. Such a name throws, whether
// given directly or through Initialize, and is not treated like a missing file.
TEST_F(UIElementPartsTest, NamesWithCharactersNoPathHoldsAreRefused) {
  EXPECT_THROW(GetThemePartFileName("Bad|Name.png"), rt::EArgumentException);
  TUIElementParts parts;
  EXPECT_THROW(parts.Initialize("a\"b.bmp", "", 1, 0, false), rt::EArgumentException);
}

// A null separator means "keep the one there is". The same object must remain, hence the
// comparison of addresses, while the strip and the direction are replaced.
TEST_F(UIElementPartsTest, InitializeKeepsTheSeparatorWhenGivenNone) {
  auto parts = ColourStrip(2);
  TBitmap* separator = &parts->Separator();
  parts->Initialize(NewSkinBitmap(16, 8), nullptr, 8, 1, true);
  EXPECT_EQ(&parts->Separator(), separator);
  EXPECT_EQ(parts->Parts().Width(), 16);
  EXPECT_TRUE(parts->Vertical());
}

// Offset 8 picks the green part. Drawn at (5, 6) it covers columns 5 to 12 and rows 6 to 13, so
// column 13 and row 14 are the first ones left black.
TEST_F(UIElementPartsTest, DrawPartBitCopiesThePartUnscaled) {
  auto parts = ColourStrip(2);
  auto surface = Surface(20, 20);
  parts->DrawPartBit(surface->Canvas(), 5, 6, 8, 0);
  auto& canvas = surface->Canvas();
  EXPECT_EQ(canvas.Pixel(5, 6), vcl::clLime);
  EXPECT_EQ(canvas.Pixel(12, 13), vcl::clLime);
  EXPECT_EQ(canvas.Pixel(13, 13), vcl::clBlack);
  EXPECT_EQ(canvas.Pixel(12, 14), vcl::clBlack);
}

// The separator is 2 pixels wide and straddles the seam, one pixel on either side: the seam at 20
// covers columns 19 and 20, the one at 40 covers 39 and 40. Each neighbour draws its own half,
// which is why the position argument has to say where a part stands in the row.
TEST_F(UIElementPartsTest, JoinedPartsShowSeparatorsOnTheSeamsFromTheRectanglesTop) {
  auto parts = ColourStrip(2);
  auto surface = Surface(60, 30);
  auto& canvas = surface->Canvas();
  // The row stands 10 pixels down: the separators must too.
  parts->DrawPart(canvas, TRect{0, 10, 20, 30}, 0, 0, ppLeft);
  parts->DrawPart(canvas, TRect{20, 10, 40, 30}, 8, 0, ppCenter);
  parts->DrawPart(canvas, TRect{40, 10, 60, 30}, 16, 0, ppRight);
  EXPECT_EQ(canvas.Pixel(10, 20), vcl::clRed);
  EXPECT_EQ(canvas.Pixel(30, 20), vcl::clLime);
  EXPECT_EQ(canvas.Pixel(50, 20), vcl::clBlue);
  for (int seam : {19, 20, 39, 40}) {
    EXPECT_EQ(canvas.Pixel(seam, 20), vcl::clWhite) << seam;
    EXPECT_EQ(canvas.Pixel(seam, 11), vcl::clWhite) << seam;
  }
  // Row 5 lies above the rectangles, so a separator drawn from the canvas top would show here.
  EXPECT_EQ(canvas.Pixel(20, 5), vcl::clBlack);
  EXPECT_EQ(canvas.Pixel(0, 5), vcl::clBlack);

  // A part that stands alone has no neighbours, so both its edge columns keep the part's own
  // colour.
  auto whole = Surface(20, 20);
  parts->DrawPart(whole->Canvas(), TRect{0, 0, 20, 20}, 0, 0, ppWhole);
  for (int x : {0, 10, 19}) EXPECT_EQ(whole->Canvas().Pixel(x, 10), vcl::clRed) << x;
}

// A margin of 2 in a 6 by 6 part leaves a 2 by 2 middle. Stretched to 30 by 20, the red border
// stays 2 pixels wide and the green fills columns 2 to 27 and rows 2 to 17.
TEST_F(UIElementPartsTest, ANineGridKeepsCornersAndStretchesTheMiddle) {
  auto strip = NewSkinBitmap(6, 6);
  strip->Canvas().Brush().SetColor(vcl::clRed);
  strip->Canvas().FillRect(TRect{0, 0, 6, 6});
  strip->Canvas().Brush().SetColor(vcl::clLime);
  strip->Canvas().FillRect(TRect{2, 2, 4, 4});
  strip->SetAlphaFormat(vcl::afIgnored);
  TUIElementParts parts;
  parts.Initialize(std::move(strip), nullptr, 6, 2, false);
  auto surface = Surface(30, 20);
  parts.DrawPart(surface->Canvas(), TRect{0, 0, 30, 20}, 0, 0);
  auto& canvas = surface->Canvas();
  EXPECT_EQ(canvas.Pixel(1, 1), vcl::clRed);
  EXPECT_EQ(canvas.Pixel(28, 18), vcl::clRed);
  EXPECT_EQ(canvas.Pixel(2, 2), vcl::clLime);
  EXPECT_EQ(canvas.Pixel(27, 17), vcl::clLime);
  EXPECT_EQ(canvas.Pixel(28, 10), vcl::clRed);
}

}  // namespace
}  // namespace theming::test
