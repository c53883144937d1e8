#pragma once
// Gallery pages of the text-entry controls, check controls, up-down buttons and the splitter.
namespace vcl {
class TCustomForm;
}

namespace gallery {

// Edits in their states: text, selection, cue text, password, read-only, disabled.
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
