#pragma once
// How well text reads on its background, by the relative luminance of the two colours, and text colours
// nudged until it reads: a theme's faint grey or deep red on a dark face is otherwise lost.
#include "platform/vcl/graphics/Colors.h"

namespace xp {

using vcl::TColor;

// Text on a page needs this much; larger text and disabled controls are spared.
inline constexpr double kReadableContrast = 4.5;
// Thin strokes blend with the face and draw paler than their colour: a colour chosen for small text keeps
// this margin, so that what is drawn still reaches kReadableContrast.
inline constexpr double kStrokeContrast = kReadableContrast + 1;

// 0 for black to 1 for white, by the eye's weighting of the channels (system colours resolved).
double RelativeLuminance(TColor c);
// (lighter + 0.05) / (darker + 0.05) of the two luminances: 1 for equal colours up to 21.
double ContrastRatio(TColor a, TColor b);
// The text colour itself when it reads on the background at the ratio; otherwise mixed towards white or
// black, whichever stands out more there, just far enough that it does (as far as it can).
TColor ReadableTextColor(TColor text, TColor background, double ratio = kReadableContrast);

}  // namespace xp
