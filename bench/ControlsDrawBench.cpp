// Drawing costs of the themed controls: smooth text from the glyph cache against rendering it afresh and
// against the canvas's own text, per-pixel alpha blits and nine-grids against QPainter's source-over
// drawImage of the same pieces, the blur and HALFTONE stretches.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QImage>
#include <QPainter>

#include <cstring>
#include <memory>

#include "controls/basic/drawing/BitmapUtils.h"
#include "controls/basic/drawing/Blits.h"
#include "controls/basic/drawing/CaptionDrawing.h"
#include "controls/basic/drawing/DrawingUtils.h"
#include "controls/basic/drawing/SmoothText.h"
#include "platform/vcl/forms/GuiApplication.h"
#include "platform/vcl/graphics/DeviceContext.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace {

using namespace vcl;
using namespace xp;

// Times single drawing calls and, for the alpha blit and the nine-grid, the same work done by
// QPainter as a yardstick. The text bitmap and the blit images are built once, on first use, as
// function-local statics, so their set-up stays out of the timed loops. The GUI application comes
// into being with the text target, which is why the benchmarks that draw no text still go through
// Target() before they create a bitmap. Text results count calls, the others pixels.
constexpr const char* kCaption = "Install Quenor Studio";

struct TextTarget {
  TextTarget() {
    // The final 0 keeps a platform already chosen in the environment; otherwise Qt runs offscreen
    // and needs no display. This has to come before the application is made, because Qt reads the
    // variable then.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    EnsureGuiApplication();
    bitmap.SetPixelFormat(pf32bit);
    bitmap.SetSize(300, 40);
    font.SetName("DejaVu Sans");
    font.SetHeight(-12);
  }
  TBitmap bitmap;
  TFont font;
};

TextTarget& Target() {
  static TextTarget target;
  return target;
}

void BM_SmoothTextCached(benchmark::State& state) {
  auto& t = Target();
  for (auto _ : state)
    DrawControlText(t.bitmap.Canvas(), Rect(0, 0, 300, 40), kCaption, t.font, clBlack, taLeftJustify, tlTop,
                    {dcfSmoothText}, epNone);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SmoothTextCached);

void BM_SmoothTextUncached(benchmark::State& state) {
  auto& t = Target();
  for (auto _ : state) {
    // Clearing inside the timed loop forces each draw to render the text anew; the clearing itself
    // is therefore part of the result.
    TSmoothTextRenderer::ClearCache();
    DrawControlText(t.bitmap.Canvas(), Rect(0, 0, 300, 40), kCaption, t.font, clBlack, taLeftJustify, tlTop,
                    {dcfSmoothText}, epNone);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SmoothTextUncached);

void BM_CanvasDrawText(benchmark::State& state) {
  auto& t = Target();
  t.bitmap.Canvas().Font().Assign(t.font);
  for (auto _ : state) {
    TRect r = Rect(0, 0, 300, 40);
    t.bitmap.Canvas().DrawText(kCaption, r, DT_SINGLELINE);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CanvasDrawText);

// A 256 x 256 source with alpha varying over it, and a destination of the same size.
struct BlitImages {
  BlitImages() {
    // Called for its side effect, the GUI application. It also completes the text target first, so
    // at exit these images are destroyed before it.
    Target();
    source = CreateAlphaBitmap(256, 256);
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) {
        auto* p = static_cast<std::uint8_t*>(source->ScanLine(y)) + 4 * x;
        p[3] = static_cast<std::uint8_t>(x);
        // The colour stays at or below the alpha, as premultiplied pixels require. The integer
        // steps run from left to right: x = 200, y = 100 gives 20000 / 255 = 78, then 78 * 200 /
        // 255 = 61, under the alpha of 200.
        p[0] = p[1] = p[2] = static_cast<std::uint8_t>(x * y / 255 * x / 255);
      }
    dest = std::make_unique<TBitmap>(256, 256);
    dest->SetPixelFormat(pf32bit);
    qsource = QImage(256, 256, QImage::Format_ARGB32_Premultiplied);
    // Both sources hold the same pixels; copying by row keeps the two images' row order and
    // padding out of it.
    for (int y = 0; y < 256; ++y)
      std::memcpy(qsource.scanLine(y), source->ScanLine(y), 256 * 4);
    qdest = QImage(256, 256, QImage::Format_RGB32);
    qdest.fill(Qt::white);
  }
  std::unique_ptr<TBitmap> source, dest;
  QImage qsource, qdest;
};

BlitImages& Images() {
  static BlitImages images;
  return images;
}

void BM_AlphaBitBlt256(benchmark::State& state) {
  auto& i = Images();
  for (auto _ : state) AlphaBitBlt(i.dest->Canvas().Handle(), 0, 0, 256, 256, i.source->Canvas().Handle(), 0, 0);
  state.SetItemsProcessed(state.iterations() * 256 * 256);
}
BENCHMARK(BM_AlphaBitBlt256);

void BM_QPainterDrawImage256(benchmark::State& state) {
  auto& i = Images();
  for (auto _ : state) {
    // Made and ended in each pass, so the painter's own set-up is measured with the drawing.
    QPainter painter(&i.qdest);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(0, 0, i.qsource);
  }
  state.SetItemsProcessed(state.iterations() * 256 * 256);
}
BENCHMARK(BM_QPainterDrawImage256);

void BM_NineGrid256(benchmark::State& state) {
  auto& i = Images();
  for (auto _ : state)
    DrawBitmapNineGrid(Rect(0, 0, 256, 256), Rect(16, 16, 240, 240), Rect(0, 0, 256, 256), i.dest->Canvas().Handle(),
                       *i.source, true, false);
  state.SetItemsProcessed(state.iterations() * 256 * 256);
}
BENCHMARK(BM_NineGrid256);

void BM_QPainterNineGrid256(benchmark::State& state) {
  auto& i = Images();
  const int m = 16, e = 240;
  // QRect takes x, y, width and height, unlike the edge-based Rect above. With m = 16 and e = 240
  // the centre is 224 x 224 at (16, 16) and the last corner 16 x 16 at (240, 240); the nine parts
  // cover the image once.
  const QRect parts[] = {{0, 0, m, m}, {0, m, m, e - m}, {0, e, m, 256 - e},      {m, 0, e - m, m}, {m, m, e - m, e - m},
                         {m, e, e - m, 256 - e}, {e, 0, 256 - e, m}, {e, m, 256 - e, e - m}, {e, e, 256 - e, 256 - e}};
  for (auto _ : state) {
    QPainter painter(&i.qdest);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    for (const QRect& part : parts) painter.drawImage(part, i.qsource, part);
  }
  state.SetItemsProcessed(state.iterations() * 256 * 256);
}
BENCHMARK(BM_QPainterNineGrid256);

void BM_GaussianBlur64(benchmark::State& state) {
  Target();
  auto bitmap = CreateAlphaBitmap(64, 64);
  for (auto _ : state) GaussianBlur(*bitmap, 2.0);
  state.SetItemsProcessed(state.iterations() * 64 * 64);
}
BENCHMARK(BM_GaussianBlur64);

// HALFTONE stretches: each destination pixel averages the source area it covers.
void BM_HalftoneStretch(benchmark::State& state) {
  Target();
  const int from = static_cast<int>(state.range(0)), to = static_cast<int>(state.range(1));
  auto source = CreateAlphaBitmap(from, from);
  for (int y = 0; y < from; ++y)
    for (int x = 0; x < from; ++x) {
      auto* p = static_cast<std::uint8_t*>(source->ScanLine(y)) + 4 * x;
      // The cast keeps the low eight bits, so the pattern goes on past column 255: x = 300, y = 5
      // gives 297, stored as 41. The colour is then 41 * 44 / 127 = 14, again no more than the
      // alpha.
      p[3] = static_cast<std::uint8_t>(x ^ y);
      p[0] = p[1] = p[2] = static_cast<std::uint8_t>(p[3] * (x & 0x7F) / 0x7F);
    }
  TBitmap dest(to, to);
  dest.SetPixelFormat(pf32bit);
  SetStretchBltMode(dest.Canvas().Handle(), HALFTONE);
  for (auto _ : state) dest.Canvas().StretchBlt(0, 0, to, to, &source->Canvas(), 0, 0, from, from, SRCCOPY);
  state.SetItemsProcessed(state.iterations() * to * to);
}
// Source side, then destination side: 1024 to 256 averages 4 x 4 pixels into one, 256 to 1024
// enlarges, and 300 to 256 has pixel borders that do not line up.
BENCHMARK(BM_HalftoneStretch)->Args({1024, 256})->Args({256, 1024})->Args({300, 256});

}  // namespace
