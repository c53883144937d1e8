#pragma once
// A name read from disk or from outside, made safe to print: what a terminal would act on instead of
// showing (an escape sequence that recolours or moves the cursor, a line break that forges a line of its
// own) and what a reader cannot see yet changes what is read (a right-to-left override that shows
// "evil<RLO>txt.exe" as "evilexe.txt", a zero-width space) is written out as "\xHH", so a person sees the
// name and only the name.
#include <string>
#include <string_view>

namespace rt {

// Each control character (below 0x20, 0x7F, and U+0080 to U+009F, which a terminal may take as a
// control too), each format character (the bidirectional controls, zero-width and invisible marks, the
// byte-order mark, tag characters), the line and paragraph separators U+2028 and U+2029, and each byte
// that is no part of valid UTF-8 becomes "\xHH" (a character of several bytes: the hex of each); the rest
// of the text, other scripts too, stays as it is.
std::string ShownName(std::string_view name);

}  // namespace rt
