#pragma once
// The class library's ini file over the registry: the file name is a key below HKEY_CURRENT_USER (made
// when missing), a section is a subkey of it and an ident a value name. Integers and floats are stored
// as DWORD and binary doubles, Booleans as the texts "1" and "0"; integer reads also take the class
// library's integer text.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/settings/TRegistry.h"

namespace win {

class TRegistryIniFile {
 public:
  explicit TRegistryIniFile(std::string_view fileName, REGSAM access = KEY_ALL_ACCESS);

  const std::string& FileName() const { return FFileName; }
  // The registry object on the file's key.
  TRegistry& RegIniFile() { return *FRegIniFile; }

  std::string ReadString(std::string_view section, std::string_view ident, std::string_view defaultValue);
  void WriteString(std::string_view section, std::string_view ident, std::string_view value);
  std::int32_t ReadInteger(std::string_view section, std::string_view ident, std::int32_t defaultValue);
  void WriteInteger(std::string_view section, std::string_view ident, std::int32_t value);
  bool ReadBool(std::string_view section, std::string_view ident, bool defaultValue);
  void WriteBool(std::string_view section, std::string_view ident, bool value);
  double ReadFloat(std::string_view section, std::string_view ident, double defaultValue);
  void WriteFloat(std::string_view section, std::string_view ident, double value);

  // The value names of a section, in the registry's order.
  std::vector<std::string> ReadSection(std::string_view section);
  // The sections (subkeys) of the file.
  std::vector<std::string> ReadSections();
  bool ValueExists(std::string_view section, std::string_view ident);
  // True when the section holds at least one value.
  bool SectionExists(std::string_view section);
  // Deletes the section with everything below it.
  void EraseSection(std::string_view section);
  // Deletes one value of a section.
  void DeleteKey(std::string_view section, std::string_view ident);

 private:
  // Opens the section's key in reg; with create, makes it or raises "Failed to create key %s".
  bool OpenSection(TRegistry& reg, std::string_view section, bool create);

  std::string FFileName;
  std::unique_ptr<TRegistry> FRegIniFile;
};

}  // namespace win
