/*
 * Typed access to INI settings, built on plain text reads and writes. The TCustomIniFile methods
 * turn numbers and booleans into text and back through ReadString, WriteString and ReadSection,
 * which TIniFile carries out with the private-profile functions on FileName(). Changes and
 * deletions pass their result to RaiseUnlessWritten, so a failed one throws.
 */
#include "platform/core/settings/TIniFile.h"

#include "platform/core/text/FloatText.h"
#include "platform/core/settings/IniFile.h"
#include "platform/core/text/NumberText.h"
#include "platform/core/text/Text.h"

namespace win {

int TCustomIniFile::ReadInteger(std::string_view section, std::string_view ident, int defaultValue) {
  // Text that does not parse gives defaultValue rather than an error, so callers cannot tell a
  // malformed entry from the default.
  return TryStrToInt(ReadString(section, ident, "")).value_or(defaultValue);
}

void TCustomIniFile::WriteInteger(std::string_view section, std::string_view ident, int value) {
  WriteString(section, ident, std::to_string(value));
}

bool TCustomIniFile::ReadBool(std::string_view section, std::string_view ident, bool defaultValue) {
  // Any nonzero number, such as 2, reads as true; a word such as "yes" does not parse and gives
  // defaultValue.
  return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(std::string_view section, std::string_view ident, bool value) {
  // Written as a digit because ReadBool parses the entry as an integer.
  WriteString(section, ident, value ? "1" : "0");
}

double TCustomIniFile::ReadFloat(std::string_view section, std::string_view ident, double defaultValue) {
  return TryStrToFloat(ReadString(section, ident, "")).value_or(defaultValue);
}

void TCustomIniFile::WriteFloat(std::string_view section, std::string_view ident, double value) {
  WriteString(section, ident, FloatToTextGeneral(value));
}

// A section without keys counts as absent.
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
  // Values are looked up after the key list is taken, so a key deleted in between yields "key=".
  for (const auto& key : ReadSection(section)) lines.push_back(key + "=" + ReadString(section, key, ""));
  return lines;
}

void TIniFile::EraseSection(std::string_view section) {
  // No ident means the whole section goes, keys included.
  RaiseUnlessWritten(WritePrivateProfileString(section, std::nullopt, std::nullopt, FileName()));
}

void TIniFile::DeleteKey(std::string_view section, std::string_view ident) {
  // No value removes the key; an empty string would keep it.
  RaiseUnlessWritten(WritePrivateProfileString(section, ident, std::nullopt, FileName()));
}

void TIniFile::RaiseUnlessWritten(bool written) const {
  if (!written) throw EIniFileException("Unable to write to " + FileName());
}

}  // namespace win
