#pragma once
// A strip of equal parts of one element (one per state, check state or kind) side by side or stacked,
// drawn one part at a time into a rectangle of any size as a nine-part grid, and the theme part files
// on disk with their double-resolution variants.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "theming/parts/ThemeTypes.h"

namespace vcl {
class TBitmap;
class TGraphic;
class TPicture;
}  // namespace vcl

namespace theming {

// Runs after every LoadPicture (also when no file was found); the theme start-up scales SVG pictures.
extern std::function<void(vcl::TPicture& picture)> PictureLoadedProc;
// True when the hook has drawn the graphic into the bitmap; the theme start-up renders SVG graphics.
extern std::function<bool(vcl::TBitmap& bitmap, vcl::TGraphic& graphic)> GraphicToBitmapProc;

class TUIElementParts {
 public:
  // Both bitmaps empty, 32-bit with straight alpha; horizontal; sizes 0.
  TUIElementParts();
  ~TUIElementParts();
  TUIElementParts(const TUIElementParts&) = delete;
  TUIElementParts& operator=(const TUIElementParts&) = delete;

  vcl::TBitmap& Parts() const { return *FParts; }
  vcl::TBitmap& Separator() const { return *FSeparator; }
  // Along the strip: a part's width in a horizontal strip, its height in a vertical one.
  int PartSize() const { return FPartSize; }
  // The border on every side that is never stretched.
  int NoResSize() const { return FNoResSize; }
  bool Vertical() const { return FVertical; }

  // A null bitmap keeps the current one.
  void Initialize(std::unique_ptr<vcl::TBitmap> partsBitmap, std::unique_ptr<vcl::TBitmap> separatorBitmap,
                  int partSize, int noResSize, bool vertical);
  // From theme part files; the strip file's scale factor multiplies both sizes. An empty separator name
  // loads no separator.
  void Initialize(std::string_view partsFileName, std::string_view separatorFileName, int partSize, int noResSize,
                  bool vertical);

  // A part is addressed by the pixel offset of its top-left corner in the strip.
  void DrawPart(vcl::TCanvas& canvas, const vcl::TRect& rect, int partOffsetX, int partOffsetY,
                TPartPosition position = ppWhole, bool useTransparent = false) const;
  // Copies the PartSize square at the offset unscaled.
  void DrawPartBit(vcl::TCanvas& canvas, int left, int top, int partOffsetX, int partOffsetY) const;

  // Loads a theme part file into the graphic; a missing file leaves it unchanged. factor is 2 when the
  // double-resolution suffix occurs in the found path, else 1.
  static void LoadGraphic(vcl::TGraphic& graphic, std::string_view fileName, int* factor = nullptr);
  static void LoadPicture(vcl::TPicture& picture, std::string_view fileName);

 private:
  std::unique_ptr<vcl::TBitmap> FParts;
  std::unique_ptr<vcl::TBitmap> FSeparator;
  int FPartSize = 0;
  int FNoResSize = 0;
  bool FVertical = false;
};

// The file in the product's "Themes" folder, its "_x2" variant at high DPI when that exists. Raises
// rt::EArgumentException for a name with characters no path may hold.
std::string GetThemePartFileName(std::string_view fileName);
// 32-bit, straight alpha, every pixel transparent black.
std::unique_ptr<vcl::TBitmap> NewSkinBitmap(int width, int height);
// Through GraphicToBitmapProc when it takes the graphic, else a copy of it.
std::unique_ptr<vcl::TBitmap> CreateBitmapFromGraphic(vcl::TGraphic& graphic);

}  // namespace theming
