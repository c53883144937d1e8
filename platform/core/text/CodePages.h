#pragma once
// Bytes in any Windows code page to UTF-8: 1252 and 437 from our own tables, the others (the East Asian
// double-byte pages 932, 936, 949 and 950 among them) through the C library's converter.
#include <string>
#include <string_view>

namespace win {

// Bytes that do not form a character of the page become "?"; a page the converter does not know reads
// as 1252.
std::string CodePageToUtf8(std::string_view bytes, unsigned codePage);

// The code page of a font's character set (the GDI *_CHARSET numbers); 0 for those without one
// (DEFAULT_CHARSET, SYMBOL_CHARSET), which take the document's page.
unsigned CharsetCodePage(int charset);

}  // namespace win
