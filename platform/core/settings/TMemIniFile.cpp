/*
 * Forwards the ini calls to one IniFileDocument that the constructor fills from disk. Writes, key
 * deletions and section erasures change that document alone, so they are lost unless the caller
 * runs UpdateFile before the object goes away.
 */
#include "platform/core/settings/TMemIniFile.h"

#include "platform/core/system/LastError.h"
#include "platform/core/files/WinPath.h"

namespace win {

TMemIniFile::TMemIniFile(std::string_view fileName) : TCustomIniFile(fileName) {
  // A failed load is told apart by the thread's last error. File or path not found is accepted, so
  // a new ini can start empty; any other code throws with the system's text for it.
  if (!document_.Load(ToHostPath(fileName)) && GetLastError() != ERROR_FILE_NOT_FOUND &&
      GetLastError() != ERROR_PATH_NOT_FOUND) {
    throw EIniFileException("Cannot open file \"" + FileName() + "\". " + SysErrorMessage(GetLastError()));
  }
}

std::string TMemIniFile::ReadString(std::string_view section, std::string_view ident,
                                    std::string_view defaultValue) {
  // The default stands in when the document has no value to give; an empty text it does return is
  // passed on.
  return document_.Value(section, ident).value_or(std::string(defaultValue));
}

void TMemIniFile::WriteString(std::string_view section, std::string_view ident, std::string_view value) {
  document_.SetValue(section, ident, value);
}

std::vector<std::string> TMemIniFile::ReadSection(std::string_view section) {
  return document_.KeyNames(section);
}

std::vector<std::string> TMemIniFile::ReadSections() { return document_.SectionNames(); }

std::vector<std::string> TMemIniFile::ReadSectionValues(std::string_view section) {
  return document_.EntryLines(section);
}

void TMemIniFile::EraseSection(std::string_view section) { document_.EraseSection(section); }

void TMemIniFile::DeleteKey(std::string_view section, std::string_view ident) {
  document_.DeleteKey(section, ident);
}

void TMemIniFile::UpdateFile() {
  if (!document_.Save(ToHostPath(FileName()))) throw EIniFileException("Unable to write to " + FileName());
}

bool TMemIniFile::ValueExists(std::string_view section, std::string_view ident) {
  return document_.Value(section, ident).has_value();
}

}  // namespace win
