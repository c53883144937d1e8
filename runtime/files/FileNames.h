#pragma once
// The class library's file-name functions on Windows paths ("\" separates folders, ":" ends a drive; "/"
// separates folders of host paths).
#include <string>
#include <string_view>

namespace rt {

// "C:\a\b.txt" -> "C:\a\"
std::string ExtractFilePath(std::string_view fileName);
// "C:\a\b.txt" -> "b.txt"
std::string ExtractFileName(std::string_view fileName);
// "C:\a\b.txt" -> ".txt"; empty when the name has no extension.
std::string ExtractFileExt(std::string_view fileName);
// Replaces (or adds) the extension; extension includes its dot.
std::string ChangeFileExt(std::string_view fileName, std::string_view extension);
// Unchanged when it ends with "\"; "" stays "" only for ExcludeTrailingPathDelimiter.
std::string IncludeTrailingPathDelimiter(std::string_view path);
// Drops a trailing "\", or the "/" that ends a host folder.
std::string ExcludeTrailingPathDelimiter(std::string_view path);

}  // namespace rt
