/*
 * Stores ini sections and values as registry keys and values. Each read or write creates a
 * short-lived TRegistry, has OpenSection point it at the section's key, and lets it close that key
 * on return. The long-lived FRegIniFile supplies the root key and access, so changes made through
 * RegIniFile carry over to later calls. Reads and deletions open without creating, while writes
 * make the section when needed.
 */
#include "platform/core/settings/TRegistryIniFile.h"

#include "platform/core/text/NumberText.h"

namespace win {

TRegistryIniFile::TRegistryIniFile(std::string_view fileName, REGSAM access)
    : FFileName(fileName), FRegIniFile(std::make_unique<TRegistry>(access)) {
  FRegIniFile->OpenKey(FFileName, true);
}

// The root is copied from FRegIniFile before the path is opened, because changing it would close
// the key again.
bool TRegistryIniFile::OpenSection(TRegistry& reg, std::string_view section, bool create) {
  reg.SetRootKey(FRegIniFile->RootKey());
  reg.SetAccess(FRegIniFile->Access());
  // The leading backslash makes the path absolute from the root key. File "Software\App" with
  // section "Main" gives "\Software\App\Main"; an empty file name gives "\Main" without a doubled
  // separator, and an empty section gives the file's own key.
  std::string path = "\\";
  path += !FFileName.empty() && FFileName.front() == '\\' ? FFileName.substr(1) : FFileName;
  if (!section.empty()) {
    if (path.size() > 1) path += '\\';
    path += section;
  }
  if (reg.OpenKey(path, create)) return true;
  if (create) throw ERegistryException("Failed to create key " + std::string(section));
  return false;
}

std::string TRegistryIniFile::ReadString(std::string_view section, std::string_view ident,
                                         std::string_view defaultValue) {
  TRegistry reg;
  // The existence test is what brings in the default, since TRegistry returns empty text for a
  // value that is not there. A value of a non-text type can still raise ERegistryException.
  if (!OpenSection(reg, section, false) || !reg.ValueExists(ident)) return std::string(defaultValue);
  return reg.ReadString(ident);
}

void TRegistryIniFile::WriteString(std::string_view section, std::string_view ident, std::string_view value) {
  TRegistry reg;
  OpenSection(reg, section, true);
  reg.WriteString(ident, value);
}

std::int32_t TRegistryIniFile::ReadInteger(std::string_view section, std::string_view ident,
                                           std::int32_t defaultValue) {
  TRegistry reg;
  if (!OpenSection(reg, section, false) || !reg.ValueExists(ident)) return defaultValue;
  // Text that is no integer gives the default, but a value neither REG_SZ nor REG_DWORD raises in
  // ReadInteger. WriteBool stores text, so ReadBool depends on this branch to read it back.
  if (reg.GetDataType(ident) == TRegDataType::rdString)
    return TryStrToInt(reg.ReadString(ident)).value_or(defaultValue);
  return reg.ReadInteger(ident);
}

void TRegistryIniFile::WriteInteger(std::string_view section, std::string_view ident, std::int32_t value) {
  TRegistry reg;
  OpenSection(reg, section, true);
  reg.WriteInteger(ident, value);
}

bool TRegistryIniFile::ReadBool(std::string_view section, std::string_view ident, bool defaultValue) {
  return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TRegistryIniFile::WriteBool(std::string_view section, std::string_view ident, bool value) {
  WriteString(section, ident, value ? "1" : "0");
}

double TRegistryIniFile::ReadFloat(std::string_view section, std::string_view ident, double defaultValue) {
  TRegistry reg;
  if (!OpenSection(reg, section, false) || !reg.ValueExists(ident)) return defaultValue;
  return reg.ReadFloat(ident);
}

void TRegistryIniFile::WriteFloat(std::string_view section, std::string_view ident, double value) {
  TRegistry reg;
  OpenSection(reg, section, true);
  reg.WriteFloat(ident, value);
}

std::vector<std::string> TRegistryIniFile::ReadSection(std::string_view section) {
  TRegistry reg;
  if (!OpenSection(reg, section, false)) return {};
  return reg.GetValueNames();
}

std::vector<std::string> TRegistryIniFile::ReadSections() {
  TRegistry reg;
  if (!OpenSection(reg, {}, false)) return {};
  return reg.GetKeyNames();
}

bool TRegistryIniFile::ValueExists(std::string_view section, std::string_view ident) {
  TRegistry reg;
  return OpenSection(reg, section, false) && reg.ValueExists(ident);
}

bool TRegistryIniFile::SectionExists(std::string_view section) {
  TRegistry reg;
  TRegKeyInfo info;
  // Only values count: a section holding nothing but subkeys is reported as absent, though
  // ReadSections lists it.
  return OpenSection(reg, section, false) && reg.GetKeyInfo(info) && info.NumValues > 0;
}

void TRegistryIniFile::EraseSection(std::string_view section) {
  TRegistry reg;
  // Opens the file's key, not the section's, so that the section is deleted by name as a subkey of
  // it.
  if (OpenSection(reg, {}, false)) reg.DeleteKey(section);
}

void TRegistryIniFile::DeleteKey(std::string_view section, std::string_view ident) {
  TRegistry reg;
  if (OpenSection(reg, section, false)) reg.DeleteValue(ident);
}

}  // namespace win
