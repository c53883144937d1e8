#pragma once
// The newer editor family of the grid pack, only as far as the automation providers ask about it: no such
// control exists in the product, so these stay abstract.
#include "platform/vcl/controls/TCustomControl.h"

namespace vcl {

class TcxControl : public TCustomControl {
 public:
  ~TcxControl() override = default;

 protected:
  TcxControl() = default;
};

class TcxCustomDropDownEdit : public TcxControl {
 public:
  virtual bool DroppedDown() const = 0;
  virtual void SetDroppedDown(bool value) = 0;
};

class TcxCustomCheckBox : public TcxControl {
 public:
  virtual bool Checked() const = 0;
  virtual void SetChecked(bool value) = 0;
};

}  // namespace vcl
