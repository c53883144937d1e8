#pragma once
// The space a control keeps around itself when aligned with margins (TMargins, 3 pixels each by
// default), and the space a windowed control keeps inside its client area for its aligned children
// (TPadding, 0 by default).
#include "platform/vcl/classes/Events.h"
#include "platform/vcl/classes/TPersistent.h"

namespace vcl {

class TMargins : public TPersistent {
  VCL_CLASS(TMargins, TPersistent)

  TMargins() = default;
  void Assign(const TPersistent& source) override;

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Right() const { return right_; }
  int Bottom() const { return bottom_; }
  void SetLeft(int value) { SetBounds(value, top_, right_, bottom_); }
  void SetTop(int value) { SetBounds(left_, value, right_, bottom_); }
  void SetRight(int value) { SetBounds(left_, top_, value, bottom_); }
  void SetBottom(int value) { SetBounds(left_, top_, right_, value); }
  void SetBounds(int left, int top, int right, int bottom);

  TNotifyEvent OnChange;

 protected:
  explicit TMargins(int all) : left_(all), top_(all), right_(all), bottom_(all) {}

 private:
  int left_ = 3;
  int top_ = 3;
  int right_ = 3;
  int bottom_ = 3;
};

class TPadding : public TMargins {
  VCL_CLASS(TPadding, TMargins)

  TPadding() : TMargins(0) {}
};

}  // namespace vcl
