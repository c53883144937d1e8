#pragma once
// The framework's own notes, warnings and errors (its "Error" box for a failure that reached the message
// loop) in the installer, which carries none of the framework's themed dialogs: the system's plain box with
// the request's caption and the icon of its kind. Nobody can answer a box offscreen or while the window is
// hidden: the text goes to the log and the console there. Questions keep the unattended answer.
#include "runtime/host/MessageBoxes.h"

namespace quenor::wizard {

rt::TModalResult ShowFrameworkMessageBox(const rt::TMessageDialogRequest& Request);

}  // namespace quenor::wizard
