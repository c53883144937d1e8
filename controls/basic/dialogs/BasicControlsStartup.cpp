/*
 * Installs the controls' answers in routine pointers that the framework, the class library and the
 * link labels call, and takes them out again. The two dialog routines check for a user first and
 * report false, the same as a cancelled dialog, when there is none. InitializeBasicControls and
 * FinalizeBasicControls cover the same pointers, so a routine added to one needs its line in the
 * other.
 */
#include "controls/basic/dialogs/BasicControlsStartup.h"

#include "controls/basic/core/LinkRoutines.h"
#include "controls/basic/dialogs/FileDialog.h"
#include "controls/basic/dialogs/FolderDialog.h"
#include "platform/vcl/desktop/InputTypes.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/TOpenDialog.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/files/FolderDialog.h"
#include "runtime/host/HostBridges.h"
#include "runtime/host/KeyboardState.h"
#include "runtime/host/LinkClicks.h"

namespace xp {

namespace {

bool SelectFolder(std::string_view title, std::string& folder, void*) {
  // A modal dialog in test mode ends the run, as the class library's file dialogs do.
  if (rt::IsTestMode())
    rt::TerminateWithTestLine("CustomFileDialogExecuteProc - Running modal dialog " +
                              TFolderDialog::StaticClass().ClassName() + " " + std::string(title));
  if (!HasUserInterface()) {
    rt::LogPair("No folder picker without a user interface; cancelled: ", title);
    return false;
  }
  return TFolderDialog::Execute(title, folder);
}

bool ShowFileDialog(vcl::TOpenDialog& dialog) {
  // Test mode ends up here too, so a file dialog is cancelled and logged, while SelectFolder ends
  // the run.
  if (!HasUserInterface()) {
    rt::LogPair("No file dialog without a user interface; cancelled: ", dialog.Title());
    return false;
  }
  return TFileDialog::Execute(dialog);
}

bool KeyHeld(rt::TModifierKey key) {
  // Control is the starting value, so a key that is neither Shift nor Alt is looked up as Control.
  int virtualKey = vcl::VK_CONTROL;
  if (key == rt::TModifierKey::mkShift) virtualKey = vcl::VK_SHIFT;
  if (key == rt::TModifierKey::mkAlt) virtualKey = vcl::VK_MENU;
  // The high bit says the key is down at this moment; the mask drops the low bit, which tells of
  // earlier presses.
  return (vcl::GetAsyncKeyState(virtualKey) & 0x8000) != 0;
}

}  // namespace

bool HasUserInterface() { return !rt::IsTestMode() && vcl::Application().ShowMainForm(); }

void InitializeBasicControls() {
  rt::SelectFolderDialogProc = &SelectFolder;
  vcl::FileDialogRoutine = &ShowFileDialog;
  rt::KeyHeldProc = &KeyHeld;
  NavigateLinkProc = [](std::string_view address) { rt::HyperlinkClicked(address); };
  NavigateLinkInNewWindowProc = [](std::string_view address) { rt::ProcessLink(address); };
}

void FinalizeBasicControls() {
  rt::SelectFolderDialogProc = nullptr;
  vcl::FileDialogRoutine = nullptr;
  rt::KeyHeldProc = nullptr;
  NavigateLinkProc = nullptr;
  NavigateLinkInNewWindowProc = nullptr;
}

}  // namespace xp
