#pragma once
// The themed splitter: the platform's splitter with the control manager's face colour, an optional bevel
// and a row of grip notches, and a flag telling whether the user is dragging it.
#include "platform/vcl/controls/standard/TSplitter.h"

namespace xp {

class TXPSplitter : public vcl::TSplitter {
  VCL_CLASS(TXPSplitter, vcl::TSplitter)

  bool DrawNotch() const { return FDrawNotch; }
  void SetDrawNotch(bool value) { Store(FDrawNotch, value); }
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value) { Store(FTransparent, value); }
  bool UseDefaultColor() const { return FUseDefaultColor; }
  void SetUseDefaultColor(bool value) { Store(FUseDefaultColor, value); }
  int NotchCount() const { return FNotchCount; }
  void SetNotchCount(int value) { Store(FNotchCount, value); }
  int NotchGap() const { return FNotchGap; }
  void SetNotchGap(int value) { Store(FNotchGap, value); }
  vcl::TColor NotchColor() const { return FNotchColor; }
  void SetNotchColor(vcl::TColor value) { Store(FNotchColor, value); }
  vcl::TColor NotchShadow() const { return FNotchShadow; }
  void SetNotchShadow(vcl::TColor value) { Store(FNotchShadow, value); }
  bool IsResizing() const { return FIsResizing; }

 protected:
  void Paint() override;
  bool DoCanResize(int& newSize) override;
  void StopSizing() override;

 private:
  template <class T>
  void Store(T& field, T value) {
    if (field == value) return;
    field = value;
    Invalidate();
  }

  bool FDrawNotch = false;
  bool FTransparent = true;
  bool FUseDefaultColor = true;
  bool FIsResizing = false;
  int FNotchCount = 9;
  int FNotchGap = 1;
  vcl::TColor FNotchColor = vcl::clDefault;
  vcl::TColor FNotchShadow = vcl::clDefault;
};

}  // namespace xp
