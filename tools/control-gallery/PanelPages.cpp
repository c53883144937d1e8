#include "tools/control-gallery/PanelPages.h"

#include <functional>

#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace gallery {

using namespace vcl;
using namespace xp;

namespace {

auto Scaler(int pixelsPerInch) {
  return [pixelsPerInch](int pixels) { return MulDiv(pixels, pixelsPerInch, 96); };
}

void UseFont(TControl& control, int pixelsPerInch) {
  control.SetParentFont(false);
  control.Font().SetName("DejaVu Sans");
  control.Font().SetHeight(-MulDiv(12, pixelsPerInch, 96));
}

// A small picture for the bitmap kinds: a blue disc on a magenta key colour.
void DrawPicture(TBitmap& bitmap, int size) {
  bitmap.SetSize(size, size);
  TCanvas& c = bitmap.Canvas();
  c.Brush().SetColor(clFuchsia);
  c.FillRect(Rect(0, 0, size, size));
  c.Brush().SetColor(RGB(40, 90, 200));
  c.Pen().SetColor(RGB(20, 40, 120));
  c.Ellipse(size / 8, size / 8, size - size / 8, size - size / 8);
}

}  // namespace

void ExtPanelPage(TCustomForm& form, int pixelsPerInch) {
  auto s = Scaler(pixelsPerInch);
  TBitmap picture;
  DrawPicture(picture, s(24));
  auto rounded = [&s](TXPExtPanel& p, int width) {
    p.SetKind(epkSimple);
    p.SetTransparent(false);
    p.SetColor(clWindow);
    p.SetShowBorder(true);
    p.SetRoundCorners(true);
    p.SetRadius(s(10));
    p.SetBorderWidth(s(width));
  };
  struct Item {
    const char* title;
    std::function<void(TXPExtPanel&)> set;
  };
  const Item items[] = {
      {"background", [](TXPExtPanel& p) { p.SetKind(epkBackground); }},
      {"bitmap, transparent", [&](TXPExtPanel& p) {
         p.SetKind(epkBitmap);
         p.SetBitmapTransparent(true);
         p.SetBitmap(&picture);
         p.SetAlignment(taCenter);
         p.SetLayout(tlCenter);
       }},
      {"gradient across", [](TXPExtPanel& p) {
         p.SetKind(epkGradient);
         p.SetGradientStyle(gsLeftToRight);
         p.SetBeginColor(RGB(40, 90, 200));
         p.SetEndColor(clWhite);
       }},
      {"top shadow", [](TXPExtPanel& p) { p.SetKind(epkGradient); }},
      {"rounded border", [&](TXPExtPanel& p) {
         rounded(p, 1);
         p.SetBorderColor(RGB(40, 90, 200));
       }},
      {"simple, top and left", [&](TXPExtPanel& p) {
         rounded(p, 2);
         p.SetShowRight(false);
         p.SetShowBottom(false);
       }},
      {"wavy", [](TXPExtPanel& p) {
         p.SetKind(epkWavy);
         p.SetColor(RGB(90, 140, 210));
       }},
      {"vertical wavy", [](TXPExtPanel& p) {
         p.SetKind(epkVerticalWavy);
         p.SetColor(RGB(90, 170, 120));
       }},
      {"gradient with bitmap", [&](TXPExtPanel& p) {
         p.SetKind(epkGradientWithBitmap);
         p.SetGradientStyle(gsTopToBottom);
         p.SetBeginColor(clWhite);
         p.SetEndColor(RGB(200, 170, 90));
         p.SetBitmapTransparent(true);
         p.SetBitmap(&picture);
         p.SetAlignment(taRightJustify);
         p.SetLayout(tlCenter);
       }},
  };
  int index = 0;
  for (const auto& item : items) {
    int x = 8 + (index % 3) * 150, y = 8 + (index / 3) * 70;
    auto& label = form.NewComponent<TXPLabel>();
    label.SetParent(&form);
    UseFont(label, pixelsPerInch);
    label.Font().SetColor(clGrayText);
    label.SetCaption(item.title);
    label.SetBounds(s(x), s(y), s(140), s(16));
    auto& panel = form.NewComponent<TXPExtPanel>();
    panel.SetParent(&form);
    panel.SetBounds(s(x), s(y + 18), s(140), s(44));
    item.set(panel);
    ++index;
  }
  // Blending: a half-transparent simple panel over a gradient, and a quarter-transparent one.
  auto& under = form.NewComponent<TXPExtPanel>();
  under.SetParent(&form);
  under.SetKind(epkGradient);
  under.SetGradientStyle(gsLeftToRight);
  under.SetBeginColor(RGB(200, 40, 40));
  under.SetEndColor(RGB(40, 40, 200));
  under.SetBounds(s(8), s(228), s(440), s(50));
  int alphas[] = {64, 128, 192};
  for (int i = 0; i < 3; ++i) {
    auto& blended = form.NewComponent<TXPExtPanel>();
    blended.SetParent(&under);
    blended.SetKind(epkSimple);
    blended.SetColor(clWhite);
    blended.SetAlphaBlendValue(alphas[i]);
    blended.SetBounds(s(20 + i * 140), s(10), s(120), s(30));
  }
}

}  // namespace gallery
