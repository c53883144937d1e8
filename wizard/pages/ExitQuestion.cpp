/*
 * Puts the wizard's exit question to the user and returns the answer given.
 */
#include "wizard/pages/ExitQuestion.h"

#include "wizard/pages/WizardPage.h"

namespace quenor::wizard {

bool ConfirmExit(vcl::TCustomForm* AForm) {
  return PageDialogs().ConfirmNoYes(AForm, "Exit Quenor Installer?", false, engine::TExtraOption::xoNone);
}

}  // namespace quenor::wizard
