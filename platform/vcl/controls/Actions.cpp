/*
 * Runs an action's event handlers; the result tells whether a handler was assigned, not what it
 * did.
 */
#include "platform/vcl/controls/Actions.h"

#include "platform/vcl/classes/TClassBuilder.h"

namespace vcl {

VCL_DEFINE_CLASS(TBasicAction) {}

bool TBasicAction::Update() {
  if (!OnUpdate) return false;
  OnUpdate(this);
  return true;
}

bool TBasicAction::Execute() {
  if (!OnExecute) return false;
  OnExecute(this);
  return true;
}

}  // namespace vcl
