#pragma once
// A scrolling window: its children may reach beyond it, and then it shows a scroll bar along that side,
// which takes its width off the client area. A range set on a bar stands for the children's extent.
#include "platform/vcl/classes/TPersistent.h"
#include "platform/vcl/controls/ScrollTypes.h"
#include "platform/vcl/controls/TWinControl.h"

namespace vcl {

class TScrollingWinControl;

class TControlScrollBar : public TPersistent {
  VCL_CLASS(TControlScrollBar, TPersistent)

  TControlScrollBar(TScrollingWinControl& control, TScrollBarKind kind) : control_(control), kind_(kind) {}

  TScrollBarKind Kind() const { return kind_; }
  // The extent scrolled over: the range set, or with 0 how far the children reach.
  int Range() const;
  void SetRange(int value);
  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  // Whether the bar shows now: allowed, and the range passes the window's extent along it.
  bool IsScrollBarVisible() const;

 private:
  TScrollingWinControl& control_;
  TScrollBarKind kind_;
  int range_ = 0;
  bool visible_ = true;
};

class TScrollingWinControl : public TWinControl {
  VCL_CLASS(TScrollingWinControl, TWinControl)

  TScrollingWinControl();
  ~TScrollingWinControl() override;

  TControlScrollBar& HorzScrollBar() { return horz_; }
  TControlScrollBar& VertScrollBar() { return vert_; }
  const TControlScrollBar& HorzScrollBar() const { return horz_; }
  const TControlScrollBar& VertScrollBar() const { return vert_; }

 protected:
  void WMNCCalcSize(TMessage& message);

 private:
  TControlScrollBar horz_{*this, sbHorizontal};
  TControlScrollBar vert_{*this, sbVertical};
};

class TScrollBox : public TScrollingWinControl {
  VCL_CLASS(TScrollBox, TScrollingWinControl)
};

}  // namespace vcl
