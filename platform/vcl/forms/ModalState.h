#pragma once
// What a window needs to be modal while its caller keeps running: the other forms disabled and enabled
// again, the mouse capture cancelled, and the keyboard focus saved and restored.
#include <vector>

namespace vcl {

class TControl;
class TCustomForm;

using TTaskWindowList = std::vector<TCustomForm*>;

// Disables every visible, enabled form except ActiveWindow; the forms disabled.
TTaskWindowList DisableTaskWindows(TCustomForm* ActiveWindow);
// Enables the listed forms that still exist and empties the list.
void EnableTaskWindows(TTaskWindowList& List);
// The control holding the mouse gets WM_CANCELMODE and loses the capture.
void ReleaseCapture();
// The control holding the mouse, or null.
TControl* GetCaptureControl();
// The innermost form shown modally that shows, other than `except`: the one that takes the input, and
// the owner of the windows shown while it shows. Null when none.
TCustomForm* TopModalForm(const TCustomForm* except = nullptr);
// The form whose window the form's window stands on (owned by it, kept above it); null when none.
TCustomForm* WindowOwner(const TCustomForm& form);

// The form that has the keyboard.
struct TFocusState {
  TCustomForm* Form = nullptr;
};
TFocusState SaveFocusState();
// The saved form gets the keyboard again when it still exists.
void RestoreFocusState(const TFocusState& State);

}  // namespace vcl
