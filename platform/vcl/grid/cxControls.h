#pragma once
// The newer editor family of the grid pack, only as far as the automation providers and the theme ask about
// it: no such control exists in the product, so these stay abstract.
#include <functional>
#include <memory>

#include "platform/vcl/controls/TCustomControl.h"
#include "platform/vcl/packs/cxLookAndFeels.h"

namespace vcl {

// What the automation layer keeps with a control; destroying it lets the provider go.
class TcxAutomationSlot {
 public:
  virtual ~TcxAutomationSlot() = default;
};

class TcxControl;

// Answers WM_GETOBJECT for a control of the pack, keeping the provider in the slot (made on the first call);
// the controls' start-up sets it. Unset, the request is answered with 0.
using TcxAutomationRoutine =
    std::function<LRESULT(TcxControl& control, const TMessage& message, std::unique_ptr<TcxAutomationSlot>& slot)>;
extern TcxAutomationRoutine cxAutomationControlRoutine;

class TcxControl : public TCustomControl {
  VCL_CLASS(TcxControl, TCustomControl)

  ~TcxControl() override;

  TcxLookAndFeel& LookAndFeel() { return FLookAndFeel; }

 protected:
  TcxControl();
  void WMGetObject(TMessage& message);

 private:
  TcxLookAndFeel FLookAndFeel;
  std::unique_ptr<TcxAutomationSlot> FAutomationControl;
};

class TcxCustomDropDownEdit : public TcxControl {
  VCL_CLASS(TcxCustomDropDownEdit, TcxControl)

  virtual bool DroppedDown() const = 0;
  virtual void SetDroppedDown(bool value) = 0;
};

class TcxCustomCheckBox : public TcxControl {
  VCL_CLASS(TcxCustomCheckBox, TcxControl)

  virtual bool Checked() const = 0;
  virtual void SetChecked(bool value) = 0;
};

}  // namespace vcl
