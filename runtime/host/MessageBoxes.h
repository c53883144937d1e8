#pragma once
// The framework's message boxes. Every box is made by the replaceable CreateMessageDialogProc: the user
// interface puts its themed dialog there; until then the headless dialog answers. In test mode a box
// writes its line to standard output and ends the process with exit code 1 instead.
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/text/MessageDialogKinds.h"
#include "platform/core/text/ModalResult.h"
#include "runtime/text/EnumSet.h"
#include "runtime/host/Interfaces.h"

namespace rt {

using win::TMsgDlgBtn;
using win::TMsgDlgType;

using TMsgDlgButtons = EnumSet<TMsgDlgBtn>;

using namespace win::modal_results;

// What a message dialog shows. `scaled` asks the dialog to scale itself to the screen (the framework's
// boxes do; ShowMessageDialog does not). The customizer, when given, is handed the dialog before it
// shows.
struct TMessageDialogRequest {
  std::string caption;
  std::string message;
  TMsgDlgType dlgType = TMsgDlgType::mtInformation;
  TMsgDlgButtons buttons{TMsgDlgBtn::mbOK};
  TMsgDlgBtn defaultButton = TMsgDlgBtn::mbClose;
  bool stayOnTop = false;
  bool scaled = true;
  ComPtr<IInterface> customizer;
};

using TMessageDialogProc = std::function<TModalResult(const TMessageDialogRequest&)>;

// The dialog factory; set once at start-up by the user interface, before other threads run.
extern TMessageDialogProc CreateMessageDialogProc;

// The dialog of runs without a user interface: logs the caption and text and answers by the
// unattended rule (a question with Yes is answered Yes ten times per thread, then No; otherwise OK,
// Close or Cancel, the first offered). In test mode it writes "CMShowingProc - Running modal dialog
// TMessageForm <caption>" and ends the process with exit code 1.
TModalResult HeadlessMessageDialog(const TMessageDialogRequest& request);

// The class library's caption of a dialog type ("Warning", "Error", "Information", "Confirm").
std::string StandardDialogCaption(TMsgDlgType dlgType);

TModalResult ShowDialogWithCaption(std::string_view caption, std::string_view message, TMsgDlgType dlgType,
                                   const ComPtr<IInterface>& customizer, bool stayOnTop,
                                   const TMsgDlgButtons& buttons);
void ShowError(std::string_view message, std::string_view caption = {}, bool stayOnTop = false);
void ShowWarning(std::string_view message, std::string_view caption = {});
void ShowInformation(std::string_view message, std::string_view caption = {});
bool ConfirmNoYes(std::string_view message);
// The plain dialog: no caption, scaling, logging or test-mode line of its own.
TModalResult ShowMessageDialog(std::string_view message, TMsgDlgType dlgType, const TMsgDlgButtons& buttons);

// Whether ShowDialogWithCaption or ConfirmNoYes runs on this thread now.
bool IsFrameworkDialogOpen();

}  // namespace rt
