#pragma once
// The look choice, caption flags and caption-drawing event that the drawing routines and the controls
// share; apart from the controls so that the drawing can be built first.
#include <functional>
#include <string_view>

#include "platform/vcl/graphics/Colors.h"
#include "platform/vcl/controls/ControlTypes.h"
#include "platform/vcl/classes/Enum.h"
#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/classes/Set.h"

namespace vcl {
class TCanvas;
class TFont;
class TObject;
}  // namespace vcl

namespace xp {

// xlfCustom: the control ignores the draw mode and uses its own colour properties.
VCL_ENUM(TXPLookAndFeel, xlfNative, xlfCustom)

VCL_ENUM(TXPDrawCaptionFlag, dcfFocusRect, dcfSunkenDisabled, dcfMultiline, dcfNoPrefix, dcfSmoothText,
         dcfVertical, dcfVertClockwise, dcfNoClipping, dcfCustomUnderline, dcfHidePrefix, dcfExpandTabs)
using TXPDrawCaptionFlags = vcl::TSet<TXPDrawCaptionFlag>;

// Called by a control in place of its own caption drawing, with the values it would have drawn with.
using TDrawControlTextEvent =
    std::function<void(vcl::TObject* Sender, vcl::TCanvas& ACanvas, const vcl::TRect& ARect, std::string_view ACaption,
                       vcl::TFont& AFont, vcl::TColor AFontColor, vcl::TAlignment AAlignment,
                       vcl::TTextLayout ALayout, TXPDrawCaptionFlags AFlags, vcl::TEllipsisPosition AEllipsis)>;

// The frames of a button's glyph strip, 1 to 4 (normal, then disabled, pressed or hot states).
using TNumGlyphs = int;

// Clockwise counts only together with vertical.
inline bool IsVerticalText(TXPDrawCaptionFlags flags) { return flags.Contains(dcfVertical); }
inline bool IsClockwiseText(TXPDrawCaptionFlags flags) {
  return flags.Contains(dcfVertical) && flags.Contains(dcfVertClockwise);
}

}  // namespace xp
