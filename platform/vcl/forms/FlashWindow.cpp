#include "platform/vcl/forms/FlashWindow.h"

#include <QWindow>

#include "platform/vcl/forms/FormWindow.h"
#include "platform/vcl/forms/TCustomForm.h"

namespace vcl {

namespace {

void AlertUntilActive(TCustomForm& Form) {
  // No time limit: Qt keeps the alert up until the window is activated.
  if (auto* window = detail::WindowOf(Form)) window->alert(0);
}

}  // namespace

TFlashWindowRoutine FlashWindowRoutine = AlertUntilActive;

bool FlashUntilForeground(TCustomForm& Form) {
  if (!Form.Visible() || Form.Active() || !FlashWindowRoutine) return false;
  FlashWindowRoutine(Form);
  return true;
}

}  // namespace vcl
