#pragma once
// The desktop's symbol fonts give their own glyphs to the byte values of text (a bullet in Symbol is
// byte 0xB7, the middle dot of every code page): text in them is only right on screen as the Unicode
// characters those glyphs stand for.
#include <string_view>

namespace vcl {

enum class TSymbolFont { None, Symbol, Wingdings };

// The symbol font a font name stands for, without regard to case; None for every other font.
TSymbolFont SymbolFontOf(std::string_view fontName);

// The character a byte of the font draws; 0 where the font's glyph has no character here (the byte then
// reads as text in the code page).
char32_t SymbolFontCharacter(TSymbolFont font, unsigned char byte);

}  // namespace vcl
