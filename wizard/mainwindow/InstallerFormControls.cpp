#include "wizard/mainwindow/InstallerFormControls.h"

namespace quenor::wizard {

void CreateInstallerFormControls(vcl::TCustomForm&, TInstallerFormControls&) {}

}  // namespace quenor::wizard
