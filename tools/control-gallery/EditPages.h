#pragma once
// Gallery pages of the text-entry controls, check controls, up-down buttons and the splitter.
#include <memory>

#include "platform/vcl/graphics/Colors.h"

namespace vcl {
class TBitmap;
class TCustomForm;
}  // namespace vcl

namespace gallery {

// A custom look's body strip: four rounded cells (normal, hot, disabled, focused) of 18 x 18 pixels at 96
// ppi with transparent corners; `accent` frames the focused cell.
std::unique_ptr<vcl::TBitmap> BodyStrip(int pixelsPerInch, vcl::TColor accent);

// Edits in their states: text, selection, cue text, password, read-only, disabled, a back image.
void EditPage(vcl::TCustomForm& form, int pixelsPerInch);
// Button edits of one kind (0: the plain button edit with its ellipsis glyph, 1: directory, 2: file name)
// in their states.
void ButtonEditPage(vcl::TCustomForm& form, int pixelsPerInch, int kind);
// A spin edit: normal, focused, read-only, disabled.
void SpinEditPage(vcl::TCustomForm& form, int pixelsPerInch);
// Up-down buttons: both kinds, flat and not, hot, pressed and with a button disabled.
void UpDownPage(vcl::TCustomForm& form, int pixelsPerInch);
// Check boxes (unchecked, checked, grayed) and radio buttons in their states.
void CheckPage(vcl::TCustomForm& form, int pixelsPerInch);
// Radio buttons in their states, one group, the text on the left and the focus rectangle.
void RadioPage(vcl::TCustomForm& form, int pixelsPerInch);
// Splitters: plain, with notches, bevelled, with notch colours of their own; across and along.
void SplitterPage(vcl::TCustomForm& form, int pixelsPerInch);

}  // namespace gallery
