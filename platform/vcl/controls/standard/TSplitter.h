#pragma once
// A bar between an aligned control and the rest of its parent: dragging it resizes that neighbour (the
// control just before it on its aligned side) between MinSize and what the parent's other aligned
// controls leave. With rsUpdate the neighbour follows the mouse; the other styles resize it when the
// button is released.
#include <functional>

#include "platform/vcl/controls/TGraphicControl.h"

namespace vcl {

VCL_ENUM(TResizeStyle, rsNone, rsLine, rsUpdate, rsPattern)

using TCanResizeEvent = std::function<void(TObject* Sender, int& NewSize, bool& Accept)>;

class TSplitter : public TGraphicControl {
  VCL_CLASS(TSplitter, TGraphicControl)

  TSplitter();

  bool AutoSnap() const { return autoSnap_; }
  void SetAutoSnap(bool value) { autoSnap_ = value; }
  bool Beveled() const { return beveled_; }
  void SetBeveled(bool value);
  int MinSize() const { return minSize_; }
  // At least 1.
  void SetMinSize(int value);
  TResizeStyle ResizeStyle() const { return resizeStyle_; }
  void SetResizeStyle(TResizeStyle value) { resizeStyle_ = value; }

  TCanResizeEvent OnCanResize;
  TNotifyEvent OnMoved;
  // When assigned, paints after the splitter's own face.
  TNotifyEvent OnPaint;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  // Asks OnCanResize; with AutoSnap a size at or below MinSize snaps to 0.
  virtual bool DoCanResize(int& newSize);
  virtual bool CanResize(int& newSize);
  // The drag is over: the neighbour is let go and OnMoved fires.
  virtual void StopSizing();
  void Notification(TComponent* component, TOperation operation) override;

 private:
  // The visible, enabled control whose edge touches the splitter's aligned side.
  TControl* FindControl() const;
  void CalcSplitSize(int x, int y, int& newSize) const;
  void UpdateControlSize();
  // The size cursors follow the alignment unless another cursor was chosen.
  void FollowAlignCursor();
  bool Horizontal() const { return Align() == alLeft || Align() == alRight; }

  bool autoSnap_ = true;
  bool beveled_ = false;
  int minSize_ = 30;
  TResizeStyle resizeStyle_ = rsPattern;
  TControl* control_ = nullptr;  // the neighbour while dragging
  TPoint downPos_;
  int maxSize_ = 0;
  int oldSize_ = 0;
  int newSize_ = 0;
};

}  // namespace vcl
