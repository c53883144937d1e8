#pragma once
// Gallery pages of the text-entry controls.
namespace vcl {
class TCustomForm;
}

namespace gallery {

// Edits in their states: text, selection, cue text, password, read-only, disabled.
void EditPage(vcl::TCustomForm& form, int pixelsPerInch);
// Button edits of one kind (0: the plain button edit with its ellipsis glyph, 1: directory, 2: file name)
// in their states.
void ButtonEditPage(vcl::TCustomForm& form, int pixelsPerInch, int kind);

}  // namespace gallery
