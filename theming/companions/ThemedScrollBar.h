#pragma once
// The themed scroll bar in the theme's colours, sizes, arrow images and thumb strip: small (in-control)
// bars for list boxes and the grid pack, full-size ones otherwise.
#include "controls/basic/lists/XPScrolls.h"

namespace theming {

class TThemedScrollBar : public xp::TCustomXPScrollBar {
  VCL_CLASS(TThemedScrollBar, xp::TCustomXPScrollBar)

  // A small bar, as list boxes make their own.
  TThemedScrollBar() : TThemedScrollBar(true) {}
  explicit TThemedScrollBar(bool small);

  bool Small() const { return FSmall; }
  void TrackMouse(vcl::TPoint point) override;

 protected:
  // The shaft shows through the thumb's transparent corners.
  void DrawThumb(const vcl::TRect& rect, int state) override;

 private:
  bool FSmall = true;
  vcl::TColor FNormalColor = vcl::clDefault;
  vcl::TColor FHotColor = vcl::clDefault;
};

// A new bar owned by `owner`, part of a host control, without a tab stop; the grid pack's factory of
// scroll bars.
TThemedScrollBar& CreateThemedScrollBar(vcl::TComponent& owner, vcl::TScrollBarKind kind, bool small,
                                        vcl::TNotifyEvent onChange, vcl::TScrollEvent onScroll);

}  // namespace theming
