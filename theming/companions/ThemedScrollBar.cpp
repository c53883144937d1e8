/*
 * Dresses the scroll bar in theme colours and images and makes ready-configured bars for host
 * controls. The constructor reads the colours, thickness and arrow images once; TrackMouse later
 * switches between the stored normal and hot colours. DrawThumb fills with the current shaft
 * colour, so the thumb's background follows that switch.
 */
#include "theming/companions/ThemedScrollBar.h"

#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "theming/parts/UIElementParts.h"
#include "theming/resources/UIElementResources.h"

namespace theming {

using R = TUIElementResources;

VCL_DEFINE_CLASS(TThemedScrollBar) {}

TThemedScrollBar::TThemedScrollBar(bool small) : FSmall(small) {
  SetDoubleBuffered(true);
  SetLookAndFeel(xp::xlfCustom);
  FNormalColor = R::ScrollBarInControlColor();
  FHotColor = R::ScrollBarHotColor();
  SetFrameColor(R::ScrollBarBorderColor());
  SetButtonColor(FNormalColor);
  SetHotButtonColor(FHotColor);
  SetShaftColor(FNormalColor);
  SetDisabledDarkColor(FNormalColor);
  SetDisabledLightColor(FNormalColor);
  if (small) {
    SetHeight(R::ScrollBarSmallSize());
    // Without arrow parts the image is left as the base class set it up.
    if (auto* arrows = R::ScrollBarSmallArrowParts()) FArrowImage->Assign(arrows->Parts());
  } else {
    SetHeight(R::ScrollBarSize());
    if (auto* arrows = R::ScrollArrowsBitmap()) FArrowImage->Assign(*arrows);
  }
}

void TThemedScrollBar::DrawThumb(const vcl::TRect& rect, int state) {
  auto& canvas = Canvas();
  canvas.Brush().SetStyle(vcl::bsSolid);
  canvas.Brush().SetColor(ShaftColor());
  canvas.FillRect(rect);
  auto* parts = FSmall ? R::ScrollBarSmallThumbParts() : R::ScrollBarThumbParts();
  if (!parts) return;
  // The strip holds the four vertical states first and the horizontal ones after them: state 1 of
  // a horizontal bar is part 5, which starts at x = 50 when parts are 10 wide.
  int index = Kind() == vcl::sbVertical ? state : state + 4;
  parts->DrawPart(canvas, rect, index * parts->PartSize(), 0, ppWhole, false);
}

void TThemedScrollBar::TrackMouse(vcl::TPoint point) {
  xp::TCustomXPScrollBar::TrackMouse(point);
  if (!R::ScrollBarHotTrack()) return;
  // HotElement is read after the base class has handled the point. Any hot element turns the whole
  // bar hot, not just the part under the mouse.
  vcl::TColor color = HotElement() != xp::TXPScrollElem::pseNone ? FHotColor : FNormalColor;
  SetFrameColor(color);
  SetButtonColor(color);
  SetShaftColor(color);
}

TThemedScrollBar& CreateThemedScrollBar(vcl::TComponent& owner, vcl::TScrollBarKind kind, bool small,
                                        vcl::TNotifyEvent onChange, vcl::TScrollEvent onScroll) {
  // The owner takes over the bar and returns the same object, so the cast holds; the reference is
  // good while the owner keeps the bar.
  auto& bar = static_cast<TThemedScrollBar&>(owner.InsertComponent(std::make_unique<TThemedScrollBar>(small)));
  bar.SetKind(kind);
  bar.SetBelongsToControl(true);
  bar.SetTabStop(false);
  // The handlers come last, so setting the properties above cannot call them.
  bar.OnChange = std::move(onChange);
  bar.OnScroll = std::move(onScroll);
  return bar;
}

}  // namespace theming
