/*
 * Draws tabs, panes and backgrounds for the page control in the classic look and in the own bitmap
 * look. The tab calls meet in DrawTabImage, which gets its bitmap from Image and cuts out the row
 * of the wanted state; DrawPane chooses by theme mode instead. The images are held in FImages, one
 * set per density, and are shared through SharedThemeData.
 */
#include "controls/basic/tabs/ThemePageControlData.h"

#include "controls/basic/core/XPControlManager.h"
#include "controls/basic/drawing/Blits.h"
#include "controls/basic/drawing/ClipRegion.h"
#include "platform/vcl/controls/ClassicPainter.h"
#include "platform/vcl/graphics/Colors.h"
#include "runtime/files/ResourceScale.h"

namespace xp {

using namespace vcl;

namespace {

// The order must match the TImage enum, whose values index this array.
constexpr const char* kImageNames[] = {"TABPANEEDGE", "TABITEMTOPBOTH", "TABITEMTOPLEFT", "TABITEMTOP",
                                       "TABITEMTOPRIGHT"};

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference.
TThemePageControlData& SharedThemeData() {
  static TThemePageControlData data;
  return data;
}

TAlphaImage& TThemePageControlData::Image(TImage image) {
  int k = rt::GetResourceScale();
  // Slot and name switch together: at scale 2 the plain tab uses set 1 and TABITEMTOP_X2, so the
  // two densities never share a slot.
  std::string name = kImageNames[image];
  if (k == 2) name += "_X2";
  return HeldAlphaImage(FImages[k == 2 ? 1 : 0][image], name);
}

void TThemePageControlData::DrawClassicTab(HDC dc, const TRect& rect, const TRect& clip, bool top) {
  TRect r = rect;
  r.Right = clip.Right;
  TRect edge = r;
  // The edge facing the pane is left out, so the tab appears to open into it: a top tab gets no
  // bottom line.
  DrawEdge(dc, edge, EDGE_RAISED, BF_SOFT | BF_MIDDLE | BF_LEFT | BF_RIGHT | (top ? BF_TOP : BF_BOTTOM));
  // Single pixels round the outer corners.
  int outer = top ? r.Top : r.Bottom - 1, inner = top ? r.Top + 1 : r.Bottom - 2;
  // Three pixels at each outer corner go back to the face colour, and the diagonal neighbour is
  // redrawn as the edge. For a top tab at left 10, top 5 these are (10,5), (10,6) and (11,5), with
  // the highlight at (11,6).
  for (TPoint p : {TPoint{r.Left, outer}, TPoint{r.Left, inner}, TPoint{r.Left + 1, outer}, TPoint{r.Right - 1, outer},
                   TPoint{r.Right - 1, inner}, TPoint{r.Right - 2, outer}})
    dc->SetPixel(p.X, p.Y, clBtnFace);
  dc->SetPixel(r.Left + 1, inner, clBtnHighlight);
  dc->SetPixel(r.Right - 2, inner, cl3DDkShadow);
}

void TThemePageControlData::DrawPane(HDC dc, const TRect& rect, const TRect& clip) {
  TClipScope scope(dc, clip);
  switch (GetXPThemeMode()) {
    case 0: {
      TRect edge = rect;
      DrawEdge(dc, edge, EDGE_RAISED, BF_SOFT | BF_MIDDLE | BF_RECT);
      break;
    }
    case 1:
      if (TBitmap* bitmap = Image(PaneImage).Handle()) {
        // The slicing rectangle grows with the image: 2 to 43 at scale 1, 4 to 86 at scale 2.
        // Without a bitmap nothing is drawn.
        int k = rt::GetResourceScale();
        DrawBitmapNineGrid(rect, Rect(2 * k, 2 * k, 43 * k, 43 * k), Rect(0, 0, bitmap->Width(), bitmap->Height()),
                           dc, *bitmap, false, false);
      }
      break;
    default:
      break;
  }
}

void TThemePageControlData::DrawRoot(HDC dc, const TRect& rect, TColor color) {
  // Sets the style as well, so that a hollow or hatched brush left from earlier drawing does not
  // carry over.
  dc->Brush().SetStyle(bsSolid);
  dc->Brush().SetColor(color);
  dc->FillRect(rect);
}

void TThemePageControlData::DrawTabImage(TImage image, HDC dc, const TRect& rect, const TRect& clip,
                                         TTabState state) {
  TBitmap* bitmap = Image(image).Handle();
  if (!bitmap) return;
  TClipScope scope(dc, clip);
  // The strip holds five states of equal height in TTabState order. In a strip 105 pixels high a
  // cell is 21, and the selected state, 2, starts at y 42.
  int k = rt::GetResourceScale(), cell = bitmap->Height() / 5;
  // Blended: the rounded corners show what lies under the tab.
  DrawBitmapNineGrid(rect, Rect(5 * k, 5 * k, 12 * k, 12 * k), Bounds(0, static_cast<int>(state) * cell, bitmap->Width(), cell),
                     dc, *bitmap, true, false);
}

// The four tab calls differ only in the strip they name.
void TThemePageControlData::DrawTab(HDC dc, const TRect& rect, const TRect& clip, TTabState state) {
  DrawTabImage(TabImage, dc, rect, clip, state);
}
void TThemePageControlData::DrawTabLeftEdge(HDC dc, const TRect& rect, const TRect& clip, TTabState state) {
  DrawTabImage(TabLeftEdgeImage, dc, rect, clip, state);
}
void TThemePageControlData::DrawTabRightEdge(HDC dc, const TRect& rect, const TRect& clip, TTabState state) {
  DrawTabImage(TabRightEdgeImage, dc, rect, clip, state);
}
void TThemePageControlData::DrawTabBothEdge(HDC dc, const TRect& rect, const TRect& clip, TTabState state) {
  DrawTabImage(TabBothEdgeImage, dc, rect, clip, state);
}

// The own-look pane's edges grow with its double-size image.
int TThemePageControlData::NCCalcSizeDelta() { return GetXPThemeMode() == 1 ? 3 * rt::GetResourceScale() + 1 : 3; }
// In the own look the top gives 2 at scale 1 and 3 at scale 2, against 4 and 7 for the other
// edges; the remaining looks use 3 throughout.
int TThemePageControlData::NCCalcSizeTopDelta() { return GetXPThemeMode() == 1 ? rt::GetResourceScale() + 1 : 3; }

}  // namespace xp
