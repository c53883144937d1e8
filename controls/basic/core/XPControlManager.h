#pragma once
// The draw mode, the metrics and colours all themed controls draw with, the re-colouring of theme images
// that follow the system colours, and the paint helpers the controls share.
#include <string_view>

#include "controls/basic/core/XPTypes.h"
#include "platform/vcl/graphics/Colors.h"
#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/graphics/TCanvas.h"

namespace vcl {
class TBitmap;
class TControl;
class TWinControl;
}  // namespace vcl

namespace xp {

class TAlphaImage;

// 2: the platform's style services are in force; 1: UseXPLook before Windows XP; else 0 (classic).
int GetXPThemeMode();

// The colours of the draw mode at the last UpdateXPColors.
extern vcl::TColor XPWindowColor;
extern vcl::TColor XPFaceColor;
extern vcl::TColor XPHighlightColor;
extern vcl::TColor XPHighlightTextColor;
extern vcl::TColor XPShadowColor;
extern vcl::TColor XPLightColor;
extern vcl::TColor XPGrayTextColor;
void UpdateXPColors();

// Colours, then metrics at the resource scale of the time; runs once on first use of a metric, and again
// when called. The sizes are measured again on first use after the screen's density changed.
void InitXPMetrics();
int XPScrollBarSize();
int XPGlyphSpacing();
int XPCheckBoxSize();
int XPEditButtonWidth();
int XPDropDownButtonWidth();
void GetSystemCheckBoxSize(vcl::TPoint& size);

// Loads the image from its resource and re-colours white, silver, grey and black to the button colours.
void RecolorAlphaImage(TAlphaImage& image, std::string_view resName);
// A new image into anImage, re-coloured, and kept re-coloured when the system colours change.
// The caller owns the image and keeps it alive.
void CreateAndPrepareAlphaImage(std::unique_ptr<TAlphaImage>& anImage, std::string_view resName);
// WM_SYSCOLORCHANGE of the manager: colours again, then every registered image.
void XPSysColorChanged();
// Forgets the registered images and the manager's hidden window (for tests that free their images).
void ClearRecolorRegistry();

class TXPControlManager {
 public:
  static void CreateAndPrepareAlphaImage(std::unique_ptr<TAlphaImage>& anImage, std::string_view resName) {
    xp::CreateAndPrepareAlphaImage(anImage, resName);
  }
  static int XPScrollBarSize() { return xp::XPScrollBarSize(); }
  static int XPGlyphSpacing() { return xp::XPGlyphSpacing(); }
  static int XPCheckBoxSize() { return xp::XPCheckBoxSize(); }
  static int XPEditButtonWidth() { return xp::XPEditButtonWidth(); }
  static int XPDropDownButtonWidth() { return xp::XPDropDownButtonWidth(); }
};

// The parent's colour, or the control's own without a parent.
vcl::TColor GetParentColor(vcl::TControl& control);
// Paints what the parent shows under the control into dc (whose origin is the control's).
void DrawParentBackground(vcl::TControl& control, vcl::HDC dc, const vcl::TRect* clipRect);
// The control as it looks, in a 32-bit bitmap of its client size.
void PaintControlToBitmap(vcl::TWinControl& control, vcl::TBitmap& bitmap);

// Where a button draws its glyph and caption; draws nothing. Margin and spacing -1 mean "share the
// room"; maxLines > 0 widens a multi-line caption until it needs no more lines.
void DrawGlyphAndCaption(vcl::TCanvas& canvas, const vcl::TRect& client, const vcl::TFont& font,
                         std::string_view caption, vcl::TPoint glyphSize, vcl::TButtonLayout layout, int margin,
                         int spacing, vcl::TPoint& totalSize, vcl::TPoint& glyphPos, vcl::TRect& textBounds,
                         TXPDrawCaptionFlags textFlags, int maxLines = 0);

}  // namespace xp
