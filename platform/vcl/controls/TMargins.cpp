/*
 * Publishes the four sides as properties; the setters and Assign all go through SetBounds, so
 * changing several sides at once raises OnChange once.
 */
#include "platform/vcl/controls/TMargins.h"

#include "platform/vcl/classes/TClassBuilder.h"

namespace vcl {

VCL_DEFINE_CLASS(TMargins) {
  c.Integer("Left", &TMargins::Left, &TMargins::SetLeft);
  c.Integer("Top", &TMargins::Top, &TMargins::SetTop);
  c.Integer("Right", &TMargins::Right, &TMargins::SetRight);
  c.Integer("Bottom", &TMargins::Bottom, &TMargins::SetBottom);
}

VCL_DEFINE_CLASS(TPadding) {}

void TMargins::Assign(const TPersistent& source) {
  // TPadding passes this cast too, so padding and margins can be assigned to each other.
  if (const auto* margins = dynamic_cast<const TMargins*>(&source))
    SetBounds(margins->left_, margins->top_, margins->right_, margins->bottom_);
  else
    TPersistent::Assign(source);
}

void TMargins::SetBounds(int left, int top, int right, int bottom) {
  // Setting equal values stays silent.
  if (left == left_ && top == top_ && right == right_ && bottom == bottom_) return;
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
  if (OnChange) OnChange(this);
}

}  // namespace vcl
