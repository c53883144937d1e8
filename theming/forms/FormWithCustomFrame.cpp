#include "theming/forms/FormWithCustomFrame.h"

#include "platform/vcl/classes/TClassBuilder.h"
#include "runtime/host/HostBinding.h"

namespace theming {

VCL_DEFINE_CLASS(TFormWithCustomFrame) {}

TFormWithCustomFrame::TFormWithCustomFrame() = default;

bool TFormWithCustomFrame::CanUseCustomFrame() {
  if (BorderStyle() == vcl::bsNone) return false;
  if (!rt::GetInternalOptionBoolean("ThemedDialogs", false)) return false;
  rt::ComPtr<rt::IUIThemeManager> manager = rt::GetUIThemeManager();
  if (!manager) return false;
  rt::ComPtr<rt::IUITheme> theme;
  rt::OleCheck(manager->GetCurrentTheme(theme));
  return theme != nullptr;
}

void TFormWithCustomFrame::Loaded() {
  inherited::Loaded();
  SetupCustomFrame();
}

// The drawn frame waits for the theme engine's layout generator; until then every dialog keeps the
// class library's frame.
void TFormWithCustomFrame::SetupCustomFrame() {}

}  // namespace theming
