/*
 * Stores typed values in ini files as text. The TCustomIniFile methods convert integers, booleans
 * and floats and reach the file through ReadString, WriteString and ReadSection, which TIniFile
 * implements with the private profile functions on FileName(). Text that does not parse gives the
 * caller's default, while a write that reports failure raises EIniFileException.
 */
#include "platform/core/TIniFile.h"

#include <charconv>
#include <cstdint>
#include <optional>

#include "platform/core/FloatText.h"
#include "platform/core/IniFile.h"
#include "platform/core/Text.h"

namespace win {

namespace {

// Takes an optional sign, then decimal digits, or hexadecimal ones after $ or 0x. The whole text
// must be used up, so "12 " gives nullopt, and so does "--5", because the unsigned from_chars
// accepts no second sign.
std::optional<int> ParseInteger(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (text.starts_with('$')) {
    base = 16;
    text.remove_prefix(1);
  } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  // Wider than the result, so a value such as 4294967296 is held exactly and fails the range
  // checks below instead of wrapping.
  std::uint64_t magnitude = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (base == 16) {
    // Hexadecimal covers all 32 bits, so $FFFFFFFF is -1.
    if (magnitude > 0xFFFFFFFFu) return std::nullopt;
    auto bits = static_cast<std::uint32_t>(magnitude);
    // Negates in unsigned arithmetic, which wraps without overflow: -$1 becomes 0xFFFFFFFF, which
    // is -1.
    return static_cast<int>(negative ? 0u - bits : bits);
  }
  // The negative side reaches one further: -2147483648 is accepted, 2147483648 is not. The
  // negation is done in 64 bits because that magnitude does not fit an int.
  if (magnitude > (negative ? 2147483648u : 2147483647u)) return std::nullopt;
  return negative ? static_cast<int>(-static_cast<std::int64_t>(magnitude)) : static_cast<int>(magnitude);
}

std::optional<double> ParseFloat(std::string_view text) {
  // from_chars accepts a leading minus but no plus. It also ignores the locale, so the decimal
  // separator is a point whatever the user's language.
  if (text.starts_with('+')) text.remove_prefix(1);
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

int TCustomIniFile::ReadInteger(std::string_view section, std::string_view ident, int defaultValue) {
  return ParseInteger(ReadString(section, ident, "")).value_or(defaultValue);
}

void TCustomIniFile::WriteInteger(std::string_view section, std::string_view ident, int value) {
  WriteString(section, ident, std::to_string(value));
}

bool TCustomIniFile::ReadBool(std::string_view section, std::string_view ident, bool defaultValue) {
  // Any integer other than 0 counts as true, so "2" is true, while the word "true" is no integer
  // and gives the default.
  return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(std::string_view section, std::string_view ident, bool value) {
  WriteString(section, ident, value ? "1" : "0");
}

double TCustomIniFile::ReadFloat(std::string_view section, std::string_view ident, double defaultValue) {
  return ParseFloat(ReadString(section, ident, "")).value_or(defaultValue);
}

void TCustomIniFile::WriteFloat(std::string_view section, std::string_view ident, double value) {
  WriteString(section, ident, FloatToTextGeneral(value));
}

// A section that is present but has no keys counts as missing.
bool TCustomIniFile::SectionExists(std::string_view section) { return !ReadSection(section).empty(); }

bool TCustomIniFile::ValueExists(std::string_view section, std::string_view ident) {
  for (const auto& key : ReadSection(section)) {
    if (SameText(key, ident)) return true;
  }
  return false;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view ident,
                                 std::string_view defaultValue) {
  return GetPrivateProfileString(section, ident, defaultValue, FileName());
}

void TIniFile::WriteString(std::string_view section, std::string_view ident, std::string_view value) {
  RaiseUnlessWritten(WritePrivateProfileString(section, ident, value, FileName()));
}

std::vector<std::string> TIniFile::ReadSection(std::string_view section) {
  return GetPrivateProfileKeyNames(section, FileName());
}

std::vector<std::string> TIniFile::ReadSections() { return GetPrivateProfileSectionNames(FileName()); }

std::vector<std::string> TIniFile::ReadSectionValues(std::string_view section) {
  std::vector<std::string> lines;
  for (const auto& key : ReadSection(section)) lines.push_back(key + "=" + ReadString(section, key, ""));
  return lines;
}

void TIniFile::EraseSection(std::string_view section) {
  // Leaving out the key removes the whole section; DeleteKey passes the key and leaves out only
  // the value, which removes that one entry.
  RaiseUnlessWritten(WritePrivateProfileString(section, std::nullopt, std::nullopt, FileName()));
}

void TIniFile::DeleteKey(std::string_view section, std::string_view ident) {
  RaiseUnlessWritten(WritePrivateProfileString(section, ident, std::nullopt, FileName()));
}

void TIniFile::RaiseUnlessWritten(bool written) const {
  if (!written) throw EIniFileException("Unable to write to " + FileName());
}

}  // namespace win
