#pragma once
// The vault picture of the dialogs' header band: a safe with its dial and handle, on a clear ground.
#include "platform/vcl/controls/standard/TImage.h"

namespace quenor::vault {

// Draws the picture at the image's present size, so call it once the form is scaled.
void DrawVaultPicture(vcl::TImage& Picture);

}  // namespace quenor::vault
