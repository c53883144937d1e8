#pragma once
// The smallest and largest size a control may take; 0 leaves that side free.
#include "platform/vcl/classes/Events.h"
#include "platform/vcl/classes/TPersistent.h"

namespace vcl {

class TSizeConstraints : public TPersistent {
  VCL_CLASS(TSizeConstraints, TPersistent)

  void Assign(const TPersistent& source) override;

  int MinWidth() const { return minWidth_; }
  int MinHeight() const { return minHeight_; }
  int MaxWidth() const { return maxWidth_; }
  int MaxHeight() const { return maxHeight_; }
  // A minimum above the maximum raises the maximum with it; a maximum below the minimum lowers it.
  void SetMinWidth(int value);
  void SetMinHeight(int value);
  void SetMaxWidth(int value);
  void SetMaxHeight(int value);

  // The width and height within the limits.
  int ConstrainWidth(int width) const;
  int ConstrainHeight(int height) const;

  TNotifyEvent OnChange;

 private:
  void SetLimit(int& minimum, int& maximum, int value, bool settingMinimum);
  void Change();

  int minWidth_ = 0;
  int minHeight_ = 0;
  int maxWidth_ = 0;
  int maxHeight_ = 0;
};

}  // namespace vcl
