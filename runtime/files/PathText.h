#pragma once
// Small text helpers of the framework for paths, quotes and sizes.
#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

// s unchanged when it ends with c, else s + c (an empty s gives c alone).
std::string IncludeTrailingChar(std::string_view s, char c);
// s without its last character when that is c.
std::string ExcludeTrailingChar(std::string_view s, char c);
// s + "\" unless it ends with "\"; an empty s stays empty.
std::string IncludeTrailingBackslash(std::string_view s);
// s in double quotes unless it already starts and ends with one (and has two characters at least).
std::string AddQuotes(std::string_view s);
std::string SlashesToBackslashes(std::string_view s);
// "/c/temp/x" -> "c:\temp\x" when drive C exists, else "\\c\temp\x"; other "/" become "\".
std::string PosixPathToWindows(std::string_view s);
// 1-based position of sub in s, 0 when absent.
std::size_t PosInWideString(std::string_view sub, std::string_view s);
// "999 Bytes", "1.50 KB", "1.00 MB", "2.00 GB".
std::string SizeToText(std::uint64_t size);

}  // namespace rt
