#pragma once
// The tab control's looks outside the style services: the classic 3-D tabs and pane, and the own-look
// images (a pane frame and four tab strips of five states each), one set shared by every tab control.
#include <array>
#include <memory>

#include "controls/basic/drawing/AlphaImage.h"
#include "platform/vcl/classes/Enum.h"
#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace xp {

VCL_ENUM(TTabState, xtsNormal, xtsHot, xtsSelected, xtsDisabled, xtsFocused)

// The style services' numbers of the top tab items; a tab's state is added to its group's base.
inline constexpr int ttTopTabItemNormal = 22, ttTopTabItemLeftEdgeNormal = 27, ttTopTabItemRightEdgeNormal = 32,
                     ttTopTabItemBothEdgeNormal = 37;

class TThemePageControlData {
 public:
  // Mode 0: a raised soft tab open on the pane's side, its right edge taken from clip.
  void DrawClassicTab(vcl::HDC dc, const vcl::TRect& rect, const vcl::TRect& clip, bool top);
  // Mode 0 a raised soft frame, mode 1 the pane image; mode 2 leaves it to the style services.
  void DrawPane(vcl::HDC dc, const vcl::TRect& rect, const vcl::TRect& clip);
  void DrawRoot(vcl::HDC dc, const vcl::TRect& rect, vcl::TColor color);
  void DrawTab(vcl::HDC dc, const vcl::TRect& rect, const vcl::TRect& clip, TTabState state);
  void DrawTabLeftEdge(vcl::HDC dc, const vcl::TRect& rect, const vcl::TRect& clip, TTabState state);
  void DrawTabRightEdge(vcl::HDC dc, const vcl::TRect& rect, const vcl::TRect& clip, TTabState state);
  void DrawTabBothEdge(vcl::HDC dc, const vcl::TRect& rect, const vcl::TRect& clip, TTabState state);
  // How far the pane's frame reaches into the page rectangle at the bottom and right, and at the top.
  static int NCCalcSizeDelta();
  static int NCCalcSizeTopDelta();

 private:
  enum TImage { PaneImage, TabBothEdgeImage, TabLeftEdgeImage, TabImage, TabRightEdgeImage, ImageCount };
  // Double-size images above 143 pixels per inch; both sets load on first use.
  TAlphaImage& Image(TImage image);
  void DrawTabImage(TImage image, vcl::HDC dc, const vcl::TRect& rect, const vcl::TRect& clip, TTabState state);

  std::array<std::array<std::unique_ptr<TAlphaImage>, ImageCount>, 2> FImages;
};

TThemePageControlData& SharedThemeData();

}  // namespace xp
