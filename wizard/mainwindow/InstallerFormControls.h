#pragma once
// The main window's controls, made in code with their design values.
#include "platform/vcl/forms/TCustomForm.h"

namespace quenor::wizard {

struct TInstallerFormControls {
  vcl::TWinControl* Panel_FrameHolder = nullptr;
};

// Makes the controls on Form.
void CreateInstallerFormControls(vcl::TCustomForm& Form, TInstallerFormControls& Controls);

}  // namespace quenor::wizard
