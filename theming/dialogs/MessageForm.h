#pragma once
// The class library's plain message dialog ("TMessageForm"): an icon of the dialog type, the text
// wrapped to half the screen's width and a centred row of buttons, laid out at the screen's resolution.
// The dialogs' start-up makes it the framework's message box.
#include <memory>
#include <string>
#include <vector>

#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/vcl/controls/TGraphicControl.h"
#include "platform/vcl/forms/MessageDialogs.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "runtime/host/MessageBoxes.h"

namespace dialogs {

// The dialog type's picture, drawn by the framework (no system icons here).
class TMessageIcon : public vcl::TGraphicControl {
  VCL_CLASS(TMessageIcon, vcl::TGraphicControl)

  explicit TMessageIcon(rt::TMsgDlgType type = rt::TMsgDlgType::mtInformation) : FType(type) {}

 protected:
  void Paint() override;

 private:
  rt::TMsgDlgType FType;
};

class TMessageForm : public vcl::TForm {
  VCL_CLASS(TMessageForm, vcl::TForm)

  explicit TMessageForm(const rt::TMessageDialogRequest& request);

  xp::TXPLabel Message;
  std::unique_ptr<TMessageIcon> Image;
  std::vector<std::unique_ptr<xp::TXPBitBtn>> Buttons;

 protected:
  // Not placed yet: centred on the work area of the active window's monitor and shown there, as the
  // framework's dialogs are.
  void CMShowingChanged(vcl::TMessage& message);
};

// Centres the box on the work area of the monitor the active window is on; without an active window it keeps
// the class library's screen centring.
void PlaceMessageForm(TMessageForm& form);

// Shows the request in a TMessageForm; in test mode writes "CMShowingProc - Running modal dialog
// TMessageForm <caption>" and ends the process with exit code 1 instead.
win::TModalResult ShowPlainMessageDialog(const rt::TMessageDialogRequest& request);

// What the dialogs' start-up puts into vcl::MessageDlgRoutine: the box the framework shows for the request
// (themed under a host theme, else the class library's) with the help context, its top-left at the
// request's x and y; a negative coordinate keeps the box centred along that axis. The application's help
// takes contexts only, so the help file name goes no further.
win::TModalResult ShowMessageDlgPosHelp(const vcl::TMessageDlgRequest& request);

}  // namespace dialogs
