/*
 * Keeps a position within a range and draws it as whole blocks in a sunken well, or slides a fixed
 * run of blocks across the well on a timer. The range setters put the bounds in order and then
 * pass the position through one clamp, which also asks for the repaint. Choosing the marquee style
 * creates the timer, whose ticks move the offset that painting reads; leaving the style destroys
 * it.
 */
#include "platform/vcl/controls/standard/TProgressBar.h"

#include <algorithm>

#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/controls/ClassicPainter.h"
#include "platform/vcl/controls/TTimer.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace vcl {

namespace {
// The marquee's run, in blocks.
constexpr int kMarqueeBlocks = 5;
constexpr int kBlockGap = 2;
}  // namespace

VCL_DEFINE_CLASS(TProgressBar) {
  c.Integer("Min", &TProgressBar::Min, &TProgressBar::SetMin);
  c.Integer("Max", &TProgressBar::Max, &TProgressBar::SetMax);
  c.Integer("Position", &TProgressBar::Position, &TProgressBar::SetPosition);
  c.Integer("Step", &TProgressBar::Step, &TProgressBar::SetStep);
  c.Enumeration("Style", &TProgressBar::Style, &TProgressBar::SetStyle);
  c.Integer("MarqueeInterval", &TProgressBar::MarqueeInterval, &TProgressBar::SetMarqueeInterval);
}

TProgressBar::TProgressBar() {
  SetControlStyle(ControlStyle().Include(csOpaque));
  SetParentColor(false);
  SetColor(clBtnFace);
  SetBounds(0, 0, 150, 17);
}

TProgressBar::~TProgressBar() = default;

void TProgressBar::SetMin(int value) {
  min_ = value;
  // The other bound gives way first because std::clamp needs ordered bounds: with 0 to 100, a
  // minimum of 120 makes both bounds and the position 120.
  max_ = std::max(max_, min_);
  SetPosition(position_);
}

void TProgressBar::SetMax(int value) {
  max_ = value;
  min_ = std::min(min_, max_);
  SetPosition(position_);
}

void TProgressBar::SetPosition(int value) {
  position_ = std::clamp(value, min_, max_);
  Invalidate();
}

void TProgressBar::SetStyle(TProgressBarStyle value) {
  if (style_ == value) return;
  style_ = value;
  marqueeOffset_ = 0;
  if (style_ == pbstMarquee) {
    marqueeTimer_ = std::make_unique<TTimer>();
    marqueeTimer_->SetInterval(static_cast<unsigned>(std::max(marqueeInterval_, 1)));
    marqueeTimer_->SetOnTimer([this](TObject*) { MarqueeTick(); });
  } else {
    marqueeTimer_.reset();
  }
  Invalidate();
}

void TProgressBar::SetMarqueeInterval(int value) {
  marqueeInterval_ = value;
  if (marqueeTimer_) marqueeTimer_->SetInterval(static_cast<unsigned>(std::max(value, 1)));
}

// The floor of 2 keeps the step between blocks positive, so the loop in Paint ends even on a very
// low bar. At the default height of 17 a block is 13 * 2 / 3 = 8 wide.
int TProgressBar::BlockWidth() const { return std::max(2, (Height() - 4) * 2 / 3); }

void TProgressBar::MarqueeTick() {
  // Once the run has left the well it enters again from the left.
  marqueeOffset_ += BlockWidth() + kBlockGap;
  // At width 150 and a step of 10 the offset runs up to 140, then jumps to -50, where the whole
  // run is still out of sight.
  if (marqueeOffset_ >= Width()) marqueeOffset_ = -kMarqueeBlocks * (BlockWidth() + kBlockGap);
  Invalidate();
}

void TProgressBar::Paint() {
  TCanvas& canvas = Canvas();
  TRect well = ClientRect();
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(Color());
  canvas.FillRect(well);
  DrawEdge(canvas.Handle(), well, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  well = {well.Left + 1, well.Top + 1, well.Right - 1, well.Bottom - 1};
  const int pitch = BlockWidth() + kBlockGap;
  int first = well.Left, last = well.Left;
  if (style_ == pbstMarquee) {
    first = well.Left + marqueeOffset_;
    last = first + kMarqueeBlocks * pitch;
  } else if (max_ > min_) {
    last = well.Left + static_cast<int>(static_cast<long long>(well.Width()) * (position_ - min_) / (max_ - min_));
  }
  canvas.Brush().SetColor(clHighlight);
  for (int x = first; x < last; x += pitch) {
    // Blocks are cut at the well's edges but not at last: if last lies 73 pixels in, the block
    // starting at 70 is still drawn whole, to 78. One wholly outside the well comes out empty and
    // is skipped.
    const TRect block{std::max(x, well.Left), well.Top, std::min(x + BlockWidth(), well.Right), well.Bottom};
    if (block.Left < block.Right) canvas.FillRect(block);
  }
}

}  // namespace vcl
