#pragma once
// The themed controls' string helpers. Positions are 1-based byte positions of the UTF-8 text.
#include <string>
#include <string_view>

#include "runtime/text/SplitFirst.h"

namespace xp {

// head = the text before the first separator and s = the text after it; without the separator,
// head = s and s becomes empty.
using rt::SplitFirst;

// The last occurrence of sub starting at or before from; 0 when none or either text is empty.
int ReversePos(std::string_view sub, std::string_view s, int from);
std::string AddTrailingBackslash(std::string_view s);
std::string RemoveTrailingBackslash(std::string_view s);
// Removes accelerator markers in place ("&&" leaves one "&"); returns the position of the last marked
// character (one past the end for a trailing "&"), 0 when none.
int StripAccelChars(std::string& s);
std::string RemoveAccelChars(std::string_view s);

// Order embedded digit runs by value (list items) and whole numbers or dotted versions by value (tree
// nodes); both answer -1, 0 or 1.
int CompareTextNatural(std::string_view s1, std::string_view s2, bool caseSensitive);
int NaturalCompareText(std::string_view s1, std::string_view s2);

}  // namespace xp
