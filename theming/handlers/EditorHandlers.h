#pragma once
// Theme handlers of the editor pack: the editor takes the theme's memo colours, its gutter, margin and
// selection colours and the themed completion list; the syntax parser takes the theme's colour map for
// white space, reserved words, strings, comments and integers.
namespace vcl {
class TCustomEasyEdit;
class TEasySyntaxParser;
}  // namespace vcl

namespace theming {

void ThemeEasyEdit(vcl::TCustomEasyEdit& edit);
void ThemeSyntaxParser(vcl::TEasySyntaxParser& parser);
// Registered with the containers' handlers, at the theming start-up.
void RegisterEditorHandlers();

}  // namespace theming
