#pragma once
// Inside the platform: the real font behind a TFont. Face names map onto the pinned DejaVu families so
// that text renders the same on every machine: fixed-pitch and typewriter faces onto DejaVu Sans Mono,
// serif faces onto DejaVu Serif, everything else onto DejaVu Sans.
#include <QFont>
#include <string_view>

#include "platform/vcl/graphics/TFont.h"

namespace vcl::detail {

std::string_view PinnedFamily(std::string_view name, TFontPitch pitch);
// Needs the GUI application, which it creates when there is none.
QFont ToQFont(const TFont& font);

}  // namespace vcl::detail
