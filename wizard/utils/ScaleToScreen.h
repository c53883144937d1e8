#pragma once
// The installer's forms are designed at 96 pixels per inch and scale themselves to the screen: bounds,
// margins, padding and size constraints by M/D (rounded to nearest), pictures of image controls
// resampled with a Lanczos kernel. Fonts given in points follow the screen by themselves; fonts given by a
// design height in pixels (SetDesignFontHeight) scale with the bounds of the control that owns them.
#include <functional>

#include "platform/vcl/classes/Geometry.h"

namespace vcl {
class TBitmap;
class TFont;
class TControl;
class TImage;
class TWinControl;
}  // namespace vcl

namespace quenor::wizard {

// Draws the whole source into the target rectangle of the target bitmap (both 32-bit).
using TImageResampler = std::function<void(vcl::TBitmap& Source, vcl::TBitmap& Target, const vcl::TRect& TargetRect)>;

// A pixel height meant for 96 pixels per inch; the scaling step brings it to the screen's.
void SetDesignFontHeight(vcl::TFont& AFont, int AHeight);

void ScaleToScreenDPI(vcl::TWinControl& AControl);

// The density for the program's windows: the screen's, or, where a window of the design size (at 96 pixels
// per inch) would reach beyond the work area there, the highest lower one in steps of a quarter at which
// it fits; never below 96.
int FittingPixelsPerInch(int ADesignWidth, int ADesignHeight, const vcl::TRect& AWorkArea, int APixelsPerInch);
// Lowers the screen's density for everything the program makes after, so that a window of the design
// size fits the primary monitor's work area; nothing where it fits already.
void FitScreenDensity(int ADesignWidth, int ADesignHeight);
void ScaleWinControl(vcl::TWinControl& AControl, int M, int D);
void ScaleControlBounds(vcl::TControl& AControl, int M, int D);
void ScaleChildControls(vcl::TWinControl& AControl, int M, int D);

// Replaces the image's picture by a bitmap of the control's (already scaled) size; nothing without a picture.
void ResampleImage(vcl::TImage& AImage, int M, int D, const TImageResampler& AResampler);
void ResampleImageLanczos(vcl::TImage& AImage, int M, int D);
// The Lanczos-3 separable convolution over premultiplied 32-bit pixels.
void LanczosResample(vcl::TBitmap& Source, vcl::TBitmap& Target, const vcl::TRect& TargetRect);

}  // namespace quenor::wizard
