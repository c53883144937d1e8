#pragma once
// Actions: a command shared by menu items and buttons; Update lets it refresh its state (enabled, checked)
// before it is shown, Execute runs it.
#include "platform/vcl/classes/Events.h"
#include "platform/vcl/classes/TComponent.h"

namespace vcl {

class TBasicAction : public TComponent {
  VCL_CLASS(TBasicAction, TComponent)

  TBasicAction() = default;

  // Runs OnUpdate; true when it was handled.
  virtual bool Update();
  // Runs OnExecute; true when it was handled.
  virtual bool Execute();

  TNotifyEvent OnUpdate;
  TNotifyEvent OnExecute;
};

}  // namespace vcl
