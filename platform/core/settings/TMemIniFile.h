#pragma once
// The class library's in-memory ini file: the whole file is read once at creation, reads and writes
// work on that copy, and UpdateFile writes it back in the encoding it was read in. Values are returned
// as they stand in the file (quotes kept). Names compare without regard to case unless CaseSensitive.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/settings/IniFileDocument.h"
#include "platform/core/settings/TIniFile.h"

namespace win {

class TMemIniFile : public TCustomIniFile {
 public:
  // A missing file gives an empty ini; one that exists but cannot be read raises EIniFileException.
  explicit TMemIniFile(std::string_view fileName);

  bool CaseSensitive() const { return document_.CaseSensitive(); }
  void SetCaseSensitive(bool caseSensitive) { document_.SetCaseSensitive(caseSensitive); }

  std::string ReadString(std::string_view section, std::string_view ident,
                         std::string_view defaultValue) override;
  void WriteString(std::string_view section, std::string_view ident, std::string_view value) override;
  std::vector<std::string> ReadSection(std::string_view section) override;
  std::vector<std::string> ReadSections() override;
  std::vector<std::string> ReadSectionValues(std::string_view section) override;
  void EraseSection(std::string_view section) override;
  void DeleteKey(std::string_view section, std::string_view ident) override;
  // Raises EIniFileException("Unable to write to <file>") when the file cannot be written.
  void UpdateFile() override;
  bool ValueExists(std::string_view section, std::string_view ident) override;

 private:
  IniFileDocument document_;
};

}  // namespace win
