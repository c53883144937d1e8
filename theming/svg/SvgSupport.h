#pragma once
// SVG drawings as pixels: rendered into 32-bit bitmaps, scaled to the screen's density when loaded as
// theme pictures, and added to image lists. The theme start-up installs the first two as the part
// strips' hooks (InstallSvgHooks).
#include <string_view>

namespace vcl {
class TBitmap;
class TCustomImageList;
class TGraphic;
class TPicture;
class TSvgGraphic;
}  // namespace vcl

namespace theming {

// Draws the drawing into the bitmap from (left, top) to its right and bottom; size and format are the
// caller's.
void RenderSvgToBitmap(vcl::TBitmap& bitmap, const vcl::TSvgGraphic& svg, int left, int top);
// An SVG picture takes the screen's pixels per inch: its size times PPI / 96, its document DPI the PPI.
void ScaleSvgPicture(vcl::TPicture& picture);
// The new image's index for an SVG graphic rendered at the list's size; -1 for any other graphic.
int AddSvgToImageList(vcl::TCustomImageList& imageList, vcl::TGraphic& graphic, std::string_view name);
// For an SVG graphic the bitmap becomes its 32-bit rendering with straight alpha and the answer true.
bool SvgGraphicToBitmap(vcl::TBitmap& bitmap, vcl::TGraphic& graphic);
// Sets PictureLoadedProc and GraphicToBitmapProc to the two above, and registers AddSvgToImageList once
// with the image-adding functions.
void InstallSvgHooks();

}  // namespace theming
