// The canvas's pixel copies: raster-operation copies, alpha blending and colour-keyed copies. Stretched
// copies take the nearest source pixel, or under HALFTONE the average of the pixels covered.
#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "platform/vcl/graphics/CanvasData.h"
#include "platform/vcl/graphics/CanvasPaint.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace vcl {

using detail::PixelAccess;

namespace {

// Walks the destination pixels of a copy that lie in the drawable area, each with its source pixel.
struct Copy {
  QRect dest;            // device coordinates of the destination
  QPoint sourceOrigin;   // device coordinates in the source
  // Size of the source rectangle in pixels. A size other than dest's makes the copy a scaled one;
  // operations without a source leave it 0, so the mapped source position never moves.
  int sourceWidth = 0;
  int sourceHeight = 0;

  // Maps a destination offset i to source offset i x source size / destination size, rounded down:
  // a source 10 wide drawn 4 wide reads columns 0, 2, 5 and 7. The offset is below the destination
  // size, so the result stays below the source size. The source image's own bounds are not tested
  // here; callers do that.
  template <class F>
  void ForEach(const QRegion& area, F visit) const {
    for (const QRect& part : area.intersected(dest))
      for (int y = part.top(); y <= part.bottom(); ++y) {
        // Measured from the top of dest, not of the clipped part, so clipping never shifts which
        // source pixel a destination pixel gets. The 64-bit product cannot overflow before the
        // division.
        int sy = sourceOrigin.y() + static_cast<int>(std::int64_t{y - dest.top()} * sourceHeight / dest.height());
        for (int x = part.left(); x <= part.right(); ++x) {
          int sx = sourceOrigin.x() + static_cast<int>(std::int64_t{x - dest.left()} * sourceWidth / dest.width());
          visit(x, y, sx, sy);
        }
      }
  }
};

// Every format but BGR888 is taken to have four bytes per pixel.
int BytesPerPixel(const QImage& image) { return image.format() == QImage::Format_BGR888 ? 3 : 4; }
// Only the premultiplied format counts as having alpha; in other four-byte images the last byte
// must not be read as opacity.
bool HasAlpha(const QImage& image) { return image.format() == QImage::Format_ARGB32_Premultiplied; }

// Unscaled copies and blends of 32-bit images go row by row; the rest pixel by pixel.
bool Unscaled(const Copy& copy) {
  // Compares sizes only; the source rectangle may still reach outside its image.
  return copy.sourceWidth == copy.dest.width() && copy.sourceHeight == copy.dest.height();
}

// Calls visit once per row of each drawable rectangle with the destination start, the matching
// source start and the pixel count. Offsets carry over one to one, so the copy must be unscaled,
// and the source rectangle must lie inside its image because nothing here tests it.
template <class F>
void ForEachRow(const Copy& copy, const QRegion& area, F visit) {
  for (const QRect& part : area.intersected(copy.dest))
    for (int y = part.top(); y <= part.bottom(); ++y)
      visit(part.left(), y, copy.sourceOrigin.x() + part.left() - copy.dest.left(),
            copy.sourceOrigin.y() + y - copy.dest.top(), part.width());
}

// Premultiplied source over destination with per-pixel alpha, exactly as AlphaBlendPixel: each destination
// byte becomes min(255, source + MulDiv255(destination, 255 - source alpha)). The vector forms divide by 255
// as (t x 257) >> 16 with t = product + 128, which equals MulDiv255 for every product of two bytes.
#if defined(__x86_64__)
__attribute__((target("avx2"))) int BlendRowAvx2(std::uint8_t* dest, const std::uint8_t* source, int count,
                                                 bool destHasAlpha) {
  // All arithmetic runs on 16-bit words: bytes are widened by interleaving them with zero, and 255
  // - alpha is the share of the destination that stays.
  const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(255);
  const __m256i round = _mm256_set1_epi16(128), by257 = _mm256_set1_epi16(257);
  // ORed into the result: a destination without alpha gets 255 in its fourth byte, one with alpha
  // keeps the blended value.
  const __m256i fill = destHasAlpha ? zero : _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  // Spreads each pixel's alpha word over its four words.
  const __m256i spread = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7, 6, 7, 6, 7, 6,
                                          7, 14, 15, 14, 15, 14, 15, 14, 15);
  // Counts the finished pixels. The return value is a multiple of 8, and the caller has to blend
  // the remaining ones.
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + 4 * i));
    __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dest + 4 * i));
    // Unpacking, shuffling and the later packing all work within 128-bit halves, so the pixels
    // come back in their original order although low and high each hold parts of both halves.
    __m256i keepLow = _mm256_sub_epi16(full, _mm256_shuffle_epi8(_mm256_unpacklo_epi8(s, zero), spread));
    __m256i keepHigh = _mm256_sub_epi16(full, _mm256_shuffle_epi8(_mm256_unpackhi_epi8(s, zero), spread));
    // The largest product, 255 x 255 + 128 = 65153, still fits an unsigned word. Example:
    // destination 200 under source alpha 128 keeps 127 parts, 200 x 127 + 128 = 25528, and the
    // high word of 25528 x 257 is 100.
    __m256i low = _mm256_mulhi_epu16(
        _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), keepLow), round), by257);
    __m256i high = _mm256_mulhi_epu16(
        _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), keepHigh), round), by257);
    // The saturating add supplies the min(255, ...) of the formula. The source is added unscaled
    // because its colours are already multiplied by its alpha.
    __m256i out = _mm256_or_si256(_mm256_adds_epu8(s, _mm256_packus_epi16(low, high)), fill);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dest + 4 * i), out);
  }
  return i;
}
#endif

// Passes the row from the widest form available to the narrowest, all sharing the index i, so each
// pixel is blended exactly once. That matters because the destination is also an input: blending a
// pixel twice would darken or cover it further.
void BlendRow(std::uint8_t* dest, const std::uint8_t* source, int count, bool destHasAlpha) {
  int i = 0;
#if defined(__x86_64__)
  // Asked once and remembered. The AVX2 function is compiled for that instruction set whatever the
  // rest of the build targets, so it may run only where the processor has it.
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2) i = BlendRowAvx2(dest, source, count, destHasAlpha);
#endif
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255);
  const __m128i round = _mm_set1_epi16(128), by257 = _mm_set1_epi16(257);
  const __m128i fill = destHasAlpha ? zero : _mm_set1_epi32(static_cast<int>(0xFF000000u));
  // After the AVX2 form fewer than 8 pixels are left, so this runs at most once; without it, this
  // loop does nearly the whole row.
  for (; i + 4 <= count; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + 4 * i));
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dest + 4 * i));
    // The shift leaves each pixel's alpha alone in its 32-bit lane. SSE2 has no byte shuffle, so
    // the factor is copied into the upper word here and the lane is doubled by the unpack below,
    // giving all four words of a pixel the same factor.
    __m128i keep = _mm_sub_epi32(full, _mm_srli_epi32(s, 24));
    keep = _mm_or_si128(keep, _mm_slli_epi32(keep, 16));
    __m128i low = _mm_mulhi_epu16(
        _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(keep, keep)), round), by257);
    __m128i high = _mm_mulhi_epu16(
        _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(keep, keep)), round), by257);
    __m128i out = _mm_or_si128(_mm_adds_epu8(s, _mm_packus_epi16(low, high)), fill);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + 4 * i), out);
  }
#endif
  // The rest of the row, through the scalar function whose results the vector forms reproduce, so
  // a pixel's value does not depend on its place in the row.
  for (; i < count; ++i) {
    const std::uint8_t* s = source + 4 * i;
    std::uint8_t* d = dest + 4 * i;
    TBgra result = AlphaBlendPixel({d[0], d[1], d[2], d[3]}, {s[0], s[1], s[2], s[3]}, 255, true);
    d[0] = result.B, d[1] = result.G, d[2] = result.R, d[3] = destHasAlpha ? result.A : std::uint8_t{255};
  }
}

// Along one axis: the source pixels a destination pixel covers, each with the length it covers, in units
// where a source pixel is `to` long (so each destination pixel's weights add up to `from`).
struct Coverage {
  // Counted from the start of the source rectangle, not of the image.
  int index;
  int weight;
};
// Example for 3 source pixels onto 2: destination 0 spans 0 to 3 and gets pixel 0 with weight 2
// and pixel 1 with weight 1; destination 1 spans 3 to 6 and gets pixel 1 with weight 1 and pixel 2
// with weight 2. When enlarging, a destination pixel may lie within a single source pixel, which
// then has the full weight.
std::vector<std::vector<Coverage>> AxisCoverage(int from, int to) {
  std::vector<std::vector<Coverage>> result(static_cast<std::size_t>(to));
  for (int d = 0; d < to; ++d) {
    std::int64_t start = std::int64_t{d} * from, end = start + from;
    for (int i = static_cast<int>(start / to); i < from && std::int64_t{i} * to < end; ++i) {
      std::int64_t overlap = std::min(end, std::int64_t{i + 1} * to) - std::max(start, std::int64_t{i} * to);
      if (overlap > 0) result[static_cast<std::size_t>(d)].push_back({i, static_cast<int>(overlap)});
    }
  }
  return result;
}

// HALFTONE: each destination pixel is the average of the source area it covers, weighted by how much of
// each source pixel lies in it (all four bytes, so premultiplied pixels average correctly).
QImage AreaAverage(const QImage& source, const QRect& from, QSize to) {
  QImage result(to, source.format());
  // The two axes are independent, so their coverage is worked out once and multiplied per pixel
  // below.
  auto columns = AxisCoverage(from.width(), to.width());
  auto rows = AxisCoverage(from.height(), to.height());
  // Column weights add up to the source width and row weights to its height, so this is the weight
  // sum for every destination pixel.
  std::int64_t total = std::int64_t{from.width()} * from.height();
  PixelAccess in(source);
  PixelAccess out(result);
  for (int y = 0; y < to.height(); ++y)
    for (int x = 0; x < to.width(); ++x) {
      std::int64_t sum[4] = {0, 0, 0, 0};
      for (const Coverage& row : rows[static_cast<std::size_t>(y)])
        for (const Coverage& column : columns[static_cast<std::size_t>(x)]) {
          TBgra p = in.Load(from.left() + column.index, from.top() + row.index);
          std::int64_t w = std::int64_t{row.weight} * column.weight;
          sum[0] += w * p.B, sum[1] += w * p.G, sum[2] += w * p.R, sum[3] += w * p.A;
        }
      // Adding half the divisor rounds to nearest, halves upwards: a sum of 10 over 4 gives (10 +
      // 2) / 4 = 3.
      auto mean = [total](std::int64_t v) { return static_cast<std::uint8_t>((v + total / 2) / total); };
      out.Store(x, y, {mean(sum[0]), mean(sum[1]), mean(sum[2]), mean(sum[3])});
    }
  return result;
}

// Under HALFTONE a scaled copy whose source lies inside its image reads from an averaged image of the
// destination's size instead.
void Halftone(detail::CanvasData& dest, Copy& copy, const QImage*& sourceImage, QImage& averaged) {
  // The source pointer is null for operations that use only brush and destination. An unscaled
  // copy would average each pixel with nothing but itself.
  if (dest.state.stretchMode != HALFTONE || !sourceImage || Unscaled(copy)) return;
  QRect from(copy.sourceOrigin, QSize(copy.sourceWidth, copy.sourceHeight));
  // A source rectangle reaching outside its image keeps the nearest-pixel path, where StretchBlt
  // skips the missing pixels one by one.
  if (!sourceImage->rect().contains(from)) return;
  averaged = AreaAverage(*sourceImage, from, copy.dest.size());
  // The caller owns the averaged image and must keep it alive as long as it uses the pointer. With
  // the fields reset below the copy is unscaled, so the row-by-row paths become open to it.
  sourceImage = &averaged;
  copy.sourceOrigin = QPoint(0, 0);
  copy.sourceWidth = copy.dest.width();
  copy.sourceHeight = copy.dest.height();
}

// The source's pixels; a copy of them when source and destination are the same image.
const QImage& SourceImage(detail::CanvasData& source, detail::CanvasData& dest, QImage& copy) {
  // Without the copy, overlapping rectangles would read pixels already written: shifting a row
  // right by one would smear its first pixel along it. Images are compared, not canvases, so two
  // canvases on one image are caught too. The caller's `copy` must outlive the returned reference.
  if (&source.Image() != &dest.Image()) return source.Image();
  copy = source.Image().copy();
  return copy;
}

}  // namespace

bool TCanvas::StretchBlt(int x, int y, int width, int height, TCanvas* source, int sx, int sy, int sourceWidth,
                         int sourceHeight, DWORD rop) {
  bool usesSource = RopUsesSource(rop), usesDest = RopUsesDest(rop);
  // Negative sizes are refused, not mirrored.
  if (width <= 0 || height <= 0) return false;
  if (usesSource && (!source || sourceWidth <= 0 || sourceHeight <= 0)) return false;
  detail::WorldLayer layer(*data_);
  std::optional<detail::WorldLayer> sourceLayer;
  // A canvas copying from itself is already covered by the layer above; only another source gets
  // its own. Both last until the call returns.
  if (usesSource && source->data_ != data_) sourceLayer.emplace(*source->data_, true);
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
  QImage averaged;
  Halftone(*data_, copy, sourceImage, averaged);
  // Whole rows can be copied when no pixel needs scaling, conversion or a bounds test. SRCCOPY is
  // tested first, since it guarantees the source pointer is set before it is dereferenced.
  if (rop == SRCCOPY && Unscaled(copy) && BytesPerPixel(*sourceImage) == BytesPerPixel(destImage) &&
      sourceImage->rect().contains(QRect(copy.sourceOrigin, copy.dest.size()))) {
    int bytes = BytesPerPixel(destImage);
    // The source's fourth byte carries no opacity here, so it is overwritten with 255 after each
    // row is copied.
    bool opaqueSource = HasAlpha(destImage) && !HasAlpha(*sourceImage);
    ForEachRow(copy, data_->DrawableArea(), [&](int dx, int dy, int srcX, int srcY, int count) {
      std::uint8_t* d = destImage.scanLine(dy) + bytes * dx;
      std::memcpy(d, sourceImage->constScanLine(srcY) + bytes * srcX, static_cast<std::size_t>(bytes) * count);
      if (opaqueSource)
        for (int i = 0; i < count; ++i) d[4 * i + 3] = 255;
    });
    Changed();
    return true;
  }
  PixelAccess to(destImage);
  std::optional<PixelAccess> from;
  if (sourceImage) from.emplace(*sourceImage);
  detail::BrushPaint brush(brush_, data_->state.brushOrigin);
  copy.ForEach(data_->DrawableArea(), [&](int dx, int dy, int srcX, int srcY) {
    TBgra pattern = brush.At(dx, dy);
    TBgra s;
    if (from) {
      // Destination pixels whose source lies outside the image stay untouched.
      if (!from->Contains(srcX, srcY)) return;
      s = to.HasAlpha() ? from->LoadForBlend(srcX, srcY) : from->Load(srcX, srcY);
    }
    // The destination is read only if the operation depends on it.
    TBgra d = usesDest ? to.Load(dx, dy) : TBgra{};
    // Example: SRCINVERT with source byte 0xF0 over 0xFF stores 0x0F and keeps the destination's
    // alpha, while PATCOPY, using neither source nor destination, stores 255.
    TBgra result{Rop3(rop, pattern.B, s.B, d.B), Rop3(rop, pattern.G, s.G, d.G), Rop3(rop, pattern.R, s.R, d.R),
                 usesDest ? d.A : (from ? s.A : std::uint8_t{255})};
    to.Store(dx, dy, result);
  });
  Changed();
  return true;
}

// Equal sizes on both sides make the copy unscaled, so the stretch mode has no effect.
bool TCanvas::BitBlt(int x, int y, int width, int height, TCanvas* source, int sx, int sy, DWORD rop) {
  return StretchBlt(x, y, width, height, source, sx, sy, width, height, rop);
}

// StretchBlt looks at the source and its size only for operations that use one, so null and zeros
// can be passed.
bool TCanvas::PatBlt(int x, int y, int width, int height, DWORD rop) {
  if (RopUsesSource(rop)) return false;
  return StretchBlt(x, y, width, height, nullptr, 0, 0, 0, 0, rop);
}

// The result is dropped: an empty rectangle draws nothing and reports nothing.
void TCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect) {
  StretchBlt(dest.Left, dest.Top, dest.Width(), dest.Height(), &source, sourceRect.Left, sourceRect.Top,
             sourceRect.Width(), sourceRect.Height(), copyMode_);
}

bool TCanvas::AlphaBlend(int x, int y, int width, int height, TCanvas& source, int sx, int sy, int sourceWidth,
                         int sourceHeight, std::uint8_t constantAlpha, bool perPixelAlpha) {
  if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return false;
  detail::WorldLayer layer(*data_);
  std::optional<detail::WorldLayer> sourceLayer;
  if (source.data_ != data_) sourceLayer.emplace(*source.data_, true);
  QImage sourceCopy;
  const QImage& sourceImage = SourceImage(*source.data_, *data_, sourceCopy);
  Copy copy{data_->ToDevice(Bounds(x, y, width, height)), source.data_->ToDevice(sx, sy), sourceWidth, sourceHeight};
  // Stricter than StretchBlt, and tested before anything is drawn. The loops below can therefore
  // read source pixels without a bounds test.
  if (!sourceImage.rect().contains(QRect(copy.sourceOrigin, QSize(sourceWidth, sourceHeight)))) return false;
  QImage averaged;
  const QImage* sourcePixels = &sourceImage;
  Halftone(*data_, copy, sourcePixels, averaged);
  QImage& destImage = data_->Image();
  // BlendRow knows only premultiplied sources at full constant alpha with four-byte pixels.
  // Averaging keeps the image's format, so a halftoned source can take this path too.
  if (perPixelAlpha && constantAlpha == 255 && Unscaled(copy) && HasAlpha(*sourcePixels) && BytesPerPixel(destImage) == 4) {
    bool destHasAlpha = HasAlpha(destImage);
    ForEachRow(copy, data_->DrawableArea(), [&](int dx, int dy, int srcX, int srcY, int count) {
      BlendRow(destImage.scanLine(dy) + 4 * dx, sourcePixels->constScanLine(srcY) + 4 * srcX, count, destHasAlpha);
    });
    Changed();
    return true;
  }
  PixelAccess to(destImage);
  PixelAccess from(*sourcePixels);
  copy.ForEach(data_->DrawableArea(), [&](int dx, int dy, int srcX, int srcY) {
    TBgra result = AlphaBlendPixel(to.LoadForBlend(dx, dy), from.LoadForBlend(srcX, srcY), constantAlpha, perPixelAlpha);
    if (!to.HasAlpha()) result.A = 255;
    to.Store(dx, dy, result);
  });
  Changed();
  return true;
}

// Takes the nearest pixel under every stretch mode. An averaged pixel would mix the key colour
// with its neighbours, no longer match the key and leave a fringe.
bool TCanvas::TransparentBlt(int x, int y, int width, int height, TCanvas& source, int sx, int sy, int sourceWidth,
                             int sourceHeight, TColor keyColor) {
  if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return false;
  detail::WorldLayer layer(*data_);
  std::optional<detail::WorldLayer> sourceLayer;
  if (source.data_ != data_) sourceLayer.emplace(*source.data_, true);
  QImage sourceCopy;
  const QImage& sourceImage = SourceImage(*source.data_, *data_, sourceCopy);
  Copy copy{data_->ToDevice(Bounds(x, y, width, height)), source.data_->ToDevice(sx, sy), sourceWidth, sourceHeight};
  // The top byte is masked off so that only the three colour bytes count in the comparison.
  TColor key = ColorToRGB(keyColor) & 0xFFFFFF;
  PixelAccess to(data_->Image());
  PixelAccess from(sourceImage);
  copy.ForEach(data_->DrawableArea(), [&](int dx, int dy, int srcX, int srcY) {
    // A source rectangle may reach outside its image; those pixels are skipped as in StretchBlt.
    if (!from.Contains(srcX, srcY)) return;
    TBgra pixel = to.HasAlpha() ? from.LoadForBlend(srcX, srcY) : from.Load(srcX, srcY);
    if (detail::ColorOf(pixel) != key) to.Store(dx, dy, pixel);
  });
  Changed();
  return true;
}

}  // namespace vcl
