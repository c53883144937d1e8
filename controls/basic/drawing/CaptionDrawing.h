#pragma once
// Caption drawing and measuring with the shared caption flags: plain text through the canvas, turned a
// quarter turn for vertical captions, sunken when disabled, with an optional focus rectangle.
#include <string_view>

#include "controls/basic/core/XPTypes.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/TFont.h"

namespace xp {

// The DrawText flags of a caption: line breaking, ellipsis, prefix and tab handling, and for drawing
// also clipping and alignment.
unsigned CaptionTextFlags(TXPDrawCaptionFlags flags, vcl::TEllipsisPosition ellipsis, bool drawing,
                          vcl::TAlignment alignment = vcl::taLeftJustify);

// fontColor clDefault means the font's own colour. lineSpacing (percent) counts for smooth text only.
void DrawControlText(vcl::TCanvas& canvas, const vcl::TRect& rect, std::string_view caption, vcl::TFont& font,
                     vcl::TColor fontColor, vcl::TAlignment alignment, vcl::TTextLayout layout,
                     TXPDrawCaptionFlags flags, vcl::TEllipsisPosition ellipsis, int lineSpacing = 100);
void DrawControlTextDC(vcl::HDC dc, const vcl::TRect& rect, std::string_view caption, vcl::TEllipsisPosition ellipsis,
                       TXPDrawCaptionFlags flags, vcl::TTextLayout layout, vcl::TAlignment alignment,
                       vcl::TColor fontColor, vcl::TFont& font);
// The size the caption needs within rect; (height, width) for vertical captions.
vcl::TSize CalcControlTextSize(vcl::TCanvas& canvas, const vcl::TRect& rect, std::string_view caption,
                               int lineSpacing, vcl::TEllipsisPosition ellipsis, TXPDrawCaptionFlags flags,
                               const vcl::TFont& font);

}  // namespace xp
