#pragma once
// The newer editor family of the grid pack, only as far as the automation providers and the theme ask about
// it: no such control exists in the product, so these stay abstract.
#include "platform/vcl/controls/TCustomControl.h"
#include "platform/vcl/packs/cxLookAndFeels.h"

namespace vcl {

class TcxControl : public TCustomControl {
  VCL_CLASS(TcxControl, TCustomControl)

  ~TcxControl() override = default;

  TcxLookAndFeel& LookAndFeel() { return FLookAndFeel; }

 protected:
  TcxControl();

 private:
  TcxLookAndFeel FLookAndFeel;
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
