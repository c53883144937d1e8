/*
 * Hooks a bevel into owner drawing, checking first so that repeated calls install one procedure.
 */
#include "theming/handlers/BevelHandler.h"

#include "platform/vcl/controls/standard/TPanel.h"

namespace theming {

void ThemeBevel(vcl::TBevel& bevel) {
  if (bevel.Tag() != 0 || IsThemedBevel(bevel)) return;
  InstallThemedBevelWindowProc(bevel);
}

}  // namespace theming
