/*
 * Paints the safe with GDI+ into an off-screen 32-bit bitmap and hands that to the image control.
 * Shapes are drawn from back to front, so later ones cover the edges of earlier ones. Coordinates
 * are grid units times u, and line widths have a lower limit so that small pictures keep their
 * outlines.
 */
#include "vault/dialogs/VaultPicture.h"

#include <algorithm>

#include "platform/vcl/gdiplus/GpGraphics.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TPicture.h"

namespace quenor::vault {

namespace {

using namespace vcl::gdiplus;

// Alpha, red, green, blue from the top byte down; FF in front makes each colour opaque.
constexpr TGpColor kBodyTop = 0xFF5B7FA8u, kBodyBottom = 0xFF34506Fu, kOutline = 0xFF22374Fu;
constexpr TGpColor kDoor = 0xFF6A8EB8u, kDial = 0xFFEEF2F7u, kHandle = 0xFFD5DDE8u;

// Adds the four corner arcs clockwise from the top left; GDI+ joins them with straight lines, and
// closing the figure adds the left side. Radius must not exceed half the shorter side, or the arcs
// overlap.
void AddRoundedRect(TGpPath& Path, float X, float Y, float Width, float Height, float Radius) {
  const float d = 2 * Radius;
  Path.StartFigure();
  Path.AddArc(X, Y, d, d, 180, 90);
  Path.AddArc(X + Width - d, Y, d, d, 270, 90);
  Path.AddArc(X + Width - d, Y + Height - d, d, d, 0, 90);
  Path.AddArc(X, Y + Height - d, d, d, 90, 90);
  Path.CloseFigure();
}

}  // namespace

void DrawVaultPicture(vcl::TImage& Picture) {
  // The shorter side counts, and an empty image still gives one pixel. At 48 by 40 the size is 40
  // and u is 1.25.
  const int size = std::max(1, std::min(Picture.Width(), Picture.Height()));
  // The picture is laid out on a grid of 32 units.
  const float u = static_cast<float>(size) / 32;
  auto bitmap = std::make_unique<vcl::TBitmap>();
  bitmap->SetPixelFormat(vcl::pf32bit);
  bitmap->SetAlphaFormat(vcl::afPremultiplied);
  bitmap->SetSize(size, size);
  TGpGraphics g(bitmap->Canvas());
  g.SetSmoothingMode(TSmoothingMode::AntiAlias);
  // Colour 0 is fully transparent, so the header shows through around the safe.
  g.Clear(0);

  // The feet reach from 26 to 29 and the body ends at 27, so the body, drawn next, hides their
  // tops.
  for (float left : {7.f, 21.f}) g.FillRectangle(TGpBrush::Solid(kOutline), {left * u, 26 * u, 4 * u, 3 * u});
  TGpPath body;
  AddRoundedRect(body, 3 * u, 3 * u, 26 * u, 24 * u, 3.5f * u);
  g.FillPath(TGpBrush::VerticalGradient({0, 3 * u, 0, 24 * u}, kBodyTop, kBodyBottom), body);
  g.DrawPath({kOutline, std::max(1.f, u)}, body);

  TGpPath door;
  AddRoundedRect(door, 7 * u, 6.5f * u, 19 * u, 17 * u, 2 * u);
  g.FillPath(TGpBrush::Solid(kDoor), door);
  g.DrawPath({kOutline, std::max(1.f, 0.8f * u)}, door);
  for (float top : {8.5f, 18.5f}) g.FillRectangle(TGpBrush::Solid(kOutline), {4 * u, top * u, 3 * u, 3 * u});

  TGpPath dial;
  dial.AddEllipse(10.5f * u, 9.5f * u, 11 * u, 11 * u);
  g.FillPath(TGpBrush::Solid(kDial), dial);
  g.DrawPath({kOutline, std::max(1.f, 0.9f * u)}, dial);
  // The pointer starts at the dial's centre (10.5 + 5.5 = 16, 9.5 + 5.5 = 15); the hub drawn after
  // it covers that end.
  g.DrawLine({kOutline, std::max(1.f, 1.1f * u), TLineCap::Round, TLineCap::Round}, 16 * u, 15 * u, 19 * u, 12 * u);
  TGpPath hub;
  hub.AddEllipse(14.5f * u, 13.5f * u, 3 * u, 3 * u);
  g.FillPath(TGpBrush::Solid(kOutline), hub);
  g.DrawLine({kHandle, std::max(1.5f, 1.8f * u), TLineCap::Round, TLineCap::Round}, 23.5f * u, 11 * u, 23.5f * u,
             19 * u);

  Picture.Picture().SetGraphic(std::move(bitmap));
}

}  // namespace quenor::vault
