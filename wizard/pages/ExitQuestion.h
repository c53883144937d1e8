#pragma once
// The question the pages between the licence and the install page ask before the wizard is left.
namespace vcl {
class TCustomForm;
}  // namespace vcl

namespace quenor::wizard {

// "Exit Quenor Installer?" over AForm, no countdown; true when the user answers Yes.
bool ConfirmExit(vcl::TCustomForm* AForm);

}  // namespace quenor::wizard
