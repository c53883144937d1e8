/*
 * Builds a small warning dialog in code, shows it modally and reports whether its check box was
 * ticked. InitializeDialogs installs ShowAcrobatReaderWarning as the runtime's routine for this
 * warning.
 */
#include "theming/dialogs/AcrobatReaderWarning.h"

#include "platform/vcl/classes/TClassBuilder.h"

namespace dialogs {

VCL_DEFINE_CLASS(TAcrobatReaderWarning) {}

TAcrobatReaderWarning::TAcrobatReaderWarning(std::string_view warning, std::string_view website) {
  SetBorderStyle(vcl::bsDialog);
  SetPosition(vcl::poScreenCenter);
  SetCaption("Warning");
  Font().SetName("MS Sans Serif");
  // A negative height gives the character height without leading: 8 points at 96 pixels per inch
  // are 8 * 96 / 72, rounded to 11.
  Font().SetHeight(-11);
  SetClientWidth(402);
  SetClientHeight(126);
  Constraints().SetMinWidth(380);
  Constraints().SetMinHeight(125);
  Label1.SetParent(this);
  Label1.SetAutoSize(false);
  Label1.SetWordWrap(true);
  Label1.SetBounds(52, 8, 344, 45);
  Label1.SetAnchors({vcl::akLeft, vcl::akTop, vcl::akRight});
  Label1.SetCaption(warning);
  Image1.SetParent(this);
  Image1.SetBounds(4, 8, 40, 40);
  Label2.SetParent(this);
  Label2.SetAutoSize(false);
  Label2.SetWordWrap(true);
  // Two lines' room: the address wraps in the fonts that stand in for the designed one.
  Label2.SetBounds(52, 60, 344, 30);
  Label2.SetAnchors({vcl::akLeft, vcl::akTop, vcl::akRight});
  Label2.SetCaption(website);
  ButtonOK.SetParent(this);
  ButtonOK.SetBounds(323, 92, 75, 25);
  ButtonOK.SetAnchors({vcl::akRight, vcl::akBottom});
  ButtonOK.SetCaption("OK");
  ButtonOK.SetDefault(true);
  ButtonOK.SetModalResult(vcl::mrOk);
  CheckBox1.SetParent(this);
  CheckBox1.SetBounds(16, 96, 215, 17);
  CheckBox1.SetAnchors({vcl::akLeft, vcl::akRight, vcl::akBottom});
  CheckBox1.SetCaption("&Don't show this again");
  // Runs after the controls have their parents and bounds, so a new control belongs above this
  // call.
  FinishCreate();
}

bool ShowAcrobatReaderWarning(std::string_view warning, std::string_view website) {
  TAcrobatReaderWarning form(warning, website);
  form.ShowModal();
  // The modal result is not looked at, so a tick counts even when the dialog is closed without OK.
  return form.CheckBox1.Checked();
}

}  // namespace dialogs
