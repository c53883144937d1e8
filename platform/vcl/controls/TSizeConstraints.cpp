/*
 * Stores the size limits and applies them to a proposed width or height. The four setters share
 * SetLimit, which keeps each minimum and maximum consistent before raising OnChange.
 */
#include "platform/vcl/controls/TSizeConstraints.h"

#include <algorithm>

#include "platform/vcl/classes/TClassBuilder.h"

namespace vcl {

VCL_DEFINE_CLASS(TSizeConstraints) {
  c.Integer("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight);
  c.Integer("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth);
  c.Integer("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight);
  c.Integer("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth);
}

void TSizeConstraints::Assign(const TPersistent& source) {
  const auto* constraints = dynamic_cast<const TSizeConstraints*>(&source);
  if (!constraints) {
    TPersistent::Assign(source);
    return;
  }
  // Copied directly, as the source pair is already consistent; OnChange comes once, even if
  // nothing differs.
  minWidth_ = constraints->minWidth_;
  minHeight_ = constraints->minHeight_;
  maxWidth_ = constraints->maxWidth_;
  maxHeight_ = constraints->maxHeight_;
  Change();
}

void TSizeConstraints::SetMinWidth(int value) { SetLimit(minWidth_, maxWidth_, value, true); }
void TSizeConstraints::SetMinHeight(int value) { SetLimit(minHeight_, maxHeight_, value, true); }
void TSizeConstraints::SetMaxWidth(int value) { SetLimit(minWidth_, maxWidth_, value, false); }
void TSizeConstraints::SetMaxHeight(int value) { SetLimit(minHeight_, maxHeight_, value, false); }

void TSizeConstraints::SetLimit(int& minimum, int& maximum, int value, bool settingMinimum) {
  int& limit = settingMinimum ? minimum : maximum;
  if (limit == value) return;
  limit = std::max(value, 0);
  // The limit just set wins and drags the other along: with 50 to 100, a minimum of 120 gives 120
  // to 120, a maximum of 30 gives 30 to 30. A maximum of 0 means no limit and leaves the minimum
  // alone.
  if (maximum > 0 && minimum > maximum) (settingMinimum ? maximum : minimum) = limit;
  Change();
}

int TSizeConstraints::ConstrainWidth(int width) const {
  if (maxWidth_ > 0) width = std::min(width, maxWidth_);
  // With limits 50 to 100, 120 becomes 100 and 20 becomes 50.
  return std::max(width, minWidth_);
}

int TSizeConstraints::ConstrainHeight(int height) const {
  if (maxHeight_ > 0) height = std::min(height, maxHeight_);
  return std::max(height, minHeight_);
}

void TSizeConstraints::Change() {
  if (OnChange) OnChange(this);
}

}  // namespace vcl
