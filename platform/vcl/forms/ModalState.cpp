/*
 * Supports modal windows by working on the screen's list of forms and on the window host's record
 * of capture and active form. DisableTaskWindows and EnableTaskWindows are a pair: the list
 * returned by the first is what the second undoes.
 */
#include "platform/vcl/forms/ModalState.h"

#include <algorithm>

#include "platform/vcl/controls/TControl.h"
#include "platform/vcl/desktop/Messages.h"
#include "platform/vcl/forms/FormWindow.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/forms/WindowHost.h"

namespace vcl {
namespace {

// Compares addresses only and never reads through the pointer, so it may be asked about a form
// already destroyed.
bool FormExists(const TCustomForm* form) {
  for (int i = 0; i < Screen().FormCount(); ++i)
    if (Screen().Forms(i) == form) return true;
  return false;
}

}  // namespace

TTaskWindowList DisableTaskWindows(TCustomForm* ActiveWindow) {
  TTaskWindowList list;
  for (int i = 0; i < Screen().FormCount(); ++i) {
    TCustomForm* form = Screen().Forms(i);
    // Forms already disabled stay off the list, so that EnableTaskWindows does not enable them
    // later.
    if (form == ActiveWindow || !form->Visible() || !form->Enabled()) continue;
    form->SetEnabled(false);
    list.push_back(form);
  }
  return list;
}

void EnableTaskWindows(TTaskWindowList& List) {
  for (TCustomForm* form : List)
    if (FormExists(form)) form->SetEnabled(true);
  List.clear();
}

TControl* GetCaptureControl() { return detail::CaptureControl(); }

TCustomForm* TopModalForm(const TCustomForm* except) { return detail::TopModalForm(except); }

TCustomForm* WindowOwner(const TCustomForm& form) {
  // A form without a window, or whose window has no form window as transient parent, has no owner
  // here.
  detail::FormWindow* window = detail::WindowOf(form);
  auto* owner = window ? dynamic_cast<detail::FormWindow*>(window->transientParent()) : nullptr;
  return owner ? &owner->Form() : nullptr;
}

void ReleaseCapture() {
  if (TControl* control = detail::CaptureControl()) {
    // The control hears of the cancellation while it is still recorded as holding the capture.
    control->Perform(WM_CANCELMODE);
    detail::SetCaptureControl(nullptr);
  }
}

TFocusState SaveFocusState() { return {detail::ActiveForm()}; }

void RestoreFocusState(const TFocusState& State) {
  if (State.Form && FormExists(State.Form)) detail::SetActiveForm(State.Form);
}

}  // namespace vcl
