#pragma once
// The start-up of the basic themed controls, called once on the main thread before the theming's: the
// framework's folder picker, the class library's open and save dialogs and the modifier-key question are
// answered by the controls, and the link labels' routines go to the framework's link clicks. In test mode
// the folder picker ends the process with its line on standard output, as every modal dialog does; runs
// without a user interface get no dialog: it is cancelled and logged.
namespace xp {

void InitializeBasicControls();
// Takes the routines back out (for tests and the program's end).
void FinalizeBasicControls();

// Whether the run has a user to show dialogs to.
bool HasUserInterface();

}  // namespace xp
