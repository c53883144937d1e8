/*
 * Draws single parts of a bitmap strip, stretched as a nine-part grid or copied unscaled, and
 * finds and loads the files behind such strips. GetThemePartFileName turns a name into a path;
 * LoadGraphic and LoadPicture read from that path, and the file overload of Initialize fills the
 * strip through LoadGraphic. DrawPart and DrawPartBit draw nothing while the strip is empty or its
 * part size is not positive. The two hooks are shared by the whole program and may stay unset.
 */
#include "theming/parts/UIElementParts.h"

#include "controls/basic/drawing/Blits.h"
#include "controls/basic/drawing/DrawingUtils.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/WinPath.h"
#include "platform/core/text/Text.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TPicture.h"
#include "runtime/diagnostics/ArgumentException.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/ProductLayout.h"
#include "runtime/files/ResourceScale.h"

namespace theming {

using vcl::TBitmap;
using vcl::TRect;

std::function<void(vcl::TPicture& picture)> PictureLoadedProc;
// Both hooks are tested before use, since calling an empty std::function throws.
std::function<bool(vcl::TBitmap& bitmap, vcl::TGraphic& graphic)> GraphicToBitmapProc;

namespace {

bool HasInvalidPathCharacters(std::string_view path) {
  // The unsigned type matters: as signed char, bytes from 0x80 up, as in UTF-8 text, would be
  // negative and count as control characters.
  for (unsigned char c : path)
    if (c < 32 || c == '"' || c == '<' || c == '>' || c == '|' || c == '*' || c == '?') return true;
  return false;
}

// Validates both parts; an absolute second part stands alone.
std::string CombinePath(std::string_view folder, std::string_view name) {
  for (auto part : {folder, name})
    if (HasInvalidPathCharacters(part)) throw rt::EArgumentException("Illegal characters in path.");
  if (win::IsWindowsAbsolutePath(name) || name.starts_with("/")) return std::string(name);
  return rt::Path::Combine(folder, name);
}

std::string FileNamePart(std::string_view path) {
  auto slash = path.find_last_of("\\/");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

std::string GetThemePartFileName(std::string_view fileName) {
  std::string extension = rt::ExtractFileExt(fileName);
  // With the suffix "_x2", "Button.png" becomes "Button_x2.png"; with an empty suffix the
  // candidate is the plain name again.
  std::string candidate = rt::ChangeFileExt(fileName, "") + rt::GetResourceSuffix() + extension;
  std::string folder = rt::GetSystemPath() + "Themes";
  std::string result = CombinePath(folder, candidate);
  if (win::FileExists(result)) return result;
  // This path is not tested for existence, so callers check it before they load.
  return CombinePath(folder, fileName);
}

std::unique_ptr<TBitmap> NewSkinBitmap(int width, int height) { return xp::CreateAlphaBitmap(width, height); }

std::unique_ptr<TBitmap> CreateBitmapFromGraphic(vcl::TGraphic& graphic) {
  auto bitmap = std::make_unique<TBitmap>();
  if (GraphicToBitmapProc && GraphicToBitmapProc(*bitmap, graphic)) return bitmap;
  bitmap->Assign(graphic);
  return bitmap;
}

TUIElementParts::TUIElementParts() : FParts(NewSkinBitmap(0, 0)), FSeparator(NewSkinBitmap(0, 0)) {}

TUIElementParts::~TUIElementParts() { FSeparator.reset(); }

void TUIElementParts::Initialize(std::unique_ptr<TBitmap> partsBitmap, std::unique_ptr<TBitmap> separatorBitmap,
                                 int partSize, int noResSize, bool vertical) {
  // The sizes below are replaced even when a null bitmap keeps the old one, and no scale factor is
  // applied to them.
  if (partsBitmap) FParts = std::move(partsBitmap);
  if (separatorBitmap) FSeparator = std::move(separatorBitmap);
  FPartSize = partSize;
  FNoResSize = noResSize;
  FVertical = vertical;
}

void TUIElementParts::Initialize(std::string_view partsFileName, std::string_view separatorFileName, int partSize,
                                 int noResSize, bool vertical) {
  int factor = 1;
  LoadGraphic(*FParts, partsFileName, &factor);
  if (!separatorFileName.empty()) LoadGraphic(*FSeparator, separatorFileName);
  // With factor 2 a part size of 16 becomes 32 and a border of 3 becomes 6. The separator file's
  // own factor is not asked for.
  FPartSize = partSize * factor;
  FNoResSize = noResSize * factor;
  FVertical = vertical;
}

void TUIElementParts::LoadGraphic(vcl::TGraphic& graphic, std::string_view fileName, int* factor) {
  // Set before the early return, so a missing file still gives the caller a factor of 1.
  if (factor) *factor = 1;
  std::string path = GetThemePartFileName(fileName);
  if (!win::FileExists(path)) return;
  // An empty suffix would be found in every name, so the test below rules it out before searching.
  std::string suffix = rt::GetResourceSuffix();
  // Only the file's own name counts: a folder that happens to hold the suffix says nothing of the file.
  if (factor && !suffix.empty() && win::AsciiLowerCase(FileNamePart(path)).find(win::AsciiLowerCase(suffix)) != std::string::npos) *factor = rt::GetResourceScale();
  vcl::TPicture picture;
  picture.LoadFromFile(path);
  if (picture.Graphic()) graphic.Assign(*picture.Graphic());
}

void TUIElementParts::LoadPicture(vcl::TPicture& picture, std::string_view fileName) {
  std::string path = GetThemePartFileName(fileName);
  if (win::FileExists(path)) picture.LoadFromFile(path);
  if (PictureLoadedProc) PictureLoadedProc(picture);
}

void TUIElementParts::DrawPart(vcl::TCanvas& canvas, const TRect& rect, int partOffsetX, int partOffsetY,
                               TPartPosition position, bool useTransparent) const {
  if (FParts->Empty() || FPartSize <= 0) return;
  int width = FVertical ? FParts->Width() : FPartSize;
  int height = FVertical ? FPartSize : FParts->Height();
  TRect source{partOffsetX, partOffsetY, partOffsetX + width, partOffsetY + height};
  // The centre is relative to the part, not to the strip. With parts of 20 by 20, border 3 and
  // offset 40, ppCenter gives source 43 to 57 and centre 0 to 14 across: both side borders are cut
  // off, so neighbours join without a frame between them. ppRight gives source 43 to 60 and keeps
  // its right border.
  TRect centre{FNoResSize, FNoResSize, width - FNoResSize, height - FNoResSize};
  bool leftNeighbour = position == ppCenter || position == ppRight;
  bool rightNeighbour = position == ppLeft || position == ppCenter;
  if (leftNeighbour) {
    source.Left += FNoResSize;
    centre.Left -= FNoResSize;
    centre.Right -= FNoResSize;
  }
  if (rightNeighbour) source.Right -= FNoResSize;
  bool alpha = FParts->SupportsPartialTransparency();
  xp::DrawBitmapNineGrid(rect, centre, source, canvas.Handle(), *FParts, alpha, useTransparent && !alpha);
  if (!leftNeighbour && !rightNeighbour) return;
  if (FSeparator->Empty()) return;
  int sepWidth = FSeparator->Width(), sepHeight = FSeparator->Height();
  TRect sepSource{0, 0, sepWidth, sepHeight};
  // The top and bottom borders keep their size; across, the whole width counts as centre.
  TRect sepCentre{0, FNoResSize, sepWidth, sepHeight - FNoResSize};
  bool sepAlpha = FSeparator->SupportsPartialTransparency();
  auto drawSeparator = [&](int edge) {
    // The separator straddles the edge: width 3 at edge 50 covers 49 to 52.
    int left = edge - sepWidth / 2;
    // The seam runs the height of the part's rectangle, not from the surface's top.
    TRect dest{left, rect.Top, left + sepWidth, rect.Bottom};
    xp::DrawBitmapNineGrid(dest, sepCentre, sepSource, canvas.Handle(), *FSeparator, sepAlpha,
                           useTransparent && !sepAlpha);
  };
  if (leftNeighbour) drawSeparator(rect.Left);
  if (rightNeighbour) drawSeparator(rect.Right);
}

void TUIElementParts::DrawPartBit(vcl::TCanvas& canvas, int left, int top, int partOffsetX, int partOffsetY) const {
  if (FParts->Empty() || FPartSize <= 0) return;
  // The source is a square of the part size whichever way the strip runs.
  TRect source{partOffsetX, partOffsetY, partOffsetX + FPartSize, partOffsetY + FPartSize};
  TRect dest{left, top, left + FPartSize, top + FPartSize};
  bool alpha = FParts->SupportsPartialTransparency();
  xp::DrawBitmapCentered(dest, source, canvas.Handle(), *FParts, alpha, !alpha && FParts->Transparent());
}

}  // namespace theming
