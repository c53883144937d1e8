/*
 * Text helpers for paths, quoting and shown sizes, each returning a new value and leaving its
 * input alone. Only PosixPathToWindows looks at the disk, to tell a drive from a server.
 */
#include "runtime/files/PathText.h"

#include "platform/core/files/Files.h"
#include "runtime/text/Format.h"

namespace rt {

std::string IncludeTrailingChar(std::string_view s, char c) {
  std::string result(s);
  if (result.empty() || result.back() != c) result += c;
  return result;
}

std::string ExcludeTrailingChar(std::string_view s, char c) {
  if (!s.empty() && s.back() == c) s.remove_suffix(1);
  return std::string(s);
}

std::string IncludeTrailingBackslash(std::string_view s) {
  // An empty path stays empty, since a lone "\" would name the root of the current drive.
  return s.empty() ? std::string() : IncludeTrailingChar(s, '\\');
}

std::string AddQuotes(std::string_view s) {
  // The size test keeps a single quote character from counting as both ends.
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return std::string(s);
  return "\"" + std::string(s) + "\"";
}

std::string SlashesToBackslashes(std::string_view s) {
  std::string result(s);
  for (char& c : result)
    if (c == '/') c = '\\';
  return result;
}

std::string PosixPathToWindows(std::string_view s) {
  if (s.empty() || s.front() != '/') return SlashesToBackslashes(s);
  auto second = s.find('/', 1);
  if (second == std::string_view::npos) return std::string(s);
  std::string drive(s.substr(1, second - 1));
  std::string rest = SlashesToBackslashes(s.substr(second));
  // "/c/Work/a" becomes "c:\Work\a" when drive c exists, else "\\c\Work\a"; a longer first name is
  // always a server.
  std::string result = drive + ":" + rest;
  bool driveExists = drive.size() == 1 && win::DirectoryExists(drive + ":\\");
  return driveExists ? result : "\\\\" + drive + rest;
}

// Counts from one, so 0 is free to mean not found: "b" in "abc" gives 2.
std::size_t PosInWideString(std::string_view sub, std::string_view s) {
  auto at = s.find(sub);
  return at == std::string_view::npos ? 0 : at + 1;
}

std::string SizeToText(std::uint64_t size) {
  // Taken as a single-precision number, as the sizes were shown before.
  float value = static_cast<float>(size);
  if (value < 1000) return Format("%d Bytes", {size});
  const char* units[] = {" KB", " MB", " GB"};
  float divided = value / 1024;
  for (int unit = 0; unit < 2; ++unit) {
    // Units change at 1000 but divide by 1024, so 1000 bytes show as "0.98 KB".
    if (divided < 1000) return Format("%.2f", {static_cast<double>(divided)}) + units[unit];
    divided /= 1024;
  }
  return Format("%.2f", {static_cast<double>(divided)}) + units[2];
}

}  // namespace rt
