#pragma once
// The framework's start-up over the class library: the base-form hooks, the dialog hooks (test mode,
// the remembered folder of file dialogs), the exception handlers of the event loop, the forms key and
// the screen resolution for the runtime's images. Programs and tests call it once, on the main thread,
// before the other user-interface libraries' start-ups.
#include <exception>
#include <string>

namespace rt {

void InitializeRuntimeForms();
// Undoes the hooks (tests).
void FinalizeRuntimeForms();

// The framework's handling of an exception that reached the message loop, which the start-up makes the
// application's exception event: the first-chance capture, then an internal fault is logged with its call
// stack and report and shown nowhere, any other failure is shown in the "Error" box.
void HandleApplicationException(std::exception_ptr error);

// The folder pair of the open and save dialogs: the folder chosen last and the caller's initial folder
// it was chosen from.
struct TRememberedFolders {
  std::string lastFolder;
  std::string initialFolder;
};
TRememberedFolders RememberedDialogFolders();
void ForgetDialogFolders();

}  // namespace rt
