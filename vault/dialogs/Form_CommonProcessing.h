#pragma once
// A small window telling the user that a longer vault action runs: a running bar and, when the caller
// can stop the action, a Cancel button. It makes the application modal without a loop of its own, so
// the caller keeps working while it shows. One at a time; main thread only.
#include <string_view>

#include "platform/vcl/controls/standard/TProgressBar.h"
#include "platform/vcl/forms/ModalState.h"
#include "platform/vcl/forms/TCustomForm.h"

namespace xp {
class TXPBitBtn;
class TXPExtPanel;
class TXPLabel;
}  // namespace xp

namespace quenor::vault {

class TCommonProcessingForm : public vcl::TForm {
  VCL_CLASS(TCommonProcessingForm, vcl::TForm)

  TCommonProcessingForm();

  xp::TXPExtPanel& Panel_Header;
  xp::TXPLabel& Label_Caption;
  xp::TXPBitBtn& Button_Cancel;
  vcl::TProgressBar& ProgressBar1;

  void Button_CancelClick(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);

 private:
  friend void ShowProcessingForm(std::string_view, std::string_view, vcl::TNotifyEvent);
  friend void HideProcessingForm();
  void BeginProcessingModal();
  void EndProcessingModal();

  vcl::TCustomForm* FActiveWindow = nullptr;
  vcl::TTaskWindowList FWindowList;
  vcl::TFocusState FLSaveFocusState;
  vcl::TCursor FSaveCursor = vcl::crDefault;
  vcl::TNotifyEvent FCancelButtonHandler;
};

// Ignored while a form shows; the Cancel button is enabled only with OnCancel.
void ShowProcessingForm(std::string_view Caption, std::string_view Text, vcl::TNotifyEvent OnCancel);
// Nothing happens when no form shows; the form closes and frees itself once the queued events ran.
void HideProcessingForm();
// The form that shows; null when none.
TCommonProcessingForm* ProcessingForm();

}  // namespace quenor::vault
