// The canvas's pixel copies: raster-operation copies, alpha blending and colour-keyed copies. Stretched
// copies take the nearest source pixel.
#include <cstdint>
#include <functional>

#include "platform/vcl/CanvasData.h"
#include "platform/vcl/SystemColors.h"
#include "platform/vcl/TCanvas.h"

namespace vcl {

using detail::PixelAccess;

namespace {

// Walks the destination pixels of a copy that lie in the drawable area, each with its source pixel.
struct Copy {
  // Kept unclipped: source positions are scaled from its full size and from its top left corner.
  QRect dest;            // device coordinates of the destination
  QPoint sourceOrigin;   // device coordinates in the source
  int sourceWidth = 0;
  int sourceHeight = 0;

  template <class F>
  void ForEach(const QRegion& area, F visit) const {
    // Only the visible parts are walked, yet offsets are still taken from the whole of `dest`, so
    // a half-hidden copy shows the same pixels it would show in full. An empty `dest` intersects
    // nothing, so the divisions below never meet a zero size.
    for (const QRect& part : area.intersected(dest))
      for (int y = part.top(); y <= part.bottom(); ++y) {
        // The product is formed in 64 bits so large sizes cannot overflow, and the division rounds
        // down: 2 source rows over 4 destination rows give rows 0, 0, 1, 1.
        int sy = sourceOrigin.y() + static_cast<int>(std::int64_t{y - dest.top()} * sourceHeight / dest.height());
        for (int x = part.left(); x <= part.right(); ++x) {
          int sx = sourceOrigin.x() + static_cast<int>(std::int64_t{x - dest.left()} * sourceWidth / dest.width());
          visit(x, y, sx, sy);
        }
      }
  }
};

// The source's pixels; a copy of them when source and destination are the same image.
const QImage& SourceImage(detail::CanvasData& source, detail::CanvasData& dest, QImage& copy) {
  if (&source.Image() != &dest.Image()) return source.Image();
  // Overlapping areas of one image would otherwise read pixels this copy has already written. The
  // caller owns `copy`, which must outlive the returned reference.
  copy = source.Image().copy();
  return copy;
}

}  // namespace

bool TCanvas::StretchBlt(int x, int y, int width, int height, TCanvas* source, int sx, int sy, int sourceWidth,
                         int sourceHeight, DWORD rop) {
  bool usesSource = RopUsesSource(rop), usesDest = RopUsesDest(rop);
  if (width <= 0 || height <= 0) return false;
  // The source may be null, and its sizes zero, for an operation that does not read it.
  if (usesSource && (!source || sourceWidth <= 0 || sourceHeight <= 0)) return false;
  QImage& destImage = data_->Image();
  Copy copy{data_->ToDevice(Bounds(x, y, width, height)), QPoint(), 0, 0};
  QImage sourceCopy;
  const QImage* sourceImage = nullptr;
  if (usesSource) {
    sourceImage = &SourceImage(*source->data_, *data_, sourceCopy);
    copy.sourceOrigin = source->data_->ToDevice(sx, sy);
    copy.sourceWidth = sourceWidth;
    copy.sourceHeight = sourceHeight;
  }
  PixelAccess to(destImage);
  std::optional<PixelAccess> from;
  if (sourceImage) from.emplace(*sourceImage);
  TBgra pattern = detail::PixelOf(ColorToRGB(brush_.Color()));
  copy.ForEach(data_->DrawableArea(), [&](int dx, int dy, int srcX, int srcY) {
    TBgra s;
    if (from) {
      // A pixel outside the source image leaves its destination pixel as it was; the rest of the
      // copy goes on.
      if (!from->Contains(srcX, srcY)) return;
      s = to.HasAlpha() ? from->LoadForBlend(srcX, srcY) : from->Load(srcX, srcY);
    }
    TBgra d = usesDest ? to.Load(dx, dy) : TBgra{};
    // The operation runs on each colour channel, but not on alpha. The destination's alpha stays
    // when the operation reads the destination; otherwise the source's is taken, or 255 for a
    // plain pattern fill.
    TBgra result{Rop3(rop, pattern.B, s.B, d.B), Rop3(rop, pattern.G, s.G, d.G), Rop3(rop, pattern.R, s.R, d.R),
                 usesDest ? d.A : (from ? s.A : std::uint8_t{255})};
    to.Store(dx, dy, result);
  });
  Changed();
  return true;
}

bool TCanvas::BitBlt(int x, int y, int width, int height, TCanvas* source, int sx, int sy, DWORD rop) {
  // Equal sizes on both sides make the scaling one to one.
  return StretchBlt(x, y, width, height, source, sx, sy, width, height, rop);
}

bool TCanvas::PatBlt(int x, int y, int width, int height, DWORD rop) {
  if (RopUsesSource(rop)) return false;
  // The null source and zero sizes pass StretchBlt's checks because operations that read a source
  // were refused above.
  return StretchBlt(x, y, width, height, nullptr, 0, 0, 0, 0, rop);
}

void TCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect) {
  // The result is dropped, so an empty rectangle copies nothing and the caller is not told.
  StretchBlt(dest.Left, dest.Top, dest.Width(), dest.Height(), &source, sourceRect.Left, sourceRect.Top,
             sourceRect.Width(), sourceRect.Height(), copyMode_);
}

bool TCanvas::AlphaBlend(int x, int y, int width, int height, TCanvas& source, int sx, int sy, int sourceWidth,
                         int sourceHeight, std::uint8_t constantAlpha, bool perPixelAlpha) {
  if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return false;
  QImage sourceCopy;
  const QImage& sourceImage = SourceImage(*source.data_, *data_, sourceCopy);
  Copy copy{data_->ToDevice(Bounds(x, y, width, height)), source.data_->ToDevice(sx, sy), sourceWidth, sourceHeight};
  // Stricter than the other copies, which skip single pixels: a source rectangle that reaches
  // outside its image fails the whole call before anything is written.
  if (!sourceImage.rect().contains(QRect(copy.sourceOrigin, QSize(sourceWidth, sourceHeight)))) return false;
  PixelAccess to(data_->Image());
  PixelAccess from(sourceImage);
  copy.ForEach(data_->DrawableArea(), [&](int dx, int dy, int srcX, int srcY) {
    TBgra result = AlphaBlendPixel(to.LoadForBlend(dx, dy), from.LoadForBlend(srcX, srcY), constantAlpha, perPixelAlpha);
    // A destination without alpha stays opaque whatever the blend gives.
    if (!to.HasAlpha()) result.A = 255;
    to.Store(dx, dy, result);
  });
  Changed();
  return true;
}

bool TCanvas::TransparentBlt(int x, int y, int width, int height, TCanvas& source, int sx, int sy, int sourceWidth,
                             int sourceHeight, TColor keyColor) {
  if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return false;
  QImage sourceCopy;
  const QImage& sourceImage = SourceImage(*source.data_, *data_, sourceCopy);
  Copy copy{data_->ToDevice(Bounds(x, y, width, height)), source.data_->ToDevice(sx, sy), sourceWidth, sourceHeight};
  // The mask keeps the low 24 bits, so the top byte of the key plays no part in the comparison.
  TColor key = ColorToRGB(keyColor) & 0xFFFFFF;
  PixelAccess to(data_->Image());
  PixelAccess from(sourceImage);
  copy.ForEach(data_->DrawableArea(), [&](int dx, int dy, int srcX, int srcY) {
    if (!from.Contains(srcX, srcY)) return;
    TBgra pixel = to.HasAlpha() ? from.LoadForBlend(srcX, srcY) : from.Load(srcX, srcY);
    // Pixels of the key colour are not stored, which leaves the destination showing there.
    if (detail::ColorOf(pixel) != key) to.Store(dx, dy, pixel);
  });
  Changed();
  return true;
}

}  // namespace vcl
