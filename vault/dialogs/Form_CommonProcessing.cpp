/*
 * Shows one window at a time that reports a running action while the caller keeps control.
 * ShowProcessingForm creates the form, notes it in shownForm and disables the other windows as a
 * modal dialog would, but returns at once because no message loop is run. HideProcessingForm puts
 * back what BeginProcessingModal saved on the form and queues the close, after which FormClose
 * clears shownForm and has the form freed. Until that queued close runs, shownForm stays set and a
 * new show request has no effect.
 */
#include "vault/dialogs/Form_CommonProcessing.h"

#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPLabels.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "platform/vcl/desktop/Messages.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/forms/WindowHost.h"

namespace quenor::vault {

namespace {
// Does not own the form. FormClose resets it, because the form frees itself and the pointer would
// otherwise outlive it.
TCommonProcessingForm* shownForm = nullptr;
}  // namespace

VCL_DEFINE_CLASS(TCommonProcessingForm) {}

TCommonProcessingForm::TCommonProcessingForm()
    : Panel_Header(NewComponent<xp::TXPExtPanel>()),
      Label_Caption(NewComponent<xp::TXPLabel>()),
      Button_Cancel(NewComponent<xp::TXPBitBtn>()),
      ProgressBar1(NewComponent<vcl::TProgressBar>()) {
  SetName("CommonProcessingForm");
  SetBorderIcons({});
  SetBorderStyle(vcl::bsDialog);
  SetCaption("<Caption>");
  SetColor(vcl::clBtnFace);
  Font().SetName("Tahoma");
  Font().SetHeight(-11);
  SetPosition(vcl::poScreenCenter);
  SetClientSize(487, 157);
  OnClose = [this](vcl::TObject* sender, vcl::TCloseAction& action) { FormClose(sender, action); };

  Panel_Header.SetName("Panel_Header");
  Panel_Header.SetParent(this);
  Panel_Header.SetBounds(0, 0, 487, 157);
  Panel_Header.SetAlign(vcl::alClient);
  Panel_Header.SetKind(xp::epkSimple);
  Panel_Header.SetUseDefaultColor(false);
  Panel_Header.SetColor(vcl::clWhite);
  Panel_Header.SetBorderColor(vcl::clWhite);
  Panel_Header.SetShowBorder(true);
  Panel_Header.SetTransparent(false);

  Label_Caption.SetName("Label_Caption");
  Label_Caption.SetParent(&Panel_Header);
  Label_Caption.SetAutoSize(false);
  Label_Caption.SetBounds(14, 20, 460, 17);
  Label_Caption.SetAlignment(vcl::taCenter);
  Label_Caption.SetLayout(vcl::tlCenter);
  Label_Caption.SetSmoothDraw(true);
  Label_Caption.Font().SetName("Verdana");
  Label_Caption.Font().SetHeight(-16);
  Label_Caption.Font().SetStyle({vcl::fsBold});
  Label_Caption.Font().SetColor(0x909090);
  Label_Caption.SetCaption("<Action>");

  ProgressBar1.SetName("ProgressBar1");
  ProgressBar1.SetParent(&Panel_Header);
  ProgressBar1.SetBounds(43, 57, 401, 17);
  // The marquee moves without a position, so no caller has to report progress.
  ProgressBar1.SetStyle(vcl::pbstMarquee);

  Button_Cancel.SetName("Button_Cancel");
  Button_Cancel.SetParent(&Panel_Header);
  Button_Cancel.SetBounds(206, 112, 75, 25);
  Button_Cancel.SetCaption("Cancel");
  Button_Cancel.SetCancel(true);
  Button_Cancel.SetModalResult(win::mrCancel);
  Button_Cancel.OnClick = [this](vcl::TObject* sender) { Button_CancelClick(sender); };

  // Laid out at 96 pixels per inch, as a design is, and scaled to the screen's.
  const int screenPPI = vcl::Screen().PixelsPerInch();
  // On a screen of 144 pixels per inch a layout made at 96 grows by 144/96, so the label's width
  // of 460 becomes 690. With equal values the step is skipped.
  if (Scaled() && screenPPI > 0 && screenPPI != PixelsPerInch()) ChangeScale(screenPPI, PixelsPerInch());
  // Anchored once scaled, so that the distance kept is the scaled one.
  Button_Cancel.SetAnchors({vcl::akLeft, vcl::akBottom});
}

void TCommonProcessingForm::Button_CancelClick(vcl::TObject*) {
  if (FCancelButtonHandler) FCancelButtonHandler(this);
}

void TCommonProcessingForm::FormClose(vcl::TObject*, vcl::TCloseAction& Action) {
  if (shownForm == this) shownForm = nullptr;
  Action = vcl::caFree;
}

void TCommonProcessingForm::BeginProcessingModal() {
  // Active form, focus and cursor are saved before the calls that change them, since
  // EndProcessingModal relies on the earlier values.
  vcl::ReleaseCapture();
  FActiveWindow = vcl::detail::ActiveForm();
  FLSaveFocusState = vcl::SaveFocusState();
  vcl::detail::SetActiveForm(this);
  FSaveCursor = vcl::Screen().Cursor();
  vcl::Screen().SetCursor(vcl::crDefault);
  // This form is passed as the window to leave enabled; the returned list is what
  // EnableTaskWindows needs later.
  FWindowList = vcl::DisableTaskWindows(this);
  Show();
}

void TCommonProcessingForm::EndProcessingModal() {
  Perform(vcl::CM_DEACTIVATE);
  if (vcl::detail::ActiveForm() != this) FActiveWindow = nullptr;
  // A cursor someone else set meanwhile is not taken back to the one saved.
  if (vcl::Screen().Cursor() == vcl::crDefault)
    vcl::Screen().SetCursor(FSaveCursor);
  else
    vcl::Screen().SetCursor(vcl::crDefault);
  // The windows are enabled before the focus goes back, because a disabled window cannot take it.
  vcl::EnableTaskWindows(FWindowList);
  vcl::RestoreFocusState(FLSaveFocusState);
}

void ShowProcessingForm(std::string_view Caption, std::string_view Text, vcl::TNotifyEvent OnCancel) {
  if (shownForm) return;
  auto& form = vcl::Application().NewComponent<TCommonProcessingForm>();
  shownForm = &form;
  // Tested before the move in the next line, which may leave OnCancel empty.
  form.Button_Cancel.SetEnabled(static_cast<bool>(OnCancel));
  form.FCancelButtonHandler = std::move(OnCancel);
  form.SetCaption(Caption);
  form.Label_Caption.SetCaption(Text);
  form.BeginProcessingModal();
}

void HideProcessingForm() {
  TCommonProcessingForm* form = shownForm;
  if (!form) return;
  form->SetModalResult(win::mrNone);
  // The other windows are enabled again before this one hides, so that Windows can activate one of
  // them instead of another application's.
  form->EndProcessingModal();
  form->Hide();
  // The call may come from the form's own Cancel click. Closing frees the form, so it waits until
  // that event has returned.
  form->QueueCall([form] { form->Close(); });
}

TCommonProcessingForm* ProcessingForm() { return shownForm; }

}  // namespace quenor::vault
