#pragma once
// The warning that the PDF viewer cannot be told the page, with "Don't show this again".
#include <string_view>

#include "theming/dialogs/MessageForm.h"
#include "platform/vcl/controls/standard/StdCtrls.h"
#include "theming/forms/FormWithHelp.h"

namespace dialogs {

class TAcrobatReaderWarning : public theming::TFormWithHelp {
  VCL_CLASS(TAcrobatReaderWarning, theming::TFormWithHelp)

  TAcrobatReaderWarning(std::string_view warning, std::string_view website);

  vcl::TLabel Label1;
  TMessageIcon Image1{rt::TMsgDlgType::mtWarning};
  vcl::TLabel Label2;
  vcl::TButton ButtonOK;
  vcl::TCheckBox CheckBox1;
};

// Shows the warning modally; true when "Don't show this again" was ticked.
bool ShowAcrobatReaderWarning(std::string_view warning, std::string_view website);

}  // namespace dialogs
