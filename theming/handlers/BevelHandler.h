#pragma once
// The class library's bevel in the host's theme: a flat line (or outline) in the theme's border colour,
// drawn by a window procedure that keeps the bevel's previous one for every other message.
#include "platform/vcl/controls/TPanel.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace theming {

// Draws the bevel's shape with a one-pixel pen in the colour; its style plays no part.
void PaintThemedBevel(vcl::TCanvas& canvas, vcl::TBevelShape shape, int width, int height, vcl::TColor color);
// Puts the themed window procedure on the bevel; a bevel with a Tag, or already themed, is left alone.
void ThemeBevel(vcl::TBevel& bevel);
bool IsThemedBevel(const vcl::TBevel& bevel);

}  // namespace theming
