#pragma once
// The class library's progress bar in the classic look: a sunken well filled with blocks of the
// highlight colour up to Position, or, in the marquee style, a short run of blocks sliding across it
// one step every MarqueeInterval milliseconds for as long as the work takes.
#include <memory>

#include "platform/vcl/controls/TCustomControl.h"

namespace vcl {

class TTimer;

VCL_ENUM(TProgressBarStyle, pbstNormal, pbstMarquee)

class TProgressBar : public TCustomControl {
  VCL_CLASS(TProgressBar, TCustomControl)

  TProgressBar();
  ~TProgressBar() override;

  int Min() const { return min_; }
  void SetMin(int value);
  int Max() const { return max_; }
  void SetMax(int value);
  // Kept within Min and Max.
  int Position() const { return position_; }
  void SetPosition(int value);
  int Step() const { return step_; }
  void SetStep(int value) { step_ = value; }
  void StepIt() { SetPosition(position_ + step_); }
  TProgressBarStyle Style() const { return style_; }
  void SetStyle(TProgressBarStyle value);
  int MarqueeInterval() const { return marqueeInterval_; }
  void SetMarqueeInterval(int value);
  // Where the marquee's run of blocks starts, in pixels from the well's left edge.
  int MarqueeOffset() const { return marqueeOffset_; }

 protected:
  void Paint() override;

 private:
  void MarqueeTick();
  int BlockWidth() const;

  int min_ = 0, max_ = 100, position_ = 0, step_ = 10;
  TProgressBarStyle style_ = pbstNormal;
  int marqueeInterval_ = 10;
  int marqueeOffset_ = 0;
  std::unique_ptr<TTimer> marqueeTimer_;
};

}  // namespace vcl
