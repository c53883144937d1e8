#pragma once
// A graphic inside a form's binary property: a bitmap as a bitmap file after its 32-bit length (0: an
// empty bitmap), any other graphic as its own stream.
#include "platform/core/files/Stream.h"

namespace vcl {

class TGraphic;

// The length is trusted no further than the bytes that arrive.
void ReadGraphicData(TGraphic& graphic, win::TStream& stream);
void WriteGraphicData(TGraphic& graphic, win::TStream& stream);

}  // namespace vcl
