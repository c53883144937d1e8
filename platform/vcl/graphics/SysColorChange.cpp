/*
 * Stores new system colours, then walks the windows that may be showing the old ones. The table is
 * complete before the first message goes out, so a handler that calls GetSysColor reads the new
 * values.
 */
#include "platform/vcl/graphics/SystemColors.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/controls/TCustomWndProcObject.h"
#include "platform/vcl/forms/TScreen.h"

namespace vcl {

namespace {
// Depth first: a control handles the message before its own children do.
void TellControls(TWinControl& parent) {
  for (int i = 0; i < parent.ControlCount(); ++i) {
    TControl* child = parent.Controls(i);
    child->Perform(CM_SYSCOLORCHANGE);
    if (auto* windowed = dynamic_cast<TWinControl*>(child)) TellControls(*windowed);
  }
}
}  // namespace

void SetSysColors(int count, const int* indices, const TColor* colors) {
  for (int i = 0; i < count; ++i) SetSysColor(indices[i], colors[i]);
  TCustomWndProcObject::BroadcastToHiddenWindows(WM_SYSCOLORCHANGE);
  for (int i = 0; i < Screen().FormCount(); ++i) {
    TCustomForm* form = Screen().Forms(i);
    form->Perform(WM_SYSCOLORCHANGE);
    TellControls(*form);
    form->Invalidate();
  }
}

}  // namespace vcl
