#pragma once
// The pair of arrow buttons of the themed spin edits: horizontal or vertical, flat, classic, in the own
// bitmap look or through the style services. Holding a button steps after 500 ms and then every 100 ms
// while the mouse stays on it; a parent that is a spin edit is asked before each step.
#include <functional>
#include <memory>

#include "controls/basic/core/XPControls.h"
#include "platform/vcl/classes/Enum.h"
#include "platform/vcl/classes/Set.h"

namespace vcl {
class TTimer;
}

namespace xp {

VCL_ENUM(TUpDownKind, udkHorizontal, udkVertical)
VCL_ENUM(TCustomDrawStateItem, cdsSelected, cdsGrayed, cdsDisabled, cdsChecked, cdsFocused, cdsDefault, cdsHot,
         cdsMarked, cdsIndeterminate)
using TCustomDrawState = vcl::TSet<TCustomDrawStateItem>;
using TXPUpDownCustomDrawEvent =
    std::function<void(vcl::TObject* Sender, const vcl::TRect& ARect, TCustomDrawState AState, bool AIsUpOrLeft)>;

class TXPUpDown : public TXPCustomControl {
  VCL_CLASS(TXPUpDown, TXPCustomControl)

  TXPUpDown();
  ~TXPUpDown() override;

  bool Flat() const { return FFlat; }
  void SetFlat(bool value);
  TUpDownKind Kind() const { return FKind; }
  void SetKind(TUpDownKind value);
  bool UpEnabled() const { return FUpEnabled; }
  void SetUpEnabled(bool value);
  bool DownEnabled() const { return FDownEnabled; }
  void SetDownEnabled(bool value);
  vcl::TRect UpRect() const;
  vcl::TRect DownRect() const;
  // Steps as a click would, asking the parent spin edit first.
  void StepUp();
  void StepDown();
  bool MouseInside() const { return FMouseInside; }

  void Click() override;

  vcl::TNotifyEvent OnUpClick;
  vcl::TNotifyEvent OnDownClick;
  TXPUpDownCustomDrawEvent OnCustomDraw;

 protected:
  virtual void UpClick();
  virtual void DownClick();
  virtual void DrawButton(const vcl::TRect& rect, bool pressed, bool hot, bool isUp);
  void Paint() override;
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void MouseMove(vcl::TShiftState shift, int x, int y) override;
  void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void WMLButtonDblClk(vcl::TMessage& message);
  void CMMouseEnter(vcl::TMessage& message);
  void CMMouseLeave(vcl::TMessage& message);
  void CMEnabledChanged(vcl::TMessage& message);

 private:
  void ResetSize();
  void UpdateButtons(vcl::TPoint point);
  vcl::TTimer& Timer();
  void TimerTick();

  bool FUpPressed = false, FUpHot = false, FDownPressed = false, FDownHot = false;
  bool FMouseInside = false, FMouseDown = false;
  bool FIsUpTimer = false;
  bool FUpEnabled = true, FDownEnabled = true;
  TUpDownKind FKind = udkHorizontal;
  std::unique_ptr<vcl::TTimer> FTimer;
  bool FFlat = false;
  int FBtnSignSize = 4;
};

}  // namespace xp
